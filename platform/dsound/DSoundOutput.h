// What a device object and its buffers share: the mixer and the SDL audio device that
// plays it (none while mixing by hand). It lives as long as any of them.
#pragma once

#include "platform/dsound/DSoundMixer.h"
#include "platform/win32/WinTypes.h"

#include <SDL.h>

#include <memory>

class DSoundOutput {
public:
    // Opens the default audio device at DirectSound's initial primary format (22050 Hz,
    // stereo), or no device when `audioDevice` is false. DSERR_NODRIVER when SDL has no
    // usable audio driver or device.
    static HRESULT Create(bool audioDevice, std::shared_ptr<DSoundOutput>* out);
    ~DSoundOutput();
    DSoundOutput(const DSoundOutput&) = delete;
    DSoundOutput& operator=(const DSoundOutput&) = delete;

    DSoundMixer& GetMixer() { return m_mixer; }
    // Changes the output's rate and channel count, reopening the audio device when they
    // differ from those it plays.
    HRESULT SetFormat(DWORD rate, WORD channels);

private:
    DSoundOutput();
    bool OpenDevice();
    void CloseDevice();
    static void SDLCALL Callback(void* output, Uint8* stream, int bytes);

    DSoundMixer m_mixer;
    bool m_audio = false; // SDL's audio subsystem was started for this output
    SDL_AudioDeviceID m_device = 0;
};
