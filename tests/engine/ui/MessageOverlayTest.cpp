// The popup overlay: dismissal events, what it paints and in which order, and how it
// lays out its message.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "runtime/String.h"
#include "engine/ui/MessageOverlay.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// A release dismisses, but only one whose press came to the overlay: the release of the
// key or click that opened the popup leaves it up.
TEST(MessageOverlayTest, AReleaseDismissesOnlyAfterItsPressAndNoPressDoes) {
  TestDisplay display;
  auto overlay = make<ovix_MessageOverlay>(make<FakeFont>());
  auto log = make<EventLog>();
  overlay->addListener(log);
  overlay->keyReleased(7);
  overlay->pointerReleased(5, 5);
  EXPECT_TRUE(log->events.empty()) << "presses from before it showed";
  overlay->keyPressed(99);  // a key no widget takes
  overlay->pointerPressed(5, 5);
  overlay->pointerDragged(6, 6);
  overlay->keyTyped('x');
  EXPECT_TRUE(log->events.empty());
  overlay->keyReleased(99);
  overlay->pointerReleased(-100, 9000);
  EXPECT_EQ(log->ids(), (std::vector<jint>{1, 1}));
  EXPECT_EQ(log->events[0].arg, nullptr);
  // Shown anew, it forgets a press it had.
  overlay->keyPressed(7);
  overlay->disarm();
  overlay->keyReleased(7);
  EXPECT_EQ(log->ids().size(), 2u);
}

TEST(MessageOverlayTest, WithoutBackgroundOrMessageOnlyTheVeil) {
  TestDisplay display;
  DrawRecorder draw;
  for (bool withFont : {true, false}) {
    auto overlay = make<ovix_MessageOverlay>(withFont ? ovix_Font__ref(make<FakeFont>()) : nullptr);
    overlay->add(make<SizedWidget>());  // its own children are never painted
    draw.clear();
    overlay->paint();
    ASSERT_EQ(draw.calls.size(), 1u);
    const DrawCall& veil = draw.calls[0];
    EXPECT_EQ(veil.kind, DrawCall::kFill);
    EXPECT_EQ(static_cast<uint32_t>(veil.colour), 0xA0000000u);
    EXPECT_EQ(veil.x, 0);
    EXPECT_EQ(veil.y, 0);
    EXPECT_EQ(veil.w, 960);
    EXPECT_EQ(veil.h, 540);
    // Without a font a message is kept but nothing is laid out or drawn.
    if (!withFont) {
      overlay->setMessage(jstr(u"Nothing to draw with"));
      draw.clear();
      overlay->paint();
      EXPECT_EQ(draw.calls.size(), 1u);
    }
  }
}

// A background that records the overlay's bounds when its own are set, and its paint.
OVIX_REF(Background, SizedWidget);
struct Background : SizedWidget {
  using ref = Background__ref;
  void setBounds(jint x, jint y, jint w, jint h) override {
    overlayWidthThen = overlay ? overlay->getWidth() : -1;
    SizedWidget::setBounds(x, y, w, h);
  }
  void paint() override {
    SizedWidget::paint();
    ovix_Widget::fillRect(0x12345678, 1, 2, 3, 4);
  }
  ovix_Widget* overlay = nullptr;
  jint overlayWidthThen = -2;
};

TEST(MessageOverlayTest, PaintsTheBackgroundThenTheVeilThenTheCentredMessageAndTheLineUnderIt) {
  TestDisplay display;
  DrawRecorder draw;
  auto font = make<FakeFont>();
  auto overlay = make<ovix_MessageOverlay>(font);
  auto background = make<Background>();
  background->overlay = overlay.get();
  overlay->setBackground(background);
  overlay->setBounds(0, 0, 960, 540);
  EXPECT_EQ(background->overlayWidthThen, 0);  // the background's bounds came first
  EXPECT_EQ(background->getWidth(), 960);
  EXPECT_EQ(background->getHeight(), 540);

  overlay->setMessage(jstr(u"Hello"));
  overlay->paint();
  ASSERT_EQ(draw.calls.size(), 3u);
  EXPECT_EQ(draw.calls[0].colour, 0x12345678);
  EXPECT_EQ(static_cast<uint32_t>(draw.calls[1].colour), 0xA0000000u);
  const DrawCall& text = draw.calls[2];
  EXPECT_EQ(text.kind, DrawCall::kDrawable);
  EXPECT_EQ(text.what, "Hello");
  // Anchor 0x30 at (480, 270): the 50 x 20 text's corner is half its size up and left.
  EXPECT_EQ(text.x, 480 - 25);
  EXPECT_EQ(text.y, 270 - 10);
  auto sprite = ref_cast<FakeTextSprite__ref>(overlay->textSprite);
  EXPECT_EQ(sprite->flags, 0x10);

  // With a closing line: centred under the message; none again when it is taken away.
  overlay->setClosingLine(jstr(u"Click to go on"));
  draw.clear();
  overlay->paint();
  ASSERT_EQ(draw.calls.size(), 4u);
  const DrawCall& line = draw.calls[3];
  EXPECT_EQ(line.what, "Click to go on");
  EXPECT_EQ(line.x + line.w / 2, 480);
  EXPECT_EQ(line.y, 270 + 10 + 12);
  overlay->setClosingLine(nullptr);
  draw.clear();
  overlay->paint();
  EXPECT_EQ(draw.calls.size(), 3u);
}

TEST(MessageOverlayTest, AnEqualTextIsLaidOutOnceAWrappedOneAgain) {
  TestDisplay display;
  auto font = make<FakeFont>();
  auto overlay = make<ovix_MessageOverlay>(font);
  overlay->setMessage(jstr(u"Short"));
  overlay->setMessage(jstr(u"Short"));
  auto sprite = ref_cast<FakeTextSprite__ref>(overlay->textSprite);
  EXPECT_EQ(sprite->layouts, 1);
  EXPECT_EQ(font->spritesMade, 1);

  // 100 words of 4 letters: 500 characters, wrapped to 768 pixels (76 characters).
  std::u16string longText;
  for (int i = 0; i < 100; ++i) longText += u"word ";
  overlay->setMessage(jstr(longText));
  EXPECT_EQ(sprite->layouts, 2);
  EXPECT_NE(sprite->text.find(u'\n'), std::u16string::npos);
  EXPECT_LE(sprite->width, 768);
  overlay->setMessage(jstr(longText));  // stored wrapped, so it differs: laid out again
  EXPECT_EQ(sprite->layouts, 3);
  EXPECT_EQ(font->spritesMade, 1);
  overlay->setMessage(nullptr);
  EXPECT_FALSE(overlay->message);
}

}  // namespace
}  // namespace ovix_test
