#include "tools/gen/GenImage.h"

#include "platform/d3dx9/ImageDecoder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A small image with every pixel different, alpha included.
GenImage Sample(uint32_t width, uint32_t height) {
    GenImage image(width, height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.At(x, y) =
                (0x10u + 0x20u * y) << 24 | (0x30 + x) << 16 | (0x40 + y) << 8 | (0x50 + x * y);
    return image;
}

} // namespace

// Every encoding decodes, through the game's own decoder, to the image it was made from: BMP
// without its alpha, PNG and DDS with it, DDS with its whole mip chain.
TEST(GenImageTest, EveryEncodingReadsBackThroughTheGamesDecoder) {
    const GenImage image = Sample(8, 4);
    std::string png, error;
    ASSERT_TRUE(EncodePng(image, png, error)) << error;
    const struct {
        const char* name;
        std::string bytes;
        D3DXIMAGE_FILEFORMAT format;
        uint32_t keptAlpha;
        UINT mipLevels;
    } cases[] = {
        {"BMP", EncodeBmp(image), D3DXIFF_BMP, 0, 1},
        {"PNG", png, D3DXIFF_PNG, 0xFF000000, 1},
        {"DDS", EncodeDds(image), D3DXIFF_DDS, 0xFF000000, 4},
    };
    for (const auto& c : cases) {
        DecodedImage decoded;
        ASSERT_TRUE(DecodeImage(c.bytes.data(), c.bytes.size(), decoded, error)) << c.name << error;
        EXPECT_EQ(decoded.info.fileFormat, c.format) << c.name;
        EXPECT_EQ(decoded.info.width, 8u) << c.name;
        EXPECT_EQ(decoded.info.height, 4u) << c.name;
        EXPECT_EQ(decoded.info.mipLevels, c.mipLevels) << c.name;
        ASSERT_EQ(decoded.levels.size(), c.mipLevels) << c.name;
        std::vector<uint32_t> expected = image.pixels;
        for (uint32_t& pixel : expected)
            pixel = (pixel & (0x00FFFFFF | c.keptAlpha)) | (~c.keptAlpha & 0xFF000000);
        EXPECT_EQ(
            std::vector<uint32_t>(decoded.levels[0].pixels.begin(), decoded.levels[0].pixels.end()),
            expected)
            << c.name;
    }
}

TEST(GenImageTest, DdsMipLevelsAreTheAveragesOfTheLevelAbove) {
    GenImage image(4, 2, 0xFFFFFFFF);
    image.At(0, 0) = 0xFF000000;
    image.At(1, 0) = 0xFF0000FF;
    image.At(0, 1) = 0x00FF0000;
    image.At(1, 1) = 0x8000FF00;
    const std::string bytes = EncodeDds(image);
    DecodedImage decoded;
    std::string error;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), decoded, error)) << error;
    ASSERT_EQ(decoded.levels.size(), 3u); // 4x2, 2x1, 1x1
    // Each channel averaged over the 2x2 block, rounded: (0xFF + 0xFF + 0 + 0x80) / 4 = 0xA0;
    // the last level averages the two texels left.
    EXPECT_EQ(decoded.levels[1].pixels, (std::vector<DWORD>{0xA0404040, 0xFFFFFFFF}));
    EXPECT_EQ(decoded.levels[2].pixels, std::vector<DWORD>{0xD0A0A0A0});
}

TEST(GenImageTest, CellTablesHaveFourLinesPerCell) {
    EXPECT_EQ(FormatCellTable({{0, 0, 64, 32}, {-1, 2, 3, 4}}),
              "0\r\n0\r\n64\r\n32\r\n-1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(FormatCellTable({}), "");
}

TEST(GenImageTest, PaintingStaysInsideItsShapes) {
    GenImage image(16, 16, 0x11111111);
    PaintRadial(image, 8, 8, 6, 0xFF804020, 0x00000000);
    // Texel centres lie half a texel off the disc's centre: 0.71 of 6 out, 225 of 255 left.
    EXPECT_EQ(image.At(8, 8), 0xE171381Cu);
    EXPECT_EQ(image.At(0, 0), 0x11111111u);
    EXPECT_EQ(image.At(14, 8), 0x11111111u); // 6.5 out
    EXPECT_EQ(image.At(13, 7) >> 24, 0x14u); // 5.52 out
    FillRect(image, {14, 14, 20, 20}, 0xFF0000FF);
    EXPECT_EQ(image.At(15, 15), 0xFF0000FFu);
    EXPECT_EQ(image.At(13, 13), 0x11111111u);

    // The ten digits are ten different glyphs.
    std::set<std::vector<uint32_t>> glyphs;
    for (int d = 0; d < 10; ++d) {
        GenImage digit(6, 10, 0);
        DrawDigit(digit, d, {0, 0, 6, 10}, 0xFFFFFFFF);
        glyphs.insert(digit.pixels);
    }
    EXPECT_EQ(glyphs.size(), 10u);
}

TEST(GenImageTest, GradientsRunFromEdgeToEdgeAlphaIncluded) {
    EXPECT_EQ(MixColour(0x00000000, 0xFF804020, 0.5f), 0x80402010u);
    EXPECT_EQ(MixColour(0x10203040, 0x90A0B0C0, 0), 0x10203040u);
    EXPECT_EQ(MixColour(0x10203040, 0x90A0B0C0, 1), 0x90A0B0C0u);

    GenImage image(8, 8, 0x11111111);
    PaintGradient(image, {2, 1, 6, 4}, 0xFF000000, 0x00FFFFFF, false);
    EXPECT_EQ(image.At(2, 1), 0xFF000000u); // the top row
    EXPECT_EQ(image.At(5, 2), 0x80808080u); // halfway
    EXPECT_EQ(image.At(3, 3), 0x00FFFFFFu); // the bottom row
    EXPECT_EQ(image.At(1, 2), 0x11111111u);
    EXPECT_EQ(image.At(2, 4), 0x11111111u);
    PaintGradient(image, {0, 6, 5, 7}, 0xFF000000, 0xFF0000FF, true);
    EXPECT_EQ(image.At(0, 6), 0xFF000000u);
    EXPECT_EQ(image.At(4, 6), 0xFF0000FFu);
    EXPECT_EQ(image.At(2, 6), 0xFF000080u);
    EXPECT_EQ(image.At(5, 6), 0x11111111u);
}
