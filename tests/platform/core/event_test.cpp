/*
 * Pins down the order, keying and lifetime rules of engine::Event. Each test subscribes listeners
 * under an owner component, fires the event by calling it, and then looks at what ran. Listeners
 * made by note() append their name and the fired value to a journal, which shows both who ran and
 * in which fire. The parameterised part changes the event from inside a running listener and fires
 * it twice, since a change may show in the current fire or only in the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/event.h"

using engine::Component;
using engine::Event;

namespace {

struct Owner : Component {};

// Listeners that write "<name><value>" into one journal.
struct EventFixture {
  Event<int> event;
  std::vector<std::string> journal;
  // Held by pointer so that a test can destroy one owner with reset() while the event still lists
  // its listeners.
  std::unique_ptr<Owner> a = std::make_unique<Owner>(), b = std::make_unique<Owner>();
  auto note(std::string name) {
    // The lambda copies the name but holds only a pointer to the fixture, so the fixture must stay
    // in place while its listeners are subscribed.
    return [this, name](int v) { journal.push_back(name + std::to_string(v)); };
  }
};

TEST(Event, ListenersRunInSubscriptionOrderAndKeysReplaceInPlace) {
  EventFixture f;
  f.event.add(*f.a, "show", f.note("a.show"));
  f.event.add(*f.b, f.note("b"));
  f.event.add(*f.b, f.note("b2"));               // unkeyed: a listener of its own
  f.event.add(*f.a, "show", f.note("a.again"));  // same owner and key: replaces, keeps its place
  f.event.add(*f.b, "show", f.note("b.show"));   // same key, other owner: another listener
  f.event(1);
  // "b21" is listener "b2" receiving 1.
  EXPECT_EQ(f.journal, (std::vector<std::string>{"a.again1", "b1", "b21", "b.show1"}));
  EXPECT_EQ(f.event.listenerCount(), 4u);
}

TEST(Event, RemovingByOwnerAndKey) {
  EventFixture f;
  f.event.add(*f.a, "OnRewardedVideoComplete", f.note("a"));
  f.event.add(*f.a, "other", f.note("o"));
  f.event.add(*f.b, "OnRewardedVideoComplete", f.note("b"));
  f.event.remove(*f.a, "OnRewardedVideoComplete");
  f.event.remove(*f.a, "OnRewardedVideoComplete");  // absent now: nothing happens
  f.event.remove(*f.b, "never added");
  f.event(1);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"o1", "b1"}));
  EXPECT_TRUE(f.event.has(*f.b, "OnRewardedVideoComplete"));
  EXPECT_FALSE(f.event.has(*f.a, "OnRewardedVideoComplete"));
  f.event.removeAll(*f.a);
  // removeAll() has just taken a's "other", and this drops b's listener, so the second fire adds
  // nothing to the two entries.
  f.event.clear();
  f.event(2);
  EXPECT_EQ(f.journal.size(), 2u);
}

TEST(Event, ADestroyedOwnerIsNeverCalled) {
  EventFixture f;
  f.event.add(*f.a, f.note("a"));
  f.event.add(*f.b, f.note("b"));
  // No remove() comes first: the owner's death alone has to silence its listener and take it out
  // of the count.
  f.a.reset();
  f.event(1);
  EXPECT_EQ(f.journal, std::vector<std::string>{"b1"});
  EXPECT_EQ(f.event.listenerCount(), 1u);
}

// What a listener does to the event while it fires, and who runs in that
// fire and the next.
struct DuringFire {
  const char* name;
  // A plain function pointer, so the cases' lambdas can't capture anything and reach the event and
  // owners through the fixture argument.
  void (*act)(EventFixture&);
  std::vector<std::string> first, second;
};

void PrintTo(const DuringFire& c, std::ostream* os) { *os << c.name; }

class EventDuringFire : public ::testing::TestWithParam<DuringFire> {};

TEST_P(EventDuringFire, IsSafeAndTakesEffectAsDocumented) {
  const DuringFire& c = GetParam();
  EventFixture f;
  bool acted = false;
  f.event.add(*f.a, "first", [&](int v) {
    f.journal.push_back("a" + std::to_string(v));
    if (acted) return;
    // Set before act() runs: FireAgainInside comes back into this listener and would otherwise
    // recurse without end.
    acted = true;
    c.act(f);
  });
  f.event.add(*f.b, "second", f.note("b"));
  f.event(1);
  EXPECT_EQ(f.journal, c.first);
  f.journal.clear();
  f.event(2);
  EXPECT_EQ(f.journal, c.second);
}

// In FireAgainInside the nested fire of 9 runs to its end, a9 then b9, before the outer fire goes
// on to b1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventDuringFire,
    ::testing::Values(
        DuringFire{"SubscribeRunsFromTheNextFire",
                   [](EventFixture& f) { f.event.add(*f.b, "late", f.note("late")); },
                   {"a1", "b1"}, {"a2", "b2", "late2"}},
        DuringFire{"UnsubscribeALaterOne", [](EventFixture& f) { f.event.remove(*f.b, "second"); },
                   {"a1"}, {"a2"}},
        DuringFire{"UnsubscribeItself", [](EventFixture& f) { f.event.remove(*f.a, "first"); },
                   {"a1", "b1"}, {"b2"}},
        DuringFire{"ReplaceItself", [](EventFixture& f) { f.event.add(*f.a, "first", f.note("new")); },
                   {"a1", "b1"}, {"new2", "b2"}},
        DuringFire{"DestroyALaterOwner", [](EventFixture& f) { f.b.reset(); }, {"a1"}, {"a2"}},
        DuringFire{"FireAgainInside", [](EventFixture& f) { f.event(9); },
                   {"a1", "a9", "b9", "b1"}, {"a2", "b2"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Event, AListenerMayDestroyTheEvent) {
  Owner owner;
  auto event = std::make_unique<Event<>>();
  int later = 0;
  // Destroys the event in the middle of its own call, which must then return without running the
  // second listener.
  event->add(owner, [&] { event.reset(); });
  event->add(owner, [&] { ++later; });
  (*event)();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(later, 0);
}

}  // namespace
