/*
 * Drives the process-wide FrameworkTimer through a scripted run of commands against a ManualClock.
 * It checks that time spent stopped is left out of application time, while absolute time keeps
 * running.
 */
#include "d3dapp/FrameworkTimer.h"
#include "ManualClock.h"

#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

namespace {

class FrameworkTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is installed before FT_START so that the start reads the manual clock.
        SetHostClock(&m_clock);
        // The timer is one for the process: another test may have left it stopped.
        FrameworkTimer(FT_START);
    }
    void TearDown() override { SetHostClock(nullptr); }
    // Runs `command` with the clock at `ms` milliseconds.
    double At(uint64_t ms, int command) {
        // Milliseconds to the nanoseconds the clock reports: 600 ms is 600000000.
        m_clock.now = ms * 1000000;
        return FrameworkTimer(command);
    }
    ManualClock m_clock;
};

TEST_F(FrameworkTimerTest, StoppedTimeDoesNotCount) {
    const struct {
        uint64_t ms;
        int command;
        double expected;
    } steps[] = {
        {100, FT_RESET, 0.0},
        {600, FT_APPLICATION_TIME, 0.5},
        {600, FT_ELAPSED_TIME, 0.5},
        {650, FT_ELAPSED_TIME, 0.05},
        {700, FT_STOP, 0.0},
        {1700, FT_APPLICATION_TIME, 0.6},
        {1700, FT_ELAPSED_TIME, 0.0},
        {1700, FT_ABSOLUTE_TIME, 1.7},
        {1700, FT_STOP, 0.0}, // stopping twice keeps the first stop time
        {1750, FT_START, 0.0},
        {1750, FT_ELAPSED_TIME, 0.0},
        {1850, FT_APPLICATION_TIME, 0.7},
        {1900, FT_STOP, 0.0},
        {1900, FT_ADVANCE, 0.0},
        {2500, FT_APPLICATION_TIME, 0.85},
        {2500, FT_ADVANCE, 0.0},
        {2500, FT_APPLICATION_TIME, 0.95},
        {3000, FT_START, 0.0},
        {3100, FT_APPLICATION_TIME, 1.05},
        {3100, 7, -1.0},
        {3100, -1, -1.0},
        {4000, FT_RESET, 0.0},
        {4250, FT_APPLICATION_TIME, 0.25},
        {4250, FT_ELAPSED_TIME, 0.25},
    };
    // Rows run in order on shared state. After a reset at 100 and a stop at 700, application time
    // at 1700 is 0.6 s. After restarting at 1750, 1850 reads 0.7. While stopped, each FT_ADVANCE
    // is expected to add 0.1 s, giving 0.85 and then 0.95. Commands 7 and -1 return -1.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "command " << s.command << " at " << s.ms);
        EXPECT_NEAR(At(s.ms, s.command), s.expected, 1e-9);
    }
}

} // namespace
