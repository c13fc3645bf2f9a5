/*
 * Checks that ovix_DeferredEvent::post only queues an event for an event source.
 * ovix_System::runPosted later hands it to the source's listeners on the main thread, whether it
 * was posted from the main thread or from a worker. Ear records each event's id, source and
 * Integer argument, and whether it ran on the main thread. SetUp first runs whatever earlier tests
 * left posted, so only this test's events reach the ear.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/DeferredEvent.h"
#include "engine/core/System.h"
#include "engine/core/ThreadNatives.h"
#include "runtime/Boxed.h"
#include "tests/support/WaitFor.h"

namespace {

using ovix_test::waitFor;

struct Heard {
  jint id;
  Object* source;
  jint arg;
};

OVIX_REF(Ear, ovix_EventListener);
struct Ear : ovix_EventListener {
  using ref = Ear__ref;
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    // A null argument is recorded as -1.
    jint value = arg ? static_cast<java_lang_Integer*>(arg.get())->intValue() : -1;
    heard.push_back({id, source.object, value});
    onMain = ovix_System::isMainThread();
  }
  std::vector<Heard> heard;
  bool onMain = false;
};

struct DeferredEventTest : testing::Test {
  void SetUp() override {
    ovix_System::runPosted();
    source->addListener(ear);
  }
  ovix_EventSource__ref source = make<ovix_EventSource>();
  Ear__ref ear = make<Ear>();
};

TEST_F(DeferredEventTest, EventPostedOnTheMainThreadFiresAtTheNextFrame) {
  ovix_DeferredEvent::post(source, 3, make<java_lang_Integer>(42));
  ovix_DeferredEvent::post(source, 4, nullptr);
  // post only queues, and nothing is delivered before runPosted.
  EXPECT_TRUE(ear->heard.empty());
  ovix_System::runPosted();
  ASSERT_EQ(ear->heard.size(), 2u);
  EXPECT_EQ(ear->heard[0].id, 3);
  EXPECT_EQ(ear->heard[0].source, source.object);
  EXPECT_EQ(ear->heard[0].arg, 42);
  EXPECT_EQ(ear->heard[1].id, 4);
  EXPECT_EQ(ear->heard[1].arg, -1);
}

// The event keeps its target alive, as a posted task should, even when the poster lets
// go of the source before the frame.
TEST_F(DeferredEventTest, PostedEventHoldsItsTarget) {
  ovix_EventSource__ref temporary = make<ovix_EventSource>();
  temporary->addListener(ear);
  Object* raw = temporary.object;
  ovix_DeferredEvent::post(temporary, 9, nullptr);
  // The queued event is now the only holder of the source.
  temporary = nullptr;
  ovix_System::runPosted();
  ASSERT_EQ(ear->heard.size(), 1u);
  EXPECT_EQ(ear->heard[0].source, raw);
}

OVIX_REF(Poster, ovix_Thread);
struct Poster : ovix_Thread {
  using ref = Poster__ref;
  explicit Poster(const ovix_EventSource__ref& target) : target(target) {}
  void run() override {
    for (jint i = 0; i < 3; ++i) ovix_DeferredEvent::post(target, 100 + i, make<java_lang_Integer>(i));
    posted = true;
  }
  ovix_EventSource__ref target;  // set on the main thread; the worker only reads it
  std::atomic<bool> posted{false};
};

TEST_F(DeferredEventTest, EventPostedByAnotherThreadFiresOnTheMainThread) {
  Poster__ref poster = make<Poster>(source);
  // This count is taken before the worker posts, so it can be compared once the worker is done.
  uint32_t sourceCount = source->refCount;
  ASSERT_EQ(nativeThreadStart(poster.get()), 0);
  ASSERT_TRUE(waitFor([&] { return poster->posted.load(); }));
  EXPECT_EQ(source->refCount, sourceCount);  // the worker never counted it
  EXPECT_TRUE(ear->heard.empty());
  // runPosted is repeated until the poster's reference count falls to 1. The three events are
  // counted only after that.
  ASSERT_TRUE(waitFor([&] {
    ovix_System::runPosted();
    return poster->refCount == 1;
  }));
  ASSERT_EQ(ear->heard.size(), 3u);
  for (jint i = 0; i < 3; ++i) {
    EXPECT_EQ(ear->heard[i].id, 100 + i);
    EXPECT_EQ(ear->heard[i].arg, i);
  }
  // onMain reflects the last delivery, which ran inside runPosted on this thread.
  EXPECT_TRUE(ear->onMain);
}

}  // namespace
