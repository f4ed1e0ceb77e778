/*
 * Checks that FormatMotionFile turns a map of motion records into text that uses every keyword of
 * the format, each on its own CRLF-ended line. It also checks that WriteMotionFile's output is
 * read back by ReadMotionFile into records whose DumpMotions text equals the original, first from
 * a loose file and then from a pak archive made by WritePakArchive. The second test checks that
 * records the format cannot hold are refused without producing text or a file. Reading from the
 * archive changes the static HGFile::s_strKey, so TearDown sets it back after each test.
 */
#include "tools/mot/MotionWriter.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGMotionFile.h"
#include "tests/engine/motion/MotionDump.h"
#include "tests/support/ScratchFolder.h"
#include "tools/pak/PakWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The frame names given to every key frame and passed to ReadMotionFile as the known frames; the
// last name is made of high bytes, so a non-ASCII name must survive the round trip too.
const std::vector<HGNameKey> g_frames = {HGNameKey("Hip"), HGNameKey("Head"), HGNameKey("Arm_L"),
                                         HGNameKey("\x83\x41\x83\x80")};

// Gives every name in g_frames a transform, then sets Hip and Arm_L to values that are awkward in
// text: 1/3 has no short decimal form, and -3e-7 and 1e20 need exponents. The dump comparison only
// passes if the writer prints enough digits for each float to read back exactly.
HGKeyFrame Key(int32_t length, float turn) {
    HGKeyFrame key;
    key.m_nKeyFrameLength = length;
    for (const HGNameKey& frame : g_frames)
        key.SetFrameTransform(frame);
    HGFrameKey& hip = key.SetFrameTransform(HGNameKey("Hip"));
    hip.m_vScale = {1, 1.5f, 1};
    hip.m_qRotation = {0, turn, 0, 0.8660254f};
    hip.m_vTranslation = {0, 12.25f, -3e-7f};
    key.SetFrameTransform(HGNameKey("Arm_L")).m_vTranslation = {1.0f / 3, 0, 1e20f};
    return key;
}

// One motion for every render-state class, together using every keyword of the format.
HGMotionMap EveryKeyword() {
    HGMotionMap motions;
    // One motion per render-state class, named after its number. The blend frames, loop flag and
    // key length follow rsc so the motions differ; for example, rsc 3 gives loop 1 and one key of
    // length 4.
    for (int32_t rsc = RSC_CLEAR; rsc <= RSC_ALPHATEST; ++rsc) {
        HGMotionData& motion = motions["MOT_RSC" + std::to_string(rsc)];
        motion.m_nRSCClass = rsc;
        motion.m_nBlendFrames = rsc;
        motion.m_dwLoop = rsc % 2;
        motion.m_vecKeyFrames = {Key(1 + rsc, 0.5f)};
    }
    // MOT_FULL keeps the default class and switches on material control, so its second key's
    // material must be written. Its sound block holds an empty line and a '$', and it also has a
    // wholly empty block.
    HGMotionData& full = motions["MOT_FULL"];
    full.m_nBlendFrames = 6;
    full.m_dwEnableMaterialControl = 1;
    full.m_vecKeyFrames = {Key(10, 0.5f), Key(1, -0.25f)};
    full.m_vecKeyFrames[1].m_Material.Diffuse = {0.2f, 0.4f, 0.6f, 0.5f};
    full.m_vecKeyFrames[1].m_Material.Emissive.r = 1;
    full.m_vecKeyFrames[1].m_Material.Power = 20;
    HGAttachmentBlock sound;
    sound.m_vecLines = {"HGSoundAttachment", "R#3", "snd", "M", "", "Hip", "a$b", "EndAttachment"};
    full.m_vecAttachmentBlocks = {sound, HGAttachmentBlock()};
    // Inserts a default motion with an empty name, so an empty name must be written and read back.
    motions[""];
    return motions;
}

class MotionWriterTest : public ::testing::Test {
protected:
    void TearDown() override { HGFile::s_strKey = "qelvo"; }
    ScratchFolder m_scratch{"motionwriter"};
};

} // namespace

