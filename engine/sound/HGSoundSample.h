// One wave loaded into N secondary buffers, so that up to N instances of it play at once.
// Duplicated buffers share one memory; buffers created with DSBCAPS_CTRLFX each hold their
// own copy. A buffer that was lost is restored and filled again before it plays.
#pragma once

#include "engine/sound/HGWaveReader.h"
#include "platform/dsound/DSound.h"

#include <memory>
#include <vector>

class HGSoundSample {
public:
    // Takes ownership of the buffers and the wave, and fills the buffers from the wave.
    HGSoundSample(std::vector<LPDIRECTSOUNDBUFFER> buffers, DWORD bufferSize,
                  std::unique_ptr<HGWaveReader> wave, DWORD creationFlags);
    virtual ~HGSoundSample();
    HGSoundSample(const HGSoundSample&) = delete;
    HGSoundSample& operator=(const HGSoundSample&) = delete;

    // Plays buffer `index` from its start. Volume, frequency (unless -1) and pan are set
    // only when the buffers were created with the matching control.
    void Play(DWORD index, DWORD priority, DWORD flags, LONG volume, LONG frequency, LONG pan);
    // Stops buffer `index` where it is.
    void Stop(DWORD index);
    bool IsBufferPlaying(DWORD index) const;
    bool IsPlaying() const;
    // The lowest index of a buffer that is not playing, or -1.
    int GetFreeBuffer() const;

private:
    LPDIRECTSOUNDBUFFER GetBuffer(DWORD index) const;
    // Restores a lost buffer, trying for a bounded time; `restored` tells whether it was lost.
    static HRESULT RestoreBuffer(LPDIRECTSOUNDBUFFER buffer, bool* restored);
    // Fills a buffer with the wave, and the rest of it with silence.
    HRESULT FillBuffer(LPDIRECTSOUNDBUFFER buffer);

    std::vector<LPDIRECTSOUNDBUFFER> m_apBuffer;
    DWORD m_dwBufferSize;
    std::unique_ptr<HGWaveReader> m_pWave;
    DWORD m_dwCreationFlags;
};
