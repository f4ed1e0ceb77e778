/*
 * Checks the motion record types by behaviour: name-key hashing, equality and ordering, the
 * defaults of key frames and motions, total motion length, and attachment-block line lookup. Name
 * keys compare by hash alone, so keys whose hashes collide share one std::map entry.
 */
#include "engine/motion/HGMotionData.h"
#include "tests/engine/motion/MotionDump.h"

#include <gtest/gtest.h>

TEST(NameKeyTest, HashIsComputedOnSignedBytesAndWrapsAt32Bits) {
    // The high-byte rows and "aqyhhfvy" landing exactly on INT32_MIN pin both the byte signedness
    // and the 32-bit wrap.
    const std::pair<CString, int32_t> cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", 3687},
        {"Hip", 102565},
        {"\xff", 1},
        {"\x80", 128},
        {"\x83\x41\x83\x62", 6247167},
        {"Bip01_L_UpperArm", 1768927734},
        {"aqyhhfvy", INT32_MIN},
    };
    for (const auto& [name, hash] : cases) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(HGNameKey::Hash(name), hash);
        const HGNameKey key(name);
        EXPECT_EQ(key.GetHash(), hash);
        EXPECT_EQ(key.GetName(), name);
    }
}

TEST(NameKeyTest, KeysAreOrderedAndMatchedByHashAlone) {
    // "aqyhhfvy" and "avzaibri" share a hash.
    const HGNameKey a("aqyhhfvy"), b("avzaibri"), c("a");
    EXPECT_TRUE(a == b);
    // The hash of a is INT32_MIN, below the hash 97 of c, so ordering uses the signed hash.
    EXPECT_TRUE(a < c);
    std::map<HGNameKey, int> map;
    map[a] = 1;
    map[b] = 2;
    // Assigning through b finds the entry made for a, so the stored name stays "aqyhhfvy" while
    // the value becomes 2.
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first.GetName(), "aqyhhfvy");
    EXPECT_EQ(map.begin()->second, 2);
}

TEST(MotionRecordTest, DefaultsAndIdentityEntries) {
    HGKeyFrame key;
    EXPECT_EQ(key.m_nKeyFrameLength, 1);
    EXPECT_EQ(DumpMaterial(key.m_Material),
              DumpFloats({1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, .25f, .25f, .25f, .25f, 5}));
    HGFrameKey& hip = key.SetFrameTransform(HGNameKey("Hip"));
    hip.m_vTranslation.y = 5;
    // Asking again for the same name returns the existing entry rather than a new one.
    EXPECT_EQ(&key.SetFrameTransform(HGNameKey("Hip")), &hip);
    EXPECT_EQ(key.SetFrameTransform(HGNameKey("Head")).m_qRotation.w, 1);
    EXPECT_EQ(key.m_mapFrames.size(), 2u);
    key.ClearFrames();
    EXPECT_TRUE(key.m_mapFrames.empty());

    const HGMotionData motion;
    EXPECT_EQ(motion.m_dwLoop, 1u);
    EXPECT_EQ(motion.m_nRSCClass, RSC_CLEAR);
    EXPECT_EQ(motion.GetTotalLength(), 0);
}

TEST(MotionRecordTest, TotalLengthSaturatesAndShortBlocksReadEmptyLines) {
    HGMotionData motion;
    for (int32_t length : {10, 20, 5})
        motion.m_vecKeyFrames.emplace_back().m_nKeyFrameLength = length;
    EXPECT_EQ(motion.GetTotalLength(), 35);
    motion.m_vecKeyFrames.resize(3000);
    for (HGKeyFrame& key : motion.m_vecKeyFrames)
        key.m_nKeyFrameLength = HGMotionData::MAX_FRAMES;
    // 3000 keys of MAX_FRAMES each sum past INT32_MAX, and the total is clamped there instead of
    // wrapping.
    EXPECT_EQ(motion.GetTotalLength(), INT32_MAX);

    HGAttachmentBlock block;
    block.m_vecLines = {"HGSoundAttachment", "3"};
    EXPECT_EQ(block.GetLine(1), "3");
    EXPECT_EQ(block.GetLine(2), "");
    // Any index past the last line, even the largest size_t, yields an empty string.
    EXPECT_EQ(block.GetLine(size_t(-1)), "");
}
