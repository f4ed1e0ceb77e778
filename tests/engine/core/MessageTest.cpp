/*
 * Tests the message system. A sender keeps an ordered list of listeners with no duplicates, each
 * listener keeps the list of senders it is registered with, and adding, removing, copying or
 * destroying either side must keep both lists in step. Ear writes every message it hears into one
 * shared log and can run an action from inside the call, which lets a test change registrations
 * while a send is under way. RecordingDevice checks that a device object turns the five lifecycle
 * message names into calls of its matching methods.
 */
#include "engine/core/HGDeviceObject.h"
#include "engine/core/HGMessageSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One log entry. The defaulted equality lets a whole expected log be compared in one EXPECT_EQ.
struct Heard {
    std::string listener, message;
    uintptr_t arg;
    HGMessageSender* sender;
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> g_heard;

class Ear : public HGMessageListener {
public:
    explicit Ear(std::string name) : m_name(std::move(name)) {}
    // The base class handles the message first. The call is then logged and only after that is the
    // action run, so an action always finds its own call already in the log.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        HGMessageListener::OnMessage(message, arg, sender);
        g_heard.push_back({m_name, *message, arg, sender});
        if (action)
            action();
        return 0;
    }
    // Runs inside OnMessage, during the sender's Send, so it can add, remove or delete listeners,
    // or the sender itself, while a send is under way.
    std::function<void()> action;

private:
    std::string m_name;
};

class MessageTest : public ::testing::Test {
protected:
    // g_heard is global, so it is emptied here to keep one test's messages out of the next.
    void SetUp() override { g_heard.clear(); }
    const CString hello{"Hello"};
};

TEST_F(MessageTest, RegistrationIsUniqueAndTwoSided) {
    HGMessageSender sender;
    Ear a("A");
    sender.AddListener(&a);
    // Adding the same listener a second time must still leave only one registration.
    sender.AddListener(&a);
    EXPECT_EQ(sender.GetListeners().size(), 1u);
    EXPECT_EQ(a.GetSenders(), std::vector<HGMessageSender*>{&sender});
    // This listener was never added, so removing it must change nothing on either side.
    Ear stranger("S");
    sender.RemoveListener(&stranger);
    EXPECT_TRUE(stranger.GetSenders().empty());
    sender.RemoveListener(&a);
    EXPECT_TRUE(a.GetSenders().empty());
}

// Every listener hears several senders; registrations are taken back one by one in a scrambled
// order, then the senders go: at every step both sides list exactly the registrations left.
TEST_F(MessageTest, BothSidesKeepTheirListsAsRegistrationsAreTakenBackInAnyOrder) {
    constexpr size_t kSenders = 4, kListeners = 5;
    std::vector<std::unique_ptr<HGMessageSender>> senders;
    std::vector<std::unique_ptr<Ear>> listeners;
    for (size_t s = 0; s < kSenders; ++s)
        senders.push_back(std::make_unique<HGMessageSender>());
    for (size_t l = 0; l < kListeners; ++l)
        listeners.push_back(std::make_unique<Ear>(std::to_string(l)));
    // The (sender, listener) pairs still registered. Both sides are checked against this set.
    std::set<std::pair<size_t, size_t>> left;
    for (size_t l = 0; l < kListeners; ++l)
        for (size_t s = 0; s < kSenders; ++s) {
            senders[s]->AddListener(listeners[l].get());
            left.insert({s, l});
        }
    const auto check = [&](size_t step) {
        for (size_t l = 0; l < kListeners; ++l) {
            // The listener side is compared as multisets. The order of a listener's senders is not
            // checked, but a duplicate would still show.
            std::multiset<HGMessageSender*> expected, heard;
            for (const auto& [s, listener] : left)
                if (listener == l)
                    expected.insert(senders[s].get());
            for (HGMessageSender* sender : listeners[l]->GetSenders())
                heard.insert(sender);
            EXPECT_EQ(heard, expected) << "step " << step << ", listener " << l;
        }
        for (size_t s = 0; s < kSenders; ++s) {
            // Destroyed senders were reset to null and are skipped.
            if (!senders[s])
                continue;
            // The sender side is compared in order. Each sender had its listeners added in
            // ascending index, and removals must keep the rest in that order.
            std::vector<HGMessageListener*> expected;
            for (size_t l = 0; l < kListeners; ++l)
                if (left.count({s, l}))
                    expected.push_back(listeners[l].get());
            EXPECT_EQ(senders[s]->GetListeners(), expected) << "step " << step << ", sender " << s;
        }
    };
    // Half the registrations, in a scrambled order (7 and 20 share no factor, so none twice).
    constexpr size_t kPairs = kSenders * kListeners;
    for (size_t step = 0; step < kPairs / 2; ++step) {
        // Over the ten steps, pair runs 0, 7, 14, 1, 8, 15, 2, 9, 16, 3. For example, pair 7 is
        // sender 7 % 4 = 3 and listener 7 / 4 = 1.
        const size_t pair = step * 7 % kPairs;
        senders[pair % kSenders]->RemoveListener(listeners[pair / kSenders].get());
        left.erase({pair % kSenders, pair / kSenders});
        check(step);
    }
    // Each destroyed sender must take itself off the lists of every listener still holding it.
    for (size_t s : {2, 0, 3, 1}) {
        senders[s].reset();
        std::erase_if(left, [s](const auto& registration) { return registration.first == s; });
        // Labels 20 to 23 keep these steps apart from the removal steps 0 to 9.
        check(kPairs + s);
    }
}

