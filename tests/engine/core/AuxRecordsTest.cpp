#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/AuxRecords.h"
#include "engine/core/ObjectList.h"
#include "engine/core/System.h"

namespace {

std::vector<std::string> g_log;

// Stands for the holder of a GL name: logs its disposal and its death.
OVIX_REF(NameHolder, java_lang_Object);
struct NameHolder : java_lang_Object {
  using ref = NameHolder__ref;
  explicit NameHolder(std::string n) : name(std::move(n)) {}
  ~NameHolder() override { g_log.push_back("free " + name); }
  void dispose() override { g_log.push_back("dispose " + name); }
  std::string name;
};

// An owner that, when disposed itself, lets go of another owner with a holder.
OVIX_REF(Owner, java_lang_Object);
struct Owner : java_lang_Object {
  using ref = Owner__ref;
  void dispose() override { inner = nullptr; }
  Owner__ref inner;
};

struct AuxRecordsTest : testing::Test {
  void SetUp() override {
    saved = auxReleaseCallback;
    installAuxReleaseHook();
    ovix_System::runDisposals();
    g_log.clear();
  }
  void TearDown() override {
    ovix_System::runDisposals();
    auxReleaseCallback = saved;
  }
  // An owner carrying a new holder of the given name.
  static Owner__ref ownerWith(const std::string& name) {
    Owner__ref owner = make<Owner>();
    NameHolder__ref holder = make<NameHolder>(name);
    nativeSetAuxRecord(owner.get(), holder.get());
    return owner;
  }
  AuxReleaseCallbackFn saved = nullptr;
};

TEST_F(AuxRecordsTest, HolderOfADeadOwnerWaitsForTheDisposalRun) {
  Owner__ref owner = ownerWith("tex");
  owner = nullptr;
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(ovix_System::disposals->size(), 1);
  ovix_System::runPosted();  // frames do not drain the list
  EXPECT_TRUE(g_log.empty());
  ovix_System::runDisposals();
  EXPECT_EQ(g_log, (std::vector<std::string>{"dispose tex", "free tex"}));
  EXPECT_TRUE(ovix_System::disposals->isEmpty());
}

// Disposing one entry may let further owners die; their holders are disposed in the
// same run, after the entries queued before them.
TEST_F(AuxRecordsTest, DisposalsRunInQueuingOrderIncludingOnesQueuedMeanwhile) {
  Owner__ref b = ownerWith("b");
  Owner__ref a = ownerWith("a");
  a->inner = ownerWith("inner");
  b = nullptr;
  ovix_System::enqueueDisposal(a);
  a = nullptr;
  ovix_System::runDisposals();
  std::vector<std::string> disposed, freed;
  for (const auto& line : g_log) (line.rfind("dispose", 0) == 0 ? disposed : freed).push_back(line);
  EXPECT_EQ(disposed, (std::vector<std::string>{"dispose b", "dispose inner", "dispose a"}));
  EXPECT_EQ(freed.size(), 3u);
  EXPECT_TRUE(ovix_System::disposals->isEmpty());
}

TEST_F(AuxRecordsTest, SecondRecordHandsTheFirstToTheDisposalList) {
  Owner__ref owner = ownerWith("first");
  NameHolder__ref second = make<NameHolder>("second");
  nativeSetAuxRecord(owner.get(), second.get());
  nativeSetAuxRecord(owner.get(), second.get());  // the same record again changes nothing
  EXPECT_EQ(second->refCount, 2u);
  ovix_System::runDisposals();
  EXPECT_EQ(g_log, (std::vector<std::string>{"dispose first", "free first"}));
  second = nullptr;
  owner = nullptr;
  ovix_System::runDisposals();
  EXPECT_EQ(g_log.back(), "free second");
}

TEST_F(AuxRecordsTest, DisabledHookFreesTheHolderButNotItsResource) {
  // After shutdown the resource goes with its context: the holder alone is freed, and
  // nothing waits for a disposal run that would come in another context.
  Owner__ref owner = ownerWith("dropped");
  disableAuxReleaseHook();
  owner = nullptr;
  EXPECT_EQ(g_log, (std::vector<std::string>{"free dropped"}));
  EXPECT_TRUE(ovix_System::disposals->isEmpty());
}

TEST_F(AuxRecordsTest, HookOffTheMainThreadAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        NameHolder__ref holder = make<NameHolder>("elsewhere");
        Object* raw = holder.object;
        holder.object = nullptr;
        std::thread([raw] { auxReleaseHook(raw); }).join();
      },
      "assertion failed");
}

}  // namespace
