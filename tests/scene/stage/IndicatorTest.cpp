#include "tests/stage/StageFolderFixture.h"

#include "engine/attachment/HGClipperAttachment.h"
#include "engine/attachment/HGSpriteAttachment.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "scene/stage/CIndicator.h"
#include "tests/support/AttachmentLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kModel[] = "dat\\Stage\\indicator.x";
constexpr char kSheet[] = "dat\\Stage\\hud.dds";
constexpr uint32_t kGreen = 0x00FF00, kYellow = 0xFFFF00, kRed = 0xFF0000, kCyan = 0x00FFFF;

// The sheet's cells: digits 0 to 9, a grey patch for every face and name (10 to 51), then the
// gauge's mask, the gauge, the vital, pot and damage bars (one pixel wide) and a mark.
enum Cell { GREY = 10, MASK = 52, GAUGE, VITAL, POT, DAMAGE, MARK, CELL_COUNT };

// The bars of side 0 start at (40, 20) and grow right; those of side 1 end at (600, 20) and
// grow left. The gauges start at (40, 40) and (400, 40).
const char* const kFrames = R"(xof 0303txt 0032
Frame Hud {
 Frame Bars1 { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 40,20,0,1;; } }
 Frame Bars2 { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 600,20,0,1;; } }
 Frame Gauge1 { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 40,40,0,1;; } }
 Frame Gauge2 { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 400,40,0,1;; } }
}
)";

HGAttachmentBlock Sprite(const BlockPlace& place, const char* priority, int cell,
                         const char* align = "") {
    return MakeBlock("HGSpriteAttachment", place,
                     {priority, "", kSheet, std::to_string(cell), align, "", ""});
}

HGAttachmentBlock Number(const BlockPlace& place) {
    return MakeBlock("HGNumberAttachment", place, {"PR_HUD_TOP", "", kSheet, "0", "0", "", ""});
}

// Every attachment the indicator knows, for both sides, each with the lifetime.
std::vector<HGAttachmentBlock> HudBlocks(const char* lifetime = "") {
    std::vector<HGAttachmentBlock> blocks;
    for (const std::string n : {"1", "2"}) {
        const std::string bars = "Bars" + n, gauge = "Gauge" + n;
        const auto on = [&](const std::string& name, const std::string& frame) {
            return BlockPlace{name, frame, "0 0 0", lifetime};
        };
        // The other attachments go in a column below the gauge.
        const auto below = [&](const std::string& name, int y) {
            return BlockPlace{name, "Hud", (n == "1" ? "40 " : "400 ") + std::to_string(y) + " 0",
                              lifetime};
        };
        const char* align = n == "1" ? "" : "RIGHT";
        // Each side's gauge sprite lies alone in its clipper's range.
        const char* gaugePriority = n == "1" ? "PR_HUD_GAUGE" : "PR_HUD_GAUGE +1";
        blocks.push_back(Sprite(on("Damage" + n, bars), "PR_HUD_DAMAGE", DAMAGE, align));
        blocks.push_back(Sprite(on("Pot" + n, bars), "PR_HUD_POT", POT, align));
        blocks.push_back(Sprite(on("Vital" + n, bars), "PR_HUD_VITAL", VITAL, align));
        blocks.push_back(Sprite(on("GaugeBar" + n, gauge), gaugePriority, GAUGE));
        blocks.push_back(MakeBlock(
            "HGClipperAttachment", on("ExClip" + n, gauge),
            {kSheet, std::to_string(MASK), "", "", "", "", gaugePriority, gaugePriority, "1"}));
        blocks.push_back(Number(below("ExNum" + n, 60)));
        blocks.push_back(Number(below("Score" + n, 80)));
        blocks.push_back(Sprite(below("ScoreLabel" + n, 100), "PR_HUD_TOP", MARK));
        blocks.push_back(Sprite(below("PleaseWait" + n, 110), "PR_HUD_TOP", MARK));
        blocks.push_back(Sprite(below("Face" + n, 120), "PR_HUD_TOP", GREY));
        blocks.push_back(Sprite(below("Name" + n, 130), "PR_HUD_TOP", GREY));
        blocks.push_back(Sprite(below("VMark" + n + "_1", 140), "PR_HUD_TOP", MARK));
        blocks.push_back(Sprite(below("VMark" + n + "_2", 150), "PR_HUD_TOP", MARK));
    }
    return blocks;
}

