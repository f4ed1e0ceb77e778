// The Windows time functions the game calls, all on one monotonic clock. Tests put their
// own clock in place, so that timers and frame pacing run against a time they control.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

constexpr UINT TIMERR_NOERROR = 0;
constexpr UINT TIMERR_NOCANDO = 97;

// Milliseconds on the clock, wrapping at 2^32 like the Windows counter.
DWORD timeGetTime();
// The clock's smallest and largest timer periods in milliseconds (1 and 1000000).
UINT timeGetDevCaps(TIMECAPS* caps, UINT size);
// Accepts any period the caps allow; the clock always has millisecond resolution.
UINT timeBeginPeriod(UINT period);

// Counter ticks of the clock and their frequency (ticks per second); always succeed.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Blocks for at least `milliseconds`; 0 gives up the rest of the time slice.
void Sleep(DWORD milliseconds);

// The clock behind the functions above. The performance counter counts nanoseconds.
class HostClock {
public:
    virtual ~HostClock() = default;
    virtual uint64_t NowNanoseconds() = 0;
    virtual void SleepMilliseconds(DWORD milliseconds) = 0;
};

// Puts `clock` (owned by the caller) in place of the system's monotonic clock; NULL
// restores it.
void SetHostClock(HostClock* clock);