TEST_F(MotionWriterTest, WrittenFilesReadBackAsTheSameRecords) {
    const HGMotionMap motions = EveryKeyword();
    std::string text, error;
    // The text form is checked before anything is written; error holds the reason when formatting
    // fails.
    ASSERT_TRUE(FormatMotionFile(motions, text, error)) << error;
    for (const char* keyword :
         {"Motion", "EndMotion", "Loop", "EnableMaterialControl", "KeyFrame", "EndKeyFrame",
          "Material", "Attachment", "EndAttachment", "RSC_CLEAR", "RSC_DONOTHING", "RSC_ALPHANORM",
          "RSC_ALPHAADD", "RSC_ALPHABLACK", "RSC_ALPHAWHITE", "RSC_ALPHATEST"})
        EXPECT_NE(text.find(std::string("\r\n") + keyword + "\r\n"), std::string::npos) << keyword;
    EXPECT_NE(text.find("\r\nKeyFrameLength 10\r\n"), std::string::npos);

    // The file goes under dat/Fighter/Test so that the same backslash path later resolves into the
    // archive packed from this folder.
    fs::create_directories("dat/Fighter/Test");
    ASSERT_TRUE(WriteMotionFile("dat/Fighter/Test/test.mot", motions, error)) << error;
    HGMotionMap loose;
    std::vector<CString> problems;
    // problems collects complaints that do not stop the read; a faithful file must produce none.
    ASSERT_TRUE(ReadMotionFile("dat\\Fighter\\Test\\test.mot", g_frames, loose, &problems));
    EXPECT_EQ(DumpMotions(loose), DumpMotions(motions));
    EXPECT_TRUE(problems.empty());

    // The same file from an archive.
    ASSERT_TRUE(WritePakArchive("dat/Fighter/Test", HG_ARCHIVE_KEY, error)) << error;
    fs::remove_all("dat/Fighter/Test");
    // The file layer must use the same key the archive was written with.
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    HGMotionMap packed;
    // The upper-case name still finds the entry, so lookup in the archive does not depend on case.
    ASSERT_TRUE(ReadMotionFile("dat\\Fighter\\Test\\TEST.MOT", g_frames, packed, &problems));
    EXPECT_EQ(DumpMotions(packed), DumpMotions(motions));
    EXPECT_TRUE(problems.empty());
}

// Each case spoils one field of MOT_FULL in a fresh map. FormatMotionFile must fail, clear the
// text that was preset to "old", and name the motion. WriteMotionFile must fail with the path as
// the error prefix and leave no file behind.
TEST_F(MotionWriterTest, RecordsAMotionFileCannotHoldAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(HGMotionData&);
    };
    const Case cases[] = {
        {"line break in a block line",
         [](HGMotionData& m) { m.m_vecAttachmentBlocks[0].m_vecLines[2] = "a\r\nb"; }},
        {"KeyFrameLength 0", [](HGMotionData& m) { m.m_vecKeyFrames[0].m_nKeyFrameLength = 0; }},
        {"KeyFrameLength too large",
         [](HGMotionData& m) {
             // One past the largest key-frame length the format allows.
             m.m_vecKeyFrames[0].m_nKeyFrameLength = HGMotionData::MAX_FRAMES + 1;
         }},
        {"negative blend frames", [](HGMotionData& m) { m.m_nBlendFrames = -1; }},
        {"unknown render-state class", [](HGMotionData& m) { m.m_nRSCClass = 7; }},
        {"frame name with a blank",
         [](HGMotionData& m) { m.m_vecKeyFrames[0].SetFrameTransform(HGNameKey("Arm L")); }},
        {"frame name Material",
         [](HGMotionData& m) { m.m_vecKeyFrames[0].SetFrameTransform(HGNameKey("Material")); }},
        {"empty frame name",
         [](HGMotionData& m) { m.m_vecKeyFrames[0].SetFrameTransform(HGNameKey("")); }},
        {"ambient alpha", [](HGMotionData& m) { m.m_vecKeyFrames[0].m_Material.Ambient.a = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HGMotionMap motions = EveryKeyword();
        c.spoil(motions.at("MOT_FULL"));
        std::string text = "old", error;
        EXPECT_FALSE(FormatMotionFile(motions, text, error));
        EXPECT_EQ(text, "");
        EXPECT_NE(error.find("motion \"MOT_FULL\""), std::string::npos) << error;
        EXPECT_FALSE(WriteMotionFile("bad.mot", motions, error));
        EXPECT_EQ(error.rfind("bad.mot: ", 0), 0u) << error;
        EXPECT_FALSE(fs::exists("bad.mot"));
    }
    // A newline in a motion name is refused even when the motion has no key frames.
    HGMotionMap named;
    named["MOT\nTWO"];
    std::string text, error;
    EXPECT_FALSE(FormatMotionFile(named, text, error));
}
