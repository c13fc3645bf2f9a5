// The engine's half of a send (the busy flag, the cleared response, the failure that
// fires inside the call) over a back end that records what it is handed, and the
// listener base's dispatch of the three event codes.
#include "engine/net/HTTPConnection.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/System.h"
#include "engine/net/HTTPListener.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/HttpBackend.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScopedBackend.h"

namespace {

using ScopedHttp = ovix_test::ScopedBackend<HttpBackend, &setHttpBackend>;

// Starts nothing itself: keeps what it was handed and answers as told.
struct RecordingHttp final : HttpBackend {
  bool start(const ovix_HTTP__ref& t) override {
    started.push_back(t);
    statusAtStart = t->getResponse()->getStatus();
    return answer;
  }
  bool answer = true;
  jint statusAtStart = -1;
  std::vector<ovix_HTTP__ref> started;
};

OVIX_REF(Outcomes, ovix_net_HTTPListener);
struct Outcomes : ovix_net_HTTPListener {
  using ref = Outcomes__ref;
  void onHttpFailed(const ovix_net_HTTPConnection__ref& t) override { failed.push_back(t.get()); }
  void onHttpCompleted(const ovix_net_HTTPConnection__ref& t) override {
    completed.push_back(t.get());
  }
  // Not counted: the transaction holds this listener.
  std::vector<Object*> failed;
  std::vector<Object*> completed;
};

ovix_HTTP__ref newTransaction() {
  ovix_EventSource__ref t = ovix_System::newHTTP(
      ovix_net_HTTPRequest::createGet(jstr(u"http://127.0.0.1/x"), nullptr, 0),
      make<ovix_net_HTTPResponse>());
  EXPECT_TRUE(isInstanceOf<ovix_HTTP>(t));
  return ref_cast<ovix_HTTP__ref>(t);
}

TEST(HTTPConnectionTest, TheFactoryMakesATransactionOverARequestAndAResponseOnly) {
  ovix_net_HTTPRequest__ref request = ovix_net_HTTPRequest::createGet(jstr(u"u"), nullptr, 0);
  ovix_net_HTTPResponse__ref response = make<ovix_net_HTTPResponse>();
  ovix_EventSource__ref made = ovix_System::newHTTP(request, response);
  ASSERT_TRUE(isInstanceOf<ovix_HTTP>(made));
  auto t = ref_cast<ovix_HTTP__ref>(made);
  EXPECT_EQ(t->getRequest(), request);
  EXPECT_EQ(t->getResponse(), response);
  EXPECT_EQ(t->getTag(), 0);
  EXPECT_EQ(t->busy, 0);
  EXPECT_FALSE(ovix_System::newHTTP(response, request));
  EXPECT_FALSE(ovix_System::newHTTP(request, nullptr));
}

TEST(HTTPConnectionTest, ASendClearsTheResponseAndHandsTheTransactionOn) {
  RecordingHttp http;
  ScopedHttp scoped(&http);
  ovix_HTTP__ref t = newTransaction();
  t->getResponse()->setStatus(404);
  t->getResponse()->setBody(ovix_test::byteArrayOf({1}));
  t->getResponse()->setContentType(jstr(u"text/plain"));
  auto outcomes = make<Outcomes>();
  t->addListener(outcomes);
  t->nativeSend();
  EXPECT_EQ(t->busy, 1);
  ASSERT_EQ(http.started.size(), 1u);
  EXPECT_EQ(http.started[0], t);
  EXPECT_EQ(http.statusAtStart, 0);
  EXPECT_FALSE(t->getResponse()->getBody());
  EXPECT_FALSE(t->getResponse()->getContentType());
  EXPECT_TRUE(outcomes->failed.empty());  // the outcome is the back end's to post
}

TEST(HTTPConnectionTest, ASendThatCannotStartFailsBeforeItReturns) {
  for (bool nullBackend : {true, false}) {
    RecordingHttp http;
    http.answer = false;
    ScopedHttp scoped(nullBackend ? nullptr : &http);
    ovix_HTTP__ref t = newTransaction();
    auto before = make<Outcomes>();
    t->addListener(before);
    t->nativeSend();
    ASSERT_EQ(before->failed.size(), 1u) << nullBackend;
    EXPECT_EQ(before->failed[0], t.get());
    EXPECT_EQ(t->getResponse()->getStatus(), 0);
    // A listener added afterwards hears nothing: the event has gone.
    auto after = make<Outcomes>();
    t->addListener(after);
    ovix_System::runPosted();
    EXPECT_TRUE(after->failed.empty());
    EXPECT_EQ(before->failed.size(), 1u);
  }
}

TEST(HTTPConnectionDeathTest, ASecondSendEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RecordingHttp http;
  ScopedHttp scoped(&http);
  ovix_HTTP__ref t = newTransaction();
  t->nativeSend();
  EXPECT_DEATH(t->nativeSend(), "assertion failed illegal state");
}

TEST(HTTPListenerTest, CodesOneAndTwoFailThreeCompletesOthersAreIgnored) {
  ovix_HTTP__ref t = newTransaction();
  auto outcomes = make<Outcomes>();
  t->addListener(outcomes);
  t->fireEvent(1, nullptr);
  t->fireEvent(2, nullptr);
  t->fireEvent(0, nullptr);
  t->fireEvent(4, nullptr);
  EXPECT_EQ(outcomes->failed.size(), 2u);
  EXPECT_TRUE(outcomes->completed.empty());
  t->fireEvent(3, nullptr);
  ASSERT_EQ(outcomes->completed.size(), 1u);
  EXPECT_EQ(outcomes->completed[0], t.get());
  // An event from anything but a transaction is not taken for one.
  outcomes->handleEvent(1, make<ovix_net_HTTPResponse>(), nullptr);
  EXPECT_EQ(outcomes->failed.size(), 2u);
}

}  // namespace
