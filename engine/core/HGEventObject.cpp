#include "engine/core/HGEventObject.h"

#include "engine/core/HGLiveSet.h"

#include <algorithm>

namespace {

// The process-wide state lives in objects that are never destroyed, so that event
// objects destroyed late at exit still find it.
struct TreeState {
    std::map<CString, HGEventObject*> names;
    std::map<uint32_t, std::set<uint32_t>> skipped; // event id -> serials
    HGLiveSet live;
};

TreeState& State() {
    static TreeState* state = new TreeState;
    return *state;
}

uint32_t g_dwNextSerial = 0;

} // namespace

HGEventObject Root;

HGEventObject::HGEventObject() : m_dwSerial(g_dwNextSerial++) {
    State().live.Insert(m_dwSerial);
}

HGEventObject::~HGEventObject() {
    TreeState& state = State();
    state.live.Erase(m_dwSerial);

    // Leave every publisher; each Unsubscribe detaches that publisher from all our lists.
    for (;;) {
        auto list = std::find_if(m_mapPublishers.begin(), m_mapPublishers.end(),
                                 [](const auto& entry) { return !entry.second.empty(); });
        if (list == m_mapPublishers.end())
            break;
        list->second.front()->Unsubscribe(this, EVT_ALL);
    }
    // Tell every subscriber that we are gone; they are not deleted.
    for (auto& [id, subscribers] : m_mapSubscribers) {
        const std::vector<HGEventObject*> copy = subscribers;
        for (HGEventObject* subscriber : copy)
            subscriber->DetachPublisher(this, id);
    }
    // Every name that points here goes, not only the first: no name may outlive its object.
    if (this != &Root)
        std::erase_if(state.names, [this](const auto& entry) { return entry.second == this; });
}

uint32_t HGEventObject::HandleEvent(uint32_t, uint32_t) {
    return 1;
}

void HGEventObject::OnUnsubscribed(HGEventObject*, uint32_t) {}

bool HGEventObject::RemoveFirst(std::vector<HGEventObject*>& list, HGEventObject* object) {
    auto at = std::find(list.begin(), list.end(), object);
    if (at == list.end())
        return false;
    list.erase(at);
    return true;
}

void HGEventObject::Subscribe(HGEventObject* subscriber, uint32_t id, uint32_t skipThisFrame) {
    m_mapSubscribers[id].push_back(subscriber);
    subscriber->AddPublisher(this, id);
    if (skipThisFrame)
        State().skipped[id].insert(subscriber->m_dwSerial);
}

void HGEventObject::AddPublisher(HGEventObject* publisher, uint32_t id) {
    m_mapPublishers[id].push_back(publisher);
}

void HGEventObject::Unsubscribe(HGEventObject* subscriber, uint32_t id) {
    if (id == EVT_ALL) {
        for (auto& entry : m_mapSubscribers)
            RemoveFirst(entry.second, subscriber);
    } else {
        auto list = m_mapSubscribers.find(id);
        if (list != m_mapSubscribers.end())
            RemoveFirst(list->second, subscriber);
    }
    subscriber->DetachPublisher(this, id);
}

void HGEventObject::DetachPublisher(HGEventObject* publisher, uint32_t id) {
    if (id == EVT_ALL) {
        for (auto& entry : m_mapPublishers)
            RemoveFirst(entry.second, publisher);
    } else {
        auto list = m_mapPublishers.find(id);
        if (list != m_mapPublishers.end())
            RemoveFirst(list->second, publisher);
    }
    OnUnsubscribed(publisher, id);
}

void HGEventObject::Dispatch(uint32_t id, uint32_t arg) {
    auto list = m_mapSubscribers.find(id);
    if (list == m_mapSubscribers.end())
        return;
    // A snapshot of (object, serial): later changes to the list do not affect this
    // dispatch, and an object destroyed meanwhile is passed over. Nothing here touches
    // `this` after the first call, because a handler may delete the publisher too.
    std::vector<std::pair<HGEventObject*, uint32_t>> snapshot;
    snapshot.reserve(list->second.size());
    for (HGEventObject* subscriber : list->second)
        snapshot.emplace_back(subscriber, subscriber->m_dwSerial);

    TreeState& state = State();
    for (const auto& [subscriber, serial] : snapshot) {
        if (!state.live.Contains(serial))
            continue;
        auto skipped = state.skipped.find(id);
        if (skipped != state.skipped.end() && skipped->second.count(serial))
            continue;
        subscriber->Receive(id, arg);
    }
}

void HGEventObject::Receive(uint32_t id, uint32_t arg) {
    if (m_setBlocked.count(id))
        return;
    const uint32_t serial = m_dwSerial;
    if (HandleEvent(id, arg) && State().live.Contains(serial))
        Dispatch(id, arg);
}

void HGEventObject::BlockEvent(uint32_t id) {
    if (id != EVT_ALL) {
        m_setBlocked.insert(id);
        return;
    }
    for (const auto& entry : m_mapPublishers)
        m_setBlocked.insert(entry.first);
}

void HGEventObject::UnblockEvent(uint32_t id) {
    if (id == EVT_ALL)
        m_setBlocked.clear();
    else
        m_setBlocked.erase(id);
}

void HGEventObject::RegisterName(const CString& name) {
    State().names[name] = this;
}

void HGEventObject::UnregisterName() {
    auto& names = State().names;
    auto entry = std::find_if(names.begin(), names.end(),
                              [this](const auto& item) { return item.second == this; });
    if (entry != names.end())
        names.erase(entry);
}

HGEventObject* HGEventObject::FindObject(const CString& name) {
    if (name == "Root")
        return &Root;
    const auto& names = State().names;
    auto entry = names.find(name);
    return entry == names.end() ? nullptr : entry->second;
}

void HGEventObject::PumpEvents() {
    TreeState& state = State();
    state.skipped.clear();
    // The ids are taken first: a handler may subscribe Root to a new id during the pump.
    std::vector<uint32_t> ids;
    for (const auto& entry : Root.m_mapSubscribers)
        ids.push_back(entry.first);
    for (uint32_t id : ids)
        Root.Dispatch(id, 0);
}
