// The mixer behind the sound buffers: it sums every playing buffer, each read at its own
// format and rate, into signed 16-bit output at the output's rate and channel count.
// It knows nothing of the audio device; SDL's callback (or a test) asks it for frames.
//
// The audio callback runs on another thread: every field of the mixer, of its voices and
// of their memories is read and written only while `mutex` is held.
#pragma once

#include "platform/win32/WaveFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The bytes of one sound buffer at its own format; duplicated buffers share them.
struct DSoundMemory {
    WAVEFORMATEX format{};
    std::vector<BYTE> bytes;
};

// The play state of one secondary buffer.
struct DSoundVoice {
    std::shared_ptr<DSoundMemory> memory;
    uint64_t position = 0; // in frames of the memory, 32.32 fixed point
    bool playing = false;
    bool looping = false;
    DWORD frequency = 0; // frames per second; 0 plays at the memory's own rate
    LONG volume = 0;     // attenuation in hundredths of a decibel, -10000 to 0
    LONG pan = 0;        // -10000 (left only) to 10000 (right only)
    bool lost = false;
    int failingRestores = 0; // Restore calls still to fail while lost; negative: all
};

// Whether the mixer can play a buffer of this format: PCM (by its tag, or an extensible
// format whose subformat is PCM), 8 or 16 bits, one or two channels, a rate within the buffer
// frequency range and consistent block sizes.
bool DSoundCanMix(const WAVEFORMATEX& format);

class DSoundMixer {
public:
    DSoundMixer(DWORD rate, WORD channels);

    std::mutex mutex;

    // The following are called with `mutex` held.
    DWORD GetRate() const { return m_rate; }
    WORD GetChannels() const { return m_channels; }
    void SetFormat(DWORD rate, WORD channels);
    void Add(DSoundVoice* voice);
    void Remove(DSoundVoice* voice);
    const std::vector<DSoundVoice*>& GetVoices() const { return m_voices; }
    // Writes `frames` frames of output; a buffer that reaches its end without looping
    // stops (and rewinds), a looping one wraps to its start.
    void Mix(int16_t* out, DWORD frames);

private:
    void MixVoice(DSoundVoice& voice, DWORD frames);

    DWORD m_rate;
    WORD m_channels;
    std::vector<DSoundVoice*> m_voices;
    std::vector<int32_t> m_sum;
};
