/*
 * Mixes the sound buffers. DSoundCanMix limits which formats a buffer may have; Mix zeroes a
 * 32-bit sum sized to the output, MixVoice adds each playing voice resampled by linear
 * interpolation and scaled by volume and pan, and Mix then saturates the sum to 16 bits. A voice's
 * position counts its own frames in 32.32 fixed point and advances once per output frame by the
 * ratio of its rate to the output rate.
 */
#include "platform/dsound/DSoundMixer.h"

#include "platform/dsound/DSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One frame of `memory` as signed 16-bit left and right values (a mono frame on both).
void ReadFrame(const DSoundMemory& memory, uint64_t index, int32_t out[2]) {
    const WAVEFORMATEX& format = memory.format;
    const BYTE* frame = memory.bytes.data() + index * format.nBlockAlign;
    for (WORD channel = 0; channel < format.nChannels; ++channel) {
        if (format.wBitsPerSample == 8) {
            // Unsigned 8-bit samples centre on 128: 0 becomes -32768, 128 becomes 0, 255 becomes
            // 32512.
            out[channel] = (int32_t(frame[channel]) - 128) * 256;
        } else {
            const BYTE* sample = frame + 2 * channel;
            // 16-bit samples are little-endian, low byte first.
            out[channel] = int16_t(uint16_t(sample[0] | (sample[1] << 8)));
        }
    }
    if (format.nChannels == 1)
        out[1] = out[0];
}

// The gain of an attenuation in hundredths of a decibel.
float Gain(LONG attenuation) {
    // 2000 is 20 dB per factor of ten times 100; an attenuation of 600 gives 10^-0.3, about 0.50.
    return std::pow(10.0f, -float(attenuation) / 2000.0f);
}

// The PCM tag, or the extensible header (its extra bytes there) with the PCM subformat and no
// more valid bits than bits per sample.
bool IsPcm(const WAVEFORMATEX& format) {
    if (format.wFormatTag == WAVE_FORMAT_PCM)
        return true;
    if (format.wFormatTag != WAVE_FORMAT_EXTENSIBLE ||
        format.cbSize < WAVEFORMATEXTENSIBLE_EXTRA_BYTES)
        return false;
    WAVEFORMATEXTENSIBLE extensible;
    // Copies instead of casting to read the extensible fields; the cbSize check above requires the
    // header to claim those bytes.
    std::memcpy(&extensible, &format, sizeof extensible);
    return extensible.SubFormat == KSDATAFORMAT_SUBTYPE_PCM &&
           extensible.Samples.wValidBitsPerSample <= format.wBitsPerSample;
}

} // namespace

bool DSoundCanMix(const WAVEFORMATEX& format) {
    // Block sizes must be exact: 16-bit stereo at 44100 Hz needs nBlockAlign 4 and nAvgBytesPerSec
    // 176400.
    return IsPcm(format) && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
           format.nAvgBytesPerSec == format.nSamplesPerSec * format.nBlockAlign;
}

DSoundMixer::DSoundMixer(DWORD rate, WORD channels) : m_rate(rate), m_channels(channels) {}

void DSoundMixer::SetFormat(DWORD rate, WORD channels) {
    m_rate = rate;
    m_channels = channels;
}

void DSoundMixer::Add(DSoundVoice* voice) {
    m_voices.push_back(voice);
}

void DSoundMixer::Remove(DSoundVoice* voice) {
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

void DSoundMixer::Mix(int16_t* out, DWORD frames) {
    // Cleared on every call, so nothing from the previous block carries over; the output is
    // interleaved, frames times channels samples.
    m_sum.assign(size_t(frames) * m_channels, 0);
    for (DSoundVoice* voice : m_voices) {
        if (voice->playing)
            MixVoice(*voice, frames);
    }
    // Clamping before narrowing makes loud sums saturate instead of wrapping around.
    for (size_t i = 0; i < m_sum.size(); ++i)
        out[i] = int16_t(std::clamp<int32_t>(m_sum[i], INT16_MIN, INT16_MAX));
}

void DSoundMixer::MixVoice(DSoundVoice& voice, DWORD frames) {
    const DSoundMemory& memory = *voice.memory;
    // A trailing partial frame (bytes not a multiple of nBlockAlign) is never read.
    const uint64_t count = memory.bytes.size() / memory.format.nBlockAlign;
    const uint64_t end = count << 32;
    const DWORD rate = voice.frequency ? voice.frequency : memory.format.nSamplesPerSec;
    // A 22050 Hz voice on a 44100 Hz output gets step 0x80000000, half a frame per output frame;
    // frequency 0 uses the memory's own rate.
    const uint64_t step = (uint64_t(rate) << 32) / m_rate;

    float gain[2];
    if (m_channels == 1) {
        // A mono output ignores pan; volume runs from -10000 to 0, so its negation is a positive
        // attenuation.
        gain[0] = gain[1] = Gain(-voice.volume);
    } else {
        // Positive pan attenuates only the left channel and negative pan only the right: pan 1000
        // adds 10 dB of attenuation to the left.
        gain[0] = Gain(-voice.volume + std::max<LONG>(voice.pan, 0));
        gain[1] = Gain(-voice.volume + std::max<LONG>(-voice.pan, 0));
    }
    // At unity the gains are exactly 1, so the float multiply and rounding are skipped.
    const bool unity = voice.volume == 0 && voice.pan == 0;

    int32_t* sum = m_sum.data();
    for (DWORD i = 0; i < frames; ++i) {
        if (voice.position >= end) {
            // count 0 makes end 0; stopping here also keeps the modulo below from dividing by
            // zero.
            if (!voice.looping || count == 0) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            // The modulo keeps the overshoot: passing the end by a quarter frame restarts a
            // quarter frame in.
            voice.position %= end;
        }
        // Linear interpolation between this frame and the next (the first again when
        // looping, this one again at the very end).
        const uint64_t index = voice.position >> 32;
        const int64_t fraction = int64_t(voice.position & 0xFFFFFFFFu);
        uint64_t next = index + 1;
        // Past the last frame, a looping voice blends towards frame 0 and a non-looping one holds
        // its last frame.
        if (next == count)
            next = voice.looping ? 0 : index;
        int32_t a[2], b[2];
        ReadFrame(memory, index, a);
        ReadFrame(memory, next, b);
        int32_t value[2];
        for (int c = 0; c < 2; ++c)
            value[c] = a[c] + int32_t((int64_t(b[c] - a[c]) * fraction) >> 32);
        if (m_channels == 1)
            value[0] = (value[0] + value[1]) / 2;
        for (WORD c = 0; c < m_channels; ++c)
            *sum++ += unity ? value[c] : int32_t(std::lround(value[c] * gain[c]));
        voice.position += step;
    }
    // A voice that reaches its end on the block's last frame stops now rather than at the start of
    // the next call.
    if (!voice.looping && voice.position >= end) {
        voice.playing = false;
        voice.position = 0;
    }
}
