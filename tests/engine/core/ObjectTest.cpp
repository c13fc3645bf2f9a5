#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "engine/core/Object.h"
#include "runtime/Natives.h"

namespace {

TEST(EngineObject, DefaultEqualsIsIdentityAndFalseForNull) {
  ovix_Object__ref a = make<ovix_Object>();
  ovix_Object__ref b = make<ovix_Object>();
  EXPECT_TRUE(a->equals(a));
  EXPECT_FALSE(a->equals(b));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_EQ(a->compare(a, a), 0);
  EXPECT_EQ(a->compare(nullptr, nullptr), 0);
}

TEST(EngineObject, DefaultCompareIsTheWrappingDifferenceOfIdentityHashes) {
  ovix_Object__ref cmp = make<ovix_Object>();
  ovix_Object__ref a = make<ovix_Object>();
  ovix_Object__ref b = make<ovix_Object>();
  auto hash = [](const ovix_Object__ref& r) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r.object));
  };
  EXPECT_EQ(cmp->compare(a, b), static_cast<jint>(hash(a) - hash(b)));
  EXPECT_EQ(cmp->compare(a, nullptr), static_cast<jint>(hash(a)));
}

// Two objects whose addresses differ only above bit 31 share an identity hash; the
// default comparison must still tell them apart.
TEST(EngineObject, DistinctObjectsWithTheSameIdentityHashAreNotEqual) {
  const size_t page = 4096;
  const auto placeAt = [&](uintptr_t at) {
    void* p = mmap(reinterpret_cast<void*>(at), page, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (p == reinterpret_cast<void*>(at)) return p;
    if (p != MAP_FAILED) munmap(p, page);
    return static_cast<void*>(nullptr);
  };
  // Two free pages 4 GiB apart: a few places of the address space are tried, since
  // something of the process may already stand at one.
  void* lo = nullptr;
  void* hi = nullptr;
  for (uintptr_t base = 0x300000000000u; base < 0x400000000000u && !hi; base += 0x10000000000u) {
    lo = placeAt(base);
    hi = lo ? placeAt(base + (uintptr_t{1} << 32)) : nullptr;
    if (lo && !hi) munmap(lo, page);
  }
  ASSERT_TRUE(hi) << "no two free pages 4 GiB apart in 0x3000'0000'0000 to 0x4000'0000'0000";
  // Built in place and kept at a count of one, so no release ever deletes them.
  auto* x = new (lo) ovix_Object();
  auto* y = new (hi) ovix_Object();
  {
    ovix_Object__ref a(x), b(y);
    ASSERT_EQ(java_lang_System::identityHashCode(x), java_lang_System::identityHashCode(y));
    EXPECT_FALSE(a->equals(b));
    EXPECT_FALSE(b->equals(a));
    jint ab = a->compare(a, b), ba = a->compare(b, a);
    EXPECT_NE(ab, 0);
    EXPECT_EQ(ab, -ba);
  }
  x->~ovix_Object();
  y->~ovix_Object();
  munmap(lo, page);
  munmap(hi, page);
}

}  // namespace
