#include "tools/gen/GenFont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The text drawn at one texel per dot, as rows of '#' (any non-zero texel) and ' '.
std::vector<std::string> Dots(const std::string& text) {
    const GenTextStyle style;
    GenImage image(uint32_t(GenTextWidth(text, style)), uint32_t(GenTextHeight(style)), 0);
    DrawText(image, 0, 0, text, style);
    std::vector<std::string> rows;
    for (uint32_t y = 0; y < image.height; ++y) {
        rows.emplace_back();
        for (uint32_t x = 0; x < image.width; ++x)
            rows.back() += image.At(x, y) ? '#' : ' ';
    }
    return rows;
}

} // namespace

TEST(GenFontTest, EveryLetterDigitAndSignHasAGlyphOfItsOwn) {
    std::string all = " !.-:";
    for (char c = 'A'; c <= 'Z'; ++c)
        all += {c, char(c - 'A' + 'a')};
    for (char c = '0'; c <= '9'; ++c)
        all += c;
    std::set<std::vector<std::string>> glyphs;
    for (char c : all) {
        EXPECT_TRUE(GenFontHas(c)) << c;
        glyphs.insert(Dots(std::string(1, c)));
    }
    EXPECT_EQ(glyphs.size(), all.size());
    EXPECT_FALSE(GenFontHas('~'));
    // What the font lacks shows as a hollow box.
    EXPECT_EQ(Dots("~"), (std::vector<std::string>{"#####", "#   #", "#   #", "#   #", "#   #",
                                                   "#   #", "#####"}));
}

TEST(GenFontTest, TextsAdvanceSixDotsPerCharacterInTheirOutlineAndGradient) {
    EXPECT_EQ(Dots("I!"),
              (std::vector<std::string>{" ###    #  ", "  #     #  ", "  #     #  ", "  #     #  ",
                                        "  #     #  ", "  #        ", " ###    #  "}));
    const GenTextStyle style{3, 2, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF};
    EXPECT_EQ(GenTextWidth("ab", style), (2 * 6 - 1) * 3 + 4);
    EXPECT_EQ(GenTextHeight(style), 7 * 3 + 4);
    EXPECT_EQ(GenTextWidth("", style), 4);

    GenImage image(64, 32, 0);
    const GenCell cell = DrawText(image, 5, 3, "L", style);
    EXPECT_EQ(cell.left, 5);
    EXPECT_EQ(cell.top, 3);
    EXPECT_EQ(cell.right, 5 + 5 * 3 + 4);
    EXPECT_EQ(cell.bottom, 3 + 25);
    // L's stem: its first texel white, its last black; the outline round it.
    EXPECT_EQ(image.At(7, 5), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(7, 25), 0xFF000000u);
    EXPECT_EQ(image.At(6, 5), 0xFF0000FFu);
    EXPECT_EQ(image.At(5, 3), 0xFF0000FFu);
    EXPECT_EQ(image.At(4, 3), 0u);
    EXPECT_EQ(image.At(13, 5), 0u); // beside the stem, beyond its outline
}

// A style may stretch the dots downwards more than across: narrower letters, as tall.
TEST(GenFontTest, TallTextsStretchTheirDotsDownwards) {
    GenTextStyle style{2, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF};
    style.tall = 3;
    EXPECT_EQ(GenTextWidth("ab", style), (2 * 6 - 1) * 2 + 2);
    EXPECT_EQ(GenTextHeight(style), 7 * 3 + 2);
    GenImage image(32, 32, 0);
    const GenCell cell = DrawText(image, 0, 0, "I", style);
    EXPECT_EQ(cell.right, 5 * 2 + 2);
    EXPECT_EQ(cell.bottom, 7 * 3 + 2);
    // I's stem, one dot (two texels) wide, runs down the whole height inside its outline.
    for (uint32_t y = 1; y <= 21; ++y)
        EXPECT_EQ(image.At(5, y), 0xFFFFFFFFu) << y;
    EXPECT_EQ(image.At(5, 22), 0xFF0000FFu);
    EXPECT_EQ(image.At(7, 10), 0xFF0000FFu);
}
