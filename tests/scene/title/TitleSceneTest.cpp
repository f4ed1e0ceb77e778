/*
 * Drives the real title scene through scripted key taps and checks what it shows and where it
 * hands over. Covers the menu's pixels in the back buffer, the motion order from start to menu,
 * cursor wrap-around for both players, and the hand-over for arcade and versus. Also covers quit
 * and configuration, the demonstration's start once the music ends and the wait passes, and the
 * cycle back to the opening. Each test presses escape to end Play and expects it to return 0 and
 * no message box text.
 */
#include "tests/scene/title/TitleRun.h"

#include "engine/core/HGRandom.h"
#include "tests/engine/core/ScriptedRand.h"

#include <algorithm>
#include <map>

namespace {

// Where the menu's rows and the pointer lie on the picture.
constexpr int kMenuLeft = 262, kMenuTop = 270, kRowSpacing = 44;

// Counts pixels in the half-open box [left, right) by [top, bottom) of a 640-pixel-wide, row-major
// picture that match the predicate; at() throws if the box leaves the picture.
int CountPixels(const std::vector<uint32_t>& pixels, int left, int top, int right, int bottom,
                bool (*matches)(uint32_t)) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += matches(pixels.at(size_t(y) * 640 + size_t(x))) ? 1 : 0;
    return count;
}

// Bits 16 to 23 of the pixel; Green takes bits 8 to 15 and Blue the low byte.
int Red(uint32_t p) {
    return int((p >> 16) & 0xFF);
}
int Green(uint32_t p) {
    return int((p >> 8) & 0xFF);
}
int Blue(uint32_t p) {
    return int(p & 0xFF);
}

// The items' letters: white to light gold.
bool IsLetter(uint32_t p) {
    return Red(p) > 200 && Green(p) > 180;
}
// The pointer: gold to orange.
bool IsPointer(uint32_t p) {
    // The letter and pointer colours overlap, so the two are counted in separate columns: letters
    // from x 262 to 411, the pointer from x 202 to 257.
    return Red(p) > 200 && Green(p) > 100 && Blue(p) < 190;
}

int LettersInRow(const std::vector<uint32_t>& pixels, int row) {
    const int y = kMenuTop + kRowSpacing * row;
    // For row 0 the box spans y 254 to 285 and x 262 to 411, which is 4800 pixels; row 2 centres
    // on y 270 + 88 = 358.
    return CountPixels(pixels, kMenuLeft, y - 16, kMenuLeft + 150, y + 16, IsLetter);
}
int PointerInRow(const std::vector<uint32_t>& pixels, int row) {
    const int y = kMenuTop + kRowSpacing * row;
    return CountPixels(pixels, kMenuLeft - 60, y - 18, kMenuLeft - 4, y + 18, IsPointer);
}

} // namespace

