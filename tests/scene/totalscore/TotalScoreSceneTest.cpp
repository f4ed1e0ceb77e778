/*
 * Tests the total score scene: the bar lengths it computes from a run's damage, fight frames and
 * photograph counts, the rank it derives from those bars, and, by playing the scene step by step,
 * how the bars grow with a sound, when button 2 is read, how the judging hands over, how the
 * winner is shown and placed, and how many pixels each bar is drawn. BarsOf and the rank test call
 * the scene's static computations on a bare session. The fixture's Start prepares a session before
 * the scene's first step. Its static helpers read whatever scene is current, so they find none
 * once the scene has been left.
 */
#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "scene/totalscore/CTotalScoreScene.h"
#include "scene/totalscore/TotalScoreData.h"
#include "tests/scene/SceneRun.h"
#include "tests/scene/WinnerPicture.h"
#include "tests/support/AttachmentLookup.h"
#include "tests/support/BlockBuilder.h"

#include <cmath>
#include <cstring>

namespace {

using namespace TotalScoreData;
using Scene = CTotalScoreScene;

// The statistics of a run.
struct Statistics {
    // One field per session counter that SetStatistics copies, in the order the cases' brace
    // initialisers use: damage, frames, great, good, bad.
    int damage, frames, great, good, bad;
};

// Start and BarsOf share this copy, so the computed bars and the played bars come from the same
// numbers.
void SetStatistics(CGameSession& s, const Statistics& run) {
    s.m_nDamage = run.damage;
    s.m_nFightFrames = run.frames;
    s.m_nGreatCount = run.great;
    s.m_nGoodCount = run.good;
    s.m_nBadCount = run.bad;
}

// Runs the scene's static bar computation on a fresh default session holding only these
// statistics, without starting any scene.
Scene::BarLengths BarsOf(const Statistics& run) {
    CGameSession session;
    SetStatistics(session, run);
    return Scene::ComputeBarTargets(session);
}

// Fixture that starts the scene within a run and reads the scene's state between steps.
class TotalScoreRunTest : public SceneRunTest {
protected:
    // The game starts at the total score of a run that the human side of the play mode won
    // with fighter 2 against fighter 6; the all clear is stood in for.
    void Start(const Statistics& run, int playMode = PLAYMODE_ARCADE_SIDE0) {
        // The lambda captures the run and the play mode by value because it prepares the session
        // later, when the scene starts.
        StartAt<Scene>(playMode, [run, playMode](CGameSession& s) {
            // The human side is 1 only in PLAYMODE_ARCADE_SIDE1; the other side gets fighter 6,
            // one win and the smaller score, so the human side with two wins is the winner in
            // every mode.
            const int human = playMode == PLAYMODE_ARCADE_SIDE1 ? 1 : 0;
            s.m_nFighter[human] = 2;
            s.m_nFighter[1 - human] = 6;
            s.m_nWins[human] = 2;
            s.m_nWins[1 - human] = 1;
            s.m_nScore[human] = 98765;
            s.m_nScore[1 - human] = 4321;
            SetStatistics(s, run);
        });
        StandIn(SceneKind::AllClear);
    }

    // Null before the scene starts or after it has handed over; callers check it before using
    // Board or Winner.
    static Scene* Score() { return Current<Scene>(); }
    // The scene exposes its board only as const; the cast lets the tests drive the motion object
    // as well as read it.
    static HGMotionObject& Board() { return const_cast<HGMotionObject&>(Score()->GetBoard()); }
    static HGMotionObject& Winner() { return const_cast<HGMotionObject&>(Score()->GetWinner()); }
    // Gives an empty name when there is no scene, so comparisons with a motion name simply fail.
    static CString BoardMotion() { return Score() ? Board().GetMotionName() : CString(); }
    // True only in a step where the board is in its judging motion at exactly the given frame.
    static bool Judging(int frame) {
        return BoardMotion() == JUDGE_MOTION && Board().GetFrame() == frame;
    }
};

} // namespace

