// The device object behind IDirectSound8.
#pragma once

#include "platform/dsound/DSound.h"
#include "platform/dsound/DSoundOutput.h"
#include "platform/win32/RefCounted.h"

#include <memory>

// Implements IDirectSound8 over one shared DSoundOutput: each buffer it creates or duplicates gets
// that output, so all of them feed the same mixer. SetCooperativeLevel only records the level,
// which GetCooperativeLevel returns for other objects to check.
class DSoundDevice final : public RefCounted<IDirectSound8> {
public:
    explicit DSoundDevice(std::shared_ptr<DSoundOutput> output);

    DWORD GetCooperativeLevel() const { return m_level; }
    DSoundOutput& GetOutput() { return *m_output; }

    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer,
                              void* outer) override;
    HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                 LPDIRECTSOUNDBUFFER* duplicate) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override;

private:
    std::shared_ptr<DSoundOutput> m_output;
    DWORD m_level = 0;
};
