#include "engine/core/BuddyAllocator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/Exceptions.h"

namespace {

// Records the pages the allocator brings into being.
struct RecordingAllocator : ovix_BuddyAllocator {
  using ovix_BuddyAllocator::ovix_BuddyAllocator;
  void addPage(jint index) override { pages.push_back(index); }
  std::vector<jint> pages;
};

using Block = std::pair<jint, jint>;  // order, offset

Block blockOf(jint handle) {
  return {ovix_BuddyAllocator::orderOf(handle), ovix_BuddyAllocator::offsetOf(handle)};
}

std::vector<Block> freeBlocks(const ovix_BuddyAllocator& a) {
  std::vector<Block> blocks;
  for (jint i = 0; i < a.freeCount; ++i) blocks.push_back(blockOf(a.freeList->data[i]));
  return blocks;
}

// Orders 4 (16 units) to 12 (one page of 4096 units), as the vertex page pool uses it.
struct BuddyAllocatorTest : testing::Test {
  ovix_BuddyAllocator__ref ref = make<RecordingAllocator>(16, 4096);
  RecordingAllocator& a = *static_cast<RecordingAllocator*>(ref.get());
};

TEST_F(BuddyAllocatorTest, FirstRequestMakesAPageAndFreesTheUpperHalvesLargestFirst) {
  EXPECT_EQ(a.allocate(10), 4 << 24);
  EXPECT_EQ(a.pages, std::vector<jint>{0});
  EXPECT_EQ(freeBlocks(a), (std::vector<Block>{{11, 2048}, {10, 1024}, {9, 512}, {8, 256},
                                               {7, 128}, {6, 64}, {5, 32}, {4, 16}}));
}

TEST_F(BuddyAllocatorTest, FreedBuddiesMergeBackToAWholePageInEitherOrder) {
  for (bool lowFirst : {true, false}) {
    ovix_BuddyAllocator__ref fresh = make<RecordingAllocator>(16, 4096);
    auto& b = *static_cast<RecordingAllocator*>(fresh.get());
    jint low = b.allocate(10);
    jint high = b.allocate(16);
    EXPECT_EQ(blockOf(high), (Block{4, 16}));
    EXPECT_EQ(b.pages, std::vector<jint>{0}) << "served without a new page";
    b.free(lowFirst ? low : high);
    b.free(lowFirst ? high : low);
    EXPECT_EQ(freeBlocks(b), (std::vector<Block>{{12, 0}})) << "low first: " << lowFirst;
  }
}

TEST_F(BuddyAllocatorTest, RequestsRoundUpToThePowerOfTwo) {
  EXPECT_EQ(blockOf(a.allocate(17)), (Block{5, 0}));
  EXPECT_EQ(freeBlocks(a), (std::vector<Block>{{11, 2048}, {10, 1024}, {9, 512}, {8, 256},
                                               {7, 128}, {6, 64}, {5, 32}}));
}

TEST_F(BuddyAllocatorTest, AFullPageBringsTheNextAndPagesNeverMerge) {
  jint whole = a.allocate(4096);
  EXPECT_EQ(blockOf(whole), (Block{12, 0}));
  jint next = a.allocate(1);
  EXPECT_EQ(a.pages, (std::vector<jint>{0, 1}));
  EXPECT_EQ(blockOf(next), (Block{4, 4096}));

  a.free(whole);
  a.free(next);
  EXPECT_EQ(freeBlocks(a), (std::vector<Block>{{12, 0}, {12, 4096}}));
  // A whole free page is reused before any new one.
  EXPECT_EQ(blockOf(a.allocate(4096)), (Block{12, 0}));
  EXPECT_EQ(a.pages.size(), 2u);
}

TEST_F(BuddyAllocatorTest, TheFreeListGrowsPast32) {
  std::vector<jint> handles;
  for (int i = 0; i < 256; ++i) handles.push_back(a.allocate(16));
  EXPECT_EQ(a.freeCount, 0);
  // Every other block: no freed block has a free buddy, so nothing merges.
  for (int i = 0; i < 66; i += 2) a.free(handles[i]);
  EXPECT_EQ(a.freeCount, 33);
  EXPECT_EQ(a.freeList->length, 64);
}

TEST_F(BuddyAllocatorTest, RefusesRequestsOutsideOnePage) {
  for (jint n : {0, -1, 4097, 1 << 30}) {
    EXPECT_THROW(a.allocate(n), java_lang_IllegalArgumentException__ref) << n;
  }
  EXPECT_TRUE(a.pages.empty());
  EXPECT_EQ(a.freeCount, 0);
}

TEST_F(BuddyAllocatorTest, RefusesHandlesItCannotHaveMade) {
  jint h = a.allocate(16);
  const jint bad[] = {
      (31 << 24) | 0,     // order far above the page
      (3 << 24) | 0,      // order below the smallest block
      (4 << 24) | 8,      // offset not aligned to the block
      (4 << 24) | 4096,   // a page that does not exist
  };
  for (jint handle : bad) EXPECT_THROW(a.free(handle), java_lang_IllegalArgumentException__ref) << handle;
  a.free(h);
  EXPECT_EQ(freeBlocks(a), (std::vector<Block>{{12, 0}}));
}

TEST(BuddyAllocatorLimitsTest, OffsetsNeverOverflowIntoTheOrder) {
  // A page of 2^24 units leaves room for exactly one page in 24 offset bits.
  ovix_BuddyAllocator__ref big = make<ovix_BuddyAllocator>(1 << 20, 1 << 24);
  EXPECT_EQ(blockOf(big->allocate(1 << 24)), (Block{24, 0}));
  EXPECT_THROW(big->allocate(1), java_lang_IllegalStateException__ref);

  EXPECT_THROW(make<ovix_BuddyAllocator>(16, 1 << 25), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(make<ovix_BuddyAllocator>(0, 4096), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(make<ovix_BuddyAllocator>(4096, 16), java_lang_IllegalArgumentException__ref);
}

}  // namespace
