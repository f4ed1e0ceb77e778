// A clock that stands where the test puts it.
#pragma once

#include "platform/win32/Clock.h"

class ManualClock : public HostClock {
public:
    uint64_t NowNanoseconds() override { return now; }
    void SleepMilliseconds(DWORD milliseconds) override { now += milliseconds * 1000000ull; }
    void SetMilliseconds(uint64_t ms) { now = ms * 1000000; }
    uint64_t now = 0;
};
