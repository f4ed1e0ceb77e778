// When the next game frame is due: at most one frame every 1/60 second on the millisecond
// clock (timeGetTime). As the clock counts whole milliseconds, a frame comes at the earliest
// 17 ms after the previous one; a late frame does not make up for lost ones.
#pragma once

#include "platform/win32/WinTypes.h"

class FramePacer {
public:
    static constexpr double FRAME_PERIOD_MILLISECONDS = 1000.0 / 60.0;

    // Whether a frame is due now; if so the frame counts from now. The first call only starts
    // the count. A call before the frame is due sleeps the whole milliseconds that remain
    // but one (when more than one remains), so that the next call comes close to the frame.
    // Times are compared by their difference, so the clock may wrap around 2^32.
    bool FrameDue();

private:
    bool m_bStarted = false;
    DWORD m_dwLast = 0;
};
