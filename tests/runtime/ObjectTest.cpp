/*
 * Checks reference counting and release: releasing a null reference, the order of an aux callback,
 * a destructor and field deaths, the order inside assignment, and objects that take references to
 * themselves while being built or destroyed. Holder, Watcher, SelfRef and SelfRefOnDeath are small
 * objects built for these cases, and deaths are written to the log shared with Probe. The
 * ReleaseTest fixture clears that log and installs recordingHook as auxReleaseCallback before each
 * test, removing it after. The last tests cover equals, hashCode, toString and the superclass
 * chain of class objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/runtime/Probe.h"

namespace {

using ovix_test::deathLog;
using ovix_test::Probe;
using ovix_test::Probe__ref;

struct Holder;
OVIX_REF(Holder, Object);
// Its destructor logs before its members die, and members die in reverse order of declaration, so
// second goes before first.
struct Holder : Object {
  using ref = Holder__ref;
  ~Holder() override { deathLog().push_back("~holder"); }
  Probe__ref first;
  Probe__ref second;
};

// Runs as auxReleaseCallback; the object given to it is a Probe in these tests. It logs the name,
// then drops the count that was taken when the aux pointer was set.
void recordingHook(Object* holder) {
  deathLog().push_back("aux:" + static_cast<Probe*>(holder)->name);
  ovix_rt::release(holder);
}

Object* g_seen = nullptr;
struct Watcher : Object {
  using ref = struct Watcher__ref;
  Object__ref* field = nullptr;
  // Reads through the field that referenced this object, so that field must already be pointing
  // somewhere when it dies.
  ~Watcher() override { g_seen = field->object; }
};
OVIX_REF(Watcher, Object);

struct SelfRef : Object {
  using ref = struct SelfRef__ref;
  // The temporary reference takes a count and drops it again while the object is still being
  // built.
  SelfRef() { Object__ref me(this); }
};
OVIX_REF(SelfRef, Object);

struct ReleaseTest : testing::Test {
  void SetUp() override {
    deathLog().clear();
    auxReleaseCallback = &recordingHook;
  }
  void TearDown() override { auxReleaseCallback = nullptr; }
};

// Releasing a null reference leaves it null and kills nothing.
TEST_F(ReleaseTest, NullReferenceReleaseChangesNothing) {
  Object__ref r;
  releaseRef(r);
  EXPECT_TRUE(r.isNull());
  EXPECT_TRUE(deathLog().empty());
}

TEST_F(ReleaseTest, AuxCallbackRunsOnceBeforeTheDestructorAndFieldsDieLastDeclaredFirst) {
  {
    Holder__ref h = make<Holder>();
    h->first = make<Probe>("first");
    h->second = make<Probe>("second");
    Probe__ref aux = make<Probe>("aux");
    // aux is a plain pointer; the retain gives the Probe its second count, next to the local aux.
    h->aux = aux.get();
    ovix_rt::retain(h->aux);  // the header's count on its holder
    EXPECT_EQ(aux->refCount, 2u);
  }
  // aux is released first and stays alive; Holder's death runs the callback, which kills the
  // Probe, then the destructor, then the fields.
  EXPECT_EQ(deathLog(),
            (std::vector<std::string>{"aux:aux", "~aux", "~holder", "~second", "~first"}));
}

TEST_F(ReleaseTest, AssigningStoresTheNewTargetBeforeReleasingTheOld) {
  // The old target's destructor reads the field it was released from.
  Object__ref field = make<Watcher>();
  // The Watcher's field points at the very variable that holds it, so assigning next kills the
  // Watcher, and its destructor must already see next there.
  static_cast<Watcher*>(field.object)->field = &field;
  Object__ref next = make<Probe>("next");
  field = next;
  EXPECT_EQ(g_seen, next.object);
  Object__ref& same = field;
  // The count stays 2, field and next, so self-assignment neither adds nor drops one.
  field = same;  // self-assignment is harmless
  EXPECT_EQ(field.object, next.object);
  EXPECT_EQ(next->refCount, 2u);
}

TEST_F(ReleaseTest, ConstructorThatDropsAReferenceToItselfSurvives) {
  SelfRef__ref r = make<SelfRef>();
  // A count of 1 shows that the constructor's temporary did not destroy the object.
  EXPECT_EQ(r->refCount, 1u);
}

// Its destructor passes itself to a function that takes a reference, as code that logs
// or unregisters a dying object might.
struct SelfRefOnDeath : Object {
  using ref = struct SelfRefOnDeath__ref;
  ~SelfRefOnDeath() override {
    Object__ref me(this);
    deathLog().push_back("~selfref");
  }
};
OVIX_REF(SelfRefOnDeath, Object);

TEST_F(ReleaseTest, DestructorThatTakesAReferenceToItselfRunsOnce) {
  { SelfRefOnDeath__ref r = make<SelfRefOnDeath>(); }
  // The reference taken in the destructor must not start a second destruction: the log holds one
  // entry.
  EXPECT_EQ(deathLog(), (std::vector<std::string>{"~selfref"}));
}

TEST(ObjectTest, IdentityDefaults) {
  java_lang_Integer__ref a = make<java_lang_Integer>(5);
  java_lang_Object__ref b = make<java_lang_Float>(5.0f);
  java_lang_Object__ref c = make<java_lang_Float>(5.0f);
  // Two Floats holding 5.0f are unequal, so equals compares identity, while Float's hashCode is
  // its raw bits.
  EXPECT_FALSE(b->equals(c));
  EXPECT_TRUE(b->equals(b));
  EXPECT_EQ(b->hashCode(), java_lang_Float::floatToRawIntBits(5.0f));
  // The default hash is the low 32 bits of the address.
  java_lang_Object__ref e = make<java_lang_RuntimeException>();
  EXPECT_EQ(static_cast<uint32_t>(e->hashCode()),
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e.object)));
}

TEST(ObjectTest, ToStringIsNameSeparatorAndIdentityHashEvenWhenHashCodeIsOverridden) {
  java_lang_Object__ref i = make<java_lang_Integer>(7);
  // Object's version is called directly, bypassing any override: name, '@' and the identity hash
  // in lowercase hex without padding.
  java_lang_String__ref text = i->java_lang_Object::toString();
  uint32_t hash = static_cast<uint32_t>(java_lang_System::identityHashCode(i.object));
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", hash);
  EXPECT_EQ(javaStringToPlatformString(text), std::string("java.lang.Integer@") + hex);
}

TEST(ClassObjectTest, InstanceTestsWalkTheSuperclassChain) {
  java_lang_Class* object = java_lang_Object::classObject();
  java_lang_Class* runtime = java_lang_RuntimeException::classObject();
  java_lang_Class* nfe = java_lang_NumberFormatException::classObject();
  // A class is assignable from itself and its subclasses, not from its superclasses, and
  // NumberFormatException is not under IllegalArgumentException.
  EXPECT_TRUE(nfe->isAssignableFrom(nfe));
  EXPECT_TRUE(runtime->isAssignableFrom(nfe));
  EXPECT_TRUE(object->isAssignableFrom(nfe));
  EXPECT_TRUE(object->isAssignableFrom(java_lang_String::classObject()));
  EXPECT_FALSE(nfe->isAssignableFrom(runtime));
  EXPECT_FALSE(java_lang_IllegalArgumentException::classObject()->isAssignableFrom(nfe));

  // Null is an instance of nothing.
  EXPECT_FALSE(runtime->isInstance(nullptr));
  java_lang_Object__ref e = make<java_lang_NumberFormatException>();
  EXPECT_TRUE(runtime->isInstance(e));
  EXPECT_TRUE(isInstanceOf<java_lang_Exception>(e));
  EXPECT_FALSE(isInstanceOf<java_lang_String>(e));
  EXPECT_EQ(e->getClass().get(), nfe);
}

TEST(ClassObjectTest, ToStringOfAClassObjectIsItsBareName) {
  java_lang_Class__ref c(java_lang_String::classObject());
  // A class object prints its bare name, and its own class is Class.
  EXPECT_EQ(javaStringToPlatformString(c->toString()), "java.lang.String");
  EXPECT_EQ(c->getClass().get(), java_lang_Class::classObject());
}

}  // namespace
