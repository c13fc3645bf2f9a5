// The text-input dialog's stand-in: its filter and limit, its one answer, its captions,
// the game's touches while it is open, and its SDL window driven by pushed events.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/EventSource.h"
#include "engine/core/System.h"
#include "platform/linux/InputDialog.h"
#include "runtime/String.h"
#include "tests/support/PlatformHost.h"

#ifdef OVIX_HAVE_SDL2
#include <SDL.h>
#endif

namespace ovix_test {
namespace {

using namespace ovix_platform;

// Logs the answers: code and text ("<null>" for null).
OVIX_REF(Answers, ovix_EventListener);
struct Answers : ovix_EventListener {
  using ref = Answers__ref;
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref& arg) override {
    got.push_back({id, arg ? std::u16string(static_cast<java_lang_String*>(arg.get())->view())
                           : u"<null>"});
  }
  std::vector<std::pair<jint, std::u16string>> got;
};

struct Opened {
  ovix_EventSource__ref dialog = make<ovix_EventSource>();
  Answers__ref answers = make<Answers>();
  Opened(std::u16string_view text, jint limit) {
    dialog->addListener(answers);
    showInputDialog(jstr(u"Name"), jstr(text), limit, dialog);
  }
  ~Opened() { closeInputDialog(); }
};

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
    Opened o(c.start, c.limit);
    ASSERT_TRUE(openInputDialog());
    EXPECT_EQ(inputDialogType(c.typed), c.accepted);
    EXPECT_EQ(openInputDialog()->text, c.after);
  }
  // Deleting always works, at the limit too.
  Opened o(u"abc", 3);
  inputDialogDelete();
  EXPECT_EQ(openInputDialog()->text, u"ab");
}

TEST(InputDialogTest, OneAnswerEach) {
  {
    Opened o(u"", 8);
    inputDialogType(u"Bob");
    inputDialogCancel();
    inputDialogAccept();  // already answered
    EXPECT_EQ(o.answers->got, (std::vector<std::pair<jint, std::u16string>>{{1, u"<null>"}}));
    EXPECT_FALSE(openInputDialog());
  }
  {
    Opened o(u"", 8);
    EXPECT_EQ(openInputDialog()->okCaption, u"OK");
    EXPECT_EQ(openInputDialog()->cancelCaption, u"CANCEL");
    EXPECT_EQ(openInputDialog()->title, u"Name");
    inputDialogAccept();
    EXPECT_EQ(o.answers->got, (std::vector<std::pair<jint, std::u16string>>{{0, u""}}));
  }
  // A second request cancels the one still open.
  Opened first(u"a", 8);
  Opened second(u"b", 8);
  EXPECT_EQ(first.answers->got, (std::vector<std::pair<jint, std::u16string>>{{1, u"<null>"}}));
  EXPECT_EQ(openInputDialog()->text, u"b");
}

TEST(InputDialogTest, TheGameGetsNoTouchesWhileItIsOpen) {
  PlatformHost host;
  ASSERT_TRUE(host.boot());
  EXPECT_EQ(ovix_System::services().showInputDialog, &showInputDialog);
  host.frames(2);
  {
    Opened o(u"", 8);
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

#ifdef OVIX_HAVE_SDL2
TEST(InputDialogTest, TheWindowAnswersToEventsPushedToIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Opened o(u"Al", 8);
    const uint32_t id = inputDialogWindowId();
    ASSERT_NE(id, 0u) << "no window on " << SDL_GetCurrentVideoDriver();
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "ex!");  // "!" is refused: the whole input with it
    push(text);
    std::strcpy(text.text.text, "ex");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    SDL_Event other{};  // an event of another window is not the dialog's
    other.type = SDL_KEYDOWN;
    other.key.windowID = id + 1000;
    push(other);
    int handled = 0, passed = 0;
    SDL_Event e;
    for (int guard = 0; guard < 100 && SDL_PollEvent(&e); ++guard) {
      const bool pushed = e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT;
      if (inputDialogWindowHandles(&e)) {
        if (pushed) ++handled;  // the window's own events (shown, exposed) count apart
      } else if (e.type == SDL_KEYDOWN) {
        ++passed;
      }
    }
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(o.answers->got, (std::vector<std::pair<jint, std::u16string>>{{0, u"Ale"}}));
    EXPECT_EQ(inputDialogWindowId(), 0u);  // the window went with the answer
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
#endif

}  // namespace
}  // namespace ovix_test
