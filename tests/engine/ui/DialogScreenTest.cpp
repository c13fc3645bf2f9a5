// The dialog screen: its answers per type and key, its footers, its lines, and that a
// dropped dialog is freed.
#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Panel.h"
#include "runtime/String.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

java_lang_String__array__ref lines(std::initializer_list<std::u16string_view> texts) {
  auto a = newStringArray(static_cast<jint>(texts.size()));
  jint i = 0;
  for (auto t : texts) a->data[i++] = jstr(t);
  return a;
}

// Each test starts with the feature bits cleared and fake fonts for dialog text and buttons, and
// TearDown drops both fonts so that no later test finds them. The theme member must stay declared
// after the display, since it takes the display's log pointer when it is built.
class DialogScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_System::featureBits = 0;
    ovix_UITheme::dialogTextFont = make<FakeFont>();
    ovix_UITheme::buttonFont = make<FakeFont>();
  }
  void TearDown() override {
    ovix_UITheme::dialogTextFont = nullptr;
    ovix_UITheme::buttonFont = nullptr;
  }
  // Builds a dialog of the given type over those lines and shows it on the test display before
  // handing it back.
  ovix_DialogScreen__ref dialog(jint type, std::initializer_list<std::u16string_view> texts) {
    auto d = make<ovix_DialogScreen>(type, lines(texts));
    display.show(d);
    return d;
  }

  TestDisplay display;
  ScopedTheme theme{&display.log()};
};

TEST_F(DialogScreenTest, AnswersByTypeAndKey) {
  // -1: no answer. Key 99 stands for back.
  const jint keys[] = {7, 5, 6, 14, 15, 99};
  // One row per dialog type and one column per key, in the order of keys: type 1 with key 14 gives
  // -1 (no event), while key 7 and key 15 answer 1 in every type and back answers 0 in every type.
  const jint expected[4][6] = {
      {1, -1, -1, 0, 1, 0},  // 0: yes and no, left and right ignored
      {1, -1, -1, -1, 1, 0},  // 1: one accept button, no left soft key
      {1, 0, 1, 0, 1, 0},    // 2: yes and no with left and right
      {1, 0, 1, 0, 1, 0},    // 3: accept and cancel
  };
  for (jint type = 0; type < 4; ++type) {
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", key " << keys[k]);
      // A fresh dialog for each type and key pair, so that listeners added in earlier passes
      // cannot log extra events.
      auto d = dialog(type, {u"Sure?"});
      ovix_UIScreen::keyNavigation = true;
      auto log = make<EventLog>();
      d->addListener(log);
      // Drains the display's log, so that only the calls caused by this key remain and the answer
      // can be checked against exactly one click.
      display.take();
      // 99 is never passed on as a key code; it routes to onBack instead.
      if (keys[k] == 99) {
        d->onBack();
      } else {
        d->keyPressed(keys[k]);
      }
      if (expected[type][k] < 0) {
        EXPECT_TRUE(log->events.empty());
      } else {
        EXPECT_EQ(log->ids(), std::vector<jint>{expected[type][k]});
        EXPECT_EQ(display.take(), CallLog{"click"});
      }
    }
  }
}

// Buttons are read from the root's children in order, skipping anything that is not a panel, such
// as the content container at index 0. Type 1 has only OK with id 1; the other types put id 2 on
// the left and id 1 on the right.
TEST_F(DialogScreenTest, FootersPerType) {
  struct Case {
    jint type;
    std::vector<std::pair<jint, std::u16string>> buttons;  // (id, caption) in child order
  };
  const Case cases[] = {{1, {{1, u"OK"}}},
                        {3, {{2, u"Cancel"}, {1, u"OK"}}},
                        {0, {{2, u"No"}, {1, u"Yes"}}},
                        {2, {{2, u"No"}, {1, u"Yes"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    auto d = dialog(c.type, {u"Question"});
    auto root = d->getRoot();
    std::vector<std::pair<jint, std::u16string>> buttons;
    for (jint i = 0; i < root->getChildCount(); ++i) {
      auto child = root->getChild(i);
      if (!isInstanceOf<ovix_Panel>(child)) continue;
      auto label = ref_cast<ovix_Label__ref>(ref_cast<ovix_Panel__ref>(child)->getChild(0));
      buttons.push_back({child->getId(), std::u16string(label->getText()->view())});
    }
    EXPECT_EQ(buttons, c.buttons);
    // A tap on the right button answers yes.
    auto log = make<EventLog>();
    d->addListener(log);
    auto right = root->getChild(root->getChildCount() - 1);
    // A press and a release 2 pixels inside the last child's top-left corner make one tap on the
    // rightmost button. That button has id 1 in all four types.
    const jint x = right->getX() + 2, y = right->getY() + 2;
    d->pointerPressed(x, y);
    d->pointerReleased(x, y);
    EXPECT_EQ(log->ids(), std::vector<jint>{1});
  }
}

TEST_F(DialogScreenTest, BlankLinesLeaveNoLabel) {
  // The middle line holds only spaces and a tab, so the content holds two labels, not three.
  auto d = dialog(1, {u"first", u"  \t", u"third"});
  auto content = ref_cast<ovix_Container__ref>(d->getRoot()->getChild(0));
  ASSERT_EQ(content->getChildCount(), 2);
  auto first = ref_cast<ovix_Label__ref>(content->getChild(0));
  EXPECT_EQ(first->getText()->view(), u"first");
  EXPECT_TRUE(first->wrap);
  EXPECT_EQ(first->anchor, 0x10);
  EXPECT_EQ(ref_cast<ovix_Label__ref>(content->getChild(1))->getText()->view(), u"third");
  // The lines sit in the middle of the screen, one above the other.
  EXPECT_LT(first->getY(), content->getChild(1)->getY());
  EXPECT_GT(first->getY(), 150);
  // A popup's tap (id 0) reaching the dialog answers nothing.
  auto log = make<EventLog>();
  d->addListener(log);
  // The event's source is a message overlay rather than one of the dialog's buttons, so no answer
  // is logged.
  d->handleEvent(1, make<ovix_MessageOverlay>(nullptr), nullptr);
  EXPECT_TRUE(log->events.empty());
}

OVIX_REF(CountedDialog, ovix_DialogScreen);
struct CountedDialog : ovix_DialogScreen {
  using ovix_DialogScreen::ovix_DialogScreen;
  // Each destruction bumps the shared counter, so the test can tell whether the dialog was really
  // freed.
  ~CountedDialog() override { ++g_screensDestroyed; }
};

TEST_F(DialogScreenTest, ADroppedDialogThatShowedAPopupIsFreedWithItsTree) {
  // The counter is global and outlives tests, so it is reset before counting.
  g_screensDestroyed = 0;
  {
    // The dialog's only reference from the test ends at the closing brace. The popup and the
    // listener still tie it to other objects, and a count of one shows that those ties do not keep
    // it alive.
    auto d = make<CountedDialog>(3, lines({u"Really?"}));
    d->setActive(true);
    d->showPopup(jstr(u"Wait"), false);
    auto log = make<EventLog>();
    d->addListener(log);
  }
  EXPECT_EQ(g_screensDestroyed, 1);
}

}  // namespace
}  // namespace ovix_test