// The cases fit bars of 275 pixels that stay full up to 4500 damage and 72000 frames, then fall
// linearly to zero at 9900 and 144000, truncated: 7200 damage gives 275 * 2700 / 5400 = 137.5, so
// 137. The shot bar weights a great as 1, a good as 0.7 and a bad as 0: one of each gives 275 *
// 1.7 / 3 = 155.8, so 155, and two good in seven give 55.
TEST(TotalScoreSceneTest,
     BarsAreFullWithinTheirLimitsShorterBeyondThemAndTheShotBarIsZeroWithoutPhotographs) {
    const struct {
        Statistics run;
        Scene::BarLengths bars;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {275, 275, 0}},
        {{4500, 72000, 1, 0, 0}, {275, 275, 275}},
        {{4501, 72001, 0, 1, 0}, {274, 274, 192}},
        {{7200, 108000, 1, 1, 1}, {137, 137, 155}},
        {{9900, 144000, 0, 0, 3}, {0, 0, 0}},
        {{12000, 200000, 0, 2, 5}, {0, 0, 55}},
        // Two good photographs in three: 0.7 * 2 / 3 of the bar, 128.33 pixels.
        {{0, 0, 0, 2, 1}, {275, 275, 128}},
    };
    for (const auto& c : cases) {
        // Names the run in any failure message, since all cases share one loop.
        SCOPED_TRACE(testing::Message()
                     << c.run.damage << " damage, " << c.run.frames << " frames, " << c.run.great
                     << "/" << c.run.good << "/" << c.run.bad);
        EXPECT_EQ(BarsOf(c.run), c.bars);
    }
}

