// Host-name look-up: dotted names at the next frame without a thread, names through the
// look-up slot on a thread, checked names, and a look-up its caller lets go of.
#include "engine/net/Resolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/ThreadNatives.h"
#include "engine/net/SocketAddress.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/threads/PosixThreads.h"
#include "runtime/String.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/NetTestSupport.h"

namespace {

using ovix_platform::setThreadCreateFunction;

OVIX_REF(Results, ovix_EventListener);
struct Results : ovix_EventListener {
  using ref = Results__ref;
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    ++events;
    lastId = id;
    lastSource = source.get();
    argWasNull = !arg;
    address = static_cast<ovix_net_Resolver*>(source.get())->address;
  }
  int events = 0;
  jint lastId = -1;
  Object* lastSource = nullptr;
  bool argWasNull = false;
  jint address = -2;
};

std::atomic<int> g_threadsStarted{0};
int countingCreate(pthread_t* t, const pthread_attr_t* a, void* (*body)(void*), void* arg) {
  ++g_threadsStarted;
  return pthread_create(t, a, body, arg);
}

// A name server of the test's own: a few names, each looked up once per call.
std::atomic<int> g_lookups{0};
uint32_t fakeLookUp(const std::string& name) {
  ++g_lookups;
  if (name == "player.test") return 0x7F000042;
  return 0;  // unknown, or only IPv6 addresses
}

// A look-up that waits until the test lets it answer.
std::mutex g_gateLock;
std::condition_variable g_gate;
bool g_gateOpen = false;
uint32_t slowLookUp(const std::string&) {
  std::unique_lock<std::mutex> hold(g_gateLock);
  g_gate.wait(hold, [] { return g_gateOpen; });
  return 0x7F000007;
}

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_threadsStarted = 0;
    g_lookups = 0;
    setThreadCreateFunction(&countingCreate);
  }
  void TearDown() override { setThreadCreateFunction(nullptr); }

  // Frames until the listener heard the result, within the guard against a hang.
  static bool runUntilReported(const Results& r) {
    return ovix_test::waitFor([&] {
      ovix_test::runFrame();
      return r.events > 0;
    });
  }

  ovix_test::ScopedNetSlots keep_;
};

TEST_F(ResolverTest, ADottedNameReportsAtTheNextFrameWithoutAThread) {
  auto results = make<Results>();
  ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(u"127.0.0.9"), results);
  EXPECT_EQ(results->events, 0);
  ovix_test::runFrame();
  EXPECT_EQ(results->events, 1);
  EXPECT_EQ(results->lastId, 0);
  EXPECT_EQ(results->lastSource, r.get());
  EXPECT_TRUE(results->argWasNull);
  EXPECT_EQ(g_threadsStarted, 0);
  ovix_net_SocketAddress__ref a = r->getAddress(35499);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->address, 0x7F000009);
  EXPECT_EQ(a->port, 35499);
  ovix_test::runFrame();
  EXPECT_EQ(results->events, 1);
}

TEST_F(ResolverTest, NamesAreLookedUpOnAThreadThroughTheSlot) {
  ovix_net::netBackends().lookUpHost.install(&fakeLookUp);
  const struct {
    const char16_t* name;
    jint address;
  } cases[] = {{u"player.test", 0x7F000042}, {u"ipv6-only.test", 0}, {u"unknown.test", 0}};
  for (const auto& c : cases) {
    auto results = make<Results>();
    ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(c.name), results);
    ASSERT_TRUE(runUntilReported(*results));
    EXPECT_EQ(results->address, c.address);
    EXPECT_EQ(r->address, c.address);
    EXPECT_EQ(static_cast<bool>(r->getAddress(1)), c.address != 0);
    EXPECT_FALSE(r->thread);
  }
  EXPECT_EQ(g_threadsStarted, 3);
  EXPECT_EQ(g_lookups, 3);
}

TEST_F(ResolverTest, LocalhostResolvesThroughTheSystem) {
  ovix_net::netBackends().lookUpHost.install(&ovix_platform::lookUpHost);
  auto results = make<Results>();
  ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(u"localhost"), results);
  ASSERT_TRUE(runUntilReported(*results));
  EXPECT_EQ(r->address, 0x7F000001);
}

TEST_F(ResolverTest, NamesThatCannotBeHostNamesAreUnknownWithoutALookUp) {
  ovix_net::netBackends().lookUpHost.install(&fakeLookUp);
  const std::u16string longest = std::u16string(249, u'a') + u".test";
  const std::u16string cases[] = {
      std::u16string(u"player.test\0.evil", 17),
      u"player.t\u0165st",        // a unit above 0xFF would lose its high byte
      longest.substr(0, 248) + u"a.test",  // 254 bytes
      u"",
      // Never resolve: the built-in rendezvous name is one.
      u"rendezvous.ovix.invalid",
      u"Player.INVALID.",
      u"invalid",
  };
  for (const std::u16string& name : cases) {
    auto results = make<Results>();
    ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(name), results);
    ovix_test::runFrame();
    EXPECT_EQ(results->events, 1);
    EXPECT_EQ(r->address, 0);
  }
  EXPECT_EQ(g_lookups, 0);
  EXPECT_EQ(g_threadsStarted, 0);

  // 253 bytes are still looked up, and so are names that only mention the word.
  const std::u16string lookedUp[] = {longest.substr(0, 248) + u".test", u"invalid.test", u"notinvalid"};
  for (const std::u16string& name : lookedUp) {
    auto results = make<Results>();
    ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(name), results);
    ASSERT_TRUE(runUntilReported(*results));
  }
  EXPECT_EQ(g_lookups, 3);
}

TEST_F(ResolverTest, ASlowLookUpItsCallerLetGoStillReportsAndEnds) {
  ovix_net::netBackends().lookUpHost.install(&slowLookUp);
  g_gateOpen = false;
  auto results = make<Results>();
  ovix_net_Resolver__ref r = ovix_net_Resolver::create(jstr(u"slow.test"), results);
  ovix_Thread__ref thread = r->thread;
  ASSERT_TRUE(thread);
  r = nullptr;  // the caller lets go while the thread still waits
  ovix_test::runFrame();
  EXPECT_EQ(results->events, 0);
  {
    std::lock_guard<std::mutex> hold(g_gateLock);
    g_gateOpen = true;
  }
  g_gate.notify_all();
  ASSERT_TRUE(runUntilReported(*results));
  EXPECT_EQ(results->address, 0x7F000007);
  // The thread's end comes back through the queue too; after it nothing holds the
  // resolver, which the leak check at exit confirms.
  EXPECT_TRUE(ovix_test::waitFor([&] { return !thread->isRunning(); }));
  ovix_test::runFrame();
  EXPECT_FALSE(thread->isRunning());
}

}  // namespace
