#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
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
  const size_t apart = size_t{1} << 32;
  // Two pages 4 GiB apart at the ends of one reservation the system places, so that no
  // guess of a free address can meet what a sanitizer keeps for itself.
  void* region = mmap(nullptr, apart + page, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(region, MAP_FAILED) << "cannot reserve 4 GiB of address space: "
                                << std::strerror(errno);
  char* lo = static_cast<char*>(region);
  char* hi = lo + apart;
  ASSERT_EQ(mprotect(lo, page, PROT_READ | PROT_WRITE), 0) << std::strerror(errno);
  ASSERT_EQ(mprotect(hi, page, PROT_READ | PROT_WRITE), 0) << std::strerror(errno);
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
  munmap(region, apart + page);
}

}  // namespace