TEST_F(TitleRunTest, TheMenuIsDrawnWithThePointerAtTheCursor) {
    // openedAt is 0 until TowardsMenu reports the menu open, then holds that frame.
    int openedAt = 0;
    std::vector<uint32_t> first, second;
    EXPECT_EQ(Play([&](int frame) {
                  if (!openedAt) {
                      if (TowardsMenu())
                          openedAt = frame;
                      // Drawing stays off until the menu opens, so the frames before it cost no
                      // rendering.
                      m_bDraw = openedAt != 0;
                      return;
                  }
                  // The back buffer holds the previous frame's picture.
                  if (frame == openedAt + 20) {
                      // Read twenty frames after the menu opened, with the cursor still on the
                      // first item; the down tapped here has moved it to the second item by the
                      // second read.
                      first = ReadRenderTarget(g_pD3DApp->m_pDevice);
                      Tap(kPlayerKeys[0].down);
                  }
                  if (frame == openedAt + 40) {
                      second = ReadRenderTarget(g_pD3DApp->m_pDevice);
                      PressEscape();
                  }
              }),
              0);
    // 640 by 480 is 307200 pixels; a smaller picture would make CountPixels throw.
    ASSERT_EQ(first.size(), 640u * 480u);
    ASSERT_EQ(second.size(), 640u * 480u);
    for (int row = 0; row < 4; ++row) {
        EXPECT_GT(LettersInRow(first, row), 300) << "row " << row;
        // Over 100 matching pixels counts as the pointer being drawn, and it must appear in the
        // cursor's row only.
        EXPECT_EQ(PointerInRow(first, row) > 100, row == 0) << "row " << row;
        EXPECT_EQ(PointerInRow(second, row) > 100, row == 1) << "row " << row;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TitleRunTest, Button2LeadsFromTheStartToTheMenuWhichTakesInputOnlyOnceItIsOpen) {
    // The first frame the title showed each motion in, by its frame counter.
    std::map<CString, int> shown;
    // Stays -1 unless the counter reaches 28, so a missed check shows up in the comparison.
    int cursorWhileSliding = -1;
    bool moved = false;
    EXPECT_EQ(Play([&](int) {
                  if (Opening() && !Tapping())
                      Tap(kPlayerKeys[0].button2);
                  CTitleScene* title = Title();
                  if (!title)
                      return;
                  const int count = title->GetFrameCount();
                  // emplace keeps an existing key, so each motion keeps the counter of its first
                  // appearance.
                  shown.emplace(TitleMotion(), count);
                  // Player 2's button 2 at count 5 shows MOT_PUSHBUTTON at 7, player 1's at 20
                  // shows the menu at 22, and the down at 25 lands while the menu is still sliding
                  // in.
                  if (count == 5)
                      Tap(kPlayerKeys[1].button2);
                  if (count == 20)
                      Tap(kPlayerKeys[0].button2);
                  if (count == 25)
                      Tap(kPlayerKeys[0].down);
                  if (count == 28)
                      cursorWhileSliding = title->GetCursor();
                  // Once the menu is open and idle, one down is tapped and escape comes on the
                  // next idle frame, so input on the open menu never closes it.
                  if (MenuOpen() && !Tapping()) {
                      if (moved)
                          PressEscape();
                      else
                          Tap(kPlayerKeys[0].down);
                      moved = true;
                  }
              }),
              0);
    // A key pressed after the title's nth step is seen in the poll before its (n + 2)th.
    EXPECT_EQ(shown["MOT_START"], 0);
    EXPECT_EQ(shown["MOT_PUSHBUTTON"], 7);
    EXPECT_EQ(shown["MOT_SHOW_COMBO"], 22);
    EXPECT_EQ(cursorWhileSliding, 0);
    EXPECT_EQ(shown.count("MOT_HIDE_COMBO"), 0u);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TitleRunTest, UpAndDownOfBothPlayersMoveTheCursorRoundTheItemsAndThePointerWithIt) {
    struct Press {
        int player;
        bool up;
    };
    const struct {
        std::vector<Press> presses; // in one frame
        int cursor;
    } steps[] = {
        {{{0, true}}, 3},  // up on the first item: the last
        {{{0, false}}, 0}, // down on the last: the first
        {{{1, false}}, 1}, // player 2 alike
        {{{1, true}}, 0},
        {{{1, true}}, 3},
        {{{0, false}, {1, false}}, 1}, // both in one frame: player 2 after player 1
        {{{0, true}, {1, true}}, 3},
        {{{0, true}, {0, false}}, 2}, // up before down
        {{{0, false}, {1, true}}, 2}, // one each way
    };
    // Index of the next step; a step's result is recorded only after its taps are done, so seen[i]
    // belongs to steps[i].
    size_t next = 0;
    std::vector<std::pair<int, CString>> seen; // cursor and pointer motion after each step
    EXPECT_EQ(Play([&](int) {
                  if (!TowardsMenu() || Tapping())
                      return;
                  if (next > 0) {
                      HGMotionObject* pointer = Title()->GetPointerModel();
                      seen.emplace_back(Title()->GetCursor(),
                                        pointer ? pointer->GetMotionName() : CString("none"));
                  }
                  if (next == std::size(steps)) {
                      PressEscape();
                      return;
                  }
                  // Several taps may go into one frame, and the title handles them in this order.
                  for (const Press& press : steps[next].presses)
                      Tap(press.up ? kPlayerKeys[press.player].up : kPlayerKeys[press.player].down);
                  ++next;
              }),
              0);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, steps[i].cursor) << "step " << i;
        // The pointer's motion is named from the cursor counted from one: cursor 3 expects
        // "MOT_4".
        EXPECT_EQ(seen[i].second, "MOT_" + std::to_string(steps[i].cursor + 1)) << "step " << i;
    }
}