// The cases fit a rank taken from the truncated mean of all three bars: 275 + 271 + 0 = 546 gives
// 182 and rank 0, 545 gives 181 and rank 1, and 272 gives 90 and rank 2.
TEST(TotalScoreSceneTest, TheRankIsAFrom182AverageBFrom91AndCBelow) {
    const struct {
        Scene::BarLengths bars;
        int rank;
    } cases[] = {
        {{275, 275, 0}, 0}, // a run without photographs can still be ranked A
        {{275, 271, 0}, 0}, // 182
        {{275, 270, 0}, 1}, // 181
        {{273, 0, 0}, 1},   // 91
        {{272, 0, 0}, 2},   // 90
        {{0, 0, 0}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scene::ComputeRank(c.bars), c.rank) << c.bars[0] << " " << c.bars[1];
}

// Damage 9801 gives 275 * 99 / 5400 = 5.04, so 5; 143214 frames give 275 * 786 / 72000 = 3.0, so
// 3; a single bad photograph leaves the shot bar at 0.
TEST_F(TotalScoreRunTest, TheBarsGrowAPixelAFrameAllAtOnceWithAWhirrWhileAnyGrows) {
    // Bars of 5, 3 and 0 pixels.
    Start({9801, 143214, 0, 0, 1});
    // One record per step: the board's motion, each bar's shown length, its graph's x scale, the
    // scene's sound handle, and whether the whirr is playing.
    struct Seen {
        CString board;
        Scene::BarLengths shown;
        float stretched[Scene::BAR_COUNT];
        HGSoundHandle sound;
        bool whirring;
    };
    std::vector<Seen> frames;
    // Keeps the last handle the scene reported, so the whirr can still be checked after the scene
    // has dropped its handle.
    HGSoundHandle whirr = -1;
    EXPECT_EQ(Play([&](int) {
                  // Steps before the scene starts or after it ends have nothing to record.
                  if (!Score())
                      return;
                  Seen seen{BoardMotion(), {}, {}, Score()->GetGraphSound(), false};
                  for (int bar = 0; bar < Scene::BAR_COUNT; ++bar) {
                      seen.shown[bar] = Score()->GetBarShown(Scene::Bar(bar));
                      const HGFrameAttachment* graph = Score()->GetGraph(Scene::Bar(bar));
                      ASSERT_NE(graph, nullptr);
                      // _11 of the local matrix is the graph's x scale, which should equal the
                      // shown length in pixels.
                      seen.stretched[bar] = graph->GetLocalMatrix()._11;
                  }
                  if (seen.sound != -1)
                      whirr = seen.sound;
                  seen.whirring = Sounds()->IsPlaying(whirr);
                  frames.push_back(seen);
                  // Escape ends the play as soon as the judging is reached, so the record ends
                  // with the first judging step.
                  if (seen.board == JUDGE_MOTION)
                      PressEscape();
              }),
              0);
    // The board comes in first; meanwhile nothing grows or sounds, and the bars show nothing.
    size_t first = 0;
    // Counts the leading steps in which every bar still shows zero.
    while (first < frames.size() && frames[first].shown == Scene::BarLengths{})
        ++first;
    // Five growing steps follow, one per pixel of the longest bar, then the single judging step.
    ASSERT_EQ(frames.size(), first + 6);
    for (size_t i = 0; i < first; ++i) {
        EXPECT_EQ(frames[i].board, DEFAULT_MOTION);
        EXPECT_EQ(frames[i].sound, -1) << i;
        EXPECT_EQ(frames[i].stretched[0], 0.0f);
    }
    // All bars grow together by one pixel a step; the 3-pixel bar stops after three steps while
    // the 5-pixel bar goes on.
    const Scene::BarLengths grown[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 3, 0}, {5, 3, 0}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Seen& seen = frames[first + i];
        EXPECT_EQ(seen.shown, grown[i]);
        for (int bar = 0; bar < Scene::BAR_COUNT; ++bar)
            EXPECT_EQ(seen.stretched[bar], float(seen.shown[bar]));
        EXPECT_NE(seen.sound, -1);
        // A single whirr handle lasts through the whole growth; a new sound each step would give a
        // different handle.
        EXPECT_EQ(seen.sound, frames[first].sound);
        EXPECT_TRUE(seen.whirring);
    }
    // The first frame in which none grows stops the whirr and starts the judging.
    const Seen& done = frames.back();
    EXPECT_EQ(done.board, JUDGE_MOTION);
    EXPECT_EQ(done.shown, grown[4]);
    EXPECT_EQ(done.sound, -1);
    EXPECT_FALSE(done.whirring);
    // The scene left nothing in m_boxes.texts during the run.
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Damage 9900 and 144000 frames give three empty bars, so the judging begins without any growth. A
// press is seen three steps after the Until step: at judging frame 299 it is ignored, and at 300
// it starts the hiding.
TEST_F(TotalScoreRunTest, Button2IsReadOnlyOnceTheJudgingHasPassedItsFrame299) {
    const struct {
        int seenAt; // the judging's frame in the step that sees the press
        bool hides;
    } cases[] = {{299, false}, {300, true}};
    // Each case starts a fresh run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seenAt);
        Start({9900, 144000, 0, 0, 0});
        EXPECT_EQ(Play(Steps({
                      // Pressed in the next frame, the key is seen by the step of the frame
                      // after that, the third step from now.
                      Until([&] { return Judging(c.seenAt - 3); }),
                      Press({kPlayerKeys[1].button2}),
                      Do([&] {
                          // When the press is read, the board has already switched to hiding;
                          // otherwise it is still judging and has reached exactly the frame that
                          // saw the press.
                          if (c.hides) {
                              EXPECT_EQ(BoardMotion(), HIDE_MOTION);
                          } else {
                              EXPECT_EQ(BoardMotion(), JUDGE_MOTION);
                              EXPECT_EQ(Board().GetFrame(), c.seenAt);
                          }
                      }),
                  })),
                  0);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Left without input, the board runs its default, judging and hiding motions once each, then hands
// over to the all clear.
TEST_F(TotalScoreRunTest, LeftAloneTheJudgingPlaysToItsEndAndTheAllClearFollowsTheHiding) {
    Start({9900, 144000, 0, 0, 0});
    std::vector<CString> motions;
    int judged = 0, lastFrame = 0;
    bool hidden = false;
    EXPECT_EQ(Play([&](int frame) {
                  if (!Score())
                      return;
                  // Records a motion only when it changes, so the list holds the distinct motions
                  // in order.
                  if (motions.empty() || motions.back() != BoardMotion())
                      motions.push_back(BoardMotion());
                  // Counts the steps spent judging, which must reach the scene's wait.
                  judged += BoardMotion() == JUDGE_MOTION;
                  // Overwritten each step, so after the play it holds only the last observed
                  // step's state.
                  hidden = BoardMotion() == HIDE_MOTION && Board().IsMotionEnd();
                  lastFrame = frame;
              }),
              0);
    EXPECT_EQ(motions, (std::vector<CString>{DEFAULT_MOTION, JUDGE_MOTION, HIDE_MOTION}));
    EXPECT_GE(judged, Scene::JUDGE_WAIT_FRAMES);
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::AllClear);
    // The step after the hiding's last frame was shown.
    EXPECT_FALSE(hidden);
    // The hand-over happens in the same frame as the last step that still saw the scene.
    EXPECT_EQ(m_handOver->frame, lastFrame);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Case B is played from side 1: damage 9900 empties the damage bar, zero frames fill the frames
// bar, and one bad photograph empties the shot bar, so the mean is 91.67 and the rank is 1. Case
// A's single great fills all three bars.
TEST_F(TotalScoreRunTest, TheWinnerInItsNewestPictureShowsItsScoreAndAnswersTheRankTheBoardStamps) {
    const struct {
        const char* name;
        int playMode;
        Statistics run;
        int rank;
    } cases[] = {
        {"A", PLAYMODE_ARCADE_SIDE0, {0, 0, 1, 0, 0}, 0},
        {"B", PLAYMODE_ARCADE_SIDE1, {9900, 0, 0, 0, 1}, 1},
        {"C", PLAYMODE_ARCADE_SIDE0, {9900, 144000, 0, 0, 0}, 2},
    };
    // Called once before the loop, so every case sees the same unlocked pictures.
    UnlockPictures(2, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.run, c.playMode);
        std::vector<CString> answers;
        CString stamped;
        EXPECT_EQ(Play([&](int frame) {
                      if (!Score())
                          return;
                      HGMotionObject& winner = Winner();
                      // All checks of the winner's setup and placement run once, in frame 2.
                      if (frame == 2) {
                          EXPECT_EQ(Score()->GetRank(), c.rank);
                          // The fighter of the side with two wins, wearing picture 3 of 4.
                          EXPECT_EQ(winner.GetObjectContext(),
                                    Session().m_pResources->GetMeshContainer()->GetMesh(
                                        GetFighterModelPath(2)));
                          EXPECT_TRUE(WearsPicture(winner, *Session().m_pResources, 2, 3));
                          auto* number = FindAttachment<HGNumberAttachment>(Board(), SCORE_NUMBER);
                          ASSERT_NE(number, nullptr);
                          // 98765 is the human side's score from Start, whichever side that is.
                          EXPECT_EQ(number->GetDrawer()->GetValue(), 98765);
                          // Standing where the board's note says, turned to the camera.
                          auto* place = FindAttachment<CPosNoteAttachment>(Board(), WINNER_PLACE);
                          ASSERT_NE(place, nullptr);
                          // The note's world translation gives the spot; the winner's world matrix
                          // should be a lean of 0.2 about x, then a turn of 3.5 about y, then that
                          // translation.
                          const D3DXMATRIX at = place->GetWorldMatrix();
                          D3DXMATRIX lean, turn, move;
                          const D3DXMATRIX expected =
                              *D3DXMatrixRotationX(&lean, 0.2f) *
                              *D3DXMatrixRotationY(&turn, 3.5f) *
                              *D3DXMatrixTranslation(&move, at._41, at._42, at._43);
                          // Compares all 16 entries, row by row, within a small tolerance for
                          // float rounding.
                          for (int i = 0; i < 16; ++i)
                              EXPECT_NEAR(winner.GetWorldMatrix()->m[i / 4][i % 4],
                                          expected.m[i / 4][i % 4], 1e-5f);
                      }
                      // Collects the winner's distinct motions in order; the winner starts in
                      // WINNER_MOTION and then answers with the rank's motion.
                      if (answers.empty() || answers.back() != winner.GetMotionName())
                          answers.push_back(winner.GetMotionName());
                      // The rank attachment may be absent in early steps; stamped keeps the last
                      // motion seen on it.
                      if (auto* rank = FindAttachment<HGMeshAttachment>(Board(), RANK))
                          stamped = rank->GetMotionObject()->GetMotionName();
                      // Stops the run as soon as the winner answers, so no later motion is
                      // collected.
                      if (answers.back() == RANK_MOTIONS[c.rank])
                          PressEscape();
                  }),
                  0);
        EXPECT_EQ(stamped, RANK_MOTIONS[c.rank]);
        EXPECT_EQ(answers, (std::vector<CString>{WINNER_MOTION, RANK_MOTIONS[c.rank]}));
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

// A position note attached to the board under a name other than WINNER_PLACE is notified of a far
// position; the winner's world matrix must stay byte for byte the same.
TEST_F(TotalScoreRunTest, OnlyTheNoteOfTheWinnersPlacePlacesTheWinner) {
    Start({0, 0, 0, 0, 0});
    EXPECT_EQ(Play([&](int frame) {
                  if (frame != 2)
                      return;
                  // A position note of another name on the board.
                  const HGAttachmentBlock block =
                      MakeBlock({"CPosNoteAttachment", "0", "Elsewhere", "", "", "Root", "1",
                                 "1 1 1", "0 0 0", "0 0 0"});
                  // Lives only during this step.
                  CPosNoteAttachment elsewhere(&Board(), Score(), &block);
                  const D3DXMATRIX before = *Winner().GetWorldMatrix();
                  const D3DXVECTOR3 far(40.0f, 5.0f, 90.0f);
                  // The note's payload is the address of the vector, cast to an integer.
                  elsewhere.Notify("PosNote", reinterpret_cast<uintptr_t>(&far));
                  // memcmp demands an exact match, not a near one.
                  EXPECT_EQ(std::memcmp(Winner().GetWorldMatrix(), &before, sizeof before), 0);
                  PressEscape();
              }),
              0);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Damage 5000 gives 275 * 4900 / 5400 = 249.5, so 249; 80000 frames give 275 * 64000 / 72000 =
// 244.4, so 244; 3 great, 2 good and 1 bad give 275 * 4.4 / 6 = 201.7, so 201.
TEST_F(TotalScoreRunTest, EachBarIsDrawnAsManyPixelsLongAsItHasGrown) {
    // Bars of 249, 244 and 201 pixels.
    Start({5000, 80000, 3, 2, 1});
    std::vector<uint32_t> picture;
    Scene::BarLengths shown{};
    // Each graph's start in screen pixels, rounded from its world translation.
    int graphsAt[Scene::BAR_COUNT][2] = {};
    int drawnAt = 0;
    EXPECT_EQ(Play([&](int) {
                  if (!Score())
                      return;
                  // Waits for the judging, by which time every bar has finished growing.
                  if (BoardMotion() != JUDGE_MOTION)
                      return;
                  // The first judging step turns drawing on and records what the bars show and
                  // where they start.
                  if (!m_bDraw) {
                      // Drawing starts with the next frame, which the one after it reads back.
                      m_bDraw = true;
                      drawnAt = m_probe.frames + 1;
                      for (int bar = 0; bar < Scene::BAR_COUNT; ++bar) {
                          shown[bar] = Score()->GetBarShown(Scene::Bar(bar));
                          const D3DXMATRIX at =
                              Score()->GetGraph(Scene::Bar(bar))->GetWorldMatrix();
                          graphsAt[bar][0] = int(std::lround(at._41));
                          graphsAt[bar][1] = int(std::lround(at._42));
                      }
                      return;
                  }
                  // Waits until the drawn frame can be read back.
                  if (m_probe.frames <= drawnAt)
                      return;
                  // 640 by 480 pixels, one uint32_t each, row after row.
                  picture = ReadRenderTarget(g_pD3DApp->m_pDevice);
                  PressEscape();
              }),
              0);
    ASSERT_EQ(picture.size(), 640u * 480u);
    EXPECT_EQ(shown, (Scene::BarLengths{249, 244, 201}));
    for (int bar = 0; bar < Scene::BAR_COUNT; ++bar) {
        SCOPED_TRACE(bar);
        // Along the bar's middle row from where it starts: its colour, then the trough's.
        const int x0 = graphsAt[bar][0], y = graphsAt[bar][1];
        const uint32_t colour = picture[size_t(y) * 640 + size_t(x0)];
        int length = 0;
        // Counts matching pixels from the bar's start along its row until the colour changes or
        // the screen ends.
        while (x0 + length < 640 && picture[size_t(y) * 640 + size_t(x0 + length)] == colour)
            ++length;
        EXPECT_EQ(length, shown[bar]);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}
