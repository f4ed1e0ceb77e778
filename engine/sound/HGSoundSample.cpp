/*
 * Wraps the buffers that hold one wave and plays them by index. The constructor fills buffer 0, or
 * every buffer when they were created separately. Before each play a lost buffer is restored and,
 * once restored, filled again from the start of the wave. Status queries treat a missing buffer or
 * a failed status call as not playing. GetFreeBuffer and IsPlaying scan the buffers in index
 * order. The destructor releases each buffer it was given.
 */
#include "engine/sound/HGSoundSample.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A lost buffer is tried again every 10 ms, for at most this many attempts (a fifth of a
// second), so that playing a sound never hangs while the sound hardware is taken.
constexpr int kRestoreAttempts = 20;
constexpr auto kRestoreWait = std::chrono::milliseconds(10);

} // namespace

HGSoundSample::HGSoundSample(std::vector<LPDIRECTSOUNDBUFFER> buffers, DWORD bufferSize,
                             std::unique_ptr<HGWaveReader> wave, DWORD creationFlags)
    : m_apBuffer(std::move(buffers)), m_dwBufferSize(bufferSize), m_pWave(std::move(wave)),
      m_dwCreationFlags(creationFlags) {
    // Duplicates share buffer 0's memory; separately created buffers need their own fill.
    const size_t filled = (m_dwCreationFlags & DSBCAPS_CTRLFX) ? m_apBuffer.size() : 1;
    // Without DSBCAPS_CTRLFX, only buffer 0 is filled.
    for (size_t i = 0; i < filled && i < m_apBuffer.size(); ++i)
        FillBuffer(m_apBuffer[i]);
}

HGSoundSample::~HGSoundSample() {
    // CreateSample builds a sample only after every buffer was made, so none is NULL here.
    for (LPDIRECTSOUNDBUFFER buffer : m_apBuffer)
        buffer->Release();
}

LPDIRECTSOUNDBUFFER HGSoundSample::GetBuffer(DWORD index) const {
    // An out-of-range index gives NULL, and callers then do nothing.
    return index < m_apBuffer.size() ? m_apBuffer[index] : nullptr;
}

HRESULT HGSoundSample::RestoreBuffer(LPDIRECTSOUNDBUFFER buffer, bool* restored) {
    *restored = false;
    DWORD status = 0;
    const HRESULT result = buffer->GetStatus(&status);
    if (FAILED(result))
        return result;
    // When the buffer is not lost, restored stays false and nothing is refilled.
    if (!(status & DSBSTATUS_BUFFERLOST))
        return S_OK;
    // attempt counts the failed restores: the 20th failure returns at once, so there are at most
    // 19 waits, or 190 ms. Any other Restore result ends the loop and counts as restored.
    for (int attempt = 0; buffer->Restore() == DSERR_BUFFERLOST; ++attempt) {
        if (attempt + 1 == kRestoreAttempts)
            return DSERR_BUFFERLOST;
        std::this_thread::sleep_for(kRestoreWait);
    }
    *restored = true;
    return S_OK;
}

HRESULT HGSoundSample::FillBuffer(LPDIRECTSOUNDBUFFER buffer) {
    bool restored = false;
    HRESULT result = RestoreBuffer(buffer, &restored);
    if (FAILED(result))
        return result;
    LPVOID bytes = nullptr;
    DWORD size = 0;
    result = buffer->Lock(0, m_dwBufferSize, &bytes, &size, nullptr, nullptr, 0);
    if (FAILED(result))
        return result;
    DWORD read = 0;
    // The wave is rewound so every fill copies from its first byte.
    result = m_pWave->ResetFile();
    if (SUCCEEDED(result))
        result = m_pWave->Read(static_cast<BYTE*>(bytes), size, &read);
    // The rest is filled with silence: 0x80 for 8-bit samples, 0 otherwise. A failed read leaves
    // read at 0 and silences the whole buffer.
    if (read < size) {
        const int silence = m_pWave->GetFormat()->wBitsPerSample == 8 ? 0x80 : 0;
        std::memset(static_cast<BYTE*>(bytes) + read, silence, size - read);
    }
    // The buffer is unlocked before the read result is returned, even when the read failed.
    buffer->Unlock(bytes, size, nullptr, 0);
    return result;
}

void HGSoundSample::Play(DWORD index, DWORD priority, DWORD flags, LONG volume, LONG frequency,
                         LONG pan) {
    LPDIRECTSOUNDBUFFER buffer = GetBuffer(index);
    bool restored = false;
    // A missing buffer or a failed restore drops the play without a word.
    if (!buffer || FAILED(RestoreBuffer(buffer, &restored)))
        return;
    if (restored && FAILED(FillBuffer(buffer)))
        return;
    if (m_dwCreationFlags & DSBCAPS_CTRLVOLUME)
        buffer->SetVolume(volume);
    // A frequency of -1 keeps the buffer's current frequency.
    if ((m_dwCreationFlags & DSBCAPS_CTRLFREQUENCY) && frequency != -1)
        buffer->SetFrequency(DWORD(frequency));
    if (m_dwCreationFlags & DSBCAPS_CTRLPAN)
        buffer->SetPan(pan);
    // Playing restarts from the first byte, even when this buffer was already playing.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, priority, flags);
}

void HGSoundSample::Stop(DWORD index) {
    if (LPDIRECTSOUNDBUFFER buffer = GetBuffer(index))
        buffer->Stop();
}

bool HGSoundSample::IsBufferPlaying(DWORD index) const {
    LPDIRECTSOUNDBUFFER buffer = GetBuffer(index);
    DWORD status = 0;
    // A failed status call counts as not playing.
    return buffer && SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}

bool HGSoundSample::IsPlaying() const {
    for (DWORD i = 0; i < m_apBuffer.size(); ++i) {
        if (IsBufferPlaying(i))
            return true;
    }
    return false;
}

int HGSoundSample::GetFreeBuffer() const {
    for (DWORD i = 0; i < m_apBuffer.size(); ++i) {
        // For example, when buffers 0 and 1 play, the result is 2.
        if (!IsBufferPlaying(i))
            return int(i);
    }
    return -1;
}
