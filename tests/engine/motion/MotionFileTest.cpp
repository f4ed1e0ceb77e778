/*
 * Checks the motion text reader by writing text into an in-memory file and reading it against a
 * fixed list of three model frames, then comparing the motions and the problem messages it
 * returns. Expected key frames start from RestKey and are compared through DumpKeyFrame, so every
 * float must match exactly. Summary shrinks whole motion maps to one line each for the
 * table-driven cases, which run over well-formed, oddly spelled and damaged files. The last test
 * reads a real file from disk through ReadMotionFile.
 */
#include "engine/motion/HGMotionFile.h"
#include "platform/classlib/CMemFile.h"
#include "tests/engine/motion/MotionDump.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The only frames the reader accepts; lines naming "Tail", or "hip" in the wrong case, are dropped
// without a problem.
const std::vector<HGNameKey> g_frames = {HGNameKey("Hip"), HGNameKey("Head"), HGNameKey("Arm")};

// What one read returns: the motions by name, and the problem messages in the order they were
// reported.
struct Read {
    HGMotionMap motions;
    std::vector<CString> problems;
};

// Reads the text with its LF line ends, or with CR LF ones.
Read ReadText(const std::string& text, bool crlf = false) {
    // Each '\n' becomes "\r\n" when crlf is set; any other byte, including a lone '\r', is copied
    // as it is.
    std::string bytes;
    for (char c : text)
        bytes += crlf && c == '\n' ? std::string("\r\n") : std::string(1, c);
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    // Write leaves the position at the end, so without this rewind the reader would find no lines.
    file.SeekToBegin();
    Read read;
    // The path given here starts every problem message, followed by a 1-based line number in
    // parentheses, for example "dat\\t.mot(19): ...".
    ReadMotionLines(&file, "dat\\t.mot", g_frames, read.motions, &read.problems);
    return read;
}

// A key frame as the reader starts it: every model frame at identity.
HGKeyFrame RestKey(int32_t length) {
    HGKeyFrame key;
    key.m_nKeyFrameLength = length;
    // Puts an entry for each model frame in the map, so a key frame whose section names no frames
    // still dumps all three.
    for (const HGNameKey& frame : g_frames)
        key.SetFrameTransform(frame);
    return key;
}

// Names, blend frames, loop flags, key frame lengths and block sizes.
std::string Summary(const HGMotionMap& motions) {
    std::string text;
    // One line per motion, for example "MOT_A blend 3 loop 1 keys [ 3 4 ] blocks [ 1 ]", where
    // keys lists lengths and blocks lists line counts.
    for (const auto& [name, motion] : motions) {
        text += name + " blend " + std::to_string(motion.m_nBlendFrames) + " loop " +
                std::to_string(motion.m_dwLoop) + " keys [";
        for (const HGKeyFrame& key : motion.m_vecKeyFrames)
            text += " " + std::to_string(key.m_nKeyFrameLength);
        text += " ] blocks [";
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
            text += " " + std::to_string(block.m_vecLines.size());
        text += " ]\n";
    }
    return text;
}

} // namespace

