// The data of the game over, the total score, the all clear and the bonus scene as their scenes
// play it: every motion a scene plays is there and the ones it waits for end in time, the
// attachments the scenes catch are made for good of the kinds they take, the bars stretch a
// cell one texel wide, the rank model calls the winner's answers, the screens that hand no
// camera to anything draw on the screen alone, and every fighter has the scenes' motions and
// pictures.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGTextNumber.h"
#include "engine/sound/HGWaveReader.h"
#include "fighter/Roster.h"
#include "scene/allclear/AllClearData.h"
#include "scene/allclear/CAllClearScene.h"
#include "scene/gameover/GameoverData.h"
#include "scene/newpanty/NewPantyData.h"
#include "scene/totalscore/CTotalScoreScene.h"
#include "scene/totalscore/TotalScoreData.h"
#include "tests/data/DataSetReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LoadedModel LoadModel(const std::string& model) {
    return Load(kGame, model, model.substr(0, model.rfind('.')) + ".mot");
}

const char* KindName(AttachmentKind kind) {
    return GetAttachmentKind(kind).name;
}

// The motion's one block made under that instance name; NULL (a failure) unless there is
// exactly one.
const HGAttachmentBlock* Named(const HGMotionData& motion, const std::string& name) {
    const HGAttachmentBlock* found = nullptr;
    int count = 0;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Instance) == name) {
            found = &block;
            ++count;
        }
    EXPECT_EQ(count, 1) << name;
    return count == 1 ? found : nullptr;
}

bool Makes(const HGMotionData& motion, AttachmentKind kind) {
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Kind) == KindName(kind))
            return true;
    return false;
}

// Made with the motion's first frame and kept until the scene ends.
void ExpectMadeForGood(const HGAttachmentBlock& block) {
    const CString& made = block.GetLine(AttachmentLine::Timing);
    EXPECT_TRUE(made == "0" || made == "#0") << made;
    const CString& lifetime = block.GetLine(AttachmentLine::Lifetime);
    EXPECT_TRUE(lifetime.empty() || lifetime == "0") << lifetime;
}

} // namespace

TEST(ArcadeEndDataTest, EveryMotionTheScenesPlayIsThereAndTheOnesTheyWaitForEndInTime) {
    const LoadedModel question = LoadModel(GameoverData::QUESTION_MODEL);
    const LoadedModel picture = LoadModel(AllClearData::PICTURE_MODEL);
    const LoadedModel frame = LoadModel(NewPantyData::FRAME_MODEL);
    const LoadedModel board = LoadModel(TotalScoreData::BOARD_MODEL);
    const struct {
        const LoadedModel& model;
        std::string motion;
        // The scene waits for its end: it plays once, at least that long.
        bool ends;
        int32_t shortest = 1;
    } motions[] = {
        {question, GameoverData::SHOW_MOTION, true},
        {question, GameoverData::YES_MOTION, false},
        {question, GameoverData::NO_MOTION, false},
        // Each ending shows longer than a press is ignored.
        {picture, "MOT_1", true, CAllClearScene::SKIP_FRAMES + 1},
        {picture, "MOT_2", true, CAllClearScene::SKIP_FRAMES + 1},
        {picture, "MOT_3", true, CAllClearScene::SKIP_FRAMES + 1},
        {picture, AllClearData::HIDE_MOTION, true},
        {frame, NewPantyData::FRAME_MOTION, true, 60},
        {board, TotalScoreData::DEFAULT_MOTION, true},
        // Button 2 is read from its frame 300 on.
        {board, TotalScoreData::JUDGE_MOTION, true, CTotalScoreScene::JUDGE_WAIT_FRAMES + 1},
        {board, TotalScoreData::HIDE_MOTION, true},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.motion);
        ASSERT_EQ(m.model.motions.count(m.motion), 1u);
        const HGMotionData& motion = m.model.motions.at(m.motion);
        EXPECT_GE(motion.GetTotalLength(), m.shortest);
        if (m.ends) {
            EXPECT_EQ(motion.m_dwLoop, 0u);
        }
    }
    EXPECT_EQ(AllClearData::ENDINGS, 3);
}

TEST(ArcadeEndDataTest,
     TheQuestionAndTheEndingsDrawOnTheScreenAloneAndTheBonusFrameSteersTheCamera) {
    // The game over and the all clear give no camera to anything: they would keep the last
    // scene's view.
    for (const char* model : {GameoverData::QUESTION_MODEL, AllClearData::PICTURE_MODEL})
        for (const auto& [name, motion] : LoadModel(model).motions) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(Makes(motion, AttachmentKind::CameraController));
            EXPECT_FALSE(Makes(motion, AttachmentKind::Mesh));
        }
    const LoadedModel frame = LoadModel(NewPantyData::FRAME_MODEL);
    const HGMotionData& shown = frame.motions.at(NewPantyData::FRAME_MOTION);
    ASSERT_TRUE(Makes(shown, AttachmentKind::CameraController));
    EXPECT_TRUE(Makes(shown, AttachmentKind::Light));
}

