#include "engine/core/HGMessageSender.h"

#include "engine/core/HGLiveSet.h"

#include <algorithm>

namespace {

HGLiveSet& LiveListeners() {
    static HGLiveSet* live = new HGLiveSet;
    return *live;
}

uint64_t g_qwNextListenerSerial = 1;

} // namespace

bool IsListenerAlive(uint64_t lifeSerial) {
    return LiveListeners().Contains(lifeSerial);
}

HGMessageListener::HGMessageListener() : m_qwLifeSerial(g_qwNextListenerSerial++) {
    LiveListeners().Insert(m_qwLifeSerial);
}

HGMessageListener::~HGMessageListener() {
    LiveListeners().Erase(m_qwLifeSerial);
    while (!m_vecSenders.empty())
        m_vecSenders.front()->RemoveListener(this);
}

uint32_t HGMessageListener::OnMessage(const CString*, uintptr_t, HGMessageSender*) {
    return 0;
}

void HGMessageListener::AttachSender(HGMessageSender* sender) {
    if (m_mapSenderPlaces.emplace(sender, m_vecSenders.size()).second)
        m_vecSenders.push_back(sender);
}

void HGMessageListener::DetachSender(HGMessageSender* sender) {
    const auto found = m_mapSenderPlaces.find(sender);
    if (found == m_mapSenderPlaces.end())
        return;
    // The last sender takes the place of the one that leaves.
    const size_t place = found->second;
    m_mapSenderPlaces.erase(found);
    HGMessageSender* last = m_vecSenders.back();
    m_vecSenders.pop_back();
    if (last != sender) {
        m_vecSenders[place] = last;
        m_mapSenderPlaces[last] = place;
    }
}

HGMessageSender::HGMessageSender() : m_dwEnabled(1) {}

HGMessageSender::HGMessageSender(const HGMessageSender& other) : m_dwEnabled(1) {
    CopyListeners(other);
    m_dwEnabled = other.m_dwEnabled;
}

HGMessageSender::~HGMessageSender() {
    while (!m_vecListeners.empty())
        RemoveListener(m_vecListeners.front());
}

void HGMessageSender::AddListener(HGMessageListener* listener) {
    if (std::find(m_vecListeners.begin(), m_vecListeners.end(), listener) != m_vecListeners.end())
        return;
    listener->AttachSender(this);
    m_vecListeners.push_back(listener);
}

void HGMessageSender::RemoveListener(HGMessageListener* listener) {
    auto at = std::find(m_vecListeners.begin(), m_vecListeners.end(), listener);
    if (at == m_vecListeners.end())
        return;
    listener->DetachSender(this);
    m_vecListeners.erase(at);
}

void HGMessageSender::CopyListeners(const HGMessageSender& other) {
    for (HGMessageListener* listener : other.m_vecListeners)
        AddListener(listener);
}

void HGMessageSender::Send(const CString* message, uintptr_t arg) {
    if (!m_dwEnabled)
        return;
    std::vector<std::pair<HGMessageListener*, uint64_t>> copy;
    copy.reserve(m_vecListeners.size());
    for (HGMessageListener* listener : m_vecListeners)
        copy.emplace_back(listener, listener->GetLifeSerial());
    // `this` is not touched after the first call: a listener may delete the sender.
    HGMessageSender* self = this;
    for (const auto& [listener, serial] : copy) {
        if (IsListenerAlive(serial))
            listener->OnMessage(message, arg, self);
    }
}
