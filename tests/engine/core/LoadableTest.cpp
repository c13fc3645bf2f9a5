/*
 * Tests the per-owner instance pool of ovix_Loadable and the loading of a shared object table from
 * a packed resource. An owner's poolLink heads a last-in first-out list of idle instances.
 * obtainFrom pops one of them, or asks the owner's newInstance for a new one. release pushes a
 * handed-out instance back and drops its listeners. The fixture writes typed records into a
 * temporary resources folder and installs a factory creator for their type ids, so loadObjects can
 * build the table that get shares out.
 */
#include "engine/core/Loadable.h"

#include <gtest/gtest.h>

#include "engine/core/DataReader.h"
#include "engine/core/ObjectFactory.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/ObjectTable.h"
#include "tools/bundle/PackedResource.h"

namespace {

// A pooled class: its owner makes new instances, and initFrom copies the value.
struct Pooled : ovix_Loadable {
  // Counts every call, so a test can tell a recycled instance from a new one.
  ovix_Loadable__ref newInstance() override {
    ++made;
    return make<Pooled>();
  }
  void initFrom(const ovix_Loadable__ref& prototype) override {
    // Assumes the prototype is a Pooled. obtain calls this on the instance it hands out, which
    // resets a recycled instance to the prototype's value.
    value = static_cast<Pooled*>(prototype.object)->value;
  }
  jint value = 0;
  // Static, so the count carries over between tests; each test resets it or takes a snapshot of it
  // before counting.
  static inline int made = 0;
};

struct Counter : ovix_EventListener {
  void handleEvent(jint, const java_lang_Object__ref&, const java_lang_Object__ref&) override { ++calls; }
  int calls = 0;
};

TEST(LoadableTest, ThePoolHandsOutTheLastReleasedFirst) {
  auto owner = make<Pooled>();
  // Reset after the owner is made, so only the instances made through obtainFrom are counted.
  Pooled::made = 0;
  auto a = ovix_Loadable::obtainFrom(owner);
  auto b = ovix_Loadable::obtainFrom(owner);
  auto c = ovix_Loadable::obtainFrom(owner);
  EXPECT_EQ(Pooled::made, 3);
  // A handed-out instance links back to its owner, and release follows that link to find the pool.
  EXPECT_EQ(a->poolLink.object, owner.object);
  a->release();
  b->release();
  c->release();
  // The last of the three releases, c, is now at the head of the pool.
  EXPECT_EQ(owner->poolLink.object, c.object);
  EXPECT_EQ(ovix_Loadable::obtainFrom(owner).object, c.object);
  EXPECT_EQ(ovix_Loadable::obtainFrom(owner).object, b.object);
  EXPECT_EQ(ovix_Loadable::obtainFrom(owner).object, a.object);
  EXPECT_EQ(Pooled::made, 3);
  // All three have been taken back out, so the pool is empty and the next obtain must make a new
  // instance.
  EXPECT_FALSE(owner->poolLink);
  auto d = ovix_Loadable::obtainFrom(owner);
  EXPECT_EQ(Pooled::made, 4);
  EXPECT_EQ(d->poolLink.object, owner.object);
}

TEST(LoadableTest, ObtainCopiesThePrototypeIntoARecycledInstance) {
  auto owner = make<Pooled>();
  auto prototype = make<Pooled>();
  static_cast<Pooled*>(prototype.object)->value = 42;
  // The pool is empty, so this makes a new instance and copies 42 into it; the test then sets it
  // to 7 before releasing it.
  auto first = ovix_Loadable::obtain(owner, prototype);
  static_cast<Pooled*>(first.object)->value = 7;
  first->release();
  auto again = ovix_Loadable::obtain(owner, prototype);
  EXPECT_EQ(again.object, first.object);
  // The recycled instance is reset from the prototype rather than keeping the 7 it held when it
  // was released.
  EXPECT_EQ(static_cast<Pooled*>(again.object)->value, 42);
}

TEST(LoadableTest, ReleaseDropsListenersOnlyOfPooledInstances) {
  auto owner = make<Pooled>();
  auto listener = make<Counter>();
  auto loaded = make<Pooled>();
  loaded->addListener(listener);
  loaded->release();
  // An instance made directly has no poolLink, so release keeps its listeners and it still
  // receives events.
  EXPECT_TRUE(loaded->hasListeners());
  EXPECT_FALSE(loaded->poolLink);
  loaded->fireEvent(1, nullptr);
  EXPECT_EQ(static_cast<Counter*>(listener.object)->calls, 1);

  auto pooled = ovix_Loadable::obtainFrom(owner);
  pooled->addListener(listener);
  pooled->release();
  // The pooled instance lost its listener on release, so the count stays at 1.
  pooled->fireEvent(1, nullptr);
  EXPECT_EQ(static_cast<Counter*>(listener.object)->calls, 1);
}

TEST(LoadableTest, ReleasingAnOwnerOrAnIdleInstanceLeavesThePoolIntact) {
  auto owner = make<Pooled>();
  auto listener = make<Counter>();
  owner->addListener(listener);
  auto a = ovix_Loadable::obtainFrom(owner);
  auto b = ovix_Loadable::obtainFrom(owner);
  a->release();
  b->release();  // the pool holds b, then a
  const int madeBefore = Pooled::made;

  owner->release();  // an owner with a non-empty pool
  b->release();      // an instance already idle in the pool
  EXPECT_TRUE(owner->hasListeners());
  // Neither stray release moved the head of the pool, which is still b, and neither dropped the
  // owner's listeners.
  EXPECT_EQ(owner->poolLink.object, b.object);

  EXPECT_EQ(ovix_Loadable::obtainFrom(owner).object, b.object);
  EXPECT_EQ(ovix_Loadable::obtainFrom(owner).object, a.object);
  EXPECT_FALSE(owner->poolLink);
  auto fresh = ovix_Loadable::obtainFrom(owner);
  // Once the pool is drained, the owner makes a new instance instead of handing out itself.
  EXPECT_NE(fresh.object, owner.object);
  EXPECT_EQ(Pooled::made, madeBefore + 1);

  // Released once more after being handed out again, an instance goes back as usual.
  a->release();
  EXPECT_EQ(owner->poolLink.object, a.object);
}

TEST(LoadableTest, DefaultsRefuseToCopy) {
  auto plain = make<ovix_Loadable>();
  // The base class neither clones nor makes instances: clone throws and newInstance answers null.
  EXPECT_THROW(plain->clone(), java_lang_IllegalStateException__ref);
  EXPECT_FALSE(plain->newInstance());
  // An owner that cannot make instances has nothing to hand out.
  EXPECT_THROW(ovix_Loadable::obtainFrom(plain), java_lang_IllegalStateException__ref);
}

// ---- The object table of a packed resource ----

struct Valued : ovix_Loadable {
  // Reads each record as one 32-bit int, which is the form writeTable gives it.
  void read(const ovix_DataReader__ref& r) override { value = r->readInt(); }
  jint value = 0;
};

// Installed as the factory's creator. Type id 3 makes a Valued and any other id throws, which the
// failing-load test relies on with id 4.
ovix_Loadable__ref createValued(jint typeId) {
  if (typeId == 3) return make<Valued>();
  throwNew<java_lang_IllegalArgumentException>();
}

class LoadObjectsTest : public testing::Test {
 protected:
  void SetUp() override {
    // setCreator returns the creator it replaced, which is kept so TearDown can put it back.
    previous_ = ovix_ObjectFactory::setCreator(&createValued);
    ovix_platform::filesConfig().resourcesFolder = dir_.path();
  }
  void TearDown() override {
    ovix_ObjectFactory::setCreator(previous_);
    ovix_platform::filesConfig().resourcesFolder.clear();
    // Clears the loaded table so that the next test starts with none.
    ovix_Loadable::objectTable = nullptr;
  }
  // Writes one type id per value, then one record per value holding that value as a 32-bit int, so
  // record i loads as a Valued holding the i-th value; for {11, 22}, get(1) gives 22.
  void writeTable(const std::string& name, std::initializer_list<int> values, int typeId = 3) {
    ovix_bundle::ObjectTableWriter t;
    for (size_t i = 0; i < values.size(); ++i) t.add(static_cast<int16_t>(typeId));
    int i = 0;
    for (int v : values) {
      t.beginRecord(i++);
      t.data().i32(v);
    }
    ovix_bundle::writeResource(dir_.path(), name, t.finish());
  }

