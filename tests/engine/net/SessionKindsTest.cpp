// What both session kinds share outside a search: the singletons behind the system
// facade, whether each kind can work on the local interface, the errors of a start that
// cannot open its sockets, and the random ids that set one search apart from the last.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/net/GameInfo.h"
#include "engine/net/LANSession.h"
#include "engine/net/NetNatives.h"
#include "engine/net/OnlineSession.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/SessionLog.h"

namespace {

using ovix_net::InterfaceAddress;
using ovix_test::SessionLog;

// Each case below overwrites this list before asking; the installed interfaces slot returns a copy
// of whatever the current case set.
std::vector<InterfaceAddress> g_kindsInterfaces;
std::vector<InterfaceAddress> kindsTestInterfaces() { return g_kindsInterfaces; }

// The first call names both singletons "first". Later getInstance calls, whether with another name
// or with null, give back the same objects and keep that first name. The two kinds are still two
// distinct objects.
TEST(SessionKindsTest, TheFacadeHandsOutOneSessionOfEachKind) {
  ovix_EventSource__ref lan = ovix_System::getSession(strings::lanSessionKind, jstr(u"first"));
  ovix_EventSource__ref online = ovix_System::getSession(strings::onlineSessionKind, jstr(u"first"));
  ASSERT_TRUE(lan && online);
  EXPECT_EQ(lan.get(), ovix_net_LANSession::getInstance(jstr(u"second")).get());
  EXPECT_EQ(online.get(), ovix_net_OnlineSession::getInstance(jstr(u"second")).get());
  EXPECT_EQ(ovix_net_LANSession::getInstance(nullptr)->name->view(), u"first");
  EXPECT_EQ(ovix_net_OnlineSession::getInstance(nullptr)->name->view(), u"first");
  EXPECT_NE(static_cast<Object*>(lan.get()), static_cast<Object*>(online.get()));
}

TEST(SessionKindsTest, EachKindNeedsItsPartOfTheLocalInterface) {
  ovix_test::ScopedNetSlots keep;
  ovix_net::netBackends().interfaces.install(&kindsTestInterfaces);
  const struct {
    const char* name;
    std::vector<InterfaceAddress> list;
    bool lan;
    bool online;
  } cases[] = {
      {"no interface", {}, false, false},
      {"only 127.0.0.1", {{true, 0x7F000001, true, 0x7FFFFFFF}}, false, false},
      {"an address that cannot broadcast", {{true, 0x7F000002, false, 0}}, false, true},
      {"an address with its broadcast address", {{true, 0x7F000002, true, 0x7FFFFFFF}}, true, true},
  };
  // The same two sessions answer every case, so isAvailable must read the interface list at each
  // call rather than once at construction.
  auto lan = make<ovix_net_LANSession>(jstr(u"kinds"));
  auto online = make<ovix_net_OnlineSession>(jstr(u"kinds"));
  for (const auto& c : cases) {
    g_kindsInterfaces = c.list;
    EXPECT_EQ(lan->isAvailable(), c.lan) << c.name;
    EXPECT_EQ(online->isAvailable(), c.online) << c.name;
  }
}

TEST(SessionKindsTest, AStartThatCannotOpenItsSocketsReportsWhyAndStaysIdle) {
  ovix_test::ScopedNetSlots keep;
  ovix_net::netBackends().interfaces.install(&kindsTestInterfaces);
  const struct {
    const char* name;
    bool lan;
    InterfaceAddress local;
    const char* text;
  } cases[] = {
      {"local network without a broadcast address", true, {true, 0x7F000002, false, 0},
       "no local network"},
      {"online without an address", false, {}, "no local network"},
      // An address of no interface of this machine cannot be bound.
      {"online on a foreign address", false, {true, 0xCB007109, false, 0},
       "the network socket could not be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves exactly one interface entry. For the online case without an address, that
    // entry is value-initialised.
    g_kindsInterfaces = {c.local};
    ovix_net_Session__ref session;
    if (c.lan) {
      session = make<ovix_net_LANSession>(jstr(u"kinds"));
    } else {
      session = make<ovix_net_OnlineSession>(jstr(u"kinds"));
    }
    // The log is attached before start, so an error raised inside start is recorded. Each case
    // must see exactly one error event, an idle state, no sockets and no pending tick.
    ovix_test::SessionLog__ref log = SessionLog::attach(*session);
    session->start(make<ovix_net_GameInfo>());
    const std::vector<SessionLog::Entry> errors = log->sessionEvents(ovix_net_Session::kEventError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, c.text);
    EXPECT_EQ(session->state, ovix_net_Session::kIdle);
    EXPECT_FALSE(session->hasSockets());
    EXPECT_FALSE(session->tickPending);
  }
}

jint g_stuckByte = 0x2A;
// Every requested byte is filled with 0x2A, so two bytes read as the id 0x2A2A every time.
bool stuckRandom(void* out, size_t count) {
  std::memset(out, g_stuckByte, count);
  return true;
}
// Every call returns the same millisecond, which freezes the clock for the loop below.
jlong fixedClock() { return 1'700'000'000'000; }

TEST(SessionKindsTest, EveryNewIdDiffersFromThePreviousOne) {
  ovix_test::ScopedNetSlots keep;
  // A source that repeats itself still never gives the previous id again.
  ovix_net::netBackends().randomBytes.install(&stuckRandom);
  // With no previous id in the way, the stuck bytes give 0x2A2A unchanged. When 0x2A2A was the
  // previous id, the result must differ. A previous id of 0xFFFF does not collide, so 0x2A2A comes
  // back.
  EXPECT_EQ(ovix_net_Session::freshId(0), 0x2A2A);
  EXPECT_NE(ovix_net_Session::freshId(0x2A2A), 0x2A2A);
  EXPECT_EQ(ovix_net_Session::freshId(0xFFFF), 0x2A2A);

  // Without a source, the clock within one millisecond still gives different ids.
  ovix_net::netBackends().randomBytes.install(nullptr);
  java_lang_System::setClock(&fixedClock);
  std::set<jint> ids;
  jint id = 0;
  // Each id is fed back as the previous one. One hundred rounds under a frozen clock must still
  // give more than 90 distinct values, and each must fit in 16 bits.
  for (int i = 0; i < 100; ++i) {
    id = ovix_net_Session::freshId(id);
    ids.insert(id);
  }
  java_lang_System::setClock(nullptr);
  EXPECT_GT(ids.size(), 90u);
  for (jint each : ids) EXPECT_EQ(each & ~0xFFFF, 0);
}

}  // namespace
