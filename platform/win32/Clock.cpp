/*
 * Routes the Windows timing calls through one HostClock pointer, which defaults to a SystemClock
 * on std::chrono::steady_clock. timeGetTime and QueryPerformanceCounter read the same nanosecond
 * count, the first divided down to milliseconds, so both agree on whatever clock SetHostClock puts
 * in place.
 */
#include "platform/win32/Clock.h"

#include <chrono>
#include <thread>

namespace {

// The performance counter counts nanoseconds, so its frequency is 10^9.
constexpr LONGLONG kTicksPerSecond = 1000000000;
constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

class SystemClock : public HostClock {
public:
    uint64_t NowNanoseconds() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(std::chrono::nanoseconds(now).count());
    }
    void SleepMilliseconds(DWORD milliseconds) override {
        if (milliseconds == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

HostClock* SystemClockInstance() {
    static SystemClock system;
    return &system;
}

// The pointer is set to the system clock on first use, so calls work before any SetHostClock.
HostClock*& Current() {
    static HostClock* current = SystemClockInstance();
    return current;
}

} // namespace

void SetHostClock(HostClock* clock) {
    // NULL puts the system clock back; the caller's clock is never deleted here.
    Current() = clock ? clock : SystemClockInstance();
}

DWORD timeGetTime() {
    // Truncating to 32 bits wraps every 2^32 ms, about 49.7 days.
    return static_cast<DWORD>(Current()->NowNanoseconds() / 1000000);
}

UINT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (!caps || size < sizeof(TIMECAPS))
        return TIMERR_NOCANDO;
    caps->wPeriodMin = kPeriodMin;
    caps->wPeriodMax = kPeriodMax;
    return TIMERR_NOERROR;
}

UINT timeBeginPeriod(UINT period) {
    // Nothing changes; any period from 1 to 1000000 is accepted and others fail.
    return (period >= kPeriodMin && period <= kPeriodMax) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(Current()->NowNanoseconds());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency)
        return FALSE;
    frequency->QuadPart = kTicksPerSecond;
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    Current()->SleepMilliseconds(milliseconds);
}
