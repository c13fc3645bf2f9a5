// The gap buffer against a plain string: random edits everywhere, reads around the gap,
// and when it reallocates.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/StringBuilder.h"
#include "engine/ui/GapBuffer.h"
#include "runtime/String.h"

namespace ovix_test {
namespace {

std::u16string textOf(const ovix_GapBuffer& b) {
  std::u16string out;
  for (jint i = 0; i < b.length(); ++i) out += static_cast<char16_t>(b.charAt(i));
  return out;
}

TEST(GapBufferTest, SeededEditsMatchAPlainString) {
  std::mt19937 random(20260614);
  for (int round = 0; round < 40; ++round) {
    auto buffer = make<ovix_GapBuffer>(1 + round % 7 * 16);
    std::u16string model;
    if (round % 3 == 0) {
      model = u"seed text\nwith a line feed";
      buffer->setText(jstr(model));
    }
    for (int step = 0; step < 600; ++step) {
      const bool grow = model.size() < 250 && (model.empty() || random() % 3 != 0);
      if (grow) {
        const jint at = static_cast<jint>(random() % (model.size() + 1));
        const char16_t c = static_cast<char16_t>(u'a' + random() % 26);
        buffer->insert(at, c);
        model.insert(model.begin() + at, c);
      } else {
        const jint at = static_cast<jint>(random() % model.size());
        buffer->remove(at);
        model.erase(model.begin() + at);
      }
      ASSERT_EQ(buffer->length(), static_cast<jint>(model.size()));
    }
    ASSERT_EQ(textOf(*buffer), model);
    // Every range reads back the same, whichever side of the gap it lies.
    const jint n = static_cast<jint>(model.size());
    for (jint start = 0; start <= n; start += 7) {
      for (jint count = 0; start + count <= n; count += 11) {
        EXPECT_EQ(buffer->substring(start, count)->view(), model.substr(start, count));
      }
    }
  }
}

TEST(GapBufferTest, ReadsBeforeAfterAcrossAndWithoutTheGap) {
  auto buffer = make<ovix_GapBuffer>(4);
  buffer->setText(jstr(u"abcdefgh"));
  EXPECT_EQ(buffer->substring(2, 3)->view(), u"cde");  // no gap
  buffer->insert(4, u'X');                             // the gap now follows "abcdX"
  ASSERT_EQ(buffer->gapStart, 5);
  const struct {
    jint start, count;
    std::u16string_view expected;
  } cases[] = {{0, 3, u"abc"}, {1, 4, u"bcdX"}, {6, 3, u"fgh"}, {3, 4, u"dXef"}, {0, 9, u"abcdXefgh"},
               {5, 0, u""}};
  auto builder = make<ovix_StringBuilder>(4);
  for (const auto& c : cases) {
    EXPECT_EQ(buffer->substring(c.start, c.count)->view(), c.expected);
    builder->clear();
    builder->appendChar('[');
    buffer->appendTo(builder, c.start, c.count);
    EXPECT_EQ(builder->toString()->view(), u"[" + std::u16string(c.expected));
  }
}

TEST(GapBufferTest, Reallocations) {
  auto buffer = make<ovix_GapBuffer>(100);
  for (int i = 0; i < 99; ++i) buffer->insert(i, u'x');
  EXPECT_EQ(buffer->reallocations, 1);  // the first gap of 100
  buffer->insert(99, u'x');
  EXPECT_EQ(buffer->reallocations, 2);  // the 100th fills it: the next opens at once
  buffer->insert(100, u'y');
  EXPECT_EQ(buffer->reallocations, 2);
  buffer->insert(3, u'z');  // away from the gap
  EXPECT_EQ(buffer->reallocations, 3);
  buffer->remove(3);  // just before the gap: only the gap start moves
  EXPECT_EQ(buffer->reallocations, 3);
  buffer->remove(3);  // right at the gap: its end moves
  EXPECT_EQ(buffer->reallocations, 3);
  buffer->remove(50);  // elsewhere: the gap moves
  EXPECT_EQ(buffer->reallocations, 4);
  EXPECT_EQ(buffer->length(), 99);
  buffer->reset();
  EXPECT_EQ(buffer->length(), 0);
}

}  // namespace
}  // namespace ovix_test
