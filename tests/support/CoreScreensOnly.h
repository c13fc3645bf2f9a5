// For a test of the game core's own screens in the program's start-up: while it lives,
// the hooks are empty but for the first screen and the screen battles return to, both the
// placeholder screen of the tests (PlaceholderScreen.h), so the game shows it rather than
// the front-end's menus; the hooks come back when it goes. Declare it before the host, so
// that the host is gone first.
#pragma once

#include "game/core/Hooks.h"
#include "tests/support/PlaceholderScreen.h"

namespace ovix_test {

class CoreScreensOnly {
 public:
  CoreScreensOnly() : installed_(game_Hooks::installed) {
    game_Hooks::clear();
    game_Hooks::installed.createMainScreen = &newPlaceholderScreen;
    game_Hooks::installed.playMenuScreen = &newPlaceholderScreen;
  }
  ~CoreScreensOnly() { game_Hooks::installed = installed_; }
  CoreScreensOnly(const CoreScreensOnly&) = delete;
  CoreScreensOnly& operator=(const CoreScreensOnly&) = delete;

 private:
  const game_Hooks installed_;
};

}  // namespace ovix_test
