/*
 * Checks that the Win32 timing calls read whatever HostClock is installed, using a fake whose time
 * moves only when a test sets it or when Sleep adds the slept milliseconds; SystemClockTest runs
 * with no fake installed.
 */
#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakeClock : public HostClock {
public:
    uint64_t NowNanoseconds() override { return now; }
    void SleepMilliseconds(DWORD milliseconds) override {
        sleeps.push_back(milliseconds);
        // Sleeping advances fake time by the same span, in nanoseconds.
        now += uint64_t(milliseconds) * 1000000;
    }
    uint64_t now = 0;
    std::vector<DWORD> sleeps;
};

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { SetHostClock(&m_clock); }
    void TearDown() override { SetHostClock(nullptr); }
    FakeClock m_clock;
};

TEST_F(ClockTest, EveryFunctionReadsTheInstalledClock) {
    LARGE_INTEGER frequency{}, count{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // A frequency of 1e9 makes performance counts nanoseconds.
    EXPECT_EQ(frequency.QuadPart, 1000000000);

    m_clock.now = 1234567890123ull;
    // timeGetTime divides nanoseconds by a million: 1234567890123 ns is 1234567 ms.
    EXPECT_EQ(timeGetTime(), 1234567u);
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    EXPECT_EQ(count.QuadPart, 1234567890123ll);

    Sleep(15);
    Sleep(0);
    EXPECT_EQ(m_clock.sleeps, (std::vector<DWORD>{15, 0}));
    EXPECT_EQ(timeGetTime(), 1234582u);

    // This is 2^32 + 5 milliseconds, which truncated to 32 bits leaves 5.
    m_clock.now = (uint64_t(1) << 32) * 1000000 + 5000000; // the millisecond count wraps
    EXPECT_EQ(timeGetTime(), 5u);
}

TEST_F(ClockTest, TimerPeriods) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMin), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);
}

TEST(SystemClockTest, RunsForwardAndSleeps) {
    LARGE_INTEGER before{}, after{};
    QueryPerformanceCounter(&before);
    const DWORD start = timeGetTime();
    Sleep(2);
    QueryPerformanceCounter(&after);
    EXPECT_GE(after.QuadPart - before.QuadPart, 2000000);
    EXPECT_GE(timeGetTime() - start, 2u);
}

} // namespace
