/*
 * Creates the device object and its buffers, and gives hooks for mixing by hand.
 * DirectSoundCreate8 builds one DSoundOutput (with an SDL audio device unless
 * DSoundSetManualMixing(true) was called before it), and every buffer the device creates or
 * duplicates shares that output and so its one mixer. DSoundRender and DSoundLoseBuffers hold the
 * mixer's mutex throughout, so they never interleave with the audio callback.
 */
#include "platform/dsound/DSoundDevice.h"

#include "platform/dsound/DSoundBuffer.h"

#include <atomic>
#include <new>

namespace {

// Read only when DirectSoundCreate8 runs; changing it later does not affect outputs already
// created.
std::atomic<bool> g_manualMixing{false};

// Flags whose work the mixer does not do: hardware buffers, 3D sound, position notes.
constexpr DWORD kUnsupportedCaps =
    DSBCAPS_LOCHARDWARE | DSBCAPS_CTRL3D | DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_MUTE3DATMAXDISTANCE;

} // namespace

DSoundDevice::DSoundDevice(std::shared_ptr<DSoundOutput> output) : m_output(std::move(output)) {}

HRESULT DSoundDevice::CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer,
                                        void* outer) {
    // The size field must match this DSBUFFERDESC exactly; other description sizes are refused.
    if (!desc || !buffer || desc->dwSize != sizeof(DSBUFFERDESC))
        return DSERR_INVALIDPARAM;
    if (outer)
        return DSERR_NOAGGREGATION;
    *buffer = nullptr;
    // A primary buffer takes neither a size nor a format, since its format is the output's.
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        if (desc->dwBufferBytes != 0 || desc->lpwfxFormat)
            return DSERR_INVALIDPARAM;
        *buffer = new DSoundPrimaryBuffer(this, m_output);
        return DS_OK;
    }
    // Secondary buffers need a format and a size within DSBSIZE_MIN to DSBSIZE_MAX.
    if (!desc->lpwfxFormat || desc->dwBufferBytes < DSBSIZE_MIN ||
        desc->dwBufferBytes > DSBSIZE_MAX)
        return DSERR_INVALIDPARAM;
    if (desc->dwFlags & kUnsupportedCaps)
        return DSERR_UNSUPPORTED;
    if (!DSoundCanMix(*desc->lpwfxFormat))
        return DSERR_BADFORMAT;

    auto memory = std::make_shared<DSoundMemory>();
    // The mixer reads the samples by the common fields alone.
    memory->format = *desc->lpwfxFormat;
    // Only the WAVEFORMATEX part was copied, so an extensible format accepted by DSoundCanMix
    // becomes plain PCM with no extra bytes.
    memory->format.wFormatTag = WAVE_FORMAT_PCM;
    memory->format.cbSize = 0;
    // The zero-filled buffer can be as large as DSBSIZE_MAX; an allocation failure becomes
    // DSERR_OUTOFMEMORY and *buffer stays null.
    try {
        memory->bytes.assign(desc->dwBufferBytes, BYTE(0));
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    *buffer = new DSoundSecondaryBuffer(m_output, desc->dwFlags, std::move(memory));
    return DS_OK;
}

HRESULT DSoundDevice::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                           LPDIRECTSOUNDBUFFER* duplicate) {
    if (!original || !duplicate)
        return DSERR_INVALIDPARAM;
    auto* secondary = dynamic_cast<DSoundSecondaryBuffer*>(original);
    // A primary buffer fails the cast, and buffers with effects cannot be duplicated.
    if (!secondary || (secondary->GetFlags() & DSBCAPS_CTRLFX))
        return DSERR_INVALIDCALL;
    *duplicate = new DSoundSecondaryBuffer(*secondary);
    return DS_OK;
}

HRESULT DSoundDevice::SetCooperativeLevel(HWND window, DWORD level) {
    // Only levels from DSSCL_NORMAL to DSSCL_WRITEPRIMARY with a window are stored.
    if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
        return DSERR_INVALIDPARAM;
    m_level = level;
    return DS_OK;
}

HRESULT DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* object, void* outer) {
    if (!object)
        return DSERR_INVALIDPARAM;
    *object = nullptr;
    if (outer)
        return DSERR_NOAGGREGATION;
    // Only the default device is offered: a null GUID pointer or GUID_NULL.
    if (device && !(*device == GUID_NULL))
        return DSERR_NODRIVER;
    std::shared_ptr<DSoundOutput> output;
    // On failure *object stays null and the output's error (DSERR_NODRIVER) is returned.
    const HRESULT result = DSoundOutput::Create(!g_manualMixing, &output);
    if (FAILED(result))
        return result;
    *object = new DSoundDevice(std::move(output));
    return DS_OK;
}

void DSoundSetManualMixing(bool manual) {
    g_manualMixing = manual;
}

void DSoundRender(LPDIRECTSOUND8 device, int16_t* out, DWORD frames) {
    // `device` must come from DirectSoundCreate8; `out` receives frames times the output's channel
    // count samples.
    DSoundMixer& mixer = static_cast<DSoundDevice*>(device)->GetOutput().GetMixer();
    std::lock_guard<std::mutex> lock(mixer.mutex);
    mixer.Mix(out, frames);
}

void DSoundLoseBuffers(LPDIRECTSOUND8 device, int failingRestores) {
    DSoundMixer& mixer = static_cast<DSoundDevice*>(device)->GetOutput().GetMixer();
    std::lock_guard<std::mutex> lock(mixer.mutex);
    // Every registered voice stops and is marked lost; failingRestores is how many Restore calls
    // still fail, and a negative value makes all of them fail.
    for (DSoundVoice* voice : mixer.GetVoices()) {
        voice->playing = false;
        voice->lost = true;
        voice->failingRestores = failingRestores;
    }
}
