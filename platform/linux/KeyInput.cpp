/*
 * Filters and queues key presses until the frame delivers them. key keeps only navigation and
 * character codes, records each in a held set, and queues an event only when a key's held state
 * changes. cancel queues releases for every held key. dispatch turns navigation keys into bits of
 * the displayable's pressed mask and sends the rest to the display as key down or up. KeyboardKeys
 * remembers the engine code that each physical key produced, so its release reports the same code.
 */
#include "platform/linux/KeyInput.h"

#include "engine/core/Display.h"
#include "engine/core/Displayable.h"

namespace ovix_platform {

namespace {

bool isNavigationKey(int code) { return code >= keys::kBack && code <= keys::kPrevious; }
// kCharacter itself is excluded; the 0xFFFF codes above it are accepted.
bool isCharacterKey(int code) { return code > keys::kCharacter && code <= keys::kCharacter + 0xFFFF; }

}  // namespace

void KeyInput::key(int code, bool down) {
  if (!isNavigationKey(code) && !isCharacterKey(code)) return;
  // A repeated press of a held key, or a release of a key not held, queues nothing.
  if (down ? !held_.insert(code).second : held_.erase(code) == 0) return;
  events_.emplace_back(code, down);
}

void KeyInput::cancel() {
  for (int code : held_) events_.emplace_back(code, false);
  held_.clear();
}

void KeyInput::dispatch(ovix_Display& display) {
  // A handler may switch screens; the events taken now are all this frame's.
  std::vector<std::pair<int, bool>> events;
  // Events queued while handlers run wait for the next frame.
  events.swap(events_);
  for (auto [code, down] : events) {
    if (isNavigationKey(code)) {
      // The code is the bit's index, so navigation codes must stay below the width of jint.
      const jint bit = jint{1} << code;
      const jint mask = ovix_Displayable::pressedKeys;
      ovix_Displayable::setKeyState(down ? mask | bit : mask & ~bit);
    } else if (down) {
      display.keyDown(code);
    } else {
      display.keyUp(code);
    }
  }
}

int KeyboardKeys::engineKey(int32_t physical, int code, bool down) {
  if (down) {
    // A press with code 0 is not recorded, so its release also returns 0.
    if (code != 0) pressed_[physical] = code;
    return code;
  }
  const auto at = pressed_.find(physical);
  if (at == pressed_.end()) return 0;
  const int pressedCode = at->second;
  pressed_.erase(at);
  return pressedCode;
}

}  // namespace ovix_platform
