/*
 * Implements the sound buffers over a shared mixer. A secondary buffer is a DSoundVoice that joins
 * the device output's mixer when built and leaves it when destroyed. Play, Stop, the position and
 * the volume, frequency and pan controls only set fields of that voice, and each access to the
 * voice happens while Guard() is held. The sample memory is shared, so duplicates play the same
 * data. Lock hands out a staging copy of the requested bytes, which Unlock writes back. The
 * primary buffer only passes a format on to the output and refuses everything else.
 */
#include "platform/dsound/DSoundBuffer.h"

#include "platform/dsound/DSoundDevice.h"

#include <algorithm>
#include <cstring>

namespace {
// What a restored buffer holds: its contents are gone.
constexpr BYTE kLostContents = 0x55;
} // namespace

DSoundSecondaryBuffer::DSoundSecondaryBuffer(std::shared_ptr<DSoundOutput> output, DWORD flags,
                                             std::shared_ptr<DSoundMemory> memory)
    : m_output(std::move(output)), m_flags(flags) {
    m_voice.memory = std::move(memory);
    auto guard = Guard();
    m_output->GetMixer().Add(&m_voice);
}

// A duplicate shares the original's memory and copies its frequency, volume and pan. It does not
// copy the playing, looping, position or lost state, which keep DSoundVoice's defaults.
DSoundSecondaryBuffer::DSoundSecondaryBuffer(const DSoundSecondaryBuffer& original)
    : RefCounted(), m_output(original.m_output), m_flags(original.m_flags) {
    auto guard = Guard();
    m_voice.memory = original.m_voice.memory;
    m_voice.frequency = original.m_voice.frequency;
    m_voice.volume = original.m_voice.volume;
    m_voice.pan = original.m_voice.pan;
    m_output->GetMixer().Add(&m_voice);
}

DSoundSecondaryBuffer::~DSoundSecondaryBuffer() {
    auto guard = Guard();
    m_output->GetMixer().Remove(&m_voice);
}