class IndicatorTest : public StageFolderTest {
protected:
    void SetUp() override {
        StageFolderTest::SetUp();
        WritePriorities({"PR_HUD_BACK", "PR_HUD_DAMAGE", "PR_HUD_POT", "PR_HUD_VITAL",
                         "PR_HUD_GAUGE", "PR_HUD_TOP"});
        std::vector<TexelRect> cells;
        for (int digit = 0; digit < 10; ++digit)
            cells.push_back({digit * 6, 40, digit * 6 + 5, 47, 0});
        cells.resize(MASK, {120, 56, 124, 60, 0});
        cells.push_back({0, 0, 100, 4, 0});
        cells.push_back({0, 8, 100, 12, 0});
        cells.push_back({0, 16, 1, 20, 0});
        cells.push_back({2, 16, 3, 20, 0});
        cells.push_back({4, 16, 5, 20, 0});
        cells.push_back({8, 16, 14, 22, 0});
        WriteTexture(kSheet, 128, 64,
                     {{0, 0, 100, 4, 0xFFFFFFFF},
                      {0, 8, 100, 12, 0xFF00FFFF},
                      {0, 16, 1, 20, 0xFF00FF00},
                      {2, 16, 3, 20, 0xFFFFFF00},
                      {4, 16, 5, 20, 0xFFFF0000},
                      {8, 16, 14, 22, 0xFFFFFFFF},
                      {0, 40, 60, 47, 0xFFFFFFFF},
                      {120, 56, 124, 60, 0xFF808080}},
                     cells);
        WriteModel(HudBlocks());
    }

    static void WriteModel(std::vector<HGAttachmentBlock> blocks) {
        WriteText(kModel, kFrames);
        HGMotionMap motions;
        motions["MOT_DEFAULT"] = MakeMotion(std::move(blocks), RSC_ALPHANORM);
        WriteMotions(kModel, motions);
    }

    // An indicator of fighters 3 and 8, side 0 human, both at full vital 700, no wins.
    std::unique_ptr<CIndicator> Make(int32_t human0 = 1, int32_t human1 = 0, int32_t wins0 = 0,
                                     int32_t wins1 = 0, int32_t vital = 700) {
        return std::make_unique<CIndicator>(m_resources.get(), &m_parent, 3, 8, human0, human1,
                                            vital, vital, wins0, wins1);
    }

    // The model's living attachment of that name and kind, or NULL.
    template <class Kind = HGAttachment>
    static Kind* Find(CIndicator& indicator, const std::string& name) {
        return FindAttachment<Kind>(indicator.GetModel(), name);
    }
    static float ScaleOf(CIndicator& indicator, const std::string& name) {
        const auto* attachment = Find<HGFrameAttachment>(indicator, name);
        return attachment ? attachment->GetLocalMatrix()._11 : -1;
    }
    static bool Shown(CIndicator& indicator, const std::string& name) {
        return Find<HGTextureDrawerAttachment>(indicator, name)->GetDrawer()->IsVisible() != 0;
    }
    static int32_t ValueOf(CIndicator& indicator, const std::string& name) {
        return Find<HGNumberAttachment>(indicator, name)->GetDrawer()->GetValue();
    }
    // Side 0's report alone; side 1 stays at full vital with nothing else.
    static void Report(CIndicator& indicator, int32_t vital, int32_t pending = 0,
                       int32_t gauge = 0) {
        indicator.UpdateGauges(vital, 700, pending, 0, 0, 0, gauge, 0);
        indicator.Update();
    }

    HGEventObject m_parent;
};

} // namespace

