// The link list and link prompt screens: what they read and refuse, which items they
// show and which open their links, and where accepting a prompt leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LinkPromptScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tools/bundle/DataWriter.h"
#include "tools/bundle/MenuScreenData.h"

namespace ovix_test {
namespace {

using LinkItem = ovix_bundle::LinkItemRecord;

// A record as the data file holds it, written by the bundle builder: the flag bits come
// from the shared bit stream, which a reader begins before the records. `count` replaces
// the item count the builder writes.
ovix_DataReader__ref linkListRecord(const std::vector<std::string>& paragraphs, jint count,
                                    const std::vector<LinkItem>& items) {
  // The count patched below sits after the paragraphs: 2 leading bytes, then per paragraph a
  // 2-byte length and its bytes, so for {"one", "two"} it is at 2 + 5 + 5 = 12.
  ovix_bundle::DataWriter record;
  ovix_bundle::BitWriter bits;
  ovix_bundle::writeLinkList({.paragraphs = paragraphs, .items = items}, record, bits);
  std::vector<uint8_t> bytes = record.take();
  size_t countAt = 2;
  for (const std::string& p : paragraphs) countAt += 2 + p.size();
  // High byte first; -1 becomes 0xFF 0xFF, and the test expects "-1" back in the error, so the
  // reader treats the count as signed.
  bytes[countAt] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> 8);
  bytes[countAt + 1] = static_cast<uint8_t>(count);
  ovix_bundle::DataWriter data;
  // The flag bits go ahead of the record bytes so that beginBits, called at offset 0, starts the
  // bit stream first and the record reading follows it.
  bits.writeTo(data);
  data.append(bytes);
  byte__array__ref array = byteArrayOf(data.bytes());
  auto reader = make<ovix_DataReader>(array, 0, array->length);
  reader->beginBits();
  return reader;
}

// Only odd-indexed items are flagged, so the expected flag mask for n items has just the odd bits
// set.
std::vector<LinkItem> itemsOf(int n) {
  std::vector<LinkItem> items;
  for (int i = 0; i < n; ++i) {
    items.push_back({"item " + std::to_string(i), "https://example.test/" + std::to_string(i),
                     i % 2 == 1});
  }
  return items;
}

class LinkListScreenTest : public ::testing::Test {
 protected:
  // Resets the statics the screens read: no features, no key navigation, fresh fonts, and a prompt
  // setting of 0x30; the URL list and the display log start empty.
  void SetUp() override {
    ovix_System::featureBits = 0;
    ovix_UIScreen::keyNavigation = false;
    ovix_UITheme::linkListTitleFont = make<FakeFont>();
    ovix_UITheme::linkListTextFont = make<FakeFont>();
    ovix_UITheme::buttonFont = make<FakeFont>();
    ovix_UITheme::linkPromptSetting = 0x30;
    recordedUrls().clear();
    display.take();
  }
  // The statics outlive the fixture, so fonts, settings and both lastRead pointers are nulled for
  // the tests that follow.
  void TearDown() override {
    ovix_UITheme::linkListTitleFont = nullptr;
    ovix_UITheme::linkListTextFont = nullptr;
    ovix_UITheme::buttonFont = nullptr;
    ovix_UITheme::linkPromptSetting = 0;
    ovix_LinkListScreen::lastRead = nullptr;
    ovix_LinkPromptScreen::lastRead = nullptr;
    recordedUrls().clear();
  }

  // The item panels of a shown screen's content, in order.
  static std::vector<ovix_Panel__ref> itemPanels(const ovix_UIScreen__ref& screen) {
    std::vector<ovix_Panel__ref> out;
    // The content is the root's first child; item panels are told apart by a low id byte of 2,
    // item 1's panel carrying 0x102.
    auto content = ref_cast<ovix_Container__ref>(screen->getRoot()->getChild(0));
    for (jint i = 0; i < content->getChildCount(); ++i) {
      ovix_Widget__ref w = content->getChild(i);
      if (isInstanceOf<ovix_Panel>(w) && (w->getId() & 0xFF) == 2) {
        out.push_back(ref_cast<ovix_Panel__ref>(w));
      }
    }
    return out;
  }

