// The fight indicator as the build made it, drawn on the off-screen device at known states:
// the bars run their lengths in whole pixels from where the indicator's frames put them, the
// gauges fill their part of a bar, every fighter shows a face of its own, and the texts stay
// readable over whatever the fight shows behind them.
#include "engine/render/HGRenderDevice.h"
#include "scene/stage/CIndicator.h"
#include "tests/stage/data/StageDataFixture.h"
#include "tests/support/AttachmentLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Fills the screen white when it is drawn.
class WhiteScreen : public HGDrawable {
public:
    void Draw() override {
        GetRenderDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    }
};

class IndicatorShotTest : public StageDataTest {
protected:
    // An indicator of the fighters, side 0 played by a human, at full vitals of 700.
    std::unique_ptr<CIndicator> Make(int32_t fighter0 = 3, int32_t fighter1 = 8) {
        return std::make_unique<CIndicator>(m_resources.get(), &m_parent, fighter0, fighter1, 1, 0,
                                            700, 700, 0, 0);
    }
    void Draw(CIndicator& indicator) {
        Render([&] { indicator.HandleEvent(EVT_DRAW, 0); });
    }

    // Where a drawing of the indicator is: its frame's place on the screen, and the size of
    // the cell its drawer shows.
    struct Place {
        int x, y, width, height;
    };
    static Place PlaceOf(CIndicator& indicator, const std::string& name) {
        auto* attachment = FindAttachment<HGTextureDrawerAttachment>(indicator.GetModel(), name);
        EXPECT_NE(attachment, nullptr) << name;
        if (!attachment)
            return {};
        const HGTextureDrawer* drawer = attachment->GetDrawer();
        const HGTextureCell& cell =
            drawer->GetTextureRecord()->m_vecCells.at(size_t(drawer->GetCell()));
        const D3DXMATRIX follow = attachment->GetFollowMatrix();
        return {int(std::lround(follow._41)), int(std::lround(follow._42)), cell.right - cell.left,
                cell.bottom - cell.top};
    }

    // How many pixels from (x, y) on, stepping by step, keep the colour of the first.
    int RunLength(int x, int y, int step) const {
        const uint32_t colour = Pixel(x, y);
        int length = 0;
        while (x >= 0 && x < 640 && Near(Pixel(x, y), colour, 6)) {
            ++length;
            x += step;
        }
        return length;
    }
};

} // namespace

// Each side at 350 of 700 with 70 pending, one frame after its loss: what is left (103 pixels
// of the 259 of a full bar), the pending part up to the vital before it (129), and the loss
// trailing beyond (258 after one frame), each in its own colour, growing from the outer end.
TEST_F(IndicatorShotTest, BarsRunTheirLengthsInWholePixels) {
    std::unique_ptr<CIndicator> indicator = Make();
    indicator->UpdateGauges(350, 350, 70, 70, 0, 0, 0, 0);
    indicator->Update();
    Draw(*indicator);
    for (const auto& [side, step] : {std::pair{"1", 1}, std::pair{"2", -1}}) {
        SCOPED_TRACE(std::string("side ") + side);
        const Place bar = PlaceOf(*indicator, std::string("Vital") + side);
        const int y = bar.y + bar.height / 2;
        const int first = step > 0 ? bar.x : bar.x - 1;
        const int lengths[] = {103, 129 - 103, 258 - 129};
        std::set<uint32_t> colours;
        int x = first;
        for (const int length : lengths) {
            colours.insert(Pixel(x, y) & 0xFFFFFF);
            EXPECT_EQ(RunLength(x, y, step), length) << "from " << x;
            x += length * step;
        }
        EXPECT_EQ(colours.size(), 3u);
        EXPECT_FALSE(Near(Pixel(x, y), Pixel(x - step, y), 6));
    }
}