TEST_F(MessageTest, SendCallsInOrderWithSenderAndPointerSizedArgument) {
    HGMessageSender first, second;
    Ear a("A"), b("B");
    first.AddListener(&a);
    first.AddListener(&b);
    second.AddListener(&a);
    // The argument is pointer-sized, so an address passes through unchanged.
    const uintptr_t address = reinterpret_cast<uintptr_t>(&hello);
    // first calls A and then B, in the order they were added, and after that second calls A. Each
    // call carries the sender that sent it.
    first.Send(&hello, address);
    second.Send(&hello, 7);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{"A", "Hello", address, &first},
                                           {"B", "Hello", address, &first},
                                           {"A", "Hello", 7, &second}}));
}

TEST_F(MessageTest, DisabledSenderCallsNobody) {
    HGMessageSender sender;
    Ear a("A");
    sender.AddListener(&a);
    // Disabled by passing 0, after which Send reaches no listener.
    sender.SetEnabled(0);
    sender.Send(&hello, 0);
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(MessageTest, CopyConstructorCopiesListenersAndEnabled) {
    HGMessageSender original;
    Ear a("A"), b("B");
    original.AddListener(&b);
    original.AddListener(&a);
    original.SetEnabled(0);
    // The copy gets the same listeners in the same order and the same enabled flag, and it
    // registers itself with each of them, so a then lists both senders.
    HGMessageSender copy(original);
    EXPECT_EQ(copy.GetListeners(), (std::vector<HGMessageListener*>{&b, &a}));
    EXPECT_EQ(copy.IsEnabled(), 0u);
    EXPECT_EQ(a.GetSenders().size(), 2u);
}

TEST_F(MessageTest, DestroyingEitherSideUnregisters) {
    Ear a("A");
    {
        HGMessageSender sender;
        sender.AddListener(&a);
        {
            // b is destroyed while still registered and must leave the sender's list.
            Ear b("B");
            sender.AddListener(&b);
        }
        EXPECT_EQ(sender.GetListeners().size(), 1u);
    }
    // Destroying the sender takes it off a's list.
    EXPECT_TRUE(a.GetSenders().empty());
}

// Listeners added, removed or destroyed by an earlier listener during one send.
TEST_F(MessageTest, ChangesDuringSend) {
    HGMessageSender sender;
    Ear first("1"), removed("R"), added("N");
    auto* destroyed = new Ear("D");
    sender.AddListener(&first);
    sender.AddListener(&removed);
    sender.AddListener(destroyed);
    bool done = false;
    // The done flag limits the action to the first send.
    first.action = [&] {
        if (done)
            return;
        done = true;
        sender.AddListener(&added);
        sender.RemoveListener(&removed);
        delete destroyed;
    };
    sender.Send(&hello, 0);
    // In that send, the listener added mid-send is not heard, the one removed mid-send is still
    // heard, and the deleted one is not heard.
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].listener, "1");
    EXPECT_EQ(g_heard[1].listener, "R");
    g_heard.clear();
    sender.Send(&hello, 0);
    ASSERT_EQ(g_heard.size(), 2u);
    // On the next send, the added listener is heard after first.
    EXPECT_EQ(g_heard[1].listener, "N");
}

