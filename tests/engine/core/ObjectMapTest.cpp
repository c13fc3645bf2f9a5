/*
 * Checks ovix_ObjectMap, an open-addressed hash map whose table starts at 53 slots and resolves
 * collisions by moving probeStep slots at a time. The tests read its public fields (tableSize,
 * probeStep, count, keySlots) to check when it grows, where keys land and the slot order of
 * keys(). FixedKey lets a test pick hash values by hand. The last test fills one map with Strings
 * that share a hashCode and another whose String keys are placed by a keyed SipHash set through
 * hashStringsWith, then compares their longest probe runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ObjectMap.h"
#include "engine/core/SipHash.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

// A key whose hash is chosen by the test and whose equality is by that hash and a name.
OVIX_REF(FixedKey, java_lang_Object);
struct FixedKey : java_lang_Object {
  using ref = FixedKey__ref;
  FixedKey(jint h, int n) : h(h), n(n) {}
  jint hashCode() override { return h; }
  bool equals(const java_lang_Object__ref& o) override {
    // The null check comes before any read through k, so equals(nullptr) is false without a
    // dereference.
    auto* k = static_cast<FixedKey*>(o.get());
    return o && k->h == h && k->n == n;
  }
  jint h;
  int n;
};

java_lang_String__ref text(const std::string& s) { return jstrLatin1(s); }

// Growth happens on the put that takes count past 16, then past 32 and 64. The 17th, 33rd and 65th
// keys move the table to 107, 213 and 427 slots, and EXPECT_LT shows the table was still smaller
// just before each of those puts.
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

// Keys 0, 53, 106 and so on are all multiples of 53, so they share one residue modulo the first
// table size. The 17th put grows the table, and every key must then be found again at its new
// place.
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
  // For get, a null key is simply absent; put refuses it with IllegalArgumentException.
  EXPECT_EQ(map->get(nullptr), nullptr);
  EXPECT_THROW(map->put(nullptr, one), java_lang_IllegalArgumentException__ref);
}

TEST(ObjectMap, CollidingKeysLandAProbeStepApartAndKeysComeInSlotOrder) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  // Hashes 53 and 0 both reduce to slot 0 of the 53-slot table, so b, put second, moves one probe
  // step on to slot 26.
  FixedKey__ref a = make<FixedKey>(53, 1), b = make<FixedKey>(0, 2), c = make<FixedKey>(-53, 3);
  map->put(a, nullptr);
  map->put(b, nullptr);
  map->put(c, nullptr);  // -53 & 0x7FFFFFFF = 0x7FFFFFCB, 13 modulo 53
  EXPECT_EQ(map->keySlots->data[0], a);
  EXPECT_EQ(map->keySlots->data[26], b);
  EXPECT_EQ(map->keySlots->data[0x7FFFFFCB % 53], c);
  // keys() walks the slots from 0 upward, giving a (slot 0), c (slot 13) and b (slot 26) instead
  // of insertion order.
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
  // The 20 numbered keys and k make 21 entries, past the 16 that trigger growth, so the table is
  // already 107 slots when clear runs. v is held by every entry.
  for (int i = 0; i < 20; ++i) map->put(text(std::to_string(i)), v);
  map->put(k, v);
  map->clear();
  EXPECT_TRUE(map->isEmpty());
  // Only the locals still hold k and v, so clear dropped the map's reference from every slot.
  EXPECT_EQ(k->refCount, 1u);
  EXPECT_EQ(v->refCount, 1u);
  EXPECT_EQ(map->tableSize, 107);
  EXPECT_EQ(map->get(k), nullptr);
}

// The longest run of filled slots in the order the probes visit them: the most slots a
// search may have to pass.
jint longestProbeRun(const ovix_ObjectMap__ref& map) {
  // Following nextSlot for 2 * tableSize steps from slot 0 lets a run that wraps past the starting
  // slot be counted whole. An empty slot resets the run to zero.
  jint longest = 0, run = 0;
  for (jint i = 0, slot = 0; i < 2 * map->tableSize; ++i, slot = map->nextSlot(slot)) {
    run = map->keySlots->data[slot] ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Keys of n pairs of "Aa" and "BB": every one has the same String hashCode.
std::vector<java_lang_String__ref> keysOfOneHashCode(int pairs) {
  std::vector<java_lang_String__ref> keys;
  // "Aa" and "BB" have the same String hashCode and length, so strings made of the same number of
  // these blocks share one hashCode. Bit b of i picks the block at position b, which gives 2^pairs
  // distinct keys.
  for (int i = 0; i < (1 << pairs); ++i) {
    std::string s;
    for (int bit = 0; bit < pairs; ++bit) s += (i >> bit) & 1 ? "BB" : "Aa";
    keys.push_back(text(s));
  }
  return keys;
}

TEST(ObjectMap, StringKeysOfOneHashCodeFillOneChainUnlessPlacedByAKeyedHash) {
  // A fixed key makes the placement, and so the measured probe run, the same on every run of the
  // test.
  static const sip_hash::Key key{0x0123456789ABCDEFu, 0x0FEDCBA987654321u};
  // This produces 1024 keys of 20 characters each.
  const std::vector<java_lang_String__ref> keys = keysOfOneHashCode(10);
  for (const auto& k : keys) ASSERT_EQ(k->hashCode(), keys[0]->hashCode());
  ovix_ObjectMap__ref byHashCode = make<ovix_ObjectMap>(), keyed = make<ovix_ObjectMap>();
  // The keyed map is switched to SipHash for String keys before any put.
  keyed->hashStringsWith(&key);
  for (size_t i = 0; i < keys.size(); ++i) {
    java_lang_Integer__ref value = make<java_lang_Integer>(static_cast<jint>(i));
    byHashCode->put(keys[i], value);
    // The keyed map gets fresh String copies, so the lookups below with keys[i] find entries by
    // equality, not by identity.
    keyed->put(text(javaStringToPlatformString(keys[i])), value);
  }
  // Every key starts at one slot and follows one probe sequence, so in the plain map the keys form
  // a single run as long as the key count.
  EXPECT_EQ(longestProbeRun(byHashCode), static_cast<jint>(keys.size()));
  EXPECT_LT(longestProbeRun(keyed), 40);  // 12 with this key

  // Otherwise the keyed map is the same map: found by equal keys, replaced, listed.
  ASSERT_EQ(keyed->count, static_cast<jint>(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i) {
    auto v = ref_cast<java_lang_Integer__ref>(keyed->get(keys[i]));
    ASSERT_TRUE(v && v->intValue() == static_cast<jint>(i)) << i;
  }
  java_lang_String__ref replacement = text("new");
  // put returns the replaced Integer, which is non-null.
  EXPECT_TRUE(keyed->put(keys[7], replacement));
  EXPECT_EQ(keyed->get(keys[7]), replacement);
  EXPECT_EQ(keyed->count, static_cast<jint>(keys.size()));
  EXPECT_EQ(keyed->keys()->length, static_cast<jint>(keys.size()));
  EXPECT_EQ(keyed->get(text("AaAa")), nullptr);
  // A second hashStringsWith on this filled map throws IllegalStateException.
  EXPECT_THROW(keyed->hashStringsWith(&key), java_lang_IllegalStateException__ref);

  // A key of another class keeps its hashCode.
  ovix_ObjectMap__ref mixed = make<ovix_ObjectMap>();
  mixed->hashStringsWith(&key);
  FixedKey__ref fixed = make<FixedKey>(53, 1);
  mixed->put(fixed, nullptr);
  // Slot 0 is where hash 53 lands in an ordinary 53-slot map, as in the colliding-keys test.
  EXPECT_EQ(mixed->keySlots->data[0], fixed);
}

}  // namespace
