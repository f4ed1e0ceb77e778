// The game played on a copy of its data with one file damaged (missing, empty or garbage): the
// player is told in a box which file cannot be used and why, and the game goes back or on
// rather than limp: a round whose fighter, scripts or placard cannot be had goes back to the
// title; an opening that cannot be shown moves on to the title; a title that cannot be shown
// ends the game; a character select that cannot be shown goes back to the title; a victory that
// cannot be shown moves on at once; a game over that cannot ask whether to continue ends the run
// at the title; a missing picture is named and the round goes on.
#include "scene/charasel/CCharaSelScene.h"
#include "scene/gameover/CGameoverScene.h"
#include "scene/stage/CStageScene.h"
#include "scene/victory/CVictoryScene.h"
#include "tests/scene/title/TitleRun.h"

#include <algorithm>
#include <filesystem>

namespace {

enum class Damage { Missing, Empty, Garbage };

// Where the run starts: the opening, the character select of a versus match, a versus round of
// Barrec (side 1) against Corvane, its victory (side 1 won), or the game over of an arcade run.
enum class Start { Opening, CharaSel, Round, Victory, Gameover };

// Where the game is after the damaged file was met.
enum class Outcome {
    Title,       // the title runs
    CharaSel,    // the character select runs
    RoundGoesOn, // the round is fought
    GameEnds,    // the program closes by itself
};

struct DamageCase {
    const char* name;
    const char* file; // under the game's folder
    Damage damage;
    Start start;
    std::vector<std::string> told; // each in one of the boxes
    Outcome outcome;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

const DamageCase kCases[] = {
    {"FighterModelMissing",
     "dat/Fighter/Barrec/barrec.x",
     Damage::Missing,
     Start::Round,
     {"C3DObject::Load failed. HGFile::CreateFileObject returned NULL.\n"
      "dat\\Fighter\\Barrec\\barrec.x: the file is missing",
      "The round cannot be fought:\nSide 1 (Barrec): dat\\Fighter\\Barrec\\barrec.x cannot be "
      "read."},
     Outcome::Title},
    {"FighterModelEmpty",
     "dat/Fighter/Barrec/barrec.x",
     Damage::Empty,
     Start::Round,
     {"D3DXLoadMeshHierarchyFromXInMemory failed.\ndat\\Fighter\\Barrec\\barrec.x: the file is "
      "empty",
      "Side 1 (Barrec): dat\\Fighter\\Barrec\\barrec.x cannot be read."},
     Outcome::Title},
    {"FighterModelGarbage",
     "dat/Fighter/Barrec/barrec.x",
     Damage::Garbage,
     Start::Round,
     {"D3DXLoadMeshHierarchyFromXInMemory failed.\ndat\\Fighter\\Barrec\\barrec.x: not a .x file"},
     Outcome::Title},
    {"FighterMotionsMissing",
     "dat/Fighter/Barrec/barrec.mot",
     Damage::Missing,
     Start::Round,
     {"Side 1 (Barrec): dat\\Fighter\\Barrec\\barrec.x has no motion \"MOT_START\" "
      "(dat\\Fighter\\Barrec\\barrec.mot)."},
     Outcome::Title},
    {"FighterMotionsGarbage",
     "dat/Fighter/Barrec/barrec.mot",
     Damage::Garbage,
     Start::Round,
     {"CD3DXObject::ReadMotionFile failed.\ndat\\Fighter\\Barrec\\barrec.mot: the file holds no "
      "motion",
      "Side 1 (Barrec): dat\\Fighter\\Barrec\\barrec.x has no motion \"MOT_START\""},
     Outcome::Title},
    {"StatusScriptMissing",
     "dat/Fighter/Barrec/sd_barrec.txt",
     Damage::Missing,
     Start::Round,
     {"Side 1 (Barrec): dat\\Fighter\\Barrec\\sd_barrec.txt cannot be read."},
     Outcome::Title},
    {"StatusScriptGarbage",
     "dat/Fighter/Barrec/sd_barrec.txt",
     Damage::Garbage,
     Start::Round,
     {"Side 1 (Barrec): dat\\Fighter\\Barrec\\sd_barrec.txt has no status \"ST_START\"."},
     Outcome::Title},
    {"CommandScriptMissing",
     "dat/Fighter/Kyotsu/ks_kyotsu.txt",
     Damage::Missing,
     Start::Round,
     {"Side 2 (Corvane): dat\\Fighter\\Kyotsu\\ks_kyotsu.txt cannot be read."},
     Outcome::Title},
    {"PlacardMotionsEmpty",
     "dat/Stage/placard.mot",
     Damage::Empty,
     Start::Round,
     {"The placard that starts the round: dat\\Stage\\placard.x has no motion "
      "\"MOT_ROUNDSTART\""},
     Outcome::Title},
    {"HudPictureMissing",
     "dat/Stage/hud.png",
     Damage::Missing,
     Start::Round,
     {"HGTextureDrawer::Init failed.\ndat\\Stage\\hud.png: the file is missing"},
     Outcome::RoundGoesOn},
    {"OpeningModelMissing",
     "dat/Opening/animvelk.x",
     Damage::Missing,
     Start::Opening,
     {"The opening scene cannot be shown: dat\\Opening\\animvelk.x cannot be read."},
     Outcome::Title},
    {"TitleModelEmpty",
     "dat/Title/title.x",
     Damage::Empty,
     Start::Opening,
     {"The title scene cannot be shown: dat\\Title\\title.x cannot be read.\nThe game ends."},
     Outcome::GameEnds},
    {"TitleMotionsGarbage",
     "dat/Title/title.mot",
     Damage::Garbage,
     Start::Opening,
     {"CD3DXObject::ReadMotionFile failed.\ndat\\Title\\title.mot: the file holds no motion",
      "The title scene cannot be shown: dat\\Title\\title.x has no motion \"MOT_START\" "
      "(dat\\Title\\title.mot).\nThe game ends."},
     Outcome::GameEnds},
    {"CharaSelScreenMotionsGarbage",
     "dat/CharaSel/charaSel.mot",
     Damage::Garbage,
     Start::CharaSel,
     {"The character select scene cannot be shown: dat\\CharaSel\\charaSel.x has no motion "
      "\"MOT_DEFAULT\""},
     Outcome::Title},
    {"CharaSelStandModelMissing",
     "dat/CharaSel/stand/stand.x",
     Damage::Missing,
     Start::CharaSel,
     {"The character select scene cannot be shown: dat\\CharaSel\\stand\\stand.x cannot be "
      "read."},
     Outcome::Title},
    {"VictoryBannerMotionsMissing",
     "dat/Victory/winner.mot",
     Damage::Missing,
     Start::Victory,
     {"The victory scene cannot be shown: dat\\Victory\\winner.x has no motion "
      "\"MOT_DEFAULT\""},
     Outcome::CharaSel},
    {"GameoverMotionsGarbage",
     "dat/Gameover/gameover.mot",
     Damage::Garbage,
     Start::Gameover,
     {"The game over scene cannot be shown: dat\\Gameover\\gameover.x has no motion \"MOT_SHOW\""},
     Outcome::Title},
};

// Frames after which a run that has not come where it should counts as stuck.
constexpr int kPatience = 1200;
// Frames the round must go on for.
constexpr int kRoundFrames = 120;

} // namespace

class DamagedDataTest : public TitleRunTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        TitleRunTest::SetUp();
        // A copy of the data set: the folders made anew, the files linked, and the damaged
        // file in place of its link.
        namespace fs = std::filesystem;
        fs::remove("dat");
        const fs::path source = fs::path(HG_GAME_DIR) / "dat";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path copy = "dat" / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(copy);
            else
                fs::create_symlink(entry.path(), copy);
        }
        const DamageCase& c = GetParam();
        ASSERT_TRUE(fs::remove(c.file)) << c.file;
        if (c.damage == Damage::Empty)
            WriteFile(c.file, "");
        else if (c.damage == Damage::Garbage)
            WriteFile(c.file, std::string("\x01\xFE garbage \x7F\x80\n\x03 of no kind\n", 26));
    }

    bool Told(const std::string& text) const {
        return std::any_of(m_boxes.texts.begin(), m_boxes.texts.end(),
                           [&](const std::string& box) { return box.find(text) != npos; });
    }
    static constexpr size_t npos = std::string::npos;
};

