/*
 * Tests the numeric helpers: the seeded 15-bit generator, the random float and integer draws built
 * on it, angle wrapping and the default material. Cases about single draws replace the generator
 * with ScriptedRand, so each result can be traced from known draws. Distribution and range checks
 * seed the real generator instead.
 */
#include "engine/core/HGAngle.h"
#include "engine/core/HGDefaultMaterial.h"
#include "engine/core/HGRandom.h"
#include "tests/engine/core/ScriptedRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(RandomTest, GeneratorIsSeededAnd15Bit) {
    HGSrand(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(HGRand());
    // Seed 1 must give exactly this sequence.
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    HGSrand(4242);
    // 200000 draws after seed 4242 must reach both 0 and HG_RAND_MAX.
    int low = HG_RAND_MAX, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = HGRand();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, HG_RAND_MAX);
}

TEST(RandomTest, RandomFloatStaysBelowItsBound) {
    const struct {
        int draw;
        float x, expected;
    } cases[] = {{0, 6.0f, 0.0f}, {16384, 6.0f, 3.0f}, {32767, 1.0f, 32767.0f / 32768.0f}};
    // The result scales the draw by x / 32768: draw 16384 with x = 6 gives 3, and the top draw
    // 32767 stays below x.
    for (const auto& c : cases) {
        ScriptedRand draws({c.draw});
        EXPECT_FLOAT_EQ(RandomFloat(c.x), c.expected);
    }
    // With every draw at the maximum, the result stays below x even near the largest float.
    ScriptedRand draws({HG_RAND_MAX});
    for (float x : {1.0f, 6.0f, 1e6f, 3.4e38f})
        EXPECT_LT(RandomFloat(x), x);
}

TEST(RandomTest, RandomIntKeepsOrFlipsTheFirstDraw) {
    // n, first draw (r = draw % n), second draw (s = draw % 50), result
    const int cases[][4] = {
        {1, 12345, 49, 0}, {2, 1, 25, 1}, {2, 1, 26, 1},   {3, 1, 33, 1},
        {3, 1, 34, 2},     {3, 2, 16, 2}, {3, 2, 17, 1},   {3, 3, 49, 0},
        {10, 9, 5, 9},     {10, 9, 6, 1}, {10, 19, 55, 9}, {10, 0, 49, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c[0] << " draws " << c[1] << "," << c[2]);
        // With n = 3 and first draw 1 (r = 1), second draw 33 keeps 1, while 34 flips it to 3 - 1
        // = 2. In every flip here the result is n - r.
        ScriptedRand draws({c[1], c[2]});
        EXPECT_EQ(RandomInt(c[0]), c[3]);
    }
    for (int n : {0, -3})
        EXPECT_EQ(RandomInt(n), 0);
}

TEST(RandomTest, RandomIntFavoursSmallValues) {
    HGSrand(7);
    int counts[3] = {};
    const int draws = 300000;
    for (int i = 0; i < draws; ++i)
        ++counts[RandomInt(3)];
    // For n = 3: r = 1 is kept for second draws below 34 (34 in 50) and r = 2 below 17 (17 in 50),
    // and flips turn 1 into 2 and 2 into 1. So 1 comes up (34 + 33) / 150 = 67/150 of the time, 2
    // comes up (16 + 17) / 150 = 33/150, and 0 stays at 1/3.
    EXPECT_NEAR(counts[0] / double(draws), 1.0 / 3, 0.005);
    EXPECT_NEAR(counts[1] / double(draws), 67.0 / 150, 0.005);
    EXPECT_NEAR(counts[2] / double(draws), 33.0 / 150, 0.005);
}

TEST(WrapAngleTest, MovesByWholeTurnsOnlyInMode1) {
    const float turn = 6.2831855f;
    const struct {
        float angle;
        int mode;
        float expected;
    } cases[] = {
        {10.0f, 0, 10.0f},
        {10.0f, 2, 10.0f},
        {3.1415927f, 1, 3.1415927f},
        {-3.1415927f, 1, -3.1415927f},
        {0.5f, 1, 0.5f},
        {3.2f, 1, 3.2f - turn},
        {-3.2f, 1, -3.2f + turn},
        {10.0f, 1, 10.0f - 2 * turn},
        {-10.0f, 1, -10.0f + 2 * turn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " mode " << c.mode);
        // Mode 1 moves the angle into -pi to pi by whole turns, so 10 loses two turns and 3.2
        // loses one, while pi and -pi stay as they are. Modes 0 and 2 return the angle unchanged.
        EXPECT_FLOAT_EQ(WrapAngle(c.angle, c.mode), c.expected);
    }
    // NaN and infinity both come out as NaN.
    EXPECT_TRUE(std::isnan(WrapAngle(std::nanf(""), 1)));
    EXPECT_TRUE(std::isnan(WrapAngle(INFINITY, 1)));
}

TEST(DefaultMaterialTest, FillsEveryField) {
    D3DMATERIAL9 m;
    // Every byte starts as 0x7F, so any field the function skipped would not match.
    std::memset(&m, 0x7F, sizeof m);
    InitDefaultMaterial(m);
    // In the struct's field order: diffuse and ambient white, specular zero, emissive 0.25 in all
    // four channels, and power 5.
    const float expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f, 5};
    static_assert(sizeof expected == sizeof m);
    const float* actual = reinterpret_cast<const float*>(&m);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
}

} // namespace