TEST_F(TitleRunTest, ArcadeOrVersusChosenByEitherPlayerLeadsToTheCharacterSelect) {
    const struct {
        int player, item, playMode;
    } cases[] = {
        {0, CTitleScene::ITEM_ARCADE, PLAYMODE_ARCADE_SIDE0},
        {1, CTitleScene::ITEM_ARCADE, PLAYMODE_ARCADE_SIDE1},
        {0, CTitleScene::ITEM_VERSUS, PLAYMODE_VERSUS},
        {1, CTitleScene::ITEM_VERSUS, PLAYMODE_VERSUS},
    };
    StandIn(SceneKind::CharaSel);
    for (const auto& c : cases) {
        CString lastMotion;
        // lastMotion keeps the last title motion seen before the title stopped being current.
        EXPECT_EQ(Play([&](int frame) {
                      if (Title())
                          lastMotion = TitleMotion();
                      Choose(c.player, c.item)(frame);
                  }),
                  0);
        ASSERT_TRUE(m_handOver) << c.player << " " << c.item;
        EXPECT_EQ(m_handOver->kind, SceneKind::CharaSel);
        EXPECT_EQ(m_handOver->playMode, c.playMode) << c.player << " " << c.item;
        // The menu closed first; the music was stopped.
        EXPECT_EQ(lastMotion, "MOT_HIDE_COMBO");
        EXPECT_EQ(m_handOver->music, -1);
        EXPECT_FALSE(m_handOver->musicPlaying);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TitleRunTest, QuitClosesTheGameAndConfigurationStartsItsProgramOnceAndClosesTheGame) {
    const struct {
        int item, configStarts;
    } cases[] = {{CTitleScene::ITEM_CONFIG, 1}, {CTitleScene::ITEM_QUIT, 0}};
    for (const auto& c : cases) {
        // Reset for each case so each case's start count stands alone.
        m_nConfigStarts = 0;
        bool titleToTheEnd = true, stepped = false;
        EXPECT_EQ(Play([&](int) {
                      CTitleScene* title = Title();
                      // Ends as true only if the title was still current on the last frame played.
                      titleToTheEnd = title != nullptr;
                      if (TitleMotion() == "MOT_HIDE_COMBO" && !stepped) {
                          // Steps on to the end of the motion, where the item is carried
                          // out, and on as though the window took long to close.
                          stepped = true;
                          const int length = title->GetTitleModel()
                                                 .GetModel()
                                                 ->GetMotionMap()
                                                 .at("MOT_HIDE_COMBO")
                                                 .GetTotalLength();
                          // Step returns 1 for the first length - 2 steps, then 0: for a length of
                          // 30, i from 0 to 27 gives 1 and 28 to 89 gives 0.
                          for (int i = 0; i < length + 60; ++i)
                              EXPECT_EQ(title->Step(), i < length - 2 ? 1u : 0u) << i;
                          return;
                      }
                      if (!TowardsMenu() || Tapping())
                          return;
                      // Player 2's up moves the cursor round the items until it reaches the wanted
                      // one.
                      Tap(title->GetCursor() == c.item ? kPlayerKeys[1].button2
                                                       : kPlayerKeys[1].up);
                  }),
                  0)
            << c.item;
        EXPECT_EQ(m_nConfigStarts, c.configStarts) << c.item;
        EXPECT_TRUE(titleToTheEnd) << c.item;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TitleRunTest, TheDemonstrationStartsOnceTheMusicHasEndedAndFrame2000HasPassed) {
    const struct {
        const char* name;
        int musicEndsAt; // in the title's step that makes its frame counter this
        int startsAt;
        int fastForwardTo; // the counter moves on to this from 150
    } cases[] = {
        {"the music ends first", 100, CTitleScene::DEMO_WAIT_FRAMES, 1990},
        {"the music ends later", 2300, 2300, 2250},
    };
    StandIn(SceneKind::Stage);
    for (const auto& c : cases) {
        // Stage 7 % 5; the fighters drawn again while they are the same.
        const ScriptedRand rand({7, 4, 4, 4, 4, 2, 6});
        CString motionBefore;
        EXPECT_EQ(Play([&](int frame) {
                      CGameSession& session = g_pAppForm->m_Session;
                      // Frame 1 leaves rounds, gauges and fighters set, so the zeros in the
                      // hand-over show that the title resets them.
                      if (frame == 1) {
                          session.m_nRoundsPlayed = 3;
                          session.m_nExgage[0] = 150;
                          session.m_nExgage[1] = 300;
                          session.m_nFighter[0] = session.m_nFighter[1] = 1;
                      }
                      if (Opening() && !Tapping())
                          Tap(kPlayerKeys[0].button2);
                      if (!Title())
                          return;
                      motionBefore = TitleMotion();
                      // The mixing runs before the step that counts musicEndsAt.
                      if (Title()->GetFrameCount() == c.musicEndsAt - 1)
                          EndTheMusic();
                      // FastForward adds its argument, so the counter jumps from 150 to 1990 in
                      // the first case and to 2250 in the second.
                      if (Title()->GetFrameCount() == 150)
                          Title()->FastForward(c.fastForwardTo - 150);
                  }),
                  0)
            << c.name;
        ASSERT_TRUE(m_handOver) << c.name;
        EXPECT_EQ(m_handOver->kind, SceneKind::Stage) << c.name;
        EXPECT_EQ(m_titleFramesAtHandOver, c.startsAt) << c.name;
        EXPECT_EQ(motionBefore, "MOT_PUSHBUTTON") << c.name;
        EXPECT_EQ(m_handOver->playMode, PLAYMODE_DEMO) << c.name;
        EXPECT_EQ(m_handOver->stage, 2) << c.name;
        EXPECT_EQ(m_handOver->fighter[0], 2) << c.name;
        EXPECT_EQ(m_handOver->fighter[1], 6) << c.name;
        EXPECT_EQ(m_handOver->roundsPlayed, 0) << c.name;
        EXPECT_EQ(m_handOver->exgage[0], 0) << c.name;
        EXPECT_EQ(m_handOver->exgage[1], 0) << c.name;
        EXPECT_EQ(m_handOver->music, -1) << c.name;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TitleRunTest, LeftAloneTheTitleGoesRoundToTheOpeningAndAHeldButtonSkipsNothing) {
    // The demonstration ends at once, as it does when it has run its time.
    RegisterSceneFactory(SceneKind::Stage, [](HGRenderer* renderer, CGameSession* session) {
        return new LeadInScene(renderer, session, SceneKind::Stage, SceneKind::Opening);
    });
    // The scenes in the order they ran, and the title's motions.
    std::vector<std::string> scenes, motions;
    bool openingEnded = false;
    EXPECT_EQ(Play([&](int frame) {
                  // Button 2 goes down once and stays down: it skips the first opening only.
                  if (frame == 1)
                      PushKey(kPlayerKeys[0].button2, true);
                  // Names the current scene so that changes of scene can be listed.
                  const std::string scene = Opening()                ? "opening"
                                            : Title()                ? "title"
                                            : Current<LeadInScene>() ? "demonstration"
                                                                     : "none";
                  // Only changes are recorded, so a scene staying current over many frames adds
                  // one entry.
                  if (scenes.empty() || scenes.back() != scene)
                      scenes.push_back(scene);
                  if (Opening())
                      openingEnded = Opening()->GetModel().IsMotionEnd();
                  if (!Title())
                      return;
                  if (motions.empty() || motions.back() != TitleMotion())
                      motions.push_back(TitleMotion());
                  if (Title()->GetFrameCount() == 100)
                      EndTheMusic();
                  // Adds DEMO_WAIT_FRAMES - 160 to 150, leaving the counter ten steps short of the
                  // wait.
                  if (Title()->GetFrameCount() == 150)
                      Title()->FastForward(CTitleScene::DEMO_WAIT_FRAMES - 160);
                  // The fifth scene is the second title; the button is released before escape ends
                  // the run.
                  if (scenes.size() == 5) {
                      PushKey(kPlayerKeys[0].button2, false);
                      PressEscape();
                  }
              }),
              0);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"opening", "title", "demonstration", "opening", "title"}));
    // The second title shows only MOT_START, so the button held from frame 1 does not move it on.
    EXPECT_EQ(motions, (std::vector<std::string>{"MOT_START", "MOT_PUSHBUTTON", "MOT_START"}));
    EXPECT_TRUE(openingEnded);
    EXPECT_TRUE(m_boxes.texts.empty());
}
