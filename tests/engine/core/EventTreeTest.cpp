/*
 * Tests HGEventObject's publish and subscribe tree, where objects subscribe others per event id,
 * Dispatch calls each subscriber's HandleEvent in subscription order, and PumpEvents walks the
 * tree from Root. Every Probe appends "name:id" to the shared g_log before anything else, so each
 * test compares the log with the order it expects. The tests cover what a handler may change while
 * a dispatch runs: subscribing, unsubscribing, blocking, and deleting itself, a sibling or its
 * publisher. They also cover the name registry and object serials.
 */
#include "engine/core/HGEventObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by every Probe. It is cleared in SetUp and again before each dispatch whose log a test
// compares.
std::vector<std::string> g_log;

// Records every event it handles; an optional action runs inside the handler.
class Probe : public HGEventObject {
public:
    explicit Probe(std::string name) : m_name(std::move(name)) {}
    // The entry is logged before the action runs, so a handler that deletes itself is still
    // recorded. The action's return value replaces result. A return of 0 keeps the event from this
    // object's own subscribers but not from its later siblings.
    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        g_log.push_back(m_name + ":" + std::to_string(id));
        if (action)
            return action(id);
        return result;
    }
    // Counted so a test can check that Unsubscribe notifies the subscriber even when no
    // subscription existed.
    void OnUnsubscribed(HGEventObject*, uint32_t) override { ++unsubscribedCalls; }

    std::function<uint32_t(uint32_t)> action;
    // 1 passes the event on to this Probe's subscribers; BlockingAndStopping sets it to 0 to stop
    // there.
    uint32_t result = 1;
    int unsubscribedCalls = 0;

private:
    std::string m_name;
};

class EventTreeTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Ends the frame state that earlier tests may have left (the skip map).
    void Pump() { HGEventObject::PumpEvents(); }
};

// Pump delivers EVT_UPDATE (0) over the whole tree, then EVT_DRAW (1). Each walk is pre-order: P,
// then A and its child C, then B, because A was subscribed to P before B.
TEST_F(EventTreeTest, PumpIsDepthFirstPreOrderUpdateThenDraw) {
    Probe parent("P"), a("A"), b("B"), child("C");
    Root.Subscribe(&parent, EVT_UPDATE, 0);
    Root.Subscribe(&parent, EVT_DRAW, 0);
    for (uint32_t id : {EVT_UPDATE, EVT_DRAW}) {
        parent.Subscribe(&a, id, 0);
        a.Subscribe(&child, id, 0);
        parent.Subscribe(&b, id, 0);
    }
    Pump();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"P:0", "A:0", "C:0", "B:0", "P:1", "A:1", "C:1", "B:1"}));
}

// Duplicate subscriptions are kept as two entries. One Unsubscribe removes only one of them, on
// both the publisher's and the subscriber's side.
TEST_F(EventTreeTest, DuplicateSubscriptionDeliversTwiceAndUnsubscribeRemovesOne) {
    Probe p("P"), s("S");
    p.Subscribe(&s, 0, 0);
    p.Subscribe(&s, 0, 0);
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log.size(), 2u);
    p.Unsubscribe(&s, 0);
    g_log.clear();
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"S:0"});
    EXPECT_EQ(s.GetPublishers().at(0).size(), 1u);
}

// What a subscriber changed during a dispatch receives from that dispatch and later ones.
TEST_F(EventTreeTest, SnapshotSemantics) {
    struct Case {
        const char* what;
        bool skipThisFrame;
        std::vector<std::string> firstDispatch, secondDispatch, afterPump;
    };
    // N is subscribed from inside A's handler. It never joins the dispatch already running. With
    // the skip flag, it is also left out of later dispatches until the next Pump ends the frame.
    const Case cases[] = {
        {"added without skip", false, {"A:0"}, {"A:0", "N:0"}, {"A:0", "N:0"}},
        {"added with skip", true, {"A:0"}, {"A:0"}, {"A:0", "N:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe p("P"), a("A"), n("N");
        p.Subscribe(&a, 0, 0);
        bool added = false;
        a.action = [&](uint32_t) {
            if (!added) {
                // The third argument is the skip flag for the current frame.
                p.Subscribe(&n, 0, c.skipThisFrame);
                added = true;
            }
            return 1u;
        };
        g_log.clear();
        p.Dispatch(0, 0);
        EXPECT_EQ(g_log, c.firstDispatch);
        g_log.clear();
        p.Dispatch(0, 0);
        EXPECT_EQ(g_log, c.secondDispatch);
        Pump();
        g_log.clear();
        p.Dispatch(0, 0);
        EXPECT_EQ(g_log, c.afterPump);
    }
}

// A skip set while no pump is running is cleared at the start of the next pump, so S still gets
// the event in that pump.
TEST_F(EventTreeTest, SkipOutsidePumpIsWipedByNextPump) {
    Probe s("S");
    Root.Subscribe(&s, 0, 1);
    Pump();
    EXPECT_EQ(g_log, std::vector<std::string>{"S:0"});
}

// B is unsubscribed during the dispatch but is still alive. It stays in the dispatch's snapshot
// and is called.
TEST_F(EventTreeTest, RemovedButAliveSubscriberLaterInSnapshotIsStillReached) {
    Probe p("P"), a("A"), b("B");
    p.Subscribe(&a, 0, 0);
    p.Subscribe(&b, 0, 0);
    a.action = [&](uint32_t) {
        p.Unsubscribe(&b, 0);
        return 1u;
    };
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:0", "B:0"}));
}

TEST_F(EventTreeTest, BlockingAndStopping) {
    Probe p("P"), a("A"), below("X"), b("B");
    p.Subscribe(&a, 0, 0);
    a.Subscribe(&below, 0, 0);
    p.Subscribe(&b, 0, 0);

    // Blocking on A hides the event from A and from everything below it, while its sibling B still
    // receives it.
    a.BlockEvent(0);
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"B:0"});

    a.UnblockEvent(EVT_ALL);
    a.result = 0; // handled, but stops here
    g_log.clear();
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:0", "B:0"}));
}