  TestDisplay display;
  ScopedTheme theme{&display.log()};
};

// Counts of 0 and 31 are read whole, each item's flag landing in bit i of itemFlags; -1 and 32
// throw an IllegalArgumentException naming the count and leave no items behind.
TEST_F(LinkListScreenTest, ReadsUpTo31ItemsAndRefusesOtherCounts) {
  for (int n : {0, 31}) {
    SCOPED_TRACE(n);
    auto items = itemsOf(n);
    auto screen = make<ovix_LinkListScreen>();
    screen->read(linkListRecord({"one", "two"}, n, items));
    EXPECT_EQ(ovix_LinkListScreen::lastRead.get(), screen.get());
    ASSERT_EQ(screen->itemCount(), n);
    EXPECT_EQ(screen->texts->length, 2);
    jint expectedFlags = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(javaStringToPlatformString(screen->captions->data[i]), items[i].caption);
      EXPECT_EQ(javaStringToPlatformString(screen->links->data[i]), items[i].link);
      if (items[i].flagged) expectedFlags |= 1 << i;
    }
    EXPECT_EQ(screen->itemFlags, expectedFlags);
  }
  for (int n : {-1, 32}) {
    SCOPED_TRACE(n);
    auto screen = make<ovix_LinkListScreen>();
    try {
      // For -1 no items are written at all; for 32 all 32 are present, so only the count causes
      // the refusal.
      screen->read(linkListRecord({}, n, n > 0 ? itemsOf(n) : std::vector<LinkItem>{}));
      ADD_FAILURE() << "read a count of " << n;
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      const std::string message = javaStringToPlatformString(e->getMessage());
      EXPECT_NE(message.find(std::to_string(n)), std::string::npos) << message;
    }
    EXPECT_EQ(screen->itemCount(), 0) << "nothing half read";
  }
}

// With the feature off only flagged items show, none with an icon or reacting; with it on every
// item shows, and only an http or https link, in any letter case, gets an icon and opens.
TEST_F(LinkListScreenTest, ItemsShownWithIconsAndReactingByFeatureFlagAndLink) {
  struct Case {
    bool feature;
    bool flag;
    std::optional<std::string> link;  // none: no link at all
    bool shown, icon, reacts;
  };
  const Case cases[] = {
      {false, false, "https://a.test/", false, false, false},
      {false, true, "https://a.test/", true, false, false},
      {false, true, std::nullopt, true, false, false},
      {true, false, std::nullopt, true, false, false},
      {true, false, "", true, false, false},
      {true, true, "https://a.test/x", true, true, true},
      {true, false, "HTTP://a.test/y", true, true, true},
      {true, true, "ftp://a.test/z", true, false, false},
      {true, false, "javascript:alert(1)", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "feature " << c.feature << ", flag " << c.flag
                                    << ", link " << c.link.value_or("(none)"));
    ovix_System::featureBits = c.feature ? 1 << ovix_LinkListScreen::kLinkFeature : 0;
    recordedUrls().clear();
    auto screen = make<ovix_LinkListScreen>();
    // Item 0 is always shown and linked, so that item 1 is the case under test.
    screen->read(linkListRecord({}, 2, {{"zero", "https://zero.test/", true},
                                        {"one", c.link.value_or(""), c.flag}}));
    // The builder cannot write a missing link, so item 1's is nulled after reading.
    if (!c.link) screen->links->data[1] = nullptr;
    display.show(screen);
    display.take();
    std::vector<ovix_Panel__ref> panels = itemPanels(screen);
    ASSERT_EQ(panels.size(), c.shown ? 2u : 1u);
    if (!c.shown) continue;
    const ovix_Panel__ref& item = panels[1];
    EXPECT_EQ(item->getId(), 0x102);
    EXPECT_EQ(item->getChildCount(), c.icon ? 2 : 1);
    if (c.icon) {
      EXPECT_TRUE(isInstanceOf<ovix_ImageView>(item->getChild(1)));
    }
    // Event 0 on the panel acts as activating it; a reacting item logs a click and opens its link.
    item->fireEvent(0, nullptr);
    if (c.reacts) {
      EXPECT_EQ(display.take(), CallLog{"click"});
      EXPECT_EQ(recordedUrls(), std::vector<std::string>{*c.link});
    } else {
      EXPECT_TRUE(display.take().empty());
      EXPECT_TRUE(recordedUrls().empty());
    }
    // A stray id for the item reaches no browser either.
    screen->onButton(0x102, nullptr);
    EXPECT_EQ(recordedUrls().size(), c.reacts ? 2u : 0u);
  }
}

