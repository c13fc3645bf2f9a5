// The keyboard's keys in the engine's codes (KeyInput.h). Only the keys the game's
// screens use are mapped: text goes to the text-input dialog, never to the game.
#include <SDL_keycode.h>

#include "platform/linux/KeyInput.h"

namespace ovix_platform {

int engineKeyForSdl(int32_t sdlKey, bool shift) {
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return keys::kBack;
    case SDLK_UP:
      return keys::kUp;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_LEFT:
      return keys::kLeft;
    case SDLK_RIGHT:
      return keys::kRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::kFire;
    case SDLK_TAB:
      return shift ? keys::kPrevious : keys::kNext;
    case SDLK_SPACE:
    case SDLK_1:
    case SDLK_2:
    case SDLK_3:
      return keys::kCharacter + sdlKey;
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
      return keys::kCharacter + '1' + (sdlKey - SDLK_KP_1);
    default:
      return 0;
  }
}

}  // namespace ovix_platform
