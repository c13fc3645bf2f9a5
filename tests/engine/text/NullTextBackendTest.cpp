// The product's null text back end: native fonts load with no height, measure every text
// 0 wide and draw nothing, so text takes no room and makes no texture.
#include "engine/text/TextBackend.h"

#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "engine/text/NativeFont.h"
#include "engine/text/NativeTextSprite.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Installs a NullTextBackend for the fixture's lifetime through ScopedBackend, over a renderer
// that records GL calls.
class NullTextBackendTest : public RecordingRendererTest {
 protected:
  NullTextBackend none;
  ScopedBackend<TextBackend, &setTextBackend> scoped{&none};
};

TEST_F(NullTextBackendTest, NativeTextMeasuresNothingAndDrawsNothing) {
  // The null back end still gives the font a platformFont, but every metric is 0.
  auto font = make<ovix_NativeFont>();
  font->size = 24;
  font->descentPercent = font->reservedPercent = font->emptyLinePercent = 100;
  EXPECT_EQ(font->getLineHeight(), 0);
  EXPECT_EQ(font->getEmptyLineHeight(), 0);
  ASSERT_TRUE(font->platformFont);
  auto text = chars(u"Hello\nworld");
  EXPECT_EQ(font->charsWidth(text, 0, text->length), 0);

  auto sprite = ref_cast<ovix_NativeTextSprite__ref>(font->createTextSprite());
  // The mark is taken just before setChars, so only its texture uploads are counted. Setting text
  // must also write nothing to stderr.
  const size_t mark = gl.mark();
  testing::internal::CaptureStderr();
  sprite->setChars(text, 0, text->length, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(gl.countSince(mark, GLCall::TexImage2D), 0u);
  EXPECT_EQ(sprite->getWidth(), 0);
}

// With no back end installed, textBackend() falls back to a NullTextBackend. Its fonts load and
// measure every text as 0.
TEST(NullTextSeamTest, AnswersWithTheNullBackEndWhenNothingIsInstalled) {
  ScopedBackend<TextBackend, &setTextBackend> empty(nullptr);
  EXPECT_NE(dynamic_cast<NullTextBackend*>(&textBackend()), nullptr);
  TextFontRequest request;
  request.size = 24;
  std::unique_ptr<TextFont> font = textBackend().loadFont(request);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->measure(u"Hello"), 0);
}

}  // namespace
}  // namespace ovix_test