TEST_F(MessageTest, ListenerDeletesItselfTheSenderAndALaterListener) {
    auto* sender = new HGMessageSender;
    auto* self = new Ear("A");
    auto* later = new Ear("B");
    Ear last("C");
    sender->AddListener(self);
    sender->AddListener(later);
    sender->AddListener(&last);
    // The listener frees a later listener, then the sender that is calling it, then itself. The
    // send must still reach C without touching any freed object.
    self->action = [&] {
        delete later;
        delete sender;
        delete self;
    };
    sender->Send(&hello, 0);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[1].listener, "C");
    // Deleting the sender took it off the last listener's list.
    EXPECT_TRUE(last.GetSenders().empty());
}

// Logs a short name for each lifecycle method that is called.
class RecordingDevice : public HGDeviceObject {
public:
    using HGDeviceObject::HGDeviceObject;
    uint32_t InvalidateDeviceObjects() override { return Note("Invalidate"); }
    uint32_t RestoreDeviceObjects() override { return Note("Restore"); }
    uint32_t InitDeviceObjects() override { return Note("Init"); }
    uint32_t DeleteDeviceObjects() override { return Note("Delete"); }
    uint32_t FinalCleanup() override { return Note("Cleanup"); }
    std::vector<std::string> calls;

private:
    uint32_t Note(const char* slot) {
        calls.push_back(slot);
        return 0;
    }
};

TEST_F(MessageTest, DeviceObjectMapsExactlyTheFiveNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"InvalidateDeviceObjects", "Invalidate"},
        {"RestoreDeviceObjects", "Restore"},
        {"InitDeviceObjects", "Init"},
        {"DeleteDeviceObjects", "Delete"},
        {"FinalCleanup", "Cleanup"},
        {"initDeviceObjects", nullptr},
        {"FinalCleanup ", nullptr},
        {"Hello", nullptr},
    };
    HGMessageSender sender;
    // The second argument is the sender that the device registers with.
    RecordingDevice device(nullptr, &sender);
    for (const auto& [message, slot] : cases) {
        SCOPED_TRACE(message);
        device.calls.clear();
        const CString name(message);
        sender.Send(&name, 0);
        // Only the five exact method names are dispatched. A change of case or a trailing space
        // leaves the device uncalled.
        EXPECT_EQ(device.calls, slot ? std::vector<std::string>{slot} : std::vector<std::string>{});
    }
}

TEST_F(MessageTest, DeviceObjectUsesTheLifecycleSenderWhenThereIsOne) {
    RecordingDevice alone(nullptr); // no sender set: registers nowhere
    EXPECT_TRUE(alone.GetSenders().empty());
    HGMessageSender app;
    // The lifecycle sender is static and is read at construction. It is cleared straight after, so
    // it does not outlive app.
    HGDeviceObject::SetLifecycleSender(&app);
    int owner = 0;
    RecordingDevice device(&owner);
    HGDeviceObject::SetLifecycleSender(nullptr);
    EXPECT_EQ(device.GetOwner(), &owner);
    EXPECT_EQ(app.GetListeners(), std::vector<HGMessageListener*>{&device});
    // ReleaseAll calls DeleteDeviceObjects and then FinalCleanup, in that order.
    device.ReleaseAll();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"Delete", "Cleanup"}));
}

} // namespace