TEST(MotionFileTest, KeyFramesStartAtTheRestPoseAndTakeKnownFramesOnly) {
    const Read read = ReadText("Motion\nMOT_POSE\n0\n"
                               "KeyFrame\nKeyFrameLength 4\nEndKeyFrame\n"
                               "KeyFrame\nKeyFrameLength 10\n"
                               "Hip 1 2 3 0.5 0.5 0.5 0.5 7 8 9\n"
                               "hip 9 9 9 9 9 9 9 9 9 9\n"
                               "Tail 9 9 9 9 9 9 9 9 9 9\n"
                               "Loop\n"
                               "\n"
                               "Material\n"
                               "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2 1.3 14\n"
                               "EndKeyFrame\n"
                               "KeyFrame\nKeyFrameLength 1\nHead 2 2 2\nMaterial\n3 4 5\n"
                               "EndKeyFrame\n"
                               "EndMotion\n");
    HGKeyFrame posed = RestKey(10);
    // The lambda builds the whole entry, which replaces the identity entry through the reference
    // SetFrameTransform returns.
    posed.SetFrameTransform(HGNameKey("Hip")) = [] {
        HGFrameKey f;
        f.m_vScale = {1, 2, 3};
        f.m_qRotation = {0.5f, 0.5f, 0.5f, 0.5f};
        f.m_vTranslation = {7, 8, 9};
        return f;
    }();
    // The 14 numbers fill diffuse r g b a, ambient r g b, specular r g b, emissive r g b and then
    // Power; the three alphas not in the file come out as 1, 0 and 0.25.
    posed.m_Material = {{0.1f, 0.2f, 0.3f, 0.4f},
                        {0.5f, 0.6f, 0.7f, 1},
                        {0.8f, 0.9f, 1.0f, 0},
                        {1.1f, 1.2f, 1.3f, 0.25f},
                        14};
    HGKeyFrame shortLines = RestKey(1);
    // A short frame line fills scale first; the rotation read from it comes out as all zeros
    // rather than identity.
    shortLines.SetFrameTransform(HGNameKey("Head")) = [] {
        HGFrameKey f;
        f.m_vScale = {2, 2, 2};
        f.m_qRotation = {0, 0, 0, 0};
        return f;
    }();
    // Only diffuse r g b are given; diffuse alpha and Power read as 0, while the fixed alphas 1, 0
    // and 0.25 stay.
    shortLines.m_Material = {{3, 4, 5, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0.25f}, 0};

    const HGMotionData& motion = read.motions.at("MOT_POSE");
    ASSERT_EQ(motion.m_vecKeyFrames.size(), 3u);
    EXPECT_EQ(DumpKeyFrame(motion.m_vecKeyFrames[0]), DumpKeyFrame(RestKey(4)));
    EXPECT_EQ(DumpKeyFrame(motion.m_vecKeyFrames[1]), DumpKeyFrame(posed));
    EXPECT_EQ(DumpKeyFrame(motion.m_vecKeyFrames[2]), DumpKeyFrame(shortLines));
    EXPECT_EQ(read.problems,
              (std::vector<CString>{"dat\\t.mot(19): frame \"Head\" has 3 numbers, 10 expected",
                                    "dat\\t.mot(21): Material line has 3 numbers, 14 expected"}));
}

// A line keeps only what follows its first '$' ("a$b$c" gives "b$c", "$" gives ""), and a line
// without one is kept whole. Only a line that is exactly "EndAttachment" ends the block, so the
// indented and "05$" forms stay as lines, and an empty block is still kept.
TEST(MotionFileTest, AttachmentLinesKeepWhatFollowsTheFirstDollar) {
    const Read read = ReadText("Motion\nMOT_A\n0\nAttachment\n"
                               "Frame$12\n12\na$b$c\n\n$\n05$EndAttachment\n  EndAttachment\n"
                               "EndAttachment\nAttachment\nEndAttachment\nEndMotion\n");
    const HGMotionData& motion = read.motions.at("MOT_A");
    ASSERT_EQ(motion.m_vecAttachmentBlocks.size(), 2u);
    EXPECT_EQ(
        motion.m_vecAttachmentBlocks[0].m_vecLines,
        (std::vector<CString>{"12", "12", "b$c", "", "", "EndAttachment", "  EndAttachment"}));
    EXPECT_TRUE(motion.m_vecAttachmentBlocks[1].m_vecLines.empty());
    EXPECT_TRUE(read.problems.empty());
}

