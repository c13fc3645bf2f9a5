/*
 * Tests ovix_System's frame task queue and its facade of installable services. Tasks given to post
 * or postAction wait until runPosted, which runs them on the calling thread in posting order.
 * Tasks posted during that call wait for the next one, and a throwing task ends the call early.
 * The facade tests install fakes into the services struct, which each test saves and restores
 * along with the volumes. They check volumes, media, sessions, application start-up, feature bits
 * and null-tolerant object helpers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/ObjectList.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/core/ThreadNatives.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/WaitFor.h"

namespace {

using ovix_test::waitFor;

// The run order shared by every Step; SetUp clears it.
std::vector<int> g_ran;

// Records its number when run; may post a follow-up task or throw.
OVIX_REF(Step, ovix_Object);
struct Step : ovix_Object {
  using ref = Step__ref;
  explicit Step(int n, int next = 0, bool fail = false) : n(n), next(next), fail(fail) {}
  void run() override {
    // It records, then posts, then throws, so a failing Step still counts as run and still queues
    // its follow-up.
    g_ran.push_back(n);
    if (next) ovix_System::post(make<Step>(next));
    if (fail) throwNew<java_lang_IllegalStateException>();
  }
  int n, next;
  bool fail;
};

struct TaskQueueTest : testing::Test {
  void SetUp() override {
    // This drains anything an earlier test left queued before clearing the log, so those runs are
    // not recorded here.
    ovix_System::runPosted();
    g_ran.clear();
  }
};

TEST_F(TaskQueueTest, TasksRunAtTheNextFrameInPostingOrderAndGrowTheQueueWhenFull) {
  jint capacity = ovix_System::pendingCapacity();
  ASSERT_GE(capacity, 8);
  for (int i = 1; i <= capacity; ++i) ovix_System::post(make<Step>(i));
  EXPECT_EQ(ovix_System::pendingCapacity(), capacity);
  // One task past capacity doubles it, and the count includes every pending task.
  ovix_System::post(make<Step>(capacity + 1));
  EXPECT_EQ(ovix_System::pendingCapacity(), 2 * capacity);
  EXPECT_EQ(ovix_System::pendingCount.load(), capacity + 1);
  EXPECT_TRUE(g_ran.empty());
  ovix_System::runPosted();
  ASSERT_EQ(g_ran.size(), static_cast<size_t>(capacity + 1));
  for (int i = 0; i <= capacity; ++i) EXPECT_EQ(g_ran[i], i + 1);
  EXPECT_EQ(ovix_System::pendingCount.load(), 0);
}

TEST_F(TaskQueueTest, TaskPostedByATaskRunsInTheFollowingFrame) {
  ovix_System::post(make<Step>(1, 2));
  ovix_System::post(make<Step>(3));
  ovix_System::runPosted();
  EXPECT_EQ(g_ran, (std::vector<int>{1, 3}));
  ovix_System::runPosted();
  EXPECT_EQ(g_ran, (std::vector<int>{1, 3, 2}));
}

TEST_F(TaskQueueTest, ThrowingTaskLeavesTheFrameAndTheRestRunFirstNextFrame) {
  ovix_System::post(make<Step>(1));
  ovix_System::post(make<Step>(2, 0, true));
  ovix_System::post(make<Step>(3));
  ovix_System::post(make<Step>(4));
  // The exception leaves runPosted after task 2. Tasks 3 and 4 stay queued ahead of 5.
  EXPECT_THROW(ovix_System::runPosted(), java_lang_IllegalStateException__ref);
  ovix_System::post(make<Step>(5));
  ovix_System::runPosted();
  EXPECT_EQ(g_ran, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TaskQueueTest, PostingNullDoesNothing) {
  ovix_System::post(nullptr);
  ovix_System::postAction(nullptr);
  EXPECT_EQ(ovix_System::pendingCount.load(), 0);
}

// Producer threads post plain actions and fresh objects of their own while the main
// thread runs frames; every item arrives once, each producer's in its own order.
OVIX_REF(Delivery, ovix_Object);
struct Delivery : ovix_Object {
  using ref = Delivery__ref;
  Delivery(std::vector<std::vector<int>>* log, int producer, int seq)
      : log(log), producer(producer), seq(seq) {}
  void run() override { (*log)[producer].push_back(seq); }
  std::vector<std::vector<int>>* log;
  int producer, seq;
};

OVIX_REF(Producer, ovix_Thread);
struct Producer : ovix_Thread {
  using ref = Producer__ref;
  Producer(std::vector<std::vector<int>>* log, int id, int items)
      : log(log), id(id), items(items) {}
  void run() override {
    for (int seq = 0; seq < items; ++seq) {
      if (seq % 2) {
        ovix_System::post(make<Delivery>(log, id, seq));
      } else {
        auto* l = log;
        int p = id;
        // Even items go as a plain action capturing copies of the log pointer and the id; odd
        // items go as Delivery objects. Both paths must keep one order per producer.
        ovix_System::postAction([l, p, seq] { (*l)[p].push_back(seq); });
      }
    }
  }
  std::vector<std::vector<int>>* log;
  int id, items;
};

TEST_F(TaskQueueTest, SeveralProducerThreadsDeliverEverythingInOrder) {
  constexpr int kProducers = 4, kItems = 2000;
  std::vector<std::vector<int>> log(kProducers);
  std::vector<Producer__ref> producers;
  for (int p = 0; p < kProducers; ++p) producers.push_back(make<Producer>(&log, p, kItems));
  // nativeThreadStart returns 0 on success. The threads post while the main thread keeps running
  // frames below.
  for (auto& p : producers) ASSERT_EQ(nativeThreadStart(p.get()), 0);
  bool all = waitFor(
      [&] {
        ovix_System::runPosted();
        for (auto& p : producers) {
          if (p->refCount != 1) return false;  // its record is dropped after its last item
        }
        return true;
      });
  ASSERT_TRUE(all);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(log[p].size(), static_cast<size_t>(kItems)) << "producer " << p;
    for (int i = 0; i < kItems; ++i) ASSERT_EQ(log[p][i], i) << "producer " << p;
  }
}

// Fakes of the services that the facade's entries create.
std::vector<std::string> g_service;
// Records kind:name as the service call and returns a plain event source for any kind.
ovix_EventSource__ref fakeClip(const char* kind, const java_lang_String__ref& name) {
  g_service.push_back(std::string(kind) + ":" + javaStringToPlatformString(name));
  return make<ovix_EventSource>();
}

struct SystemFacadeTest : testing::Test {
  void SetUp() override {
    saved = ovix_System::services();
    g_service.clear();
  }
  void TearDown() override {
    ovix_System::services() = saved;
    // 100 is the default that both volumes are later checked against.
    ovix_System::musicVolume = ovix_System::soundVolume = 100;
  }
  ovix_SystemServices saved;
};

TEST_F(SystemFacadeTest, VolumesReachThePlayerAndTheListenerOnlyWhenTheyChange) {
  ovix_System::services().musicSetVolume.install(
      [](jint v) { g_service.push_back("music " + std::to_string(v)); });
  ovix_System::services().alListenerf.install([](jint param, float v) {
    g_service.push_back("listener " + std::to_string(param) + " " + std::to_string(v));
  });
  EXPECT_EQ(ovix_System::getVolume(0), 100);
  EXPECT_EQ(ovix_System::getVolume(1), 100);
  ovix_System::setVolume(1, 50);
  ovix_System::setVolume(1, 50);
  ovix_System::setVolume(2, 50);
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(0, 130);  // stored and passed on unclamped
  // Of six setVolume calls only two reach a service. The repeated 50 and the unchanged 100 make no
  // call, and kind 2 is neither music nor sound, so it reads back 0. Sound reaches the listener as
  // 50 / 100 = 0.5, music as the raw integer.
  EXPECT_EQ(g_service, (std::vector<std::string>{"listener 4106 0.500000", "music 130"}));
  EXPECT_EQ(ovix_System::getVolume(1), 50);
  EXPECT_EQ(ovix_System::getVolume(0), 130);
  EXPECT_EQ(ovix_System::getVolume(2), 0);
}

TEST_F(SystemFacadeTest, ServicesComeFromTheirSeamsAndAreNullWithoutThem) {
  ovix_System::services() = ovix_SystemServices{};  // every entry's null function answers
  java_lang_String__ref name = jstr(u"tune");
  EXPECT_FALSE(ovix_System::newAudioClip(0, name));
  EXPECT_FALSE(ovix_System::newAudioClip(1, name));
  EXPECT_FALSE(ovix_System::getSession(strings::lanSessionKind, nullptr));
  EXPECT_FALSE(ovix_System::getSession(strings::onlineSessionKind, nullptr));
  EXPECT_FALSE(ovix_System::getGameCenter());
  EXPECT_FALSE(ovix_System::newHTTP(nullptr, nullptr));
  ovix_System::startApplication();
  EXPECT_FALSE(ovix_System::getApplication());
  ovix_System::setVolume(0, 40);  // no player and no listener to reach: only kept
  ovix_System::setVolume(1, 40);
  EXPECT_EQ(ovix_System::getVolume(0), 40);
  EXPECT_EQ(ovix_System::getVolume(1), 40);

  // The session classes come with their library: an event source stands in for them.
  auto& s = ovix_System::services();
  s.newMusic.install([](const java_lang_String__ref& n) { return fakeClip("music", n); });
  s.newSound.install([](const java_lang_String__ref& n) { return fakeClip("sound", n); });
  s.lanSession.install([](const java_lang_String__ref& n) {
    return ref_cast<ovix_net_Session__ref>(fakeClip("lan", n));
  });
  s.onlineSession.install([](const java_lang_String__ref& n) {
    return ref_cast<ovix_net_Session__ref>(fakeClip("online", n));
  });
  EXPECT_TRUE(ovix_System::newAudioClip(0, name));
  EXPECT_TRUE(ovix_System::newAudioClip(1, name));
  // Kind 2 matches neither clip service and makes no fake call, as the log below shows.
  EXPECT_FALSE(ovix_System::newAudioClip(2, name));
  EXPECT_TRUE(ovix_System::getSession(jstr(u"lan"), jstr(u"a")));
  EXPECT_TRUE(ovix_System::getSession(strings::onlineSessionKind, jstr(u"b")));
  // Unknown and null kinds create nothing, which leaves the log at four calls.
  EXPECT_FALSE(ovix_System::getSession(jstr(u"bluetooth"), jstr(u"c")));
  EXPECT_FALSE(ovix_System::getSession(nullptr, jstr(u"d")));
  EXPECT_EQ(g_service, (std::vector<std::string>{"music:tune", "sound:tune", "lan:a", "online:b"}));
}

TEST_F(SystemFacadeTest, StartApplicationSetsUpInOrderAndKeepsTheApplication) {
  auto& s = ovix_System::services();
  s.initGL.install([] { g_service.push_back("gl"); });
  s.initGraphics2D.install([] { g_service.push_back("2d"); });
  s.initLanguage.install([] { g_service.push_back("language"); });
  s.createApplication.install([]() -> ovix_EventSource__ref {
    g_service.push_back("app");
    return make<ovix_EventSource>();
  });
  ovix_System::startApplication();
  EXPECT_EQ(g_service, (std::vector<std::string>{"gl", "2d", "language", "app"}));
  EXPECT_TRUE(ovix_System::getApplication());
  // Cleared so the kept application does not outlive this test.
  ovix_System::application = nullptr;
}

TEST_F(SystemFacadeTest, FeatureBitsAreReadModuloThirtyTwo) {
  jint saved = ovix_System::featureBits;
  // 0x6B62 is binary 0110 1011 0110 0010, whose set bits are 1, 5, 6, 8, 9, 11, 13 and 14.
  ovix_System::featureBits = 0x6B62;
  std::vector<int> set;
  for (int n = 0; n < 32; ++n) {
    if (ovix_System::hasFeature(n)) set.push_back(n);
  }
  EXPECT_EQ(set, (std::vector<int>{1, 5, 6, 8, 9, 11, 13, 14}));
  // 33 mod 32 is 1, a set bit; 32 mod 32 is 0, a clear one.
  EXPECT_TRUE(ovix_System::hasFeature(33));
  EXPECT_FALSE(ovix_System::hasFeature(32));
  ovix_System::featureBits = saved;
}

TEST_F(SystemFacadeTest, ObjectHelpersAreNullSafe) {
  java_lang_String__ref a = jstr(u"x"), b = jstr(u"x");
  EXPECT_TRUE(ovix_System::equals(nullptr, nullptr));
  EXPECT_FALSE(ovix_System::equals(a, nullptr));
  EXPECT_FALSE(ovix_System::equals(nullptr, a));
  // a and b are distinct objects with equal text, so equals compares content.
  EXPECT_TRUE(ovix_System::equals(a, b));
  EXPECT_EQ(ovix_System::hashCodeOf(nullptr), 0);
  EXPECT_EQ(ovix_System::hashCodeOf(a), a->hashCode());
  EXPECT_TRUE(ovix_System::valueOf(nullptr)->equals(jstr(u"null")));
  EXPECT_TRUE(ovix_System::valueOf(a)->equals(a));
  EXPECT_EQ(ovix_System::getClassOf(a).get(), java_lang_String::classObject());
  EXPECT_THROW(ovix_System::getClassOf(nullptr), java_lang_IllegalArgumentException__ref);
  char__array__ref chars = a->toCharArray();
  java_lang_String__ref shared = ovix_System::newSharedString(chars, 0, 1);
  // The shared string holds the given char array itself, not a copy of it.
  EXPECT_EQ(shared->value.object, chars.object);
}

}  // namespace