// With no title in the record the theme's default heading is used, and the empty and
// whitespace-only paragraphs are dropped, leaving the heading and two paragraphs.
TEST_F(LinkListScreenTest, HeadingAndBlankParagraphs) {
  ovix_UITheme::linkListDefaultTitle = jstr(u"Default heading");
  auto screen = make<ovix_LinkListScreen>();
  screen->read(linkListRecord({"first", "", " \t ", "second"}, 0, {}));
  display.show(screen);
  auto content = ref_cast<ovix_Container__ref>(screen->getRoot()->getChild(0));
  // The heading and the two paragraphs that are not blank.
  ASSERT_EQ(content->getChildCount(), 3);
  EXPECT_EQ(javaStringToPlatformString(screen->title), "Default heading");
  // The default title is static and is cleared for the tests that follow.
  ovix_UITheme::linkListDefaultTitle = nullptr;
}

// Button 3 or the right key accepts, button 4 or the left key declines; every case makes exactly
// one screen switch, to the next screen only when accepting with one set.
TEST_F(LinkListScreenTest, PromptAcceptsIntoTheNextScreenOrBackAndDeclinesBack) {
  auto opener = make<TestScreen>("opener", &display.log());
  auto next = make<TestScreen>("next", &display.log());
  struct Case {
    const char* what;
    bool withNext;
    jint key;  // 0: the button itself
    jint button;
  };
  const Case cases[] = {
      {"accept with a next screen", true, 0, 3},
      {"right key", true, ovix_Displayable::kKeyRight, 0},
      {"accept without one", false, 0, 3},
      {"decline", true, 0, 4},
      {"left key", true, ovix_Displayable::kKeyLeft, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto prompt = make<ovix_LinkPromptScreen>();
    prompt->read(linkListRecord({"Terms"}, 0, {}));
    EXPECT_EQ(ovix_LinkPromptScreen::lastRead.get(), prompt.get());
    // Reading a prompt records it in the prompt's own lastRead, not in the list screen's.
    EXPECT_NE(ovix_LinkListScreen::lastRead.get(), prompt.get());
    ASSERT_TRUE(prompt->title);
    if (c.withNext) prompt->setNextScreen(next);
    prompt->parent = opener;
    // An accepting case hands next the opener as parent, so it is cleared each time.
    next->parent = nullptr;
    // 0x31 holds the 0x30 bits named by linkPromptSetting plus bit 0; accepting sends "setSetting
    // 48,0" (48 is 0x30) and leaves 0x01.
    display.application().settings = 0x31;
    display.show(prompt);
    display.take();
    // Clears the switch made by showing the prompt, so only the key's or button's switch is
    // counted.
    display.switches.clear();
    if (c.key != 0) {
      prompt->keyPressed(c.key);
    } else {
      prompt->onButton(c.button, nullptr);
    }
    const bool accepted = c.button == 3 || c.key == ovix_Displayable::kKeyRight;
    CallLog log = display.take();
    ASSERT_EQ(display.switches.size(), 1u);
    if (accepted) {
      EXPECT_EQ(log.front(), "setSetting 48,0");
      EXPECT_EQ(display.application().settings, 0x01);
    } else {
      EXPECT_EQ(display.application().settings, 0x31) << "declining keeps the settings";
    }
    if (accepted && c.withNext) {
      EXPECT_EQ(display.switches[0].target, next.get());
      EXPECT_EQ(next->parent.get(), opener.get()) << "back from the next screen skips the prompt";
    } else {
      EXPECT_EQ(display.switches[0].target, opener.get());
    }
  }
}

}  // namespace
}  // namespace ovix_test
