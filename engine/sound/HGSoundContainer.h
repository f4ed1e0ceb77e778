// The sound cache of the resource manager: each wave file is loaded once, into a sample of
// three buffers, and played on request. A play returns a handle for stopping the instance
// or asking whether the sound still plays; -1 means no instance. At most three instances
// of one sound play at once: a fourth request is refused.
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "engine/sound/HGSoundSample.h"
#include "platform/classlib/CCriticalSection.h"
#include "platform/classlib/CString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

typedef int32_t HGSoundHandle;

class HGSoundContainer : public HGDeviceObject {
public:
    // `lock` is the application's critical section, held around the look-up of a name
    // (NULL: no lock). Samples are made on the global sound device.
    HGSoundContainer(void* owner, CCriticalSection* lock);
    ~HGSoundContainer() override;

    // Plays `name` from its start, looped when `loop` is nonzero; loads it first when needed
    // (a missing or malformed file is tried again on the next request). -1 when it cannot
    // be loaded or three instances of it already play.
    HGSoundHandle Play(const CString& name, int loop);
    // Stops the instance and forgets its handle; an unknown handle (or -1) does nothing.
    void Stop(HGSoundHandle handle);
    // Whether the sound of that instance still plays (any instance of the same sound
    // counts); false for an unknown handle.
    bool IsPlaying(HGSoundHandle handle) const;
    // Loads `name` unless it is loaded already; a failure is not kept.
    void LoadSound(const CString& name);
    // Stops every instance and deletes every sample.
    void ReleaseAll();

private:
    struct Instance {
        HGSoundHandle handle;
        HGSoundSample* sample;
        DWORD index;
    };

    HGSoundSample* Find(const CString& name) const;
    std::vector<Instance>::const_iterator FindInstance(HGSoundHandle handle) const;

    CCriticalSection* m_pLock;
    std::map<CString, std::unique_ptr<HGSoundSample>> m_Samples; // exact, case-sensitive names
    std::vector<Instance> m_Instances;                           // in order of playing

    static uint32_t s_nNextHandle;
};