TEST_F(IndicatorTest, ShowsEachSidesFaceAndName) {
    std::unique_ptr<CIndicator> indicator = Make();
    EXPECT_EQ(Find<HGSpriteAttachment>(*indicator, "Face1")->GetDrawer()->GetCell(), 46);
    EXPECT_EQ(Find<HGSpriteAttachment>(*indicator, "Face2")->GetDrawer()->GetCell(), 51);
    EXPECT_EQ(Find<HGSpriteAttachment>(*indicator, "Name1")->GetDrawer()->GetCell(), 36);
    EXPECT_EQ(Find<HGSpriteAttachment>(*indicator, "Name2")->GetDrawer()->GetCell(), 41);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Whole pixels of 259 at full vital: the vital bar without the pending damage, the pot bar
// with it. A bar never runs backwards past its start, nor past its full length.
TEST_F(IndicatorTest, VitalAndPotBarsTakeWholePixels) {
    const struct {
        int32_t full, vital, pending;
        float vitalBar, potBar;
    } cases[] = {
        {700, 700, 0, 259, 259}, {700, 350, 70, 103, 129}, {700, 30, 50, 0, 11},
        {700, -20, 0, 0, 0},     {500, 500, 0, 259, 259},  {0, 0, 0, 0, 0},
        {700, 900, 0, 259, 259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vital << " - " << c.pending << " of " << c.full);
        std::unique_ptr<CIndicator> indicator = Make(1, 0, 0, 0, c.full);
        indicator->UpdateGauges(c.vital, c.full, c.pending, 0, 0, 0, 0, 0);
        indicator->Update();
        EXPECT_EQ(ScaleOf(*indicator, "Vital1"), c.vitalBar);
        EXPECT_EQ(ScaleOf(*indicator, "Pot1"), c.potBar);
        EXPECT_EQ(ScaleOf(*indicator, "Vital2"), c.full > 0 ? 259 : 0);
    }
}

// A hit of 100 of 700: the damage bar trails the pot bar by what was lost, one vital point
// less each frame, and meets it after 100 frames. A vital that rises cuts the trail short.
TEST_F(IndicatorTest, DamageBarTrailsAHitAndShrinks) {
    std::unique_ptr<CIndicator> indicator = Make();
    EXPECT_EQ(ScaleOf(*indicator, "Damage1"), 259);
    const struct {
        int frame;
        float damageBar;
    } expected[] = {{1, 258}, {50, 240}, {100, 222}, {120, 222}};
    int frame = 0;
    for (const auto& e : expected) {
        while (frame < e.frame) {
            Report(*indicator, 600);
            ++frame;
        }
        EXPECT_EQ(ScaleOf(*indicator, "Damage1"), e.damageBar) << "frame " << frame;
        EXPECT_EQ(ScaleOf(*indicator, "Pot1"), 222);
    }

    indicator = Make();
    for (int step = 0; step < 10; ++step)
        Report(*indicator, 600);
    Report(*indicator, 700);
    EXPECT_EQ(ScaleOf(*indicator, "Damage1"), 259);
    EXPECT_EQ(ScaleOf(*indicator, "Damage2"), 259);
}

// The count of full bars, and the clipper's scale by the filled part of the current bar:
// 0.001 for an empty bar, 0.99 at most. A negative gauge shows as empty.
TEST_F(IndicatorTest, GaugeShowsFullBarsAndTheFilledPart) {
    const struct {
        int32_t gauge, count;
        float scale;
    } cases[] = {
        {0, 0, 0.001f},   {99, 0, 0.99f},  {100, 1, 0.001f}, {150, 1, 0.5f},
        {200, 2, 0.001f}, {300, 3, 0.99f}, {-50, 0, 0.001f}, {-250, 0, 0.001f},
    };
    std::unique_ptr<CIndicator> indicator = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gauge);
        indicator->UpdateGauges(700, 700, 0, 0, 1205, 7, c.gauge, 0);
        EXPECT_EQ(ValueOf(*indicator, "ExNum1"), c.count);
        EXPECT_FLOAT_EQ(ScaleOf(*indicator, "ExClip1"), c.scale);
        EXPECT_FLOAT_EQ(ScaleOf(*indicator, "ExClip2"), 0.001f);
    }
    EXPECT_EQ(ValueOf(*indicator, "Score1"), 1205);
    EXPECT_EQ(ValueOf(*indicator, "Score2"), 7);
}

// A human side shows its score and label, a computer side "please wait" instead.
TEST_F(IndicatorTest, ScoreForHumansPleaseWaitForTheComputer) {
    const struct {
        const char* mode;
        int32_t human[2];
    } modes[] = {{"arcade by player 1", {1, 0}},
                 {"arcade by player 2", {0, 1}},
                 {"versus", {1, 1}},
                 {"demonstration", {0, 0}}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        std::unique_ptr<CIndicator> indicator = Make(m.human[0], m.human[1]);
        for (int side = 0; side < 2; ++side) {
            const std::string n = std::to_string(side + 1);
            const bool human = m.human[side] != 0;
            EXPECT_EQ(Shown(*indicator, "Score" + n), human) << n;
            EXPECT_EQ(Shown(*indicator, "ScoreLabel" + n), human) << n;
            EXPECT_EQ(Shown(*indicator, "PleaseWait" + n), !human) << n;
        }
    }
}

// The marks of rounds won before show from the start; a KO shows the winner's next mark. A
// side has two marks: a third win, or a side that does not exist, shows nothing more.
TEST_F(IndicatorTest, WinMarksShowTheRoundsWon) {
    const struct {
        int32_t wins0, wins1;
        bool shown[4]; // VMark1_1, VMark1_2, VMark2_1, VMark2_2
    } rounds[] = {{0, 0, {false, false, false, false}},
                  {1, 0, {true, false, false, false}},
                  {1, 1, {true, false, true, false}}};
    const char* const marks[] = {"VMark1_1", "VMark1_2", "VMark2_1", "VMark2_2"};
    for (const auto& r : rounds) {
        SCOPED_TRACE(testing::Message() << r.wins0 << " to " << r.wins1);
        std::unique_ptr<CIndicator> indicator = Make(1, 0, r.wins0, r.wins1);
        for (int mark = 0; mark < 4; ++mark)
            EXPECT_EQ(Shown(*indicator, marks[mark]), r.shown[mark]) << marks[mark];
    }

    std::unique_ptr<CIndicator> indicator = Make(1, 0, 1, 1);
    indicator->AddWinMark(1);
    EXPECT_TRUE(Shown(*indicator, "VMark2_2"));
    EXPECT_FALSE(Shown(*indicator, "VMark1_2"));
    indicator->AddWinMark(1);
    indicator->AddWinMark(2);
    indicator->AddWinMark(-1);
    EXPECT_FALSE(Shown(*indicator, "VMark1_2"));
    indicator->AddWinMark(0);
    EXPECT_TRUE(Shown(*indicator, "VMark1_2"));
}