// BlockEvent(EVT_ALL) marks only the ids the object holds at that moment. That includes id 0,
// whose entry was emptied but kept. Id 1, subscribed afterwards, stays unblocked.
TEST_F(EventTreeTest, BlockAllCoversOnlyIdsSubscribedAtThatMoment) {
    Probe p("P"), s("S");
    p.Subscribe(&s, 0, 0);
    p.Unsubscribe(&s, 0); // the emptied entry still counts as subscribed
    s.BlockEvent(EVT_ALL);
    p.Subscribe(&s, 1, 0);
    EXPECT_TRUE(s.IsBlocked(0));
    EXPECT_FALSE(s.IsBlocked(1));
    p.Dispatch(1, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"S:1"});
}

// Lookup is case-sensitive, and a second registration of a name replaces the first.
TEST_F(EventTreeTest, NamesFindRootReplaceAndVanishWithTheirObject) {
    EXPECT_EQ(HGEventObject::FindObject("Root"), &Root);
    EXPECT_EQ(HGEventObject::FindObject("Nobody"), nullptr);
    Probe first("1"), second("2");
    first.RegisterName("Thing");
    second.RegisterName("Thing");
    EXPECT_EQ(HGEventObject::FindObject("Thing"), &second);
    EXPECT_EQ(HGEventObject::FindObject("thing"), nullptr);
    {
        // An object under two names leaves neither behind when it is destroyed.
        Probe both("B");
        both.RegisterName("Alpha");
        both.RegisterName("Beta");
        both.UnregisterName(); // removes the first in key order only
        EXPECT_EQ(HGEventObject::FindObject("Alpha"), nullptr);
        EXPECT_EQ(HGEventObject::FindObject("Beta"), &both);
    }
    EXPECT_EQ(HGEventObject::FindObject("Beta"), nullptr);
    second.UnregisterName();
}

TEST_F(EventTreeTest, UnsubscribingANonSubscriberStillDetachesIt) {
    Probe p("P"), s("S");
    p.Unsubscribe(&s, 3);
    EXPECT_EQ(s.unsubscribedCalls, 1);
}

// Destroying the publisher empties the subscriber's publisher lists, though their keys remain.
// Destroying the subscriber removes both of its duplicate entries from the publisher.
TEST_F(EventTreeTest, DestroyingEitherSideLeavesNoDanglingEntries) {
    Probe s("S");
    {
        Probe p("P");
        p.Subscribe(&s, 0, 0);
        p.Subscribe(&s, 1, 0);
    }
    for (const auto& entry : s.GetPublishers())
        EXPECT_TRUE(entry.second.empty());
    Probe p("P");
    {
        Probe t("T");
        p.Subscribe(&t, 0, 0);
        p.Subscribe(&t, 0, 0);
    }
    EXPECT_TRUE(p.GetSubscribers().at(0).empty());
}

// An object deletes itself and a later sibling inside one dispatch: neither is called
// again and nothing touches freed memory (this test runs under AddressSanitizer in CI).
TEST_F(EventTreeTest, SelfAndSiblingDeletionDuringDispatch) {
    Probe p("P");
    auto* self = new Probe("A");
    auto* sibling = new Probe("B");
    Probe last("C");
    auto* below = new Probe("X");
    p.Subscribe(self, 0, 0);
    p.Subscribe(sibling, 0, 0);
    p.Subscribe(&last, 0, 0);
    self->Subscribe(below, 0, 0);
    // Deleting self destroys this std::function while it runs, so the sibling is deleted first and
    // nothing captured is used afterwards.
    self->action = [&](uint32_t) {
        delete sibling;
        delete self;
        return 0u;
    };
    p.Dispatch(0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:0", "C:0"}));
    // Deleting self did not delete its subscriber, so the test frees it here.
    delete below;
}

TEST_F(EventTreeTest, PublisherDeletedByItsSubscriberDuringDispatch) {
    auto* p = new Probe("P");
    Probe a("A"), b("B");
    // P hangs under Root so that Pump reaches it, and A then deletes P in the middle of P's own
    // dispatch.
    Root.Subscribe(p, 0, 0);
    p->Subscribe(&a, 0, 0);
    p->Subscribe(&b, 0, 0);
    a.action = [&](uint32_t) {
        delete p;
        return 1u;
    };
    Pump();
    // B was in the snapshot of P's dispatch and is still alive, so it is reached.
    EXPECT_EQ(g_log, (std::vector<std::string>{"P:0", "A:0", "B:0"}));
}

// The handler changes Root's lists during the pump. The new id 7 is delivered only from the next
// pump, and A is gone by then.
TEST_F(EventTreeTest, PumpSurvivesHandlersThatChangeRootsLists) {
    Probe a("A"), late("L");
    Root.Subscribe(&a, 0, 0);
    a.action = [&](uint32_t) {
        Root.Subscribe(&late, 7, 0);
        Root.Unsubscribe(&a, 0);
        return 1u;
    };
    Pump();
    EXPECT_EQ(g_log, std::vector<std::string>{"A:0"});
    g_log.clear();
    Pump();
    EXPECT_EQ(g_log, std::vector<std::string>{"L:7"});
}

// Objects constructed one after another get consecutive serials.
TEST_F(EventTreeTest, SerialsGrowByOne) {
    Probe a("A"), b("B");
    EXPECT_EQ(b.GetSerial(), a.GetSerial() + 1);
}

} // namespace
