/*
 * Runs the bonus scene for a human arcade winner on either side, with the opening stood in as the
 * scene that follows. In each frame while the scene is current, the test reads its frame model and
 * fighter model. Frame 2 checks their motions, mesh, worn picture and cameras. After the run, the
 * hand-over must go to the opening in the last frame the scene was seen, while the frame's motion
 * was not yet reported ended.
 */
#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/render/HGScreenCamera.h"
#include "scene/newpanty/CNewPantyScene.h"
#include "tests/scene/SceneRun.h"
#include "tests/scene/WinnerPicture.h"
#include "tests/support/AttachmentLookup.h"

namespace {

class NewPantyRunTest : public SceneRunTest {
protected:
    // Null once the scene has handed over, so the frame callback returns early from then on.
    static CNewPantyScene* Bonus() { return Current<CNewPantyScene>(); }
    // Drops const so that non-const calls can be made on the models the scene exposes.
    static HGMotionObject& Model(const HGMotionObject& model) {
        return const_cast<HGMotionObject&>(model);
    }
};

} // namespace

TEST_F(NewPantyRunTest,
       TheWinnerShowsOffThePictureJustUnlockedUntilTheFrameEndsAndTheOpeningFollows) {
    const struct {
        int playMode, fighter, unlocked;
    } cases[] = {{PLAYMODE_ARCADE_SIDE0, 1, 3}, {PLAYMODE_ARCADE_SIDE1, 8, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fighter);
        UnlockPictures(c.fighter, c.unlocked);
        StartAt<CNewPantyScene>(c.playMode, [c](CGameSession& s) {
            // The play mode names the human side: side 1 for PLAYMODE_ARCADE_SIDE1, else side 0;
            // the other side gets fighter 0.
            const int human = c.playMode == PLAYMODE_ARCADE_SIDE1 ? 1 : 0;
            s.m_nFighter[human] = c.fighter;
            s.m_nFighter[1 - human] = 0;
            s.m_nWins[human] = 2;
        });
        int lastFrame = 0;
        bool ended = false;
        EXPECT_EQ(Play([&](int frame) {
                      if (frame == 1)
                          StandIn(SceneKind::Opening);
                      if (!Bonus())
                          return;
                      HGMotionObject& shown = Model(Bonus()->GetFrameModel());
                      HGMotionObject& fighter = Model(Bonus()->GetFighter());
                      if (frame == 2) {
                          EXPECT_EQ(shown.GetMotionName(), "MOT_DEFAULT");
                          EXPECT_EQ(fighter.GetMotionName(), "MOT_NEWPANTY");
                          EXPECT_EQ(fighter.GetObjectContext(),
                                    Session().m_pResources->GetMeshContainer()->GetMesh(
                                        GetFighterModelPath(c.fighter)));
                          // The worn picture is the newest unlocked one: index 2 when 3 are
                          // unlocked.
                          EXPECT_TRUE(WearsPicture(fighter, *Session().m_pResources, c.fighter,
                                                   c.unlocked - 1));
                          // The frame's camera steers the screen's; the fighter has none.
                          auto* camera =
                              FindAttachment<HGCameraControllerAttachment>(shown, "Camera");
                          ASSERT_NE(camera, nullptr);
                          EXPECT_EQ(camera->GetCamera(),
                                    static_cast<HGCamera*>(g_pAppForm->m_pScreenCamera));
                          EXPECT_EQ(FindAttachment<HGCameraControllerAttachment>(fighter, "Camera"),
                                    nullptr);
                      }
                      lastFrame = frame;
                      ended = shown.IsMotionEnd();
                  }),
                  0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, SceneKind::Opening);
        // In the step that showed the frame's last picture.
        EXPECT_EQ(m_handOver->frame, lastFrame);
        // The last frame seen still read no motion end, so the hand-over came in that same step.
        EXPECT_FALSE(ended);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}
