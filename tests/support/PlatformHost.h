// The headless platform host of tests: boots the platform (delegate, headless surface,
// first layout) with the engine's pointer application on a manual clock, injects touches
// and keys, runs frames, reads pixels back, pauses, resumes and destroys. One host at a
// time per program; its end destroys the view and forgets the application, the screen
// facts, the content the application loaded and the renderer's caches of its context, so
// the next host boots afresh.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Forward.h"
#include "platform/linux/AppDelegate.h"
#include "platform/linux/KeyInput.h"
#include "platform/linux/PointerApp.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TempDir.h"

namespace ovix_test {

// Forgets what a load of game data left in the game's statics: the battle screen (its
// units and board positions, and its menu, part from it first: circles the program, whose
// data lives as long as it does, never breaks) and the lists it read, the computer
// player's battle and the skill registry. A later table or host finds none of them; a
// host's end does it.
void forgetGameData();

class PlatformHost {
 public:
  PlatformHost();
  ~PlatformHost();
  PlatformHost(const PlatformHost&) = delete;
  PlatformHost& operator=(const PlatformHost&) = delete;

  // Ends the application (as the platform does at exit) and releases it and its
  // screens while the context is current; the destructor does it when no one did.
  void terminate();

  // Fills the bundle (the build's demo bundle) and a temporary documents folder; the
  // caller may change the rest before boot.
  ovix_platform::PlatformConfig config;
  // The pointer application boots unless this asks for the program's default one (the
  // game with its splash); an application a test installed itself stays.
  bool defaultApplication = false;

  // Launch and first layout; false (after ADD_FAILURE) when either fails.
  bool launch();
  bool layout();
  bool boot() { return launch() && layout(); }
  ovix_platform::GameView& view() { return *delegate_->view; }
  ovix_platform::AppDelegate& delegate() { return *delegate_; }
  ovix_PointerApp__ref app();
  ovix_PointerScreen__ref screen();

  // Frames as the display link would run them: the manual clock moves one period, and
  // a frame runs when one is due (none while paused). Every frame runs its drawing, but
  // only the last of a call draws its picture (rasterising is most of a headless frame's
  // cost, and only the last picture can be read before the test runs more frames).
  void frames(int count);
  // The same, no frame drawing its picture.
  void framesWithoutPictures(int count);
  // Frames until `done` holds: the frames it took (0 when it held already), or -1 when
  // it did not hold within `limit`. They draw no picture: frames(1) after it draws one.
  int framesUntil(const std::function<bool()>& done, int limit);
  // A touch in points, as the surface would deliver it.
  void touch(uint64_t identity, float x, float y, int value) { view().touch(identity, x, y, value); }
  // A press at a point of the application's virtual screen, `heldFrames` frames, then
  // its release and one frame, which draws its picture; each tap is a new touch, its identity far from those a
  // test passes to touch().
  void tap(jint vx, jint vy, int heldFrames = 1);
  // The same on the middle of a widget.
  void tap(const ovix_Widget__ref& widget, int heldFrames = 1);
  // A key down or up in the engine's codes (platform/linux/KeyInput.h), as the surface
  // would deliver it; the next frame hands it to the game.
  void key(int code, bool down) { view().key(code, down); }
  // A key of the keyboard down or up as the window delivers it (through its pairing of
  // keys with engine keys): `physical` names the key, `code` is the engine key it maps to
  // with the modifiers of the moment.
  void keyboardKey(int32_t physical, int code, bool down) {
    if (const int reported = keyboard_.engineKey(physical, code, down)) key(reported, down);
  }
  // A key pressed for one frame and released in the next (which draws its picture, as
  // a tap's release does).
  void pressKey(int code) {
    key(code, true);
    framesWithoutPictures(1);
    key(code, false);
    frames(1);
  }
  // What the application reported when it could not go on (a failed boot); empty when
  // it runs.
  const std::string& runFailure() { return view().runFailure; }
  // The render target's pixel at (x, y) from the top, in render pixels. This and the two
  // reads below fail (ADD_FAILURE) after a frame that drew no picture.
  Rgba pixel(int x, int y);
  // The pixel at a point of the virtual screen, from the picture that capture() read last
  // (for the many pixels of one picture, which reading each anew would make slow).
  bool capture();
  Rgba virtualPixel(int vx, int vy) const;
  // Pixels of a box of the virtual screen, [left, right) by [top, bottom), within
  // `tolerance` of the colour on every channel, in the picture that capture() read last.
  int pixelsNear(const Rgba& colour, int tolerance, int left, int top, int right, int bottom) const;
  // The same over the widget's box.
  int pixelsNear(const Rgba& colour, int tolerance, const ovix_Widget__ref& widget) const;
  // The picture as a PNG file `name`.png in `folder` (made when missing), for a person to
  // look at; false (after ADD_FAILURE) when it cannot be read or written.
  bool screenshot(const std::string& folder, const std::string& name);

 private:
  void run(int count, bool lastPicture);
  // False (after ADD_FAILURE naming `what`) when the last frame drew no picture.
  bool pictureCurrent(const std::string& what);
  bool terminated_ = false;
  TempDir documents_;
  ovix_platform::KeyboardKeys keyboard_;
  std::unique_ptr<ovix_platform::AppDelegate> delegate_;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
  uint64_t taps_ = 0;
};

}  // namespace ovix_test
