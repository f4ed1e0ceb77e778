// What a player reads over the scenes lies where it can be read: each overlay model of the game's
// data set is played as its scene plays it and each named attachment drawn alone on the off-screen
// device, so that the pixels it lights are known. Nothing a player must read is cut by the edge
// of the picture or covered by another overlay that shows at the same time.
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/Roster.h"
#include "scene/stage/CIndicator.h"
#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/AttachmentLookup.h"
#include "tests/support/GameFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The pixels something lit, over the frames it was drawn in.
struct Drawing {
    std::vector<bool> lit = std::vector<bool>(size_t(kWidth) * kHeight);
    PixelBox box;

    void Add(const std::vector<uint32_t>& pixels) {
        for (size_t i = 0; i < lit.size(); ++i)
            lit[i] = lit[i] || (pixels[i] & 0xFFFFFF) != 0;
        const PixelBox more = LitBox(pixels);
        if (more.Empty())
            return;
        box = box.Empty()
                  ? more
                  : PixelBox{std::min(box.left, more.left), std::min(box.top, more.top),
                             std::max(box.right, more.right), std::max(box.bottom, more.bottom)};
    }
    int Overlap(const Drawing& other) const {
        int both = 0;
        for (size_t i = 0; i < lit.size(); ++i)
            both += lit[i] && other.lit[i];
        return both;
    }
};

// Inside the picture, this many pixels from every edge.
bool KeepsFromTheEdges(const PixelBox& box, int margin) {
    return !box.Empty() && box.left >= margin && box.top >= margin && box.right < kWidth - margin &&
           box.bottom < kHeight - margin;
}

D3DXMATRIX At(float x, float y) {
    D3DXMATRIX place;
    return *D3DXMatrixTranslation(&place, x, y, 0);
}

class OverlayLayoutTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        RegisterDrawableAttachmentKinds();
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
        ASSERT_TRUE(m_camera.Attach(Device()));
    }
    void TearDown() override {
        g_pCurrentCamera = nullptr;
        ResourceTest::TearDown();
    }

    // The model playing the motion from its start, placed as its scene places it.
    std::unique_ptr<HGMotionObject> Play(const char* model, const char* motion,
                                         const D3DXMATRIX& place = At(0, 0)) {
        auto object = std::make_unique<HGMotionObject>();
        object->LoadModel(m_resources.get(), model, nullptr, 1);
        object->SetWorldMatrix(place);
        object->ChangeMotion(motion);
        return object;
    }

    // Adds what the object's attachments of those names light now, each drawn alone on black.
    void Draw(HGMotionObject& object, const std::set<std::string>& names, Drawing& drawing) {
        g_pCurrentCamera = &m_camera;
        object.Submit();
        std::set<HGDrawable*> wanted;
        for (const std::string& name : names)
            if (auto* attachment = FindAttachment<HGTextureDrawerAttachment>(object, name))
                wanted.insert(attachment->GetDrawer());
        const std::vector<HGDrawable*> submitted = m_camera.GetDrawList();
        for (HGDrawable* drawable : submitted)
            if (!wanted.count(drawable))
                m_camera.RemoveDrawable(drawable);
        m_camera.Render();
        g_pCurrentCamera = nullptr;
        drawing.Add(ReadRenderTarget(Device()));
    }

    // What the attachments light over the frames from `first` to `last` of the motion, which
    // must reach `last`: every `every`-th frame of them and the last.
    Drawing DrawFrames(HGMotionObject& object, const std::set<std::string>& names, int first,
                       int last, int every = 1) {
        Drawing drawing;
        for (;;) {
            const int frame = object.GetFrame();
            if (frame >= first && ((frame - first) % every == 0 || frame == last))
                Draw(object, names, drawing);
            if (object.GetFrame() >= last || object.IsMotionEnd())
                break;
            object.AdvanceFrame();
        }
        EXPECT_EQ(object.GetFrame(), last) << "the motion ends before";
        return drawing;
    }

    // A fighter's combo counter at its side's place (the viewfinder's x, 200), counting 88.
    std::unique_ptr<HGMotionObject> ComboCounter(int side) {
        auto combo =
            Play("dat\\Fighter\\Kyotsu\\combo.x", "MOT_DEFAULT", At(side ? 520 : 120, 200));
        combo->AdvanceFrame();
        if (auto* count = FindAttachment<HGNumberAttachment>(*combo, "ComboNum"))
            count->GetDrawer()->SetValue(88);
        return combo;
    }

    GameFolder m_folder{HG_GAME_DIR};
    BackBufferCamera m_camera;
};

const std::set<std::string> kComboTexts = {"ComboNum", "Hits"};

} // namespace

