/*
 * Keeps one set of counter readings in file-level state and turns each command into either a
 * change of that state or a reading in seconds. Application time is the counter minus a base, and
 * each start moves that base forward by the stopped span. Elapsed time is the counter minus the
 * reading taken at the last elapsed query, start or stop.
 */
#include "d3dapp/FrameworkTimer.h"

#include "platform/win32/Clock.h"

namespace {

struct TimerState {
    LONGLONG frequency = 0;
    LONGLONG base = 0;
    LONGLONG stopTime = 0; // 0 while running
    LONGLONG lastElapsed = 0;
    bool stopped = false;
};

TimerState g_timer;

LONGLONG ReadCounter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

double FrameworkTimer(int command) {
    TimerState& t = g_timer;
    // The frequency is read once, on the first call of any command.
    if (t.frequency == 0) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        t.frequency = frequency.QuadPart;
    }
    // A stopped timer reads its stop time, except when starting or asked for absolute time.
    const bool readCounter = !t.stopped || command == FT_START || command == FT_ABSOLUTE_TIME;
    const LONGLONG now = readCounter ? ReadCounter() : t.stopTime;
    const double frequency = static_cast<double>(t.frequency);

    switch (command) {
    case FT_RESET:
        t.base = t.lastElapsed = now;
        t.stopTime = 0;
        t.stopped = false;
        return 0.0;
    case FT_START:
        // Example: base 100, stopped at 500, started at 800; the base becomes 400, so application
        // time leaves out the 300 stopped ticks.
        if (t.stopped)
            t.base += now - t.stopTime;
        t.stopTime = 0;
        t.lastElapsed = now;
        t.stopped = false;
        return 0.0;
    case FT_STOP:
        if (!t.stopped) {
            t.stopTime = t.lastElapsed = now;
            t.stopped = true;
        }
        return 0.0;
    case FT_ADVANCE:
        // Only the stop time moves, so a stopped timer's readings go forward by frequency/10
        // ticks, a tenth of a second.
        t.stopTime += t.frequency / 10;
        return 0.0;
    case FT_ABSOLUTE_TIME:
        return static_cast<double>(now) / frequency;
    case FT_APPLICATION_TIME:
        return static_cast<double>(now - t.base) / frequency;
    case FT_ELAPSED_TIME: {
        // While the timer is stopped, now is the stop time, which FT_STOP also stored as
        // lastElapsed, so this returns 0.0 until an FT_ADVANCE or a start.
        const double elapsed = static_cast<double>(now - t.lastElapsed) / frequency;
        t.lastElapsed = now;
        return elapsed;
    }
    default:
        return -1.0;
    }
}