TEST(MotionFileTest, FlagsSectionsAndRepeatedNames) {
    struct Case {
        const char* what;
        std::string text;
        std::string summary;
        int32_t rsc;
        uint32_t materialControl;
    };
    // In the first case, "Loop" before any "Motion" is ignored; " Loop", "rsc_alphaadd" and
    // "RSC_ALPHAADD " with its trailing space are no keywords, so the last exact class,
    // RSC_DONOTHING, wins. In the second, the repeated name keeps the render class, replaces the
    // blend frames (2 becomes 5), appends key frames and blocks, and clears Loop. In the last, the
    // empty name and blend lines give the name "" and blend 0.
    const Case cases[] = {
        {"flags; the last class wins; near-keywords are ignored",
         "ignored\nLoop\nMotion\nMOT_A\n3\nRSC_ALPHATEST\nLoop\n Loop\nrsc_alphaadd\n"
         "EnableMaterialControl\nRSC_DONOTHING\nRSC_ALPHAADD \nEndMotion\n",
         "MOT_A blend 3 loop 1 keys [ ] blocks [ ]\n", RSC_DONOTHING, 1},
        {"a repeated name continues the motion; Loop is not kept",
         "Motion\nMOT_A\n2\nLoop\nRSC_ALPHAADD\nKeyFrame\nKeyFrameLength 3\nEndKeyFrame\n"
         "EndMotion\nbetween\nMotion\nMOT_A\n5\nKeyFrame\nKeyFrameLength 4\nEndKeyFrame\n"
         "Attachment\nx\nEndAttachment\nEndMotion\n",
         "MOT_A blend 5 loop 0 keys [ 3 4 ] blocks [ 1 ]\n", RSC_ALPHAADD, 0},
        {"Loop after the repeated Motion line sets it again",
         "Motion\nMOT_A\n2\nEndMotion\nMotion\nMOT_A\n1\nLoop\nEndMotion\n",
         "MOT_A blend 1 loop 1 keys [ ] blocks [ ]\n", RSC_CLEAR, 0},
        {"name and blend lines are taken as they are",
         "Motion\n\n\nKeyFrame\nKeyFrameLength 2\nEndKeyFrame\nEndMotion\n",
         " blend 0 loop 0 keys [ 2 ] blocks [ ]\n", RSC_CLEAR, 0},
    };
    for (const Case& c : cases) {
        // Each case runs with LF and with CR LF line ends and must read the same, so line ends
        // must not reach names, keywords or numbers.
        for (bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (crlf ? " (CR LF)" : " (LF)"));
            const Read read = ReadText(c.text, crlf);
            EXPECT_EQ(Summary(read.motions), c.summary);
            ASSERT_EQ(read.motions.size(), 1u);
            EXPECT_EQ(read.motions.begin()->second.m_nRSCClass, c.rsc);
            EXPECT_EQ(read.motions.begin()->second.m_dwEnableMaterialControl, c.materialControl);
            EXPECT_TRUE(read.problems.empty());
        }
    }
}

