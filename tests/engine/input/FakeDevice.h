// A DirectInput device that plays back scripted results and states, and counts the calls
// that matter to the input devices built over it.
#pragma once

#include "platform/dinput/DInput.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

class FakeDevice : public IDirectInputDevice8 {
public:
    // One read: the result of Poll, then of GetDeviceState with the bytes it delivers.
    struct Read {
        HRESULT poll;
        HRESULT state;
        std::vector<BYTE> bytes;
    };
    std::deque<Read> reads;
    HRESULT cooperativeLevelResult = DI_OK;
    HRESULT dataFormatResult = DI_OK;
    LPCDIDATAFORMAT format = nullptr;
    int acquires = 0;
    int unacquires = 0;
    int releases = 0;

    ULONG AddRef() override { return 1; }
    ULONG Release() override {
        ++releases;
        return 0;
    }
    HRESULT SetDataFormat(LPCDIDATAFORMAT f) override {
        format = f;
        return dataFormatResult;
    }
    HRESULT SetCooperativeLevel(HWND, DWORD) override { return cooperativeLevelResult; }
    HRESULT Acquire() override {
        ++acquires;
        return DI_OK;
    }
    HRESULT Unacquire() override {
        ++unacquires;
        return DI_OK;
    }
    // A controller takes its next read at Poll, the keyboard at GetDeviceState.
    HRESULT Poll() override {
        Next();
        m_polled = true;
        return m_current.poll;
    }
    HRESULT GetDeviceState(DWORD size, LPVOID data) override {
        if (!m_polled)
            Next();
        m_polled = false;
        if (SUCCEEDED(m_current.state))
            std::memcpy(data, m_current.bytes.data(),
                        std::min<size_t>(size, m_current.bytes.size()));
        return m_current.state;
    }
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override { return DI_OK; }
    HRESULT SetProperty(REFGUID, LPCDIPROPHEADER) override { return DI_OK; }

private:
    void Next() {
        m_current = {E_FAIL, E_FAIL, {}};
        if (!reads.empty()) {
            m_current = reads.front();
            reads.pop_front();
        }
    }

    Read m_current;
    bool m_polled = false;
};

inline std::vector<BYTE> Bytes(const DIJOYSTATE& state) {
    std::vector<BYTE> bytes(sizeof(state));
    std::memcpy(bytes.data(), &state, sizeof(state));
    return bytes;
}

// A controller at rest: axes centred, hats centred, no buttons.
inline DIJOYSTATE RestingState() {
    DIJOYSTATE state = {};
    for (DWORD& pov : state.rgdwPOV)
        pov = 0xFFFFFFFF;
    return state;
}
