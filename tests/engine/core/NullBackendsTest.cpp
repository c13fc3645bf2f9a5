// The seams' slots and the foundation's null back ends, which a program runs on until
// the platform installs its own: no threads (so locks do nothing and nothing waits), no
// files, no records, web addresses only recorded and no drawing of the display's fade.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/BackendSlot.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/FilesBackend.h"
#include "engine/core/Lock.h"
#include "engine/core/RecordBackend.h"
#include "engine/core/RecordNatives.h"
#include "engine/core/ResourceNative.h"
#include "engine/core/ThreadBackend.h"
#include "engine/core/ThreadNatives.h"
#include "engine/core/UrlBackend.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/NullSeams.h"
#include "tests/support/ScopedBackend.h"

namespace {

using ScopedThreads = ovix_test::ScopedBackend<ThreadBackend, &setThreadBackend>;
using ScopedFiles = ovix_test::ScopedBackend<FilesBackend, &setFilesBackend>;

struct Seam {
  virtual ~Seam() = default;
  virtual int id() { return 0; }
};
struct Other final : Seam {
  int id() override { return 1; }
};

TEST(BackendSlotTest, AnswersTheNullBackEndUntilOneIsInstalledAndGivesBackThePrevious) {
  BackendSlot<Seam, Seam> slot;
  EXPECT_EQ(&slot.get(), &slot.nullBackend());
  Other other;
  EXPECT_EQ(slot.install(&other), &slot.nullBackend());
  EXPECT_EQ(slot.get().id(), 1);
  EXPECT_EQ(slot.install(nullptr), &other);
  EXPECT_EQ(slot.get().id(), 0);
}

int nullAnswer(int) { return -1; }
int doubled(int v) { return 2 * v; }

TEST(BackendSlotTest, AFunctionSlotAnswersTheNullFunctionUntilOneIsInstalled) {
  FunctionSlot<int(int)> slot;
  EXPECT_FALSE(slot.isInstalled());
  EXPECT_EQ(slot(7), 0);
  EXPECT_EQ(slot.install(&doubled), &FunctionSlot<int(int)>::none);
  EXPECT_TRUE(slot.isInstalled());
  EXPECT_EQ(slot(7), 14);
  // Putting back what install gave is emptying the slot.
  EXPECT_EQ(slot.install(&FunctionSlot<int(int)>::none), &doubled);
  EXPECT_FALSE(slot.isInstalled());
  FunctionSlot<int(int)> kept;
  kept.install(&nullAnswer);
  slot = kept;
  EXPECT_EQ(slot(7), -1);
}

// With its slot emptied, each seam of the foundation answers with its null back end.
TEST(NullBackendsTest, EachSeamAnswersWithItsNullBackEndWhenNothingIsInstalled) {
  ovix_test::expectNullAnswers({
      {"threads",
       [] {
         ScopedThreads empty(nullptr);
         return dynamic_cast<NullThreadBackend*>(&threadBackend()) &&
                threadBackend().startThread(nullptr, nullptr) == ENOSYS;
       }},
      {"files",
       [] {
         ScopedFiles empty(nullptr);
         return dynamic_cast<NullFilesBackend*>(&filesBackend()) &&
                !filesBackend().contentFilePath(jstr(u"data"), ".rsc");
       }},
      {"records",
       [] {
         ovix_test::ScopedBackend<RecordBackend, &setRecordBackend> empty(nullptr);
         return dynamic_cast<NullRecordBackend*>(&recordBackend()) &&
                !recordBackend().loadRecord(0);
       }},
      {"web addresses",
       [] {
         ovix_test::ScopedBackend<UrlBackend, &setUrlBackend> empty(nullptr);
         recordedUrls().clear();
         urlBackend().open("https://example.org/");
         const bool recorded = recordedUrls() == std::vector<std::string>{"https://example.org/"};
         recordedUrls().clear();
         return dynamic_cast<NullUrlBackend*>(&urlBackend()) && recorded;
       }},
      {"display drawing",
       [] {
         ovix_test::ScopedBackend<ovix_DisplayGraphics, &ovix_DisplayGraphics::install> empty(
             nullptr);
         const ovix_DisplayGraphics& inUse = ovix_DisplayGraphics::current();
         return typeid(inUse) == typeid(ovix_DisplayGraphics);
       }},
  });
}

TEST(NullThreadBackendTest, AStartFailsAndLeavesTheThreadUnstarted) {
  NullThreadBackend none;
  ScopedThreads scoped(&none);
  ovix_Thread__ref thread = make<ovix_Thread>();
  testing::internal::CaptureStderr();
  EXPECT_EQ(nativeThreadStart(thread.get()), ENOSYS);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(thread->isRunning());
  EXPECT_EQ(thread->refCount, 1u);
}

// A lock keeps the back end that made its monitor, so locks made before the platform's
// back end came (or after a test put another in) stay whole.
TEST(NullThreadBackendTest, ALockIsServedByTheBackEndThatMadeItWhateverIsInstalledLater) {
  NullThreadBackend none;
  ovix_Lock__ref unthreaded;
  {
    ScopedThreads scoped(&none);
    unthreaded = make<ovix_Lock>();
  }
  ASSERT_NE(&threadBackend(), static_cast<ThreadBackend*>(&none));
  EXPECT_EQ(unthreaded->monitor->owner, &none);
  EXPECT_EQ(nativeMonitorLock(unthreaded.get()), 0);
  // It never waits: a wait of two minutes returns at once, long before a busy machine
  // could make half of that of nothing.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(nativeMonitorWaitFor(unthreaded.get(), 120'000), ETIMEDOUT);
  EXPECT_EQ(nativeMonitorWait(unthreaded.get()), EDEADLK);  // nothing could ever notify it
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_EQ(nativeMonitorNotify(unthreaded.get()), 0);
  EXPECT_EQ(nativeMonitorUnlock(unthreaded.get()), 0);
  unthreaded->dispose();
  EXPECT_EQ(unthreaded->monitor, nullptr);
}

TEST(NullFilesBackendTest, NothingOpensAndNoRecordIsKept) {
  NullFilesBackend noFiles;
  ScopedFiles files(&noFiles);
  EXPECT_FALSE(nativeOpenResource(jstr(u"data")));
  EXPECT_FALSE(filesBackend().contentFilePath(jstr(u"data"), ".rsc"));
  NullRecordBackend noRecords;
  ovix_test::ScopedBackend<RecordBackend, &setRecordBackend> records(&noRecords);
  EXPECT_FALSE(nativeRecordStoreSave(0, ovix_test::byteArrayOf({1, 2}), 0, 2));
  EXPECT_FALSE(nativeRecordStoreLoad(0));
}

}  // namespace
