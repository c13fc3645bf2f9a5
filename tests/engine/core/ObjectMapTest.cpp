#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectMap.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

// A key whose hash is chosen by the test and whose equality is by that hash and a name.
OVIX_REF(FixedKey, java_lang_Object);
struct FixedKey : java_lang_Object {
  using ref = FixedKey__ref;
  FixedKey(jint h, int n) : h(h), n(n) {}
  jint hashCode() override { return h; }
  bool equals(const java_lang_Object__ref& o) override {
    auto* k = static_cast<FixedKey*>(o.get());
    return o && k->h == h && k->n == n;
  }
  jint h;
  int n;
};

java_lang_String__ref text(const std::string& s) { return jstrLatin1(s); }

TEST(ObjectMap, DefaultSizesDoubleFrom53) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  EXPECT_EQ(map->tableSize, 53);
  EXPECT_EQ(map->probeStep, 26);
  const jint sizes[] = {107, 213, 427};
  jint next = 16;
  for (jint size : sizes) {
    for (; map->count < next; ) map->put(text("k" + std::to_string(map->count)), nullptr);
    EXPECT_LT(map->tableSize, size);
    map->put(text("k" + std::to_string(map->count)), nullptr);
    EXPECT_EQ(map->tableSize, size);
    next *= 2;
  }
  for (jint i = 0; i < map->count; ++i) {
    java_lang_String__ref k = text("k" + std::to_string(i));
    EXPECT_EQ(map->put(k, k), nullptr) << "key " << i << " was not found";
  }
}

TEST(ObjectMap, SeventeenthKeyRehashesAndEveryKeyIsFoundAfterwards) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  for (jint i = 0; i < 17; ++i) map->put(make<java_lang_Integer>(i * 53), make<java_lang_Integer>(i));
  EXPECT_EQ(map->tableSize, 107);
  for (jint i = 0; i < 17; ++i) {
    java_lang_Object__ref v = map->get(make<java_lang_Integer>(i * 53));
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(static_cast<java_lang_Integer*>(v.get())->intValue(), i);
  }
}

TEST(ObjectMap, PutOfAnEqualKeyReplacesTheValueAndReturnsTheOldOne) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  java_lang_String__ref one = text("1"), two = text("2");
  EXPECT_EQ(map->put(text("key"), one), nullptr);
  EXPECT_EQ(map->put(text("key"), two), one);
  EXPECT_EQ(map->count, 1);
  EXPECT_EQ(map->get(text("key")), two);
  EXPECT_EQ(map->get(text("other")), nullptr);
  EXPECT_EQ(map->get(nullptr), nullptr);
  EXPECT_THROW(map->put(nullptr, one), java_lang_IllegalArgumentException__ref);
}

TEST(ObjectMap, CollidingKeysLandAProbeStepApartAndKeysComeInSlotOrder) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  FixedKey__ref a = make<FixedKey>(53, 1), b = make<FixedKey>(0, 2), c = make<FixedKey>(-53, 3);
  map->put(a, nullptr);
  map->put(b, nullptr);
  map->put(c, nullptr);  // -53 & 0x7FFFFFFF = 0x7FFFFFCB, 13 modulo 53
  EXPECT_EQ(map->keySlots->data[0], a);
  EXPECT_EQ(map->keySlots->data[26], b);
  EXPECT_EQ(map->keySlots->data[0x7FFFFFCB % 53], c);
  java_lang_Object__array__ref keys = map->keys();
  ASSERT_EQ(keys->length, 3);
  EXPECT_EQ(keys->data[0], a);
  EXPECT_EQ(keys->data[1], c);
  EXPECT_EQ(keys->data[2], b);
}

TEST(ObjectMap, ClearReleasesEverythingAndKeepsTheSize) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  EXPECT_EQ(map->keys()->length, 0);
  EXPECT_TRUE(map->isEmpty());
  java_lang_String__ref k = text("k"), v = text("v");
  for (int i = 0; i < 20; ++i) map->put(text(std::to_string(i)), v);
  map->put(k, v);
  map->clear();
  EXPECT_TRUE(map->isEmpty());
  EXPECT_EQ(k->refCount, 1u);
  EXPECT_EQ(v->refCount, 1u);
  EXPECT_EQ(map->tableSize, 107);
  EXPECT_EQ(map->get(k), nullptr);
}

}  // namespace
