// The application object: one subclass instance for the whole run. It holds the one
// current screen and switches screens through the fade screen; the platform drives it
// once per frame (touch dispatch, update, paint, tick). It also holds the frame counter,
// the game clock and the virtual screen size with the factors that map touches into it.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/Forward.h"

struct ovix_Display : ovix_EventSource {
  OVIX_CLASS(ovix_Display, ovix_EventSource)

  // The clock step the platform sets once it has a framebuffer.
  static constexpr jint kFrameStep = 24;

  // Becomes the display instance, replacing an older one.
  ovix_Display();

  // Copies the render size, seeds the random generator, makes the fade screen
  // and a blank current screen. An application's start calls this first.
  virtual void start();
  // Pause or resume whatever screen is current, the fade included.
  virtual void pause();
  virtual void resume();
  // The next loading step; true once everything is loaded.
  virtual bool loadStep() { return true; }
  // Makes the first real screen current once loading is over.
  virtual void createFirstScreen() {}
  // The application's object factory: a new object for a type id of the game
  // data. Every application fills it; an unknown id throws IllegalArgumentException.
  virtual ovix_Loadable__ref createObject(jint typeId) = 0;
  // The user triggered an action such as back (the game plays a click).
  virtual void clickFeedback() {}
  // The application's setting bits.
  virtual bool getSetting(jint /*mask*/) { return false; }
  virtual void setSetting(jint /*mask*/, bool /*on*/) {}
  // Chooses the virtual size; must end in setVirtualSize.
  virtual void setupScreen();

  // The current screen, or during a switch the screen being switched to.
  ovix_Displayable__ref getCurrentScreen() const;
  // Switches with a fade; the current screen itself changes nothing, and a switch
  // during a fade retargets it.
  void setCurrent(const ovix_Displayable__ref& screen);
  // Pushes a screen whose back returns to the current one.
  void showChild(const ovix_Displayable__ref& screen);
  // Makes a screen current at once, calling no handler; returns the previous one.
  ovix_Displayable__ref setCurrentRaw(const ovix_Displayable__ref& screen);
  // Called when a fade-out ends, before the new screen is shown.
  void screenChanged(const ovix_Displayable__ref& /*from*/, const ovix_Displayable__ref& /*to*/) {}

  // Once per frame, in this order, by the platform.
  void updateCurrent();
  void paintCurrent();
  void tick();

  // The platform's view went away: the run is over and the screens go now, the fade
  // screen with the two it joins. A screen may hold the application itself (a dialog
  // the application listens to), so a display that kept its screens would keep both
  // alive after the last outside reference to it went.
  void destroy();
  // The splash screen's loading has just completed; nothing to do here.
  virtual bool onLoaded() { return false; }
  void setSettingsDirty() { settingsDirty = true; }

  // Input: the current screen's key handlers with the key code its mapKey gives.
  void keyDown(jint keyIndex);
  void keyUp(jint keyIndex);
  // The frame's touches: offered whole to the current screen, else reduced to one
  // pointer press, drag or release in virtual pixels.
  void dispatchTouches(jint oldMask, jint newMask, const int__array__ref& xs,
                       const int__array__ref& ys);

  // How one frame's touch masks reduce to a single pointer event.
  enum class PointerEvent { None, Pressed, Dragged, Released };
  struct PointerReduction {
    PointerEvent event;
    jint slot;  // the touch slot whose coordinates the event carries
  };
  static PointerReduction reduceTouches(jint oldMask, jint newMask) noexcept;

  // The virtual screen: sets the size, the touch factors and the density, and the
  // orthographic projection with y growing downwards.
  static void setVirtualSize(jint width, jint height);
  // The size within the bounds nearest to the render target's aspect ratio.
  static void fitVirtualSize(jint minWidth, jint minHeight, jint maxWidth, jint maxHeight);
  // The render target's aspect at a clamped width, but at least minHeight high; the
  // width is made even.
  static void fitVirtualWidth(jint minWidth, jint maxWidth, jint minHeight);

  ovix_Displayable__ref current;  // the fade screen while a switch runs
  ovix_ScreenTransition__ref transition;
  bool settingsDirty = false;

  // Told of every switch that setCurrent or setCurrentRaw makes (the target, and
  // whether it fades), for tools and tests that follow the screens; none by default.
  using SwitchObserver = void (*)(const ovix_Displayable__ref& target, bool fade);
  static SwitchObserver switchObserver;

  static StaticRef<ovix_Display__ref> instance;
  static jint virtualWidth;
  static jint virtualHeight;
  static jint touchScaleX;  // 16.16 virtual size over render size
  static jint touchScaleY;
  static jint pixelsPerInch;  // of the virtual screen
  static jint screenWidth;    // the render target, copied at start
  static jint screenHeight;
  static jint frameCount;
  static jint gameTime;   // ms; constant within a frame
  static jint frameStep;  // ms per frame
};