// The bars, the gauges and nothing for the fighters' own cameras: side 0 at 350 with 70
// pending after a fall from 700, side 1 at 600 after a fall from 700, gauges 150 and 299.
TEST_F(IndicatorTest, DrawsBarsAndGaugesOfTheirLengths) {
    std::unique_ptr<CIndicator> indicator = Make();
    indicator->UpdateGauges(350, 600, 70, 0, 0, 0, 150, 299);
    indicator->Update();
    RenderWith(m_camera, [&] { indicator->HandleEvent(EVT_DRAW, 0); });

    const PixelBox left{0, 21, 319, 21}, right{320, 21, 639, 21};
    // Vital 103 and pot 129 pixels; the damage bar 258, one frame into the trail of 349.
    EXPECT_EQ(Lit(kGreen, left), (PixelBox{40, 21, 142, 21}));
    EXPECT_EQ(Lit(kYellow, left), (PixelBox{143, 21, 168, 21}));
    EXPECT_EQ(Lit(kRed, left), (PixelBox{169, 21, 297, 21}));
    // Vital and pot 222 pixels, the damage bar 258, growing left from x = 600.
    EXPECT_EQ(Lit(kGreen, right), (PixelBox{378, 21, 599, 21}));
    EXPECT_EQ(Lit(kYellow, right), PixelBox{});
    EXPECT_EQ(Lit(kRed, right), (PixelBox{342, 21, 377, 21}));
    // Half of the second gauge bar; 0.99 of the third.
    EXPECT_EQ(Lit(kCyan, {0, 40, 319, 43}), (PixelBox{40, 40, 89, 43}));
    EXPECT_EQ(Lit(kCyan, {320, 40, 639, 43}), (PixelBox{400, 40, 498, 43}));

    for (const char* name : {"USER", "JUDGE"}) {
        HGCamera camera(name);
        g_pCurrentCamera = &camera;
        indicator->HandleEvent(EVT_DRAW, 0);
        EXPECT_TRUE(camera.GetDrawList().empty()) << name;
    }
}

// Attachments that ended, that are missing or that are of another kind than their name
// promises are passed over: the indicator goes on with the rest.
TEST_F(IndicatorTest, EndedMissingOrMistakenAttachmentsArePassedOver) {
    WriteModel(HudBlocks("2"));
    std::unique_ptr<CIndicator> indicator = Make();
    EXPECT_NE(Find(*indicator, "Vital1"), nullptr);
    for (int step = 0; step < 3; ++step)
        Report(*indicator, 500, 10, 120);
    EXPECT_EQ(Find(*indicator, "Vital1"), nullptr);
    indicator->AddWinMark(0);
    RenderWith(m_camera, [&] { indicator->HandleEvent(EVT_DRAW, 0); });
    EXPECT_EQ(Lit(0), PixelBox{});

    // Every name on an attachment of another kind: a clipper for the sprites, a sprite for
    // the numbers, a message for the bars and clippers.
    RegisterSimpleAttachmentKinds();
    std::vector<HGAttachmentBlock> mistaken = HudBlocks();
    for (HGAttachmentBlock& block : mistaken) {
        CString& kind = block.m_vecLines[0];
        if (kind == "HGSpriteAttachment")
            kind = "HGClipperAttachment";
        else if (kind == "HGNumberAttachment")
            kind = "HGSpriteAttachment";
        else
            kind = "HGMessageAttachment";
    }
    WriteModel(mistaken);
    m_resources = std::make_unique<HGResourceMgr>();
    indicator = Make(0, 1, 0, 0);
    // The clipper keeps the cell of its block's line 11 (empty), not the face's.
    EXPECT_EQ(Find<HGClipperAttachment>(*indicator, "Face1")->GetDrawer()->GetCell(), 0);
    EXPECT_TRUE(Shown(*indicator, "Score1"));
    Report(*indicator, 500, 10, 120);
    indicator->AddWinMark(0);

    // No model at all.
    WriteText(kModel, "");
    m_resources = std::make_unique<HGResourceMgr>();
    indicator = Make();
    Report(*indicator, 500, 10, 120);
    indicator->AddWinMark(0);
    RenderWith(m_camera, [&] { indicator->HandleEvent(EVT_DRAW, 0); });
    EXPECT_EQ(Lit(0), PixelBox{});
}
