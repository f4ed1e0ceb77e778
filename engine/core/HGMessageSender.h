// String-named messages: a sender calls its listeners at once, in registration order,
// with the message name, one pointer-sized argument and itself.
#pragma once

#include "platform/classlib/CString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class HGMessageSender;

class HGMessageListener {
public:
    HGMessageListener();
    HGMessageListener(const HGMessageListener&) = delete;
    HGMessageListener& operator=(const HGMessageListener&) = delete;
    virtual ~HGMessageListener();

    // Overrides compare the name exactly, call their base class's handler first and act on
    // a match. The result is not used by the sender.
    virtual uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender);

    // Called only by the sender's AddListener and RemoveListener. Attaching returns the
    // sender's place in the list of senders; detaching frees that place, and the last sender
    // moves into it.
    size_t AttachSender(HGMessageSender* sender);
    void DetachSender(size_t place);

    // The senders it is registered with, in no particular order.
    const std::vector<HGMessageSender*>& GetSenders() const { return m_vecSenders; }
    uint64_t GetLifeSerial() const { return m_qwLifeSerial; }

private:
    // A listener may hear thousands of senders (a fighter hears every sphere of its special
    // moves, and every copy the judges make of them): each sender keeps its place in this list,
    // so that attaching and detaching cost the same however many there are, and read no table
    // that grows with them.
    std::vector<HGMessageSender*> m_vecSenders;
    uint64_t m_qwLifeSerial;
};

class HGMessageSender {
public:
    HGMessageSender();
    // Registers the other sender's listeners in its order and copies its enabled flag.
    HGMessageSender(const HGMessageSender& other);
    HGMessageSender& operator=(const HGMessageSender&) = delete;
    virtual ~HGMessageSender();

    void AddListener(HGMessageListener* listener);
    void RemoveListener(HGMessageListener* listener);
    void CopyListeners(const HGMessageSender& other);
    // Calls every listener registered when the send starts. A listener destroyed during the
    // send is not called; one removed but still alive is. A listener that destroys the
    // sender itself must not use the sender pointer afterwards.
    void Send(const CString* message, uintptr_t arg);

    void SetEnabled(uint32_t enabled) { m_dwEnabled = enabled; }
    uint32_t IsEnabled() const { return m_dwEnabled; }
    const std::vector<HGMessageListener*>& GetListeners() const { return m_vecListeners; }

    // Called only by a listener's DetachSender: this sender moved to that place in the
    // listener's list of senders.
    void MovePlace(const HGMessageListener* listener, size_t place);

private:
    uint32_t m_dwEnabled;
    std::vector<HGMessageListener*> m_vecListeners;
    // For each listener, this sender's place in the listener's list of senders.
    std::vector<size_t> m_vecPlaces;
};

// True while the listener with this life serial exists.
bool IsListenerAlive(uint64_t lifeSerial);
