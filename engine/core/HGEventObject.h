// A node of the event tree. Every object that takes part in the frame subscribes to a
// parent; PumpEvents walks the tree from Root once per event id, depth first, pre-order.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

constexpr uint32_t EVT_UPDATE = 0;
constexpr uint32_t EVT_DRAW = 1;
// Means "every event id" wherever an operation accepts it; never an event id itself.
constexpr uint32_t EVT_ALL = 0xFFFFFFFF;

class HGEventObject {
public:
    HGEventObject();
    HGEventObject(const HGEventObject&) = delete;
    HGEventObject& operator=(const HGEventObject&) = delete;
    virtual ~HGEventObject();

    // Delivers an event to this object: nothing when blocked, else HandleEvent and, when
    // that returns nonzero, on to this object's subscribers.
    void Receive(uint32_t id, uint32_t arg);
    // The object's own reaction; nonzero passes the event on to its subscribers. A handler
    // that deletes its own object must return 0.
    virtual uint32_t HandleEvent(uint32_t id, uint32_t arg);
    // Called after a publisher dropped this object.
    virtual void OnUnsubscribed(HGEventObject* publisher, uint32_t id);

    void Subscribe(HGEventObject* subscriber, uint32_t id, uint32_t skipThisFrame);
    void AddPublisher(HGEventObject* publisher, uint32_t id);
    void Unsubscribe(HGEventObject* subscriber, uint32_t id);
    void DetachPublisher(HGEventObject* publisher, uint32_t id);
    void Dispatch(uint32_t id, uint32_t arg);

    void BlockEvent(uint32_t id);
    void UnblockEvent(uint32_t id);
    bool IsBlocked(uint32_t id) const { return m_setBlocked.count(id) != 0; }

    void RegisterName(const CString& name);
    void UnregisterName();

    uint32_t GetSerial() const { return m_dwSerial; }
    const std::map<uint32_t, std::vector<HGEventObject*>>& GetSubscribers() const {
        return m_mapSubscribers;
    }
    const std::map<uint32_t, std::vector<HGEventObject*>>& GetPublishers() const {
        return m_mapPublishers;
    }

    // Root for "Root"; otherwise the object registered under exactly that name, or NULL.
    static HGEventObject* FindObject(const CString& name);
    // One frame of the tree: every event id Root has subscribers for, in ascending order.
    static void PumpEvents();

private:
    static bool RemoveFirst(std::vector<HGEventObject*>& list, HGEventObject* object);

    uint32_t m_dwSerial;
    std::map<uint32_t, std::vector<HGEventObject*>> m_mapPublishers;
    std::map<uint32_t, std::vector<HGEventObject*>> m_mapSubscribers;
    std::set<uint32_t> m_setBlocked;
};

// The root of the tree. It is never in the name map.
extern HGEventObject Root;
