#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/AtomicFile.h"
#include "platform/win32/PrivateProfile.h"
#include "scene/allclear/CAllClearScene.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/scene/SceneRun.h"
#include "tests/scene/WinnerPicture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class AllClearRunTest : public SceneRunTest {
protected:
    // The game starts at the all clear of a run that the human side of the play mode won with
    // the fighter; the bonus scene and the opening are stood in for.
    void Start(int playMode, int fighter) {
        StartAt<CAllClearScene>(playMode, [playMode, fighter](CGameSession& s) {
            const int human = playMode == PLAYMODE_ARCADE_SIDE1 ? 1 : 0;
            s.m_nFighter[human] = fighter;
            s.m_nFighter[1 - human] = (fighter + 1) % FIGHTER_COUNT;
            s.m_nWins[human] = 2;
            s.m_nWins[1 - human] = 1;
        });
        StandIn(SceneKind::NewPanty);
    }
    // Plays the game from the all clear; the opening that follows it is stood in for.
    int PlayOn(std::function<void(int frame)> script) {
        return Play([this, script](int frame) {
            if (frame == 1)
                StandIn(SceneKind::Opening);
            if (script)
                script(frame);
        });
    }

    static CAllClearScene* AllClear() { return Current<CAllClearScene>(); }
    static CString Ending() {
        return AllClear() ? AllClear()->GetPicture().GetMotionName() : CString();
    }
    static std::string SettingsText() {
        std::ostringstream text;
        text << std::ifstream(GetSettingsPath(), std::ios::binary).rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(AllClearRunTest, TheEndingIsOneOfThreeDrawnAtRandom) {
    const struct {
        int drawn;
        const char* ending;
    } cases[] = {{0, "MOT_1"}, {1, "MOT_2"}, {2, "MOT_3"}, {32767, "MOT_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        ScriptedRand draws({c.drawn});
        Start(PLAYMODE_ARCADE_SIDE0, 0);
        CString shown;
        EXPECT_EQ(PlayOn([&](int) {
                      shown = Ending();
                      PressEscape();
                  }),
                  0);
        EXPECT_EQ(shown, c.ending);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(AllClearRunTest, Button2CutsTheEndingShortOnlyFromItsFrame30) {
    for (int seenAt : {29, 30}) {
        SCOPED_TRACE(seenAt);
        Start(PLAYMODE_ARCADE_SIDE0, 0);
        EXPECT_EQ(PlayOn(Steps({
                      // Pressed in the next frame, the key is seen by the step of the frame
                      // after that, the third step from now.
                      Until([&] { return AllClear()->GetPicture().GetFrame() == seenAt - 3; }),
                      Press({kPlayerKeys[1].button2}),
                      Do([&] { EXPECT_EQ(Ending() == "MOT_HIDE", seenAt == 30); }),
                  })),
                  0);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(AllClearRunTest, AfterTheEndingTheWinnerUnlocksItsNextPictureAndTheBonusSceneShowsIt) {
    const struct {
        int playMode, fighter;
        int unlocked; // before; 0: never written
        int after;
        SceneKind next;
    } cases[] = {
        {PLAYMODE_ARCADE_SIDE0, 0, 0, 3, SceneKind::NewPanty},
        {PLAYMODE_ARCADE_SIDE1, 5, 4, 5, SceneKind::NewPanty},
        {PLAYMODE_ARCADE_SIDE0, 7, 5, 5, SceneKind::Opening},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fighter);
        if (c.unlocked)
            UnlockPictures(c.fighter, c.unlocked);
        // The loser's count stays as it is.
        const int loser = (c.fighter + 1) % FIGHTER_COUNT;
        UnlockPictures(loser, 3);
        const std::string before = SettingsText();
        Start(c.playMode, c.fighter);
        std::vector<CString> endings;
        EXPECT_EQ(PlayOn([&](int) {
                      if (AllClear() && (endings.empty() || endings.back() != Ending()))
                          endings.push_back(Ending());
                  }),
                  0);
        ASSERT_EQ(endings.size(), 2u);
        EXPECT_EQ(endings[1], "MOT_HIDE");
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, c.next);
        EXPECT_EQ(GetPantsCount(c.fighter), c.after);
        EXPECT_EQ(GetPantsCount(loser), 3);
        if (c.next == SceneKind::Opening) {
            EXPECT_EQ(SettingsText(), before);
        } else {
            // Written scrambled, as the settings keep every count.
            char text[64];
            GetPrivateProfileStringA(GetFighterName(c.fighter).c_str(), "Pants", "", text,
                                     sizeof text, GetSettingsPath());
            EXPECT_EQ(std::strlen(text), 20u) << text;
        }
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(AllClearRunTest, AnUnlockTheSettingsCouldNotKeepIsShownLeavesThemWholeAndShowsNoNewPicture) {
    UnlockPictures(2, 4);
    const std::string before = SettingsText();
    // The new settings are written aside in full, but the step that puts them in place fails,
    // as when the program is cut off just before it.
    int renames = 0;
    SetAtomicRenameHook([&](const char*, const char*) {
        ++renames;
        return -1;
    });
    Start(PLAYMODE_ARCADE_SIDE0, 2);
    EXPECT_EQ(PlayOn({}), 0);
    SetAtomicRenameHook({});
    EXPECT_EQ(renames, 1);
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::Opening);
    EXPECT_EQ(SettingsText(), before);
    EXPECT_EQ(GetPantsCount(2), 4);
    // Nothing written aside is left behind.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind("settings.ini.", 0), std::string::npos)
            << entry.path();
    // The player is told that the picture was not kept.
    EXPECT_EQ(m_boxes.texts, std::vector<std::string>{"The picture just unlocked could not be "
                                                      "kept: settings.ini cannot be written."});
}