HRESULT DSoundSecondaryBuffer::GetStatus(DWORD* status) {
    if (!status)
        return DSERR_INVALIDPARAM;
    auto guard = Guard();
    *status = 0;
    if (m_voice.playing)
        *status |= DSBSTATUS_PLAYING | (m_voice.looping ? DSBSTATUS_LOOPING : 0);
    if (m_voice.lost)
        *status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1,
                                    LPVOID* part2, DWORD* bytes2, DWORD flags) {
    if (!part1 || !bytes1)
        return DSERR_INVALIDPARAM;
    auto guard = Guard();
    if (m_voice.lost)
        return DSERR_BUFFERLOST;
    if (m_locked)
        return DSERR_INVALIDCALL;
    const DWORD size = Size();
    if (flags & DSBLOCK_FROMWRITECURSOR)
        offset = DWORD(m_voice.position >> 32) * m_voice.memory->format.nBlockAlign;
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = size;
    if (bytes == 0 || bytes > size || offset >= size)
        return DSERR_INVALIDPARAM;
    // Example: size 1000, offset 900 and bytes 300 give first 100 and second 200, the latter taken
    // from the buffer's start. Without part2 the wrapped part is dropped.
    const DWORD first = std::min(bytes, size - offset);
    const DWORD second = part2 ? bytes - first : 0;

    const BYTE* memory = m_voice.memory->bytes.data();
    // The caller writes into this copy, not the voice's memory, so its writes reach the mixed
    // memory only at Unlock, under the guard.
    m_staging.assign(memory + offset, memory + offset + first);
    m_staging.insert(m_staging.end(), memory, memory + second);
    m_locked = true;
    m_lockOffset = offset;
    m_lockFirst = first;
    *part1 = m_staging.data();
    *bytes1 = first;
    if (part2)
        *part2 = second ? m_staging.data() + first : nullptr;
    if (bytes2)
        *bytes2 = second;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
    auto guard = Guard();
    const DWORD second = DWORD(m_staging.size()) - m_lockFirst;
    // Unlock must receive the pointers Lock handed out, and may write fewer bytes than were locked
    // but not more; only bytes1 and bytes2 bytes are copied back.
    if (!m_locked || part1 != m_staging.data() || bytes1 > m_lockFirst ||
        (bytes2 > 0 && (part2 != m_staging.data() + m_lockFirst || bytes2 > second)))
        return DSERR_INVALIDPARAM;
    BYTE* memory = m_voice.memory->bytes.data();
    std::memcpy(memory + m_lockOffset, m_staging.data(), bytes1);
    if (bytes2 > 0)
        std::memcpy(memory, m_staging.data() + m_lockFirst, bytes2);
    m_locked = false;
    m_staging.clear();
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    // A nonzero priority is allowed only for buffers created with DSBCAPS_LOCDEFER.
    if (reserved != 0 || (priority != 0 && !(m_flags & DSBCAPS_LOCDEFER)))
        return DSERR_INVALIDPARAM;
    auto guard = Guard();
    if (m_voice.lost)
        return DSERR_BUFFERLOST;
    m_voice.playing = true;
    // Play on a buffer that is already playing only updates the looping mode; the position is
    // kept.
    m_voice.looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::Stop() {
    auto guard = Guard();
    m_voice.playing = false;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::SetCurrentPosition(DWORD position) {
    auto guard = Guard();
    if (position >= Size())
        return DSERR_INVALIDPARAM;
    // The offset is rounded down to a whole frame and any fractional position is cleared. Example:
    // byte 10 with 4-byte frames becomes frame 2.
    m_voice.position = uint64_t(position / m_voice.memory->format.nBlockAlign) << 32;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::SetFormat(LPCWAVEFORMATEX) {
    return DSERR_INVALIDCALL;
}

template <class Value>
HRESULT DSoundSecondaryBuffer::SetControl(DWORD control, bool valid, Value DSoundVoice::*field,
                                          Value value) {
    // The creation flag is checked before the value, so a control the buffer was not created with
    // reports DSERR_CONTROLUNAVAIL even for a bad value.
    if (!(m_flags & control))
        return DSERR_CONTROLUNAVAIL;
    if (!valid)
        return DSERR_INVALIDPARAM;
    auto guard = Guard();
    m_voice.*field = value;
    return DS_OK;
}

HRESULT DSoundSecondaryBuffer::SetVolume(LONG volume) {
    return SetControl(DSBCAPS_CTRLVOLUME, volume >= DSBVOLUME_MIN && volume <= DSBVOLUME_MAX,
                      &DSoundVoice::volume, volume);
}

HRESULT DSoundSecondaryBuffer::SetFrequency(DWORD frequency) {
    // 0 (DSBFREQUENCY_ORIGINAL) is accepted, as well as 100 to 200000.
    const bool valid = frequency == DSBFREQUENCY_ORIGINAL ||
                       (frequency >= DSBFREQUENCY_MIN && frequency <= DSBFREQUENCY_MAX);
    return SetControl(DSBCAPS_CTRLFREQUENCY, valid, &DSoundVoice::frequency, frequency);
}

HRESULT DSoundSecondaryBuffer::SetPan(LONG pan) {
    return SetControl(DSBCAPS_CTRLPAN, pan >= DSBPAN_LEFT && pan <= DSBPAN_RIGHT, &DSoundVoice::pan,
                      pan);
}

HRESULT DSoundSecondaryBuffer::Restore() {
    auto guard = Guard();
    if (!m_voice.lost)
        return DS_OK;
    // A negative count never reaches zero, so such a buffer never restores; a positive count fails
    // that many more times.
    if (m_voice.failingRestores != 0) {
        if (m_voice.failingRestores > 0)
            --m_voice.failingRestores;
        return DSERR_BUFFERLOST;
    }
    m_voice.lost = false;
    // The memory is shared, so duplicates of this buffer see the overwritten contents too.
    std::fill(m_voice.memory->bytes.begin(), m_voice.memory->bytes.end(), kLostContents);
    return DS_OK;
}

DSoundPrimaryBuffer::DSoundPrimaryBuffer(DSoundDevice* device, std::shared_ptr<DSoundOutput> output)
    : m_device(device), m_output(std::move(output)) {
    // The primary buffer keeps its device alive for as long as the buffer exists.
    m_device->AddRef();
}

DSoundPrimaryBuffer::~DSoundPrimaryBuffer() {
    m_device->Release();
}

HRESULT DSoundPrimaryBuffer::GetStatus(DWORD* status) {
    if (!status)
        return DSERR_INVALIDPARAM;
    *status = 0;
    return DS_OK;
}

HRESULT DSoundPrimaryBuffer::SetFormat(LPCWAVEFORMATEX format) {
    if (!format)
        return DSERR_INVALIDPARAM;
    // Only the priority level or higher may change the output format, and the format must also be
    // one the mixer can handle.
    if (m_device->GetCooperativeLevel() < DSSCL_PRIORITY)
        return DSERR_PRIOLEVELNEEDED;
    if (!DSoundCanMix(*format))
        return DSERR_BADFORMAT;
    return m_output->SetFormat(format->nSamplesPerSec, format->nChannels);
}

// The primary buffer is never written directly; all sound comes from secondary buffers.
HRESULT DSoundPrimaryBuffer::Lock(DWORD, DWORD, LPVOID*, DWORD*, LPVOID*, DWORD*, DWORD) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::Play(DWORD, DWORD, DWORD) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::Stop() {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::SetCurrentPosition(DWORD) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::SetVolume(LONG) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::SetFrequency(DWORD) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::SetPan(LONG) {
    return DSERR_INVALIDCALL;
}
HRESULT DSoundPrimaryBuffer::Restore() {
    return DSERR_INVALIDCALL;
}
