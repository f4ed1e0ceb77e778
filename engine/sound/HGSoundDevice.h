// The program's sound device: the DirectSound object, and the loading of wave files into
// samples. One global instance lives from start-up (CreateSoundDevice) to shut-down
// (DestroySoundDevice). When it could not be initialised the game runs silent: every
// CreateSample fails with CO_E_NOTINITIALIZED.
#pragma once

#include "engine/sound/HGSoundSample.h"
#include "platform/dsound/DSound.h"

class HGSoundDevice {
public:
    HGSoundDevice() = default;
    ~HGSoundDevice();
    HGSoundDevice(const HGSoundDevice&) = delete;
    HGSoundDevice& operator=(const HGSoundDevice&) = delete;

    // Creates the DirectSound object on the default device at `level` for `window`
    // (releasing an earlier one).
    HRESULT Initialize(HWND window, DWORD level);
    // Sets the output format through the primary buffer: PCM of the given channels,
    // frequency and bits.
    HRESULT SetPrimaryBufferFormat(DWORD channels, DWORD frequency, DWORD bits);
    // Loads `name` into a new sample of `count` buffers created with `flags`. Returns
    // DS_OK or DS_NO_VIRTUALIZATION on success; a file that cannot be used is reported.
    HRESULT CreateSample(HGSoundSample** sample, LPCSTR name, DWORD flags, GUID algorithm,
                         DWORD count);

    LPDIRECTSOUND8 GetDirectSound() const { return m_pDS; }

private:
    LPDIRECTSOUND8 m_pDS = nullptr;
};

extern HGSoundDevice* g_pSoundDevice;

// Creates the global device for the main window, at the priority level, with a 16-bit
// stereo 22050 Hz output. False when no sound can be played; the device exists anyway.
bool CreateSoundDevice(HWND mainWindow);
// Releases the DirectSound object and deletes the global device.
void DestroySoundDevice();
