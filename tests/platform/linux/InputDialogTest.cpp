// The text-input dialog's stand-in: its filter and limit, its one answer, its captions,
// and the game's touches while it is open.
#include <gtest/gtest.h>

#include "engine/core/EventSource.h"
#include "engine/core/System.h"
#include "platform/linux/InputDialog.h"
#include "runtime/String.h"
#include "tests/support/InputDialogRequest.h"
#include "tests/support/PlatformHost.h"


namespace ovix_test {
namespace {

using namespace ovix_platform;

TEST(InputDialogTest, FilterAndLimit) {
  struct Case {
    std::u16string_view start;
    jint limit;
    std::u16string_view typed;
    bool accepted;
    std::u16string_view after;
  };
  const Case cases[] = {
      {u"", 10, u"Az09", true, u"Az09"},
      {u"", 10, u" *+,-.", true, u" *+,-."},
      {u"", 10, std::u16string_view(u"\0", 1), true, std::u16string_view(u"\0", 1)},
      {u"ab", 10, u"\u00e9", false, u"ab"},  // an accented letter
      {u"ab", 10, u"a/b", false, u"ab"},     // refused whole
      {u"ab", 10, u"\t", false, u"ab"},
      {u"abc", 3, u"d", false, u"abc"},      // at the limit
      {u"ab", 3, u"cd", false, u"ab"},       // a paste past the limit, refused whole
      {u"abcdef", 4, u"", true, u"abcd"},    // the initial text cut to the limit
      {u"abc", -5, u"x", false, u""},        // a negative limit counts as 0
  };
  for (const Case& c : cases) {
    InputDialogRequest o(c.start, c.limit);
    ASSERT_TRUE(openInputDialog());
    EXPECT_EQ(inputDialogType(c.typed), c.accepted);
    EXPECT_EQ(openInputDialog()->text, c.after);
  }
  // Deleting always works, at the limit too.
  InputDialogRequest o(u"abc", 3);
  inputDialogDelete();
  EXPECT_EQ(openInputDialog()->text, u"ab");
}

TEST(InputDialogTest, OneAnswerEach) {
  {
    InputDialogRequest o(u"", 8);
    inputDialogType(u"Bob");
    inputDialogCancel();
    inputDialogAccept();  // already answered
    EXPECT_EQ(o.answers->got, (std::vector<std::pair<jint, std::u16string>>{{1, u"<null>"}}));
    EXPECT_FALSE(openInputDialog());
  }
  {
    InputDialogRequest o(u"", 8);
    EXPECT_EQ(openInputDialog()->okCaption, u"OK");
    EXPECT_EQ(openInputDialog()->cancelCaption, u"CANCEL");
    EXPECT_EQ(openInputDialog()->title, u"Name");
    inputDialogAccept();
    EXPECT_EQ(o.answers->got, (std::vector<std::pair<jint, std::u16string>>{{0, u""}}));
  }
  // A second request cancels the one still open.
  InputDialogRequest first(u"a", 8);
  InputDialogRequest second(u"b", 8);
  EXPECT_EQ(first.answers->got, (std::vector<std::pair<jint, std::u16string>>{{1, u"<null>"}}));
  EXPECT_EQ(openInputDialog()->text, u"b");
}

TEST(InputDialogTest, TheGameGetsNoTouchesWhileItIsOpen) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  EXPECT_EQ(ovix_System::services().showInputDialog.get(), &showInputDialog);
  host.frames(2);
  {
    InputDialogRequest o(u"", 8);
    host.touch(1, 50, 50, 1);
    host.frames(2);
    host.touch(1, 50, 50, 0);
    host.frames(2);
    EXPECT_EQ(host.screen()->presses, 0);
  }
  host.touch(2, 50, 50, 1);
  host.frames(2);
  host.touch(2, 50, 50, 0);
  host.frames(2);
  EXPECT_EQ(host.screen()->presses, 1);
}


}  // namespace
}  // namespace ovix_test
