/*
 * Links senders and listeners both ways: a sender keeps each listener together with the index at
 * which that listener stores the sender, and a listener keeps its senders in a vector, so either
 * side unlinks the other when it is destroyed. Listeners take serials from a counter into a live
 * set that is never freed, and Send checks it to skip listeners destroyed during delivery.
 */
#include "engine/core/HGMessageSender.h"

#include "engine/core/HGLiveSet.h"

#include <algorithm>

namespace {

HGLiveSet& LiveListeners() {
    // Never deleted, so listener destructors that run during static destruction can still use it.
    static HGLiveSet* live = new HGLiveSet;
    return *live;
}

// Starts at 1 and only grows, so no serial is handed out twice.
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
    // Each RemoveListener takes this sender out of m_vecSenders through DetachSender, so the loop
    // shrinks the vector every turn.
    while (!m_vecSenders.empty())
        m_vecSenders.front()->RemoveListener(this);
}

uint32_t HGMessageListener::OnMessage(const CString*, uintptr_t, HGMessageSender*) {
    return 0;
}

size_t HGMessageListener::AttachSender(HGMessageSender* sender) {
    m_vecSenders.push_back(sender);
    return m_vecSenders.size() - 1;
}

void HGMessageListener::DetachSender(size_t place) {
    // The last sender takes the place of the one that leaves.
    HGMessageSender* last = m_vecSenders.back();
    m_vecSenders.pop_back();
    if (place < m_vecSenders.size()) {
        m_vecSenders[place] = last;
        last->MovePlace(this, place);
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
    // A listener already present is not added again, so it gets each message once.
    if (std::find(m_vecListeners.begin(), m_vecListeners.end(), listener) != m_vecListeners.end())
        return;
    // The place is where this sender now sits in the listener's vector; m_vecPlaces stays parallel
    // to m_vecListeners.
    m_vecPlaces.push_back(listener->AttachSender(this));
    m_vecListeners.push_back(listener);
}

void HGMessageSender::RemoveListener(HGMessageListener* listener) {
    auto at = std::find(m_vecListeners.begin(), m_vecListeners.end(), listener);
    if (at == m_vecListeners.end())
        return;
    const size_t index = static_cast<size_t>(at - m_vecListeners.begin());
    listener->DetachSender(m_vecPlaces[index]);
    m_vecPlaces.erase(m_vecPlaces.begin() + static_cast<ptrdiff_t>(index));
    m_vecListeners.erase(at);
}

void HGMessageSender::MovePlace(const HGMessageListener* listener, size_t place) {
    const auto at = std::find(m_vecListeners.begin(), m_vecListeners.end(), listener);
    m_vecPlaces[static_cast<size_t>(at - m_vecListeners.begin())] = place;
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
    // A listener added during the send is not called this time, while one removed but still alive
    // is.
    for (const auto& [listener, serial] : copy) {
        if (IsListenerAlive(serial))
            listener->OnMessage(message, arg, self);
    }
}
