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
  const uintptr_t base = 0x300000000000u;
  const size_t page = 4096;
  void* lo = mmap(reinterpret_cast<void*>(base), page, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  void* hi = mmap(reinterpret_cast<void*>(base + (uintptr_t{1} << 32)), page,
                  PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (lo != reinterpret_cast<void*>(base) ||
      hi != reinterpret_cast<void*>(base + (uintptr_t{1} << 32))) {
    if (lo != MAP_FAILED) munmap(lo, page);
    if (hi != MAP_FAILED) munmap(hi, page);
    GTEST_SKIP() << "could not place two objects 4 GiB apart";
  }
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