  ovix_test::TempDir dir_;
  ovix_ObjectFactory::Creator previous_ = nullptr;
};

TEST_F(LoadObjectsTest, LoadsTheTableAndGetHandsOutItsEntries) {
  writeTable("game", {11, 22});
  ovix_Loadable::loadObjects(jstr(u"game"));
  auto first = ovix_Loadable::get(1);
  // Each get returns the same shared entry and adds one reference to it; it does not make a copy.
  uint32_t count = first->refCount;
  auto second = ovix_Loadable::get(1);
  EXPECT_EQ(first.object, second.object);
  EXPECT_EQ(second->refCount, count + 1);
  EXPECT_EQ(static_cast<Valued*>(first.object)->value, 22);
  // With two entries, index 2 is one past the end and -1 is below the start, and both throw.
  EXPECT_THROW(ovix_Loadable::get(2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Loadable::get(-1), java_lang_IndexOutOfBoundsException__ref);
}

TEST_F(LoadObjectsTest, AFailedLoadKeepsThePreviousTable) {
  writeTable("game", {5});
  writeTable("unknown", {6}, 4);
  ovix_Loadable::loadObjects(jstr(u"game"));
  // A missing resource and an unknown type id (4, which createValued refuses) fail with different
  // exceptions.
  EXPECT_THROW(ovix_Loadable::loadObjects(jstr(u"missing")), java_lang_IllegalStateException__ref);
  EXPECT_THROW(ovix_Loadable::loadObjects(jstr(u"unknown")), java_lang_IllegalArgumentException__ref);
  // Neither failure replaced the table loaded from game.
  EXPECT_EQ(static_cast<Valued*>(ovix_Loadable::get(0).object)->value, 5);
}

}  // namespace
