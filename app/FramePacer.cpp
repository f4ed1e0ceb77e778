/*
 * Answers, per call, whether a 60 Hz frame is due, sleeping through most of the wait. With 5 ms
 * elapsed, 11.67 ms remain, so it sleeps 10 ms and answers false.
 */
#include "app/FramePacer.h"

#include "platform/win32/Clock.h"

bool FramePacer::FrameDue() {
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwLast = timeGetTime();
    }
    const DWORD now = timeGetTime();
    const DWORD elapsed = now - m_dwLast;
    const double remaining = FRAME_PERIOD_MILLISECONDS - elapsed;
    if (remaining > 0.0) {
        if (remaining > 1.0)
            Sleep(static_cast<DWORD>(remaining - 1.0));
        return false;
    }
    m_dwLast = now;
    return true;
}
