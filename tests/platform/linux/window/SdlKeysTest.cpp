// The window surface's keyboard: SDL key events pushed to the event queue reach the view
// as the engine's key codes, the keyboard's auto-repeat does not, and losing the focus
// releases what is held. And the window's title: the game's name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/KeyInput.h"
#include "platform/linux/PlatformConfig.h"
#include "platform/linux/Surface.h"

namespace ovix_test {
namespace {

using namespace ovix_platform;

TEST(SdlKeysTest, TheKeysTheGameUsesAndNoOthers) {
  struct Case {
    SDL_Keycode key;
    bool shift;
    int code;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, false, keys::kBack},   {SDLK_BACKSPACE, false, keys::kBack},
      {SDLK_AC_BACK, false, keys::kBack},  {SDLK_UP, false, keys::kUp},
      {SDLK_DOWN, false, keys::kDown},     {SDLK_LEFT, false, keys::kLeft},
      {SDLK_RIGHT, false, keys::kRight},   {SDLK_RETURN, false, keys::kFire},
      {SDLK_KP_ENTER, false, keys::kFire}, {SDLK_TAB, false, keys::kNext},
      {SDLK_TAB, true, keys::kPrevious},      {SDLK_SPACE, false, 0x10020},
      {SDLK_1, false, 0x10031},            {SDLK_3, false, 0x10033},
      {SDLK_KP_2, false, 0x10032},         {SDLK_4, false, 0},
      {SDLK_a, false, 0},                  {SDLK_F1, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engineKeyForSdl(c.key, c.shift), c.code) << SDL_GetKeyName(c.key) << " " << c.shift;
  }
}

struct RecordingSink : InputSink {
  void touch(uint64_t, float, float, int) override {}
  void cancelTouches() override { log.push_back("cancel touches"); }
  void key(int code, bool down) override {
    log.push_back((down ? "down " : "up ") + std::to_string(code));
  }
  void cancelKeys() override { log.push_back("cancel keys"); }
  void pause() override { log.push_back("pause"); }
  void resume() override {}
  void quit() override {}
  std::vector<std::string> log;
};

// A small window of the surface, open; null (after a failure) when it does not open.
std::unique_ptr<Surface> openSmallWindow() {
  std::unique_ptr<Surface> surface = createSdlSurface();
  PlatformConfig config;
  config.windowWidth = 320;
  config.windowHeight = 180;
  std::string error;
  if (surface->open(config, error)) return surface;
  ADD_FAILURE() << error;
  return nullptr;
}

TEST(SdlKeysTest, TheWindowIsTitledWithTheGamesName) {
  std::unique_ptr<Surface> surface = openSmallWindow();
  ASSERT_TRUE(surface);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_TRUE(window);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Ovix");
}

TEST(SdlKeysTest, TheWindowPassesPressesAndReleasesButNotRepeats) {
  std::unique_ptr<Surface> surface = openSmallWindow();
  ASSERT_TRUE(surface);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto push = [](Uint32 type, SDL_Keycode sym, Uint8 repeat, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  };
  push(SDL_KEYDOWN, SDLK_RETURN, 0);
  push(SDL_KEYDOWN, SDLK_RETURN, 1);
  push(SDL_KEYDOWN, SDLK_RETURN, 1);
  push(SDL_KEYUP, SDLK_RETURN, 0);
  push(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_LSHIFT);
  push(SDL_KEYDOWN, SDLK_a, 0);  // not the game's
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  RecordingSink sink;
  surface->pollEvents(sink);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 7", "up 7", "down 9", "cancel touches",
                                                "cancel keys", "pause"}));

  // A key's release is that of what its press gave, whichever of Shift and Tab is let go
  // first; a release whose press the game never had is none.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  push(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_LSHIFT);
  push(SDL_KEYUP, SDLK_TAB, 0);  // Shift let go first
  push(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_RSHIFT);
  push(SDL_KEYUP, SDLK_TAB, 0, KMOD_RSHIFT);
  push(SDL_KEYDOWN, SDLK_TAB, 0);
  push(SDL_KEYUP, SDLK_TAB, 0, KMOD_LSHIFT);  // Shift taken after
  push(SDL_KEYUP, SDLK_RETURN, 0);
  RecordingSink order;
  surface->pollEvents(order);
  EXPECT_EQ(order.log, (std::vector<std::string>{"down 9", "up 9", "down 9", "up 9", "down 8", "up 8"}));
}

}  // namespace
}  // namespace ovix_test
