/*
 * Loads each sound once into a sample and tracks the instances that play. Each instance pairs a
 * handle with its sample and buffer index. Play loads on demand, drops the instances that have
 * stopped, takes a free buffer of the sample and records a new handle from a counter shared by all
 * containers. The lock is held only around the name look-up in LoadSound.
 */
#include "engine/sound/HGSoundContainer.h"

#include "engine/sound/HGSoundDevice.h"

#include <algorithm>

namespace {
// Each sample gets this many buffers, which caps how many copies of one sound play at once.
constexpr DWORD kInstancesPerSound = 3;
}

uint32_t HGSoundContainer::s_nNextHandle = 0;

HGSoundContainer::HGSoundContainer(void* owner, CCriticalSection* lock)
    : HGDeviceObject(owner), m_pLock(lock) {}

HGSoundContainer::~HGSoundContainer() {
    ReleaseAll();
}

HGSoundSample* HGSoundContainer::Find(const CString& name) const {
    const auto found = m_Samples.find(name);
    return found == m_Samples.end() ? nullptr : found->second.get();
}

std::vector<HGSoundContainer::Instance>::const_iterator
HGSoundContainer::FindInstance(HGSoundHandle handle) const {
    return std::find_if(m_Instances.begin(), m_Instances.end(),
                        [handle](const Instance& i) { return i.handle == handle; });
}

void HGSoundContainer::LoadSound(const CString& name) {
    if (m_pLock)
        m_pLock->Lock();
    const bool loaded = Find(name) != nullptr;
    if (m_pLock)
        m_pLock->Unlock();
    // With no global device nothing is loaded, and the next request tries again.
    if (loaded || !g_pSoundDevice)
        return;

    HGSoundSample* sample = nullptr;
    // A failed creation adds no entry, so a later request retries the file.
    if (SUCCEEDED(g_pSoundDevice->CreateSample(&sample, name.c_str(), 0, DS3DALG_DEFAULT,
                                               kInstancesPerSound)))
        m_Samples[name].reset(sample);
}

HGSoundHandle HGSoundContainer::Play(const CString& name, int loop) {
    HGSoundSample* sample = Find(name);
    if (!sample) {
        LoadSound(name);
        sample = Find(name);
        if (!sample)
            return -1;
    }
    // Instances whose buffer has stopped are forgotten, so their handles become unknown to Stop
    // and IsPlaying.
    std::erase_if(m_Instances, [](const Instance& instance) {
        return !instance.sample->IsBufferPlaying(instance.index);
    });
    const int index = sample->GetFreeBuffer();
    // Every buffer is playing, so a fourth play of the same sound is refused.
    if (index < 0)
        return -1;
    const HGSoundHandle handle = HGSoundHandle(s_nNextHandle++);
    m_Instances.push_back({handle, sample, DWORD(index)});
    sample->Play(DWORD(index), 0, loop != 0 ? DSBPLAY_LOOPING : 0, 0, -1, 0);
    return handle;
}

void HGSoundContainer::Stop(HGSoundHandle handle) {
    const auto found = FindInstance(handle);
    if (found == m_Instances.end())
        return;
    found->sample->Stop(found->index);
    m_Instances.erase(found);
}

bool HGSoundContainer::IsPlaying(HGSoundHandle handle) const {
    const auto found = FindInstance(handle);
    // The sample's IsPlaying checks all of its buffers, not only this instance's.
    return found != m_Instances.end() && found->sample->IsPlaying();
}

void HGSoundContainer::ReleaseAll() {
    // Every instance is stopped before the samples it points into are deleted.
    for (const Instance& instance : m_Instances)
        instance.sample->Stop(instance.index);
    m_Instances.clear();
    m_Samples.clear();
}
