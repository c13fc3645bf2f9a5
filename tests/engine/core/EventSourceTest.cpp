/*
 * Checks ovix_EventSource's listener list. Listeners are called in the order they were added, and
 * removal leaves a null hole instead of shifting. A full list compacts if it has holes and
 * otherwise doubles, and a firing never calls listeners added during that firing. A list emptied
 * outside any firing goes to the shared free pool headed by ovix_EventListenerList::freeLists, and
 * any source's next addListener can take it back. Recorder logs each call into g_calls, and the
 * fixture keeps each Recorder alive in made so that actions may capture raw pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventSource.h"

namespace {

// Shared log of every listener call in order; cleared in SetUp and by fire().
std::vector<std::string> g_calls;

// Logs "name:id" for each event and then runs its action, if any. Actions capture raw
// pointers only, so that no reference cycle outlives a test.
OVIX_REF(Recorder, ovix_EventListener);
struct Recorder : ovix_EventListener {
  using ref = Recorder__ref;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    g_calls.push_back(name + ":" + std::to_string(id));
    // Kept as raw pointers only, for identity checks against the source and argument.
    lastSource = source.object;
    lastArg = arg.object;
    if (action) action(id);
  }
  std::string name;
  Object* lastSource = nullptr;
  Object* lastArg = nullptr;
  // Runs after logging, so a test can change listeners or the source from inside a firing.
  std::function<void(jint)> action;
};

// Marks its own death, to show that a firing keeps its source alive.
OVIX_REF(MortalSource, ovix_EventSource);
struct MortalSource : ovix_EventSource {
  using ref = MortalSource__ref;
  explicit MortalSource(bool* dead) : dead(dead) {}
  ~MortalSource() override { *dead = true; }
  bool* dead;
};

// Walks the singly linked pool through nextFree from its head, comparing addresses.
bool inPool(const ovix_EventListenerList* list) {
  for (auto* l = ovix_EventListenerList::freeLists.get(); l; l = l->nextFree.get()) {
    if (l == list) return true;
  }
  return false;
}

struct EventSourceTest : testing::Test {
  void SetUp() override { g_calls.clear(); }

  Recorder__ref listener(const std::string& name) {
    Recorder__ref r = make<Recorder>(name);
    // Holding every Recorder here keeps it alive while lambdas and sources reach it through raw
    // pointers.
    made.push_back(r);
    return r;
  }
  std::vector<std::string> fire(jint id) {
    // Clearing first makes the result hold only this firing's calls; the argument is null.
    g_calls.clear();
    source->fireEvent(id, nullptr);
    return g_calls;
  }
  using Calls = std::vector<std::string>;

  ovix_EventSource__ref source = make<ovix_EventSource>();
  std::vector<Recorder__ref> made;
};

TEST_F(EventSourceTest, ListenersHearEventsInOrderWithSourceAndArgument) {
  Recorder__ref a = listener("a"), b = listener("b");
  source->addListener(a);
  source->addListener(b);
  java_lang_Object__ref arg = make<ovix_Object>();
  source->fireEvent(7, arg);
  EXPECT_EQ(g_calls, (Calls{"a:7", "b:7"}));
  EXPECT_EQ(b->lastSource, source.object);
  EXPECT_EQ(b->lastArg, arg.object);
}

// Adding twice gives two entries. One removal clears only the first (slot 0), so the next firing
// calls b and then the second a.
TEST_F(EventSourceTest, DoubleAddHearsTwiceAndOneRemovalTakesTheFirst) {
  Recorder__ref a = listener("a"), b = listener("b");
  source->addListener(a);
  source->addListener(b);
  source->addListener(a);
  EXPECT_EQ(fire(1), (Calls{"a:1", "b:1", "a:1"}));
  source->removeListener(a);
  EXPECT_EQ(source->listeners->listeners->data[0].object, nullptr);  // a hole, not a shift
  EXPECT_EQ(fire(2), (Calls{"b:2", "a:2"}));
}

// Eight slots fill without holes, so the ninth add doubles the array to 16 and keeps the order.
TEST_F(EventSourceTest, NinthListenerWithoutHolesGrowsTheArrayToSixteen) {
  Calls expected;
  for (int i = 0; i < 9; ++i) {
    source->addListener(listener(std::to_string(i)));
    expected.push_back(std::to_string(i) + ":3");
  }
  EXPECT_EQ(source->listeners->listeners->length, 16);
  EXPECT_EQ(fire(3), expected);
}

TEST_F(EventSourceTest, FullArrayWithHolesIsCompactedInsteadOfGrown) {
  std::vector<Recorder__ref> ls;
  for (int i = 0; i < 8; ++i) {
    ls.push_back(listener(std::to_string(i)));
    source->addListener(ls.back());
  }
  source->removeListener(ls[2]);
  source->removeListener(ls[5]);
  ovix_EventListenerList* list = source->listeners.get();
  // used counts occupied slots including holes; live counts only listeners. Adding to the full
  // array with two holes packs the six live ones to the front and appends the new one: length 8,
  // used 7, live 7, order kept.
  EXPECT_EQ(list->used, 8);
  EXPECT_EQ(list->live, 6);
  source->addListener(listener("new"));
  EXPECT_EQ(list->listeners->length, 8);
  EXPECT_EQ(list->used, 7);
  EXPECT_EQ(list->live, 7);
  EXPECT_EQ(fire(4), (Calls{"0:4", "1:4", "3:4", "4:4", "6:4", "7:4", "new:4"}));
}

TEST_F(EventSourceTest, RemovalAndAdditionDuringAFiring) {
  Recorder__ref a = listener("a"), b = listener("b"), c = listener("c"), d = listener("d");
  source->addListener(a);
  source->addListener(b);
  source->addListener(c);
  ovix_EventSource* s = source.get();
  Recorder* late = d.get();
  Recorder* victim = c.get();
  // c's slot is cleared before the walk reaches it, and d is added during the walk, so neither
  // hears event 1.
  a->action = [s, late, victim](jint) {
    s->removeListener(Recorder__ref(victim));
    s->addListener(Recorder__ref(late));
  };
  EXPECT_EQ(fire(1), (Calls{"a:1", "b:1"}));  // c removed before its turn, d too late
  a->action = nullptr;
  EXPECT_EQ(fire(2), (Calls{"a:2", "b:2", "d:2"}));
  EXPECT_EQ(source->listeners->used, 3);  // the hole left by c was squeezed out after the firing
}

TEST_F(EventSourceTest, AdditionThatGrowsDuringAFiringIsNotCalledInIt) {
  std::vector<Recorder__ref> ls;
  for (int i = 0; i < 8; ++i) {
    ls.push_back(listener(std::to_string(i)));
    source->addListener(ls.back());
  }
  source->removeListener(ls[7]);  // a hole: outside a firing the ninth would compact
  ovix_EventSource* s = source.get();
  Recorder* extra = listener("x").get();
  // Adding during the firing grows the array to 16 even though slot 7 is a hole. x is not called
  // in that firing, which makes seven calls, but it comes last in the next one.
  ls[0]->action = [s, extra](jint) { s->addListener(Recorder__ref(extra)); };
  Calls first = fire(1);
  EXPECT_EQ(first.size(), 7u);
  EXPECT_EQ(source->listeners->listeners->length, 16);  // a firing list grows, never compacts
  ls[0]->action = nullptr;
  Calls second = fire(2);
  EXPECT_EQ(second.back(), "x:2");
}

TEST_F(EventSourceTest, RemovingTheLastListenerRecyclesTheListOutsideAFiring) {
  Recorder__ref a = listener("a");
  source->addListener(a);
  ovix_EventListenerList* list = source->listeners.get();
  // Outside a firing, losing the last listener detaches the list from the source and pools it. The
  // next addListener on any source reuses that list, and removeAllListeners pools it again.
  source->removeListener(a);
  EXPECT_FALSE(source->hasListeners());
  EXPECT_TRUE(inPool(list));
  ovix_EventSource__ref other = make<ovix_EventSource>();
  other->addListener(a);
  EXPECT_EQ(other->listeners.get(), list);  // taken back from the pool
  EXPECT_FALSE(inPool(list));
  other->removeAllListeners();
  EXPECT_FALSE(other->hasListeners());
  EXPECT_TRUE(inPool(list));
}

TEST_F(EventSourceTest, ListEmptiedDuringAFiringStaysWithTheSource) {
  Recorder__ref a = listener("a");
  source->addListener(a);
  ovix_EventSource* s = source.get();
  Recorder* self = a.get();
  // Emptied inside its own firing, the list stays with the source with live at 0 and is not
  // pooled.
  a->action = [s, self](jint) { s->removeListener(Recorder__ref(self)); };
  fire(1);
  EXPECT_TRUE(source->hasListeners());
  EXPECT_EQ(source->listeners->live, 0);
  EXPECT_FALSE(inPool(source->listeners.get()));
}

// An outer firing still walks the list after a nested firing of the same source has
// returned; removing every listener then must not hand the list to the pool.
TEST_F(EventSourceTest, ReentrantFiringKeepsTheListOutOfThePool) {
  Recorder__ref a = listener("a"), b = listener("b");
  source->addListener(a);
  source->addListener(b);
  ovix_EventSource* s = source.get();
  ovix_EventListenerList* list = source->listeners.get();
  Recorder *pa = a.get(), *pb = b.get();
  ovix_EventSource__ref other = make<ovix_EventSource>();
  ovix_EventSource* o = other.get();
  bool poolHadList = true;
  // poolHadList is captured by reference. On event 1, a fires event 2 on the same source (a:2,
  // b:2), then removes both listeners while the outer firing still walks the list. The list must
  // stay out of the pool, so other gets a different one. firing is back to 0 at the end, when the
  // holes are compacted to used 0.
  a->action = [&, s, o, pa, pb](jint id) {
    if (id != 1) return;
    s->fireEvent(2, nullptr);
    s->removeListener(Recorder__ref(pa));
    s->removeListener(Recorder__ref(pb));
    poolHadList = inPool(list);
    o->addListener(Recorder__ref(pa));  // must not receive the list the outer firing walks
  };
  EXPECT_EQ(fire(1), (Calls{"a:1", "a:2", "b:2"}));  // b was removed before its outer turn
  EXPECT_FALSE(poolHadList);
  EXPECT_NE(other->listeners.get(), list);
  EXPECT_EQ(source->listeners.get(), list);
  EXPECT_EQ(list->firing, 0);
  EXPECT_EQ(list->used, 0);  // compacted once the outer firing ended
  other->removeAllListeners();
  a->action = nullptr;
}

TEST_F(EventSourceTest, FiringKeepsTheSourceAliveWhenAHandlerDropsIt) {
  bool dead = false;
  MortalSource__ref mortal = make<MortalSource>(&dead);
  Recorder__ref a = listener("a"), b = listener("b");
  mortal->addListener(a);
  mortal->addListener(b);
  MortalSource__ref* holder = &mortal;
  // a drops the only strong reference to the source during the firing. b is still called, and the
  // source is destroyed by the time fireEvent returns.
  a->action = [holder](jint) { *holder = nullptr; };
  mortal->fireEvent(5, nullptr);
  EXPECT_EQ(g_calls, (Calls{"a:5", "b:5"}));
  EXPECT_TRUE(dead);
  a->action = nullptr;
}

TEST_F(EventSourceTest, NullListenersAndListsAreAccepted) {
  // A null listener adds nothing. Removing an unknown listener and removing all from a source
  // without a list are both accepted, and firing then calls nothing.
  source->addListener(nullptr);
  EXPECT_FALSE(source->hasListeners());
  source->removeListener(listener("a"));
  source->removeAllListeners();
  EXPECT_FALSE(source->hasListeners());
  EXPECT_TRUE(fire(1).empty());
}

}  // namespace
