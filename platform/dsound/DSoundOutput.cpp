/*
 * Owns the mixer and, unless mixing by hand, an SDL audio device whose callback pulls frames from
 * it. Create starts the audio subsystem and opens the device; SetFormat closes the device before
 * changing the mixer's format and reopens it, so the callback never sees a format change
 * mid-block; the destructor closes the device before quitting the subsystem.
 */
#include "platform/dsound/DSoundOutput.h"

#include "platform/dsound/DSound.h"

namespace {
constexpr DWORD kInitialRate = 22050;
constexpr WORD kInitialChannels = 2;
// The size of each callback block in frames.
constexpr Uint16 kCallbackFrames = 512;
} // namespace

DSoundOutput::DSoundOutput() : m_mixer(kInitialRate, kInitialChannels) {}

HRESULT DSoundOutput::Create(bool audioDevice, std::shared_ptr<DSoundOutput>* out) {
    std::shared_ptr<DSoundOutput> output(new DSoundOutput);
    if (audioDevice) {
        // Failing here leaves m_audio false, so the destructor does not quit a subsystem that
        // never started.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return DSERR_NODRIVER;
        // Set before opening, so that when the open fails the discarded output's destructor still
        // quits the subsystem.
        output->m_audio = true;
        if (!output->OpenDevice())
            return DSERR_NODRIVER;
    }
    *out = std::move(output);
    return DS_OK;
}

DSoundOutput::~DSoundOutput() {
    CloseDevice();
    if (m_audio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DSoundOutput::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = int(m_mixer.GetRate());
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(m_mixer.GetChannels());
    want.samples = kCallbackFrames;
    want.callback = &DSoundOutput::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts our format to the hardware's.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_device == 0)
        return false;
    // SDL opens devices paused; this starts the callback.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void DSoundOutput::CloseDevice() {
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device); // waits for a running callback
    m_device = 0;
}

HRESULT DSoundOutput::SetFormat(DWORD rate, WORD channels) {
    // The audio device already plays this format: it stays open.
    if (rate == m_mixer.GetRate() && channels == m_mixer.GetChannels())
        return DS_OK;
    // Without a device (mixing by hand) only the mixer's format changes.
    const bool reopen = m_device != 0;
    CloseDevice();
    {
        std::lock_guard<std::mutex> lock(m_mixer.mutex);
        m_mixer.SetFormat(rate, channels);
    }
    // If reopening fails, the mixer keeps the new format, no device plays, and DSERR_GENERIC is
    // returned.
    if (reopen && !OpenDevice())
        return DSERR_GENERIC;
    return DS_OK;
}

void SDLCALL DSoundOutput::Callback(void* output, Uint8* stream, int bytes) {
    DSoundMixer& mixer = static_cast<DSoundOutput*>(output)->m_mixer;
    std::lock_guard<std::mutex> lock(mixer.mutex);
    // 2048 bytes of stereo output are 2048 / (2 * 2) = 512 frames.
    const DWORD frames = DWORD(bytes) / (sizeof(int16_t) * mixer.GetChannels());
    mixer.Mix(reinterpret_cast<int16_t*>(stream), frames);
}
