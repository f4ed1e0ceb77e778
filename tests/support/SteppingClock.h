// A clock for running the game as fast as it can go: it moves on by a millisecond each time it is
// read, and a sleep moves it on by its length.
#pragma once

#include "platform/win32/Clock.h"

#include <cstdint>

class SteppingClock : public HostClock {
public:
    uint64_t NowNanoseconds() override { return m_now += 1000000; }
    void SleepMilliseconds(DWORD milliseconds) override { m_now += milliseconds * 1000000ull; }
    uint64_t m_now = 0;
};