TEST(MotionFileTest, DamagedFilesAreReadAsFarAsTheyGoAndReported) {
    const std::string key = "Motion\nMOT_A\n0\nKeyFrame\n";
    struct Case {
        const char* what;
        std::string text;
        std::string summary;
        std::vector<CString> problems;
    };
    // When the file ends inside nested sections, the innermost one is reported first, and each
    // report gives the line where its section opened. A missing EndKeyFrame makes the key frame
    // swallow "EndMotion" and all that follows, so MOT_B is never made. A length line shorter than
    // the 15 characters of "KeyFrameLength " gives length 1; "EndKeyFrame" in its place is taken
    // as that line, so the key frame never closes. "ten" reads as 0, and 99999999999 saturates to
    // 2147483647 before it is cut to 1000000. Key frame lengths are kept in 1..1000000 and blend
    // frames in 0..1000000.
    const Case cases[] = {
        {"empty", "", "", {}},
        {"binary", std::string("\0\xff\r\r\n\x01Motion\0", 13), "", {}},
        {"ends after Motion", "x\nMotion", "", {"dat\\t.mot(2): the file ends after \"Motion\""}},
        {"ends before the blend frames",
         "Motion\nMOT_A",
         "MOT_A blend 0 loop 0 keys [ ] blocks [ ]\n",
         {"dat\\t.mot(1): the file ends before the blend frames of motion \"MOT_A\""}},
        {"no EndMotion",
         "Motion\nMOT_A\n3\nLoop",
         "MOT_A blend 3 loop 1 keys [ ] blocks [ ]\n",
         {"dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"no EndKeyFrame: the section runs to the end of the file",
         key +
             "KeyFrameLength 2\nHip 1 1 1 0 0 0 1 0 0 0\nEndMotion\nMotion\nMOT_B\n0\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 2 ] blocks [ ]\n",
         {"dat\\t.mot(4): the file ends inside a key frame (no \"EndKeyFrame\")",
          "dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"no length line",
         key,
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(4): the file ends inside a key frame (no \"EndKeyFrame\")",
          "dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"no Material numbers",
         key + "KeyFrameLength 1\nMaterial",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(4): the file ends inside a key frame (no \"EndKeyFrame\")",
          "dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"no EndAttachment",
         "Motion\nMOT_A\n0\nAttachment\nHGSoundAttachment\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ ] blocks [ 2 ]\n",
         {"dat\\t.mot(4): the file ends inside an attachment (no \"EndAttachment\")",
          "dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"short length line",
         key + "KeyFrameLen 5\nEndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength line shorter than 15 characters; length 1 used"}},
        {"EndKeyFrame in place of the length line",
         key + "EndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength line shorter than 15 characters; length 1 used",
          "dat\\t.mot(4): the file ends inside a key frame (no \"EndKeyFrame\")",
          "dat\\t.mot(1): the file ends inside motion \"MOT_A\" (no \"EndMotion\")"}},
        {"length 0",
         key + "KeyFrameLength 0\nEndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength 0 out of range; 1 used"}},
        {"negative length",
         key + "KeyFrameLength -7\nEndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength -7 out of range; 1 used"}},
        {"not a number",
         key + "KeyFrameLength ten\nEndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength 0 out of range; 1 used"}},
        {"absurd length",
         key + "KeyFrameLength 99999999999\nEndKeyFrame\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1000000 ] blocks [ ]\n",
         {"dat\\t.mot(5): KeyFrameLength 2147483647 out of range; 1000000 used"}},
        {"negative blend frames",
         "Motion\nMOT_A\n-4\nEndMotion\n",
         "MOT_A blend 0 loop 0 keys [ ] blocks [ ]\n",
         {"dat\\t.mot(3): blend frames -4 out of range; 0 used"}},
        {"absurd blend frames",
         "Motion\nMOT_A\n1000001\nEndMotion\n",
         "MOT_A blend 1000000 loop 0 keys [ ] blocks [ ]\n",
         {"dat\\t.mot(3): blend frames 1000001 out of range; 1000000 used"}},
        {"frame lines with too few and too many numbers",
         key + "KeyFrameLength 1\nHip 1 1 1 0 0 0 1 0 0\nArm 1 1 1 0 0 0 1 0 0 0 5\nEndKeyFrame\n"
               "EndMotion\n",
         "MOT_A blend 0 loop 0 keys [ 1 ] blocks [ ]\n",
         {"dat\\t.mot(6): frame \"Hip\" has 9 numbers, 10 expected",
          "dat\\t.mot(7): frame \"Arm\" has 11 numbers, 10 expected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read = ReadText(c.text);
        EXPECT_EQ(Summary(read.motions), c.summary);
        EXPECT_EQ(read.problems, c.problems);
    }
}

// The file is written with '/', mixed case and CR LF ends, then read back through backslashes, a
// leading ".\\" and lower case; the second read passes only if that path reaches the same file. A
// missing file returns false and leaves the map empty.
TEST(MotionFileTest, ReadsFilesThroughTheFileLayer) {
    const ScratchFolder scratch("motionfile");
    std::filesystem::create_directories("Dat");
    std::ofstream("Dat/Model.mot", std::ios::binary) << "Motion\r\nMOT_A\r\n2\r\nEndMotion\r\n";

    HGMotionMap motions;
    EXPECT_FALSE(ReadMotionFile("dat\\missing.mot", g_frames, motions));
    EXPECT_TRUE(motions.empty());
    EXPECT_TRUE(ReadMotionFile(".\\dat\\model.mot", g_frames, motions));
    EXPECT_EQ(Summary(motions), "MOT_A blend 2 loop 0 keys [ ] blocks [ ]\n");
}
