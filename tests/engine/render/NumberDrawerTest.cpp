#include "DrawerFixture.h"

#include "engine/render/HGNumberDrawer.h"
#include "tests/support/MessageBoxRecorder.h"

#include <sstream>

namespace {

// Digit d is 8 by 12 texels of its own colour, in cell d + 1; cell 0 is white.
uint32_t DigitColor(UINT digit) {
    return 0xFF000000 | (0x10 + digit * 0x18) << 16 | 0x8040;
}

class NumberDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        std::vector<HGTextureCell> cells = {{80, 0, 88, 12}};
        for (int32_t d = 0; d < 10; ++d)
            cells.push_back({d * 8, 0, d * 8 + 8, 12});
        m_sheet = MakeSheet(
            128, 16, [](UINT x, UINT) { return x < 80 ? DigitColor(x / 8) : 0xFFFFFFFF; }, cells);
        m_number.SetWorldMatrix(Translation(200, 100, 0));
    }

    // The digits seen along a row, as "digit:first-last" runs of pixels.
    std::string Row(int y) const {
        std::ostringstream out;
        int x = 0;
        while (x < 640) {
            const uint32_t rgb = Rgb(x, y);
            int end = x;
            while (end + 1 < 640 && Rgb(end + 1, y) == rgb)
                ++end;
            if (rgb != 0) {
                char name = '?';
                for (UINT d = 0; d < 10; ++d)
                    if ((DigitColor(d) & 0xFFFFFF) == rgb)
                        name = static_cast<char>('0' + d);
                out << (out.tellp() > 0 ? " " : "") << name << ":" << x << "-" << end;
            }
            x = end + 1;
        }
        return out.str();
    }

    // Init without a texture cache (the record is set directly): its message box is recorded.
    void InitNumber(int32_t firstDigitCell, int32_t spacing) {
        MessageBoxRecorder boxes;
        m_number.Init(nullptr, "", firstDigitCell, spacing);
        m_number.SetTexture(m_sheet);
    }

    HGTexture* m_sheet = nullptr;
    HGNumberDrawer m_number;
};

} // namespace

TEST_F(NumberDrawerTest, DigitsRunLeftFromTheOriginWithTheirSpacing) {
    using D = HGTextureDrawer;
    const struct {
        int32_t value, spacing, horizontal;
        int32_t firstDigitCell = 1;
        const char* row; // at the origin x = 200; the quads sit half a pixel right and down
    } cases[] = {
        {1205, 0, D::ALIGN_RIGHT, 1, "1:169-176 2:177-184 0:185-192 5:193-200"},
        // Each digit drawn over the one to its right by two pixels.
        {1205, 2, D::ALIGN_RIGHT, 1, "1:175-182 2:183-188 0:189-194 5:195-200"},
        {1205, -2, D::ALIGN_RIGHT, 1, "1:163-170 2:173-180 0:183-190 5:193-200"},
        {1205, 0, D::ALIGN_LEFT, 1, "1:201-208 2:209-216 0:217-224 5:225-232"},
        {1205, 0, D::ALIGN_CENTER, 1, "1:185-192 2:193-200 0:201-208 5:209-216"},
        // An advance of 15: half is 7 in whole pixels.
        {12, 1, D::ALIGN_CENTER, 1, "1:193-200 2:201-207"},
        {0, 0, D::ALIGN_RIGHT, 1, "0:193-200"},
        {2147483647, 0, D::ALIGN_LEFT, 1,
         "2:201-208 1:209-216 4:217-224 7:225-232 4:233-240 8:241-248 3:249-256 6:257-264 "
         "4:265-272 7:273-280"},
        // Below zero, the number shows 0.
        {-5, 0, D::ALIGN_RIGHT, 1, "0:193-200"},
        // Digits from cell 0 on: the 0 shows the white cell 0, the 1 the cell of digit 0.
        {10, 0, D::ALIGN_RIGHT, 0, "0:185-192 ?:193-200"},
        // A digit whose cell lies past the table: nothing is drawn.
        {19, 0, D::ALIGN_RIGHT, 2, ""},
        {18, 0, D::ALIGN_RIGHT, 2, "2:185-192 9:193-200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " spacing " << c.spacing << " align "
                                        << c.horizontal << " first " << c.firstDigitCell);
        InitNumber(c.firstDigitCell, c.spacing);
        m_number.SetValue(c.value);
        m_number.SetAlign(c.horizontal, D::ALIGN_TOP);
        Render({&m_number});
        EXPECT_EQ(Row(106), c.row);
    }
}

TEST_F(NumberDrawerTest, VerticalAlignmentUsesTheHeightOfTheFirstDigitCell) {
    using D = HGTextureDrawer;
    const struct {
        int32_t vertical;
        int top, bottom;
    } cases[] = {
        {D::ALIGN_TOP, 101, 112},
        {D::ALIGN_BOTTOM, 89, 100},
        {D::ALIGN_CENTER, 95, 106},
    };
    InitNumber(1, 0);
    m_number.SetValue(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertical);
        m_number.SetAlign(D::ALIGN_RIGHT, c.vertical);
        Render({&m_number});
        EXPECT_EQ(Lit(), (PixelBox{193, c.top, 200, c.bottom}));
    }
}
