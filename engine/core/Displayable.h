// Screens: the base of everything the display can show. A screen is entered, shown,
// hidden and left through handlers with empty defaults, is updated and painted while it
// is current, and receives keys and pointer input. A screen pushed on top of another
// keeps it as its parent and returns to it on back.
#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Loadable.h"

struct ovix_Displayable : ovix_Loadable {
  OVIX_CLASS(ovix_Displayable, ovix_Loadable)

  // Bits of `flags`.
  static constexpr jint kPaused = 1;
  static constexpr jint kActive = 2;
  static constexpr jint kSettled = 4;

  // Key indices the engine itself gives a meaning.
  static constexpr jint kKeyBack = 2;
  static constexpr jint kKeyUp = 3;
  static constexpr jint kKeyDown = 4;
  static constexpr jint kKeyLeft = 5;
  static constexpr jint kKeyRight = 6;
  static constexpr jint kKeyTrigger1 = 14;
  static constexpr jint kKeyTrigger2 = 15;
  // A stick must be this far (16.16) off centre on an axis to count as a direction.
  static constexpr jint kStickDeadZone = 15699;

  // Every screen starts paused, inactive and unsettled.
  ovix_Displayable() noexcept : flags(kPaused) {}

  // The screen becomes active as a switch reaches it.
  virtual void activate() {}
  // The screen is unpaused (shown).
  virtual void showNotify() {}
  // The screen is paused (hidden).
  virtual void hideNotify() {}
  // The screen stops being active, once its fade-out has ended.
  virtual void deactivate() {}
  // The screen's fade-in is over and it is current.
  virtual void transitionDone() {}
  // Once per frame while current.
  virtual void update() {}
  // Once per frame while current, after update.
  virtual void paint() {}
  // The render target changed size; the default lets the application choose
  // its virtual size again.
  virtual void resize(jint width, jint height);
  // Nothing by default.
  virtual void pollInputMode() {}
  // Back to the parent screen, when there is one.
  virtual void onBack();

  // The input interface.
  // The key code of a key index; the index itself by default.
  virtual jint mapKey(jint keyIndex) { return keyIndex; }
  virtual void keyPressed(jint /*keyCode*/) {}
  // Releasing the back key goes back.
  virtual void keyReleased(jint keyCode);
  virtual void keyTyped(jint /*character*/) {}
  // The frame's raw touches (masks of held slots, render-pixel coordinates);
  // bit 0 of the result set means the screen handled them and no pointer events follow.
  virtual jint handleTouches(jint /*oldMask*/, jint /*newMask*/, const int__array__ref& /*xs*/,
                             const int__array__ref& /*ys*/) {
    return 0;
  }
  // The one logical pointer, in virtual pixels.
  virtual void pointerPressed(jint /*x*/, jint /*y*/) {}
  virtual void pointerReleased(jint /*x*/, jint /*y*/) {}
  virtual void pointerDragged(jint /*x*/, jint /*y*/) {}
  // For subclasses that zoom (16.16 factor) or pan; the engine never
  // calls them.
  virtual void onPinch(jint /*scale*/) {}
  virtual void onPan(jint /*dx*/, jint /*dy*/) {}
  // Folds controller state (sticks at 0 to 3, triggers at 4 and 5, 16.16) and
  // button bits into the pressed-keys mask. Entries the state lacks count as 0.
  virtual void controllerInput(jint unused, const int__array__ref& state, jint buttons);

  // Each changes one flag and calls its handler only when the flag really changes.
  void setPaused(bool paused);
  void setActive(bool active);
  void setSettled(bool settled);
  bool isPaused() const noexcept { return (flags & kPaused) != 0; }
  bool isActive() const noexcept { return (flags & kActive) != 0; }
  bool isSettled() const noexcept { return (flags & kSettled) != 0; }

  // Applies a new pressed-keys mask: a key-down or key-up on the display for each
  // changed bit, lowest first.
  static void setKeyState(jint mask);
  // The direction key bits of one stick; on a diagonal only the dominant axis counts,
  // and an exact diagonal counts as vertical.
  static jint stickToKeys(jint x, jint y) noexcept;

  ovix_Displayable__ref parent;  // the screen back returns to; null for a root screen
  jint flags;

  static jint pressedKeys;

 private:
  // Sets or clears one bit of `flags`; true when it changed.
  bool changeFlag(jint bit, bool on) noexcept;
};
