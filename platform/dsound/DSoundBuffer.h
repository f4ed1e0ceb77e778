// The buffer objects behind IDirectSoundBuffer: secondary buffers that hold sound and are
// mixed, and the primary buffer, which only sets the output format.
#pragma once

#include "platform/dsound/DSound.h"
#include "platform/dsound/DSoundOutput.h"
#include "platform/win32/RefCounted.h"

#include <memory>
#include <vector>

class DSoundDevice;

class DSoundSecondaryBuffer final : public RefCounted<IDirectSoundBuffer> {
public:
    DSoundSecondaryBuffer(std::shared_ptr<DSoundOutput> output, DWORD flags,
                          std::shared_ptr<DSoundMemory> memory);
    // A duplicate: shares `original`'s memory and starts with its volume, pan and frequency.
    DSoundSecondaryBuffer(const DSoundSecondaryBuffer& original);
    ~DSoundSecondaryBuffer() override;

    DWORD GetFlags() const { return m_flags; }

    HRESULT GetStatus(DWORD* status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2,
                 DWORD* bytes2, DWORD flags) override;
    HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT SetFormat(LPCWAVEFORMATEX format) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT SetFrequency(DWORD frequency) override;
    HRESULT SetPan(LONG pan) override;
    HRESULT Restore() override;

private:
    std::unique_lock<std::mutex> Guard() {
        return std::unique_lock<std::mutex>(m_output->GetMixer().mutex);
    }
    DWORD Size() const { return DWORD(m_voice.memory->bytes.size()); }
    // Sets a volume, pan or frequency field when the buffer has that control.
    template <class Value>
    HRESULT SetControl(DWORD control, bool valid, Value DSoundVoice::*field, Value value);

    std::shared_ptr<DSoundOutput> m_output;
    DWORD m_flags;
    DSoundVoice m_voice;
    // While locked: a copy of the locked bytes, written back at Unlock.
    bool m_locked = false;
    DWORD m_lockOffset = 0;
    DWORD m_lockFirst = 0;
    std::vector<BYTE> m_staging;
};

// The primary buffer: its format is the output's. It holds a reference on its device,
// whose cooperative level decides whether the format may be set.
class DSoundPrimaryBuffer final : public RefCounted<IDirectSoundBuffer> {
public:
    DSoundPrimaryBuffer(DSoundDevice* device, std::shared_ptr<DSoundOutput> output);
    ~DSoundPrimaryBuffer() override;

    HRESULT GetStatus(DWORD* status) override;
    HRESULT SetFormat(LPCWAVEFORMATEX format) override;
    // The rest do not apply to the primary buffer here: DSERR_INVALIDCALL.
    HRESULT Lock(DWORD, DWORD, LPVOID*, DWORD*, LPVOID*, DWORD*, DWORD) override;
    HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override;
    HRESULT Play(DWORD, DWORD, DWORD) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD) override;
    HRESULT SetVolume(LONG) override;
    HRESULT SetFrequency(DWORD) override;
    HRESULT SetPan(LONG) override;
    HRESULT Restore() override;

private:
    DSoundDevice* m_device;
    std::shared_ptr<DSoundOutput> m_output;
};
