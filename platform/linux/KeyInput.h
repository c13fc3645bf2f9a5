// Keys from the keyboard, held until the frame hands them to the display. The engine
// knows two kinds of key: the navigation keys (back, the arrows, fire, next and
// previous), which are bits of the screens' pressed-keys mask, and character keys
// (0x10000 plus the character), which go to the display one by one. A held key is one
// press until it is released: the keyboard's own auto-repeat is dropped by the surface,
// since a repeated fire key would pull the battle's lever and stop it at once.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct ovix_Display;

namespace ovix_platform {

// The engine's key codes that the keyboard produces.
namespace keys {
inline constexpr int kBack = 2;
inline constexpr int kUp = 3;
inline constexpr int kDown = 4;
inline constexpr int kLeft = 5;
inline constexpr int kRight = 6;
inline constexpr int kFire = 7;
// Tab and Shift+Tab.
inline constexpr int kNext = 8;
inline constexpr int kPrevious = 9;
// A character key: this plus the character.
inline constexpr int kCharacter = 0x10000;
}  // namespace keys

class KeyInput {
 public:
  // A key went down or up; anything but a navigation key or a character code is
  // ignored. A key already down is not pressed again.
  void key(int code, bool down);
  // Every held key counts as released (focus lost).
  void cancel();
  // The frame's keys, in the order they came: navigation keys through the pressed-keys
  // mask, characters as key-downs and key-ups of the display.
  void dispatch(ovix_Display& display);
  bool pending() const { return !events_.empty(); }

 private:
  std::vector<std::pair<int, bool>> events_;
  std::set<int> held_;
};

// The keyboard's keys paired with the engine key each one's press gave, so that a key's
// release releases that same engine key whatever the modifiers did meanwhile: Tab let go
// after Shift would otherwise release Tab, not Shift+Tab, and leave Shift+Tab held, so
// that every later Shift+Tab was lost.
class KeyboardKeys {
 public:
  // The engine key to report for `physical` (the window's code of the keyboard key)
  // going down or up, `code` being what it maps to with the modifiers of the moment (0
  // for none): on a press `code`, remembered; on a release what the press gave, or 0
  // when the game had no press of it.
  int engineKey(int32_t physical, int code, bool down);
  // Every key counts as released (focus lost).
  void clear() { pressed_.clear(); }

 private:
  std::map<int32_t, int> pressed_;
};

// The engine key for an SDL key code (SDL_Keycode) with shift held or not; 0 for a key
// that the game does not use. Escape, Backspace and the Back key go back; the arrows
// move; Return and Enter fire; Tab moves to the next control and Shift+Tab to the one
// before; Space and the digits 1 to 3 are the battle's character keys.
int engineKeyForSdl(int32_t sdlKey, bool shift);

}  // namespace ovix_platform
