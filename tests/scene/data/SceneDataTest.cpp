// The data of the character select, the fade to black and the victory banner as their scenes
// play it: every motion a scene plays is there, the motions a scene waits for end, the picture
// choice is made for good by attachments of the kinds the scene takes, the sheet has the cells
// the scene draws, and the sounds are there.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGTextNumber.h"
#include "engine/sound/HGWaveReader.h"
#include "scene/charasel/CharaSelData.h"
#include "scene/victory/VictoryData.h"
#include "tests/data/DataSetReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CharaSelData;

// The model of the game's data set with the motions of its .mot file.
LoadedModel LoadModel(const std::string& model) {
    return Load(kGame, model, model.substr(0, model.rfind('.')) + ".mot");
}

// The motion's blocks made under that instance name.
std::vector<const HGAttachmentBlock*> Named(const HGMotionData& motion, const std::string& name) {
    std::vector<const HGAttachmentBlock*> blocks;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Instance) == name)
            blocks.push_back(&block);
    return blocks;
}

bool Shows(const HGAttachmentBlock& block) {
    const AttachmentKindInfo* kind = FindAttachmentKind(block.GetLine(AttachmentLine::Kind));
    return kind && kind->base == AttachmentBase::Drawable;
}

} // namespace

TEST(SceneDataTest, EveryMotionTheScenesPlayIsThereAndTheOnesTheyWaitForEnd) {
    const LoadedModel main = LoadModel(MAIN_MODEL);
    const LoadedModel stand = LoadModel(STAND_MODEL);
    const LoadedModel decide = LoadModel(DECIDE_MODEL);
    const LoadedModel sparkle = LoadModel(SPARKLE_MODEL);
    const LoadedModel fader = LoadModel(FADER_MODEL);
    const LoadedModel stage = LoadModel(STAGE_MODEL);
    const LoadedModel banner = LoadModel(VictoryData::BANNER_MODEL);
    const struct {
        const LoadedModel& model;
        std::string motion;
        // The scene waits for its end: it plays once, for at least and at most that long.
        bool ends;
        int32_t shortest = 0, longest = 0;
    } motions[] = {
        {main, DEFAULT_MOTION, false},
        {decide, DEFAULT_MOTION, false},
        {decide, DECIDE_MOTION, false},
        // The closing sparkle and the cancel's fade lead on when they end.
        {sparkle, DEFAULT_MOTION, true, 20, 180},
        {fader, BLACKOUT_MOTION, true, 30, 30},
        {banner, VictoryData::BANNER_MOTION, false},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.motion);
        ASSERT_EQ(m.model.motions.count(m.motion), 1u);
        const HGMotionData& motion = m.model.motions.at(m.motion);
        if (m.ends) {
            EXPECT_EQ(motion.m_dwLoop, 0u);
            EXPECT_GE(motion.GetTotalLength(), m.shortest);
            EXPECT_LE(motion.GetTotalLength(), m.longest);
        }
    }
    // A standing picture for each player and fighter, and one for a side whose fighter the
    // computer will choose.
    for (int player = 1; player <= 2; ++player)
        for (int fighter = 0; fighter <= 9; ++fighter) {
            const std::string name =
                "MOT_" + std::to_string(player) + "_" + std::to_string(fighter);
            SCOPED_TRACE(name);
            ASSERT_EQ(stand.motions.count(name), 1u);
            bool shows = false;
            for (const HGAttachmentBlock& block : stand.motions.at(name).m_vecAttachmentBlocks)
                shows |= Shows(block);
            EXPECT_TRUE(shows);
        }
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(stage.motions.count("MOT_" + std::to_string(id)), 1u) << id;
}

TEST(SceneDataTest, TheSelectScreenMakesEachPlayersPictureChoiceForGoodOfTheKindsItTakes) {
    const LoadedModel main = LoadModel(MAIN_MODEL);
    const HGMotionData& motion = main.motions.at(DEFAULT_MOTION);
    for (int player = 0; player < 2; ++player) {
        for (const char* name :
             {LEFT_ARROW[player], RIGHT_ARROW[player], LABEL[player], NUMBER[player]}) {
            SCOPED_TRACE(name);
            const std::vector<const HGAttachmentBlock*> blocks = Named(motion, name);
            ASSERT_EQ(blocks.size(), 1u);
            const HGAttachmentBlock& block = *blocks.front();
            const CString& kind = block.GetLine(AttachmentLine::Kind);
            if (name == NUMBER[player]) {
                EXPECT_EQ(kind, GetAttachmentKind(AttachmentKind::Number).name);
                // The number shows pictures 0 to 4.
                const std::vector<DataSetCell> cells =
                    ReadCellTable(kGame, block.GetLine(NumberLine::Texture));
                EXPECT_GT(cells.size(),
                          size_t(TextToInt(block.GetLine(NumberLine::FirstCell).c_str()) + 4));
            } else {
                EXPECT_TRUE(kind == GetAttachmentKind(AttachmentKind::Sprite).name ||
                            kind == GetAttachmentKind(AttachmentKind::BillBoard).name ||
                            kind == GetAttachmentKind(AttachmentKind::Number).name)
                    << kind;
            }
            // Made when the screen starts and kept: the motion is never changed.
            const CString& made = block.GetLine(AttachmentLine::Timing);
            EXPECT_TRUE(made == "0" || made == "#0") << made;
            const CString& lifetime = block.GetLine(AttachmentLine::Lifetime);
            EXPECT_TRUE(lifetime.empty() || lifetime == "0") << lifetime;
        }
    }
}

TEST(SceneDataTest, TheSheetHoldsTheFacesAndMarkersTheSelectDraws) {
    const std::vector<DataSetCell> cells = ReadCellTable(kGame, SHEET);
    ASSERT_GE(cells.size(), size_t(SHEET_CELLS));
    for (int cell : {FACE_CELL, FACE_CELL + 8, FOCUS_CELL, FOCUS_CELL + 1, FACE_BACK_CELL,
                     SELECTED_BACK_CELL, FACE_SHADOW_CELL}) {
        SCOPED_TRACE(cell);
        const DataSetCell& c = cells[size_t(cell)];
        // A face of the panel is 72 pixels from its neighbours: each cell fits about that.
        EXPECT_GE(c.right - c.left, 48);
        EXPECT_LE(c.right - c.left, 160);
        EXPECT_GE(c.bottom - c.top, 48);
        EXPECT_LE(c.bottom - c.top, 160);
    }
}

TEST(SceneDataTest, TheSelectsMusicAndSoundsAreThere) {
    HGWaveReader music;
    ASSERT_EQ(music.Open((kGame.string() + "\\" + MUSIC).c_str(), nullptr, WAVEFILE_READ), S_OK);
    const double seconds = double(music.GetSize()) / music.GetFormat()->nAvgBytesPerSec;
    EXPECT_GT(seconds, 10);
    for (const char* sound : {FACE_HOME_SOUND, CANCEL_SOUND, CURSOR_SOUND, DECIDE_SOUND}) {
        HGWaveReader effect;
        ASSERT_EQ(effect.Open((kGame.string() + "\\" + sound).c_str(), nullptr, WAVEFILE_READ),
                  S_OK)
            << sound;
        const double length = double(effect.GetSize()) / effect.GetFormat()->nAvgBytesPerSec;
        EXPECT_GT(length, 0.05) << sound;
        EXPECT_LT(length, 2) << sound;
    }
}
