// The opening's and the title's data as their scenes step through it.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGTextNumber.h"
#include "engine/sound/HGWaveReader.h"
#include "tests/data/DataSetReader.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Returns the first block, in block order, whose instance line matches. When an index pointer is
// given, the block's position is written there; on no match nothing is written and nullptr is
// returned.
const HGAttachmentBlock* FindBlock(const HGMotionData& motion, const std::string& instance,
                                   size_t* index = nullptr) {
    for (size_t i = 0; i < motion.m_vecAttachmentBlocks.size(); ++i)
        if (motion.m_vecAttachmentBlocks[i].GetLine(AttachmentLine::Instance) == instance) {
            if (index)
                *index = i;
            return &motion.m_vecAttachmentBlocks[i];
        }
    return nullptr;
}

// The wave files the motion's sound blocks play.
std::vector<std::string> Sounds(const HGMotionData& motion) {
    std::vector<std::string> waves;
    // Blocks are scanned in order, so the list keeps the motion's block order and any repeats.
    // Blocks of other kinds add nothing, and a motion with no sound blocks gives an empty vector.
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
        if (block.GetLine(AttachmentLine::Kind) == "HGSoundAttachment")
            waves.push_back(block.GetLine(SoundLine::Wave));
    return waves;
}

} // namespace

// Each row checks one motion's loop flag and that GetTotalLength lies within shortest to longest
// inclusive; for example, MOT_START must run 30 to 300 frames.
TEST(TitleDataTest, TheMotionsEndOrLoopAsTheScenesStepThroughThem) {
    const LoadedModel opening =
        Load(kGame, "dat\\Opening\\animvelk.x", "dat\\Opening\\animvelk.mot");
    const LoadedModel title = Load(kGame, "dat\\Title\\title.x", "dat\\Title\\title.mot");
    const struct {
        const LoadedModel& model;
        const char* motion;
        uint32_t loop;
        int32_t shortest, longest; // frames
    } motions[] = {
        {opening, "MOT_DEFAULT", 0, 120, 600}, // a few seconds
        {title, "MOT_START", 0, 30, 300},
        // "PRESS BUTTON" waits, looping, until a button or the demonstration.
        {title, "MOT_PUSHBUTTON", 1, 10, 300},
        {title, "MOT_SHOW_COMBO", 0, 10, 120},
        {title, "MOT_HIDE_COMBO", 0, 10, 120},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.motion);
        // A missing motion ends the whole test here, since the at() on the next line would
        // otherwise throw.
        ASSERT_EQ(m.model.motions.count(m.motion), 1u);
        const HGMotionData& motion = m.model.motions.at(m.motion);
        EXPECT_EQ(motion.m_dwLoop, m.loop);
        EXPECT_GE(motion.GetTotalLength(), m.shortest);
        EXPECT_LE(motion.GetTotalLength(), m.longest);
    }
    // Comparing whole vectors means each combo motion must have exactly one sound block.
    EXPECT_EQ(Sounds(title.motions.at("MOT_SHOW_COMBO")),
              std::vector<std::string>{"wav\\decide.wav"});
    EXPECT_EQ(Sounds(title.motions.at("MOT_HIDE_COMBO")),
              std::vector<std::string>{"wav\\decide.wav"});
}

TEST(TitleDataTest, TheMenuMakesFingerAndThenFingerMoveWhichPointsAtTheFourItems) {
    const LoadedModel title = Load(kGame, "dat\\Title\\title.x", "dat\\Title\\title.mot");
    const HGMotionData& show = title.motions.at("MOT_SHOW_COMBO");
    size_t fingerAt = 0, moveAt = 0;
    const HGAttachmentBlock* finger = FindBlock(show, "Finger", &fingerAt);
    const HGAttachmentBlock* move = FindBlock(show, "FingerMove", &moveAt);
    ASSERT_TRUE(finger && move);
    // Finger's block must come before FingerMove's in the show motion's block list.
    EXPECT_LT(fingerAt, moveAt);
    // "Finger" sits on a frame and trails it.
    const AttachmentKindInfo* fingerKind =
        FindAttachmentKind(finger->GetLine(AttachmentLine::Kind));
    ASSERT_NE(fingerKind, nullptr);
    // A base other than Plain is taken to mean the kind sits on a frame. The weight must lie
    // strictly between 0 and 1, so the finger trails its frame rather than snapping to it or never
    // moving.
    EXPECT_NE(fingerKind->base, AttachmentBase::Plain);
    const float weight = TextToFloat(finger->GetLine(FrameLine::Weight).c_str());
    EXPECT_GT(weight, 0);
    EXPECT_LT(weight, 1);

    // "FingerMove" is a mesh attachment whose model moves its pointer to a row of its own for
    // each item, with a tick.
    EXPECT_EQ(move->GetLine(AttachmentLine::Kind), "HGMeshAttachment");
    std::string model = move->GetLine(MeshLine::Model);
    // The motion file is the model path with its last extension swapped for ".mot", so "a\\b.x"
    // gives "a\\b.mot". A path with no '.' keeps the whole string and gets ".mot" appended.
    const LoadedModel pointer = Load(kGame, model, model.substr(0, model.rfind('.')) + ".mot");
    EXPECT_EQ(pointer.motions.count(move->GetLine(MeshLine::Motion)), 1u);
    // The set merges equal y values from all four item motions, so the final size check needs
    // exactly four distinct values in total.
    std::set<float> rows;
    for (int item = 1; item <= 4; ++item) {
        const auto motion = pointer.motions.find("MOT_" + std::to_string(item));
        ASSERT_NE(motion, pointer.motions.end()) << item;
        // Only key-frame track 0 is read, which assumes each item motion has at least one track.
        for (const auto& [frame, transform] : motion->second.m_vecKeyFrames[0].m_mapFrames)
            rows.insert(transform.m_vTranslation.y);
        EXPECT_EQ(Sounds(motion->second), std::vector<std::string>{"wav\\cursormov.wav"});
    }
    EXPECT_EQ(rows.size(), 4u);
}

TEST(TitleDataTest, TheTitleMusicIsAShortTuneAndTheMenusHaveTheirSounds) {
    HGWaveReader wave;
    ASSERT_EQ(wave.Open((kGame.string() + "\\wav\\title_bgm.wav").c_str(), nullptr, WAVEFILE_READ),
              S_OK);
    const WAVEFORMATEX* format = wave.GetFormat();
    // Seconds are data bytes divided by average bytes per second. For example, 1,764,000 bytes at
    // 176,400 bytes/s gives exactly 10, which fails the strictly-greater check.
    const double seconds = double(wave.GetSize()) / format->nAvgBytesPerSec;
    EXPECT_GT(seconds, 10);
    EXPECT_LT(seconds, 60);
    // EXPECT rather than ASSERT, so every missing effect is reported, each tagged with its path.
    for (const char* sound : {"wav\\cursormov.wav", "wav\\decide.wav", "wav\\cancel.wav"}) {
        HGWaveReader effect;
        EXPECT_EQ(effect.Open((kGame.string() + "\\" + sound).c_str(), nullptr, WAVEFILE_READ),
                  S_OK)
            << sound;
    }
}