// Beside the roster panel (from x 136 to 504) each player's column holds the standing picture of
// the fighter under the cursor with its name, its tag and its floor light: nothing reaches the
// panel, and the name keeps clear of the screen's edge.
TEST_F(OverlayLayoutTest, EveryStandingPictureAndNameFitsItsColumnBesideTheRoster) {
    for (int player = 1; player <= 2; ++player)
        for (int fighter = 0; fighter <= FIGHTER_COUNT; ++fighter) {
            const std::string motion =
                "MOT_" + std::to_string(player) + "_" + std::to_string(fighter);
            SCOPED_TRACE(motion);
            const auto stand = Play("dat\\CharaSel\\stand\\stand.x", motion.c_str());
            const Drawing all = DrawFrames(*stand, {"Floor", "Stand", "Tag", "Name"}, 7, 7);
            ASSERT_FALSE(all.box.Empty());
            if (player == 1)
                EXPECT_LT(all.box.right, 136) << all.box;
            else
                EXPECT_GE(all.box.left, 504) << all.box;
            if (fighter > 0) {
                stand->ChangeMotion(motion.c_str());
                EXPECT_TRUE(KeepsFromTheEdges(DrawFrames(*stand, {"Name"}, 7, 7).box, 4));
            }
        }
}

// The count pops in larger than it stays; on either side, even at its largest and with two
// digits, it stays on the picture.
TEST_F(OverlayLayoutTest, TheComboCounterStaysOnThePictureAsItPopsIn) {
    for (int side = 0; side < 2; ++side) {
        const auto combo = ComboCounter(side);
        const Drawing drawing = DrawFrames(*combo, kComboTexts, 0, 44);
        EXPECT_TRUE(KeepsFromTheEdges(drawing.box, 4)) << "side " << side << ": " << drawing.box;
    }
}

// A knock-out's "K.O." and the finishing photograph under "FINISH!" show while the round ends:
// they leave the indicator's names, scores and round marks and both combo counters readable.
TEST_F(OverlayLayoutTest, KnockOutAndFinishLeaveTheIndicatorAndTheCombosReadable) {
    HGEventObject parent;
    // The longest names, a score of six digits on each side, both round marks shown.
    CIndicator indicator(m_resources.get(), &parent, 5, 6, 1, 1, 700, 700, 1, 1);
    indicator.AddWinMark(0);
    indicator.AddWinMark(1);
    indicator.UpdateGauges(700, 700, 0, 0, 999999, 999999, 300, 300);
    Drawing hud;
    Draw(indicator.GetModel(),
         {"Name1", "Name2", "Score1", "Score2", "ScoreLabel1", "ScoreLabel2", "VMark1_1",
          "VMark1_2", "VMark2_1", "VMark2_2"},
         hud);
    ASSERT_FALSE(hud.box.Empty());

    // The combo counters once they have popped in, until they fade.
    Drawing combos[2];
    for (int side = 0; side < 2; ++side) {
        const auto combo = ComboCounter(side);
        combos[side] = DrawFrames(*combo, kComboTexts, 6, 44, 2);
    }
    // "K.O." once it has landed, to its end; the finish once "FINISH!" has landed, to its fade.
    const auto placard = Play("dat\\Stage\\placard.x", "MOT_KO");
    const Drawing knockOut = DrawFrames(*placard, {"KO"}, 12, 161, 4);
    const auto finish = Play("dat\\Fighter\\Kyotsu\\finish.x", "MOT_DEFAULT");
    const Drawing finished = DrawFrames(*finish, {"Border", "Caption"}, 22, 209, 4);
    ASSERT_FALSE(knockOut.box.Empty());
    ASSERT_FALSE(finished.box.Empty());

    for (const Drawing* over : {&knockOut, &finished}) {
        const char* what = over == &knockOut ? "K.O." : "the finish";
        EXPECT_EQ(over->Overlap(hud), 0) << what << " " << over->box << " covers the indicator";
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(over->Overlap(combos[side]), 0)
                << what << " " << over->box << " covers the combo counter of side " << side << " "
                << combos[side].box;
    }
}

// In either answer's motion the pointer stands right before the lit answer, and far from the
// other one: it never seems to point at both.
TEST_F(OverlayLayoutTest, TheContinuePointerStandsPlainlyAtOneAnswer) {
    const struct {
        const char* motion;
        const char* lit;
        const char* other;
    } answers[] = {{"MOT_YES", "YesLit", "NoDim"}, {"MOT_NO", "NoLit", "YesDim"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.motion);
        const auto question = Play("dat\\Gameover\\gameover.x", "MOT_SHOW");
        DrawFrames(*question, {}, 59, 59);
        question->ChangeMotion(answer.motion);
        const Drawing pointer = DrawFrames(*question, {"Pointer"}, 0, 39, 2);
        question->ChangeMotion(answer.motion);
        const Drawing lit = DrawFrames(*question, {answer.lit}, 0, 0);
        question->ChangeMotion(answer.motion);
        const Drawing other = DrawFrames(*question, {answer.other}, 0, 0);
        ASSERT_FALSE(pointer.box.Empty());
        // The pointer's tip is just before the answer's first letter...
        EXPECT_LT(pointer.box.right, lit.box.left);
        EXPECT_LE(lit.box.left - pointer.box.right, 16) << pointer.box << " " << lit.box;
        // ...and the other answer is far from it, on either side.
        const int gap = other.box.left > pointer.box.right ? other.box.left - pointer.box.right
                                                           : pointer.box.left - other.box.right;
        EXPECT_GE(gap, 48) << pointer.box << " " << other.box;
    }
}