// Gauge 150 shows half of the second bar, 199 nearly all of it, a full gauge of 300 the
// fourth bar 0.99 filled; an empty bar shows nothing.
TEST_F(IndicatorShotTest, GaugesFillTheirPartOfABar) {
    std::unique_ptr<CIndicator> indicator = Make();
    // The gauge sprite's middle row: from its frame rightwards on side 1, leftwards on side 2.
    const auto row = [&](const char* side) {
        const Place gauge = PlaceOf(*indicator, std::string("Gauge") + side);
        const int left = side[0] == '1' ? gauge.x : gauge.x - gauge.width;
        return std::tuple{gauge.y + gauge.height / 2, left, gauge.width};
    };
    indicator->UpdateGauges(700, 700, 0, 0, 0, 0, 0, 0);
    Draw(*indicator);
    const std::vector<uint32_t> empty = m_pixels;
    const struct {
        int32_t gauge0, gauge1;
        double filled0, filled1;
    } cases[] = {{150, 300, 0.5, 0.99}, {199, 100, 0.99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge0 << " and " << c.gauge1);
        indicator->UpdateGauges(700, 700, 0, 0, 0, 0, c.gauge0, c.gauge1);
        Draw(*indicator);
        for (const auto& [side, filled] : {std::pair{"1", c.filled0}, std::pair{"2", c.filled1}}) {
            const auto [y, left, width] = row(side);
            int shown = 0;
            for (int x = left; x < left + width; ++x)
                shown += Near(Pixel(x, y), empty[size_t(y) * 640 + size_t(x)], 8) ? 0 : 1;
            EXPECT_NEAR(shown, filled * width, 1) << "side " << side;
        }
    }
}

TEST_F(IndicatorShotTest, EveryFighterShowsAFaceOfItsOwn) {
    std::vector<std::vector<uint32_t>> faces;
    for (int32_t fighter = 0; fighter < 9; ++fighter) {
        std::unique_ptr<CIndicator> indicator = Make(fighter, (fighter + 1) % 9);
        Draw(*indicator);
        const Place face = PlaceOf(*indicator, "Face1");
        std::vector<uint32_t> crop;
        for (int y = face.y; y < face.y + face.height; ++y)
            for (int x = face.x; x < face.x + face.width; ++x)
                crop.push_back(Pixel(x, y) & 0xFFFFFF);
        EXPECT_GT(std::set<uint32_t>(crop.begin(), crop.end()).size(), 8u) << fighter;
        for (const std::vector<uint32_t>& other : faces) {
            int differing = 0;
            for (size_t i = 0; i < crop.size(); ++i)
                differing += Near(crop[i], other[i], 24) ? 0 : 1;
            EXPECT_GT(differing, int(crop.size()) / 10) << fighter;
        }
        faces.push_back(crop);
    }
    EXPECT_TRUE(m_boxes.texts.empty()) << m_boxes.texts.front();
}

// A fighter jumping near the camera rises behind the indicator's top rows. Drawn over a white
// screen, as bright as anything there can be, each name, score label and "PLEASE WAIT" still
// shows letters lighter than the ground round them (on a dark plate), not white on white.
TEST_F(IndicatorShotTest, TheTextsStayReadableOverTheBrightestBackground) {
    std::unique_ptr<CIndicator> indicator = Make();
    WhiteScreen white;
    Render([&] {
        white.Submit();
        indicator->HandleEvent(EVT_DRAW, 0);
    });
    const auto luminance = [](uint32_t pixel) {
        return (Channel(pixel, 16) * 3 + Channel(pixel, 8) * 6 + Channel(pixel, 0)) / 10;
    };
    for (const char* name : {"Name1", "Name2", "ScoreLabel1", "PleaseWait2"}) {
        SCOPED_TRACE(name);
        // Side 2's texts are aligned to the right of their frames.
        const Place text = PlaceOf(*indicator, name);
        const int left = std::string(name).back() == '2' ? text.x - text.width : text.x;
        std::vector<int> levels;
        for (int y = text.y; y < text.y + text.height; ++y)
            for (int x = left; x < left + text.width; ++x)
                levels.push_back(luminance(Pixel(x, y)));
        ASSERT_FALSE(levels.empty());
        std::sort(levels.begin(), levels.end());
        EXPECT_LT(levels[levels.size() / 2], 128);
        EXPECT_GT(levels.back(), 200);
    }
}
