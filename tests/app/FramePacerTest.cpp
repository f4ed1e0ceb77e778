#include "app/FramePacer.h"
#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A clock that stands where the test puts it and notes each sleep without moving on.
class PacingClock : public HostClock {
public:
    uint64_t NowNanoseconds() override { return m_milliseconds * 1000000; }
    void SleepMilliseconds(DWORD milliseconds) override { m_sleeps.push_back(milliseconds); }

    uint64_t m_milliseconds = 0;
    std::vector<DWORD> m_sleeps;
};

struct Pass {
    uint64_t at; // milliseconds on the clock
    bool frame;
    std::vector<DWORD> sleeps;
};

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { SetHostClock(&m_clock); }
    void TearDown() override { SetHostClock(nullptr); }

    void Run(const std::vector<Pass>& passes) {
        for (const Pass& pass : passes) {
            m_clock.m_milliseconds = pass.at;
            m_clock.m_sleeps.clear();
            EXPECT_EQ(m_pacer.FrameDue(), pass.frame) << "at " << pass.at;
            EXPECT_EQ(m_clock.m_sleeps, pass.sleeps) << "at " << pass.at;
        }
    }

    PacingClock m_clock;
    FramePacer m_pacer;
};

} // namespace

TEST_F(FramePacerTest, AFrameComesAtTheEarliest17MillisecondsAfterThePreviousOne) {
    Run({
        {0, false, {15}}, // the first call only starts the count, then waits like any early one
        {15, false, {0}},
        {16, false, {}},
        {17, true, {}},
        {18, false, {14}},
        {33, false, {}},
        {34, true, {}},
        {60, true, {}}, // late: one frame, and the next counts from here
        {61, false, {14}},
        {70, false, {5}},
        {77, true, {}},
    });
}

TEST_F(FramePacerTest, ALatePassRunsOneFrameWithoutCatchingUp) {
    Run({
        {1000, false, {15}},
        {1500, true, {}}, // about 30 frames late
        {1501, false, {14}},
        {1516, false, {}},
        {1517, true, {}},
    });
}

TEST_F(FramePacerTest, TheMillisecondClockMayWrapAround) {
    constexpr uint64_t kWrap = uint64_t{1} << 32;
    Run({
        {kWrap - 10, false, {15}},
        {kWrap + 6, false, {}},
        {kWrap + 7, true, {}},
        {kWrap + 20, false, {2}},
        {kWrap + 24, true, {}},
    });
}
