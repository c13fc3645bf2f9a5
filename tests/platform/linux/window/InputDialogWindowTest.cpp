// The text-input dialog's SDL window, driven by events pushed to it. A program of its
// own: SDL's software renderer leaves blocks behind at exit that leak detection cannot
// attribute, so this program runs without it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/EventSource.h"
#include "platform/linux/InputDialog.h"
#include "runtime/String.h"
#include "tests/support/InputDialogRequest.h"

namespace ovix_test {
namespace {

using namespace ovix_platform;

TEST(InputDialogTest, TheWindowAnswersToEventsPushedToIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    InputDialogRequest o(u"Al", 8);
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

}  // namespace
}  // namespace ovix_test