TEST_P(DamagedDataTest, SaysWhichFileAndWhyAndGoesOnAsTheGameAllows) {
    const DamageCase& c = GetParam();
    const auto versus = [](CGameSession& session) {
        session.m_nFighter[0] = 0; // Barrec
        session.m_nFighter[1] = 1; // Corvane
        session.m_nStage = 0;
    };
    if (c.start == Start::CharaSel)
        StartAt<CCharaSelScene>(PLAYMODE_VERSUS);
    else if (c.start == Start::Round)
        StartAt<CStageScene>(PLAYMODE_VERSUS, versus);
    else if (c.start == Start::Victory)
        StartAt<CVictoryScene>(PLAYMODE_VERSUS, [&](CGameSession& session) {
            versus(session);
            session.m_nWins[0] = 2;
        });
    else if (c.start == Start::Gameover)
        StartAt<CGameoverScene>(PLAYMODE_ARCADE_SIDE0);
    std::vector<SceneKind> scenes;
    int roundFrames = 0;
    const int exitCode = Play([&](int frame) {
        if (g_pCurrentScene && (scenes.empty() || scenes.back() != g_pCurrentScene->GetKind()))
            scenes.push_back(g_pCurrentScene->GetKind());
        if (Opening() && !Tapping())
            Tap(kPlayerKeys[0].button2);
        const bool arrived = (c.outcome == Outcome::Title && Title()) ||
                             (c.outcome == Outcome::CharaSel && Current<CCharaSelScene>()) ||
                             (c.outcome == Outcome::RoundGoesOn && Current<CStageScene>() &&
                              ++roundFrames == kRoundFrames);
        if (arrived || frame == kPatience)
            PressEscape();
    });
    EXPECT_EQ(exitCode, 0);
    for (const std::string& text : c.told)
        EXPECT_TRUE(Told(text)) << text;
    ASSERT_FALSE(scenes.empty());
    switch (c.outcome) {
    case Outcome::Title:
        EXPECT_EQ(scenes.back(), SceneKind::Title);
        break;
    case Outcome::CharaSel:
        EXPECT_EQ(scenes.back(), SceneKind::CharaSel);
        break;
    case Outcome::RoundGoesOn:
        EXPECT_EQ(roundFrames, kRoundFrames);
        break;
    case Outcome::GameEnds:
        EXPECT_EQ(scenes.back(), SceneKind::Title);
        EXPECT_LT(m_probe.frames, kPatience);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
