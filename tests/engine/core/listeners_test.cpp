/*
 * Checks how subscriptions to SceneEvent and Notification end: through a Connection, through the
 * death of an owning component, or with the event itself. The typed tests run the same body on
 * both event types, and several change the listener list from inside a running Raise. The plain
 * tests at the end cover captured values and the older names for the same operations.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Hear counts a call and Add also sums the value, so a test can tell which raises arrived.
class Counter : public Component {
public:
    int calls = 0;
    int total = 0;
    void Hear() { ++calls; }
    void Add(int v) {
        ++calls;
        total += v;
    }
};

class OwnedListenerTest : public ::testing::Test {
protected:
    void Frame() { world.Step(1.0f / 60.0f); }
    Counter* MakeCounter(const char* name) {
        return world.CreateObject(name)->AddComponent<Counter>();
    }
    World world;
};

// Both event types offer the same subscribing side; the tests run on each.
template <class Event>
class EachEventTest : public OwnedListenerTest {};
using EventTypes = ::testing::Types<SceneEvent<int>, Notification<int>>;
// GoogleTest asks this class for the suffix of each typed suite, which would otherwise be a bare
// index.
class EventNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SceneEvent<int>> ? "SceneEvent" : "Notification";
    }
};
TYPED_TEST_SUITE(EachEventTest, EventTypes, EventNames);

// An owner's listener lives exactly as long as the owner, with no Connection kept by the test.
// Destroy only marks the object, so the raise of 3 still arrives (2 + 3 = 5) and the raise of 4,
// after the frame, does not. The kept counter hears all three: 2 + 3 + 4 = 9.
TYPED_TEST(EachEventTest, AListenerWhoseOwnerWasDestroyedIsNotCalled) {
    TypeParam event;
    // The fixture is a template base here, so its members are found only through this->.
    Counter* gone = this->MakeCounter("gone");
    Counter* kept = this->MakeCounter("kept");
    Counter* other = this->MakeCounter("other");
    event.Connect(gone, &Counter::Add);
    event.Connect(kept, [kept](int v) { kept->Add(v); });
    // Bound to two owners: it touches both, so it goes when either goes.
    event.Connect({other, gone}, [other](int) { other->Hear(); });
    event.Raise(2);
    EXPECT_EQ(gone->calls, 1);
    EXPECT_EQ(other->calls, 1);

    WeakRef<Counter> watch(gone);
    this->world.Destroy(&gone->gameObject());
    event.Raise(3);  // destroyed at the end of the frame, as any object: still called now
    EXPECT_EQ(gone->total, 5);
    this->Frame();
    ASSERT_FALSE(watch);

    event.Raise(4);  // would reach freed memory under the sanitizer if called
    EXPECT_EQ(kept->total, 9);
    EXPECT_EQ(other->calls, 2);
    EXPECT_EQ(event.ListenerCount(), 1u) << "the dead owners' listeners are dropped";
}

// Ending a subscription during a raise takes effect at once. The first raise calls "first", which
// drops "second" before its turn, and then "self", which drops itself; the second raise finds
// "first" alone.
TYPED_TEST(EachEventTest, AConnectionDestroyedDuringARaise) {
    TypeParam event;
    std::vector<std::string> heard;
    std::optional<Connection> second;
    Connection first = event.Connect([&](int) {
        heard.push_back("first");
        second.reset();  // the next listener in this very raise
    });
    second = event.Connect([&](int) { heard.push_back("second"); });
    // Declared before it is connected, because the listener captures it by reference and uses it
    // once the assignment is done.
    Connection self;
    self = event.Connect([&](int) {
        heard.push_back("self");
        self.Disconnect();  // the running listener ends its own subscription
    });
    event.Raise(1);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "first"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
    EXPECT_TRUE(first.Connected());
    EXPECT_FALSE(self.Connected());
}

TYPED_TEST(EachEventTest, TheEventDestroyedBeforeTheConnection) {
    auto event = std::make_unique<TypeParam>();
    int calls = 0;
    Connection c = event->Connect([&](int) { ++calls; });
    Connection moved = std::move(c);
    EXPECT_TRUE(moved.Connected());
    EXPECT_FALSE(c.Connected());  // NOLINT: a moved-from connection is empty
    // The connection outlives its event and has to notice that, not reach into the freed one.
    event.reset();
    EXPECT_FALSE(moved.Connected());
    moved.Disconnect();  // harmless, and again from the destructor
    EXPECT_EQ(calls, 0);
}

TYPED_TEST(EachEventTest, AListenerMayDestroyTheEventItHears) {
    auto event = std::make_unique<TypeParam>();
    int later = 0;
    // The event is deleted while its own Raise is still on the stack, so Raise must not touch its
    // members after this listener returns.
    Connection destroyer = event->Connect([&](int) { event.reset(); });
    Connection afterwards = event->Connect([&](int) { ++later; });
    event->Raise(1);
    EXPECT_EQ(event, nullptr);
    EXPECT_FALSE(afterwards.Connected());
}

TYPED_TEST(EachEventTest, AddingDuringARaiseWaitsAndClearingSkipsTheRest) {
    TypeParam event;
    event.Raise(1);  // nothing listens: nothing happens
    std::vector<int> heard;
    std::vector<Connection> added;
    Connection adder = event.Connect([&](int v) {
        heard.push_back(v);
        // Added once only. The new listener misses the raise of 1 that is running and first hears
        // 2, as -2.
        if (added.empty()) added.push_back(event.Connect([&](int w) { heard.push_back(-w); }));
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, -2}));

    heard.clear();
    // Runs after the two older listeners, so 3 and -3 are heard, and before the last one, whose
    // 103 must not appear.
    Connection clearer = event.Connect([&](int) { event.DisconnectAll(); });
    Connection skipped = event.Connect([&](int v) { heard.push_back(100 + v); });
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{3, -3}));
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_FALSE(skipped.Connected());
}

// The use count shows whether the listener still exists: 2 while its captured copy lives, 1 once
// it has been released.
TEST(ListenersTest, ADisconnectedListenerLetsGoOfWhatItCaptured) {
    Notification<> event;
    auto held = std::make_shared<int>(7);
    Connection c = event.Connect([held] { (void)*held; });
    EXPECT_EQ(held.use_count(), 2);
    c.Disconnect();
    EXPECT_EQ(held.use_count(), 1);

    Counter* owner = nullptr;
    {
        World world;
        owner = world.CreateObject("o")->AddComponent<Counter>();
        // Nothing raises the event after the owner is gone, so only the sweep in the next Connect
        // can release this capture.
        event.Connect(owner, [held, owner] { owner->Hear(); });
        EXPECT_EQ(held.use_count(), 2);
    }
    // The owner went with its world; the next subscription sweeps its listener out.
    Connection next = event.Connect([] {});
    EXPECT_EQ(held.use_count(), 1);
}

TEST(ListenersTest, OlderNamesStillWork) {
    Notification<int> n;
    int sum = 0;
    ListenerId id = n.Add([&](int v) { sum += v; });
    n.Raise(2);
    n.Remove(id);
    n.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(n.Count(), 0u);
    {
        // Removes its listener when the scope ends: the raise inside brings the sum from 2 to 5,
        // and the one after it adds nothing.
        ScopedListener<int> scoped(n, [&](int v) { sum += v; });
        n.Raise(3);
    }
    n.Raise(3);
    EXPECT_EQ(sum, 5);

    SceneEvent<> e;
    int calls = 0;
    e.AddListener([&] { ++calls; });
    e.Invoke();
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