TEST(ArcadeEndDataTest, TheBoardMakesForGoodWhatTheTotalScoreCatchesOfTheKindsItTakes) {
    using namespace TotalScoreData;
    const LoadedModel board = LoadModel(BOARD_MODEL);
    const HGMotionData& shown = board.motions.at(DEFAULT_MOTION);
    EXPECT_TRUE(Makes(shown, AttachmentKind::CameraController));
    EXPECT_TRUE(Makes(shown, AttachmentKind::Light));
    const struct {
        const char* name;
        AttachmentKind kind;
    } caught[] = {
        {SCORE_NUMBER, AttachmentKind::Number},  {GRAPHS[0], AttachmentKind::Sprite},
        {GRAPHS[1], AttachmentKind::Sprite},     {GRAPHS[2], AttachmentKind::Sprite},
        {WINNER_PLACE, AttachmentKind::PosNote},
    };
    for (const auto& c : caught) {
        SCOPED_TRACE(c.name);
        const HGAttachmentBlock* block = Named(shown, c.name);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetLine(AttachmentLine::Kind), KindName(c.kind));
        ExpectMadeForGood(*block);
        if (c.kind != AttachmentKind::Sprite)
            continue;
        // A cell one texel wide, drawn from the graph's frame rightwards, so that the scene's
        // stretch by the bar's length in pixels draws that many pixels.
        const std::vector<DataSetCell> cells =
            ReadCellTable(kGame, block->GetLine(SpriteLine::Texture).c_str());
        const size_t cell = size_t(TextToInt(block->GetLine(SpriteLine::Cell).c_str()));
        ASSERT_LT(cell, cells.size());
        EXPECT_EQ(cells[cell].right - cells[cell].left, 1);
        const CString& align = block->GetLine(SpriteLine::Horizontal);
        EXPECT_TRUE(align != "CENTER" && align != "RIGHT") << align;
    }

    // The judging stamps the rank with a model whose motions call the winner's answers.
    const HGAttachmentBlock* rank = Named(board.motions.at(JUDGE_MOTION), RANK);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->GetLine(AttachmentLine::Kind), KindName(AttachmentKind::Mesh));
    const CString& lifetime = rank->GetLine(AttachmentLine::Lifetime);
    EXPECT_TRUE(lifetime.empty() || lifetime == "0") << lifetime;
    const std::string rankModel = rank->GetLine(MeshLine::Model).c_str();
    const LoadedModel stamp = LoadModel(rankModel);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(RANK_MOTIONS[r]);
        ASSERT_EQ(stamp.motions.count(RANK_MOTIONS[r]), 1u);
        int answers = 0;
        for (const HGAttachmentBlock& block :
             stamp.motions.at(RANK_MOTIONS[r]).m_vecAttachmentBlocks)
            if (block.GetLine(AttachmentLine::Kind) == KindName(AttachmentKind::Message)) {
                EXPECT_EQ(block.GetLine(MessageLine::Message), WINNER_ANSWERS[r]);
                ++answers;
            }
        EXPECT_EQ(answers, 1);
    }
}

TEST(ArcadeEndDataTest, EveryFighterHasTheScenesMotionsAndAllItsPictures) {
    using namespace TotalScoreData;
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        const std::string model = GetFighterModelPath(id).c_str();
        SCOPED_TRACE(model);
        const LoadedModel fighter = LoadModel(model);
        for (const char* motion : {WINNER_FIRST_MOTION, WINNER_MOTION, RANK_MOTIONS[0],
                                   RANK_MOTIONS[1], RANK_MOTIONS[2], NewPantyData::FIGHTER_MOTION})
            EXPECT_EQ(fighter.motions.count(motion), 1u) << motion;
        for (int picture = 0; picture < GetPantsMax(); ++picture) {
            CString path;
            path.Format(GetHipTexturePattern(id).c_str(), picture);
            std::string bytes;
            EXPECT_TRUE(ReadDataFile(kGame, path.c_str(), bytes)) << path.c_str();
        }
    }
}

TEST(ArcadeEndDataTest, TheBarsWhirrAndTheQuestionsSoundsAreThere) {
    for (const char* sound :
         {TotalScoreData::GRAPH_SOUND, GameoverData::CURSOR_SOUND, GameoverData::DECIDE_SOUND}) {
        HGWaveReader wave;
        ASSERT_EQ(wave.Open((kGame.string() + "\\" + sound).c_str(), nullptr, WAVEFILE_READ), S_OK)
            << sound;
        const double length = double(wave.GetSize()) / wave.GetFormat()->nAvgBytesPerSec;
        EXPECT_GT(length, 0.04) << sound;
        EXPECT_LT(length, 2) << sound;
    }
}
