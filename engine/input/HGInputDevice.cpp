/*
 * Shared base of the input devices. The constructor takes over the device; a subclass's Poll fills
 * m_byHeld with raw bytes and calls Latch with the previous frame's bytes; ReportFailure limits
 * how many error boxes appear.
 */
#include "engine/input/HGInputDevice.h"

#include "platform/classlib/AfxMessageBox.h"
#include "platform/win32/MainWindow.h"

#include <cstring>

HGInputDevice::HGInputDevice(IDirectInputDevice8* device, LPCDIDATAFORMAT format)
    : m_pDevice(device) {
    if (FAILED(m_pDevice->SetCooperativeLevel(GetMainWindowHandle(),
                                              DISCL_NONEXCLUSIVE | DISCL_BACKGROUND))) {
        AfxMessageBox("HGInputDevice::協調レベルの設定に失敗しました");
    } else {
        // Acquire and Clear run only when the cooperative level was set. The data format is set
        // either way.
        m_pDevice->Acquire();
        Clear();
    }
    if (FAILED(m_pDevice->SetDataFormat(format)))
        AfxMessageBox("HGKeyboardDevice::データフォーマットの設定に失敗しました");
}

HGInputDevice::~HGInputDevice() {
    m_pDevice->Unacquire();
    m_pDevice->Release();
}

void HGInputDevice::Clear() {
    std::memset(m_byHeld, 0, sizeof(m_byHeld));
    std::memset(m_byPressed, 0, sizeof(m_byPressed));
}

void HGInputDevice::Latch(const BYTE (&previous)[256], BYTE downBits) {
    for (int i = 0; i < 256; ++i) {
        m_byHeld[i] = (m_byHeld[i] & downBits) ? 1 : 0;
        // previous holds the last frame's 1/0 bytes, so a key held across two frames reads held 1
        // and pressed 0.
        m_byPressed[i] = (m_byHeld[i] == 1 && previous[i] == 0) ? 1 : 0;
    }
}

void HGInputDevice::ReportFailure(HRESULT hr) {
    const char* text = hr == DIERR_INVALIDPARAM     ? "DIERR_INVALIDPARAM"
                       : hr == DIERR_NOTACQUIRED    ? "DIERR_NOTACQUIRED"
                       : hr == DIERR_NOTINITIALIZED ? "DIERR_NOTINITIALIZED"
                                                    : nullptr;
    if (!text || m_bFailureShown)
        return;
    m_bFailureShown = true;
    AfxMessageBox(text);
}
