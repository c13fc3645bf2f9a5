// The game as the program runs it, on the headless host with real GLES at 960 x 540:
// booted over a documents folder (a temporary one unless the test gives its own), driven
// by injected touches and frames, read back at points of the virtual screen and written
// as PNG files for a person to look at. At its end, what the game loaded and the
// front-end's statics are dropped while the host's context is still current, so that
// the next host boots afresh.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/App.h"
#include "game/core/pages/Forward.h"
#include "game/frontend/Forward.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TextContrast.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {

class GameHost {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;

  // Whether the network answers as reachable; no request leaves the machine either way
  // (an online host is given a service on loopback by its test).
  enum class Network { kOffline, kOnline };

  explicit GameHost(const std::string& documents = "", Network network = Network::kOffline);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Launch and first layout; false (after ADD_FAILURE) when either fails.
  bool boot() { return host.boot(); }
  // Boots, and runs frames until the splash has handed over to the first screen of a
  // new player (answered "yes" by a tap) or of a returning one: the main menu, settled.
  bool bootToMainMenu();
  // From the settled main menu of a player past the practice: Play, then Versus, settled
  // on the versus screen; false when a screen does not come.
  bool openVersus();

  void frames(int n) { host.frames(n); }
  void framesWithoutPictures(int n) { host.framesWithoutPictures(n); }
  int framesUntil(const std::function<bool()>& done, int limit) {
    return host.framesUntil(done, limit);
  }
  // Frames until the current screen is a `Screen` and its fade is over.
  template <class Screen>
  bool settleOn(int limit = 120) {
    return framesUntil([] { return showing<Screen>(); }, limit) >= 0 && settle();
  }
  // Frames until no switch is running (at most 60).
  bool settle();
  // From the main menu, settled: Play, then the play menu's entry 3. The map, settled,
  // or null (after ADD_FAILURE).
  game_CampaignScreen__ref openMap();
  // Boots to the main menu and opens the map, the tutorial no longer due (so that no
  // lesson covers the map's own screens): the map, settled, or null (after ADD_FAILURE).
  game_CampaignScreen__ref bootToMap();
  // Back from a screen the map opened: true once the map is current again, settled.
  bool backToMap();
  // Where level i's marker is on the virtual screen.
  static std::pair<jint, jint> levelPoint(const game_CampaignScreen& map, jint i);

  // A press and a release at the widget's centre, a frame each.
  void tap(const ovix_Widget__ref& widget);
  // The current screen's back button (action id 1 on its root, else below it), tapped.
  void tapBack();
  // The picture's pixel at a point of the virtual screen.
  Rgba at(jint vx, jint vy);
  // Pixels of the widget's box within `tolerance` of the ARGB colour, in the picture
  // that host.capture() read last.
  int pixelsNear(const ovix_Widget__ref& widget, unsigned colour, int tolerance) const;
  // Pixels of the box [left, right) by [top, bottom) within `tolerance` of the ARGB colour,
  // in a picture read now (0 when none can be read).
  int pixelsNear(unsigned colour, int tolerance, jint left, jint top, jint right, jint bottom);
  // On a menu screen: the down key until the keys are on the control with that action
  // id, then up (a list does not wrap); false after two rounds.
  bool keysTo(jint id);
  // A band of rows of a white text: its first and last row, and its leftmost and rightmost
  // white pixel.
  struct WhiteBand {
    jint top, bottom, left, right;
  };
  // The bands of rows holding near-white pixels, top to bottom, in a picture read now:
  // the lines of a white text over a veil that no white shows through. Rows at most four
  // apart count as one band, so that the tip of a descender stays with its line.
  std::vector<WhiteBand> whiteBands();
  // Empty when the info popup's line under its card stands below the card and on the
  // screen in white letters that read on what lies round them, in a picture read now;
  // else what is wrong.
  std::string popupClosingLineFault(const game_InfoPopup& popup);
  // The same for the closing line of a card whose bottom edge is at `cardBottom`.
  std::string closingLineFault(const ovix_TextSprite__ref& line, jint cardBottom);
  // White pixels along the top edge of the keys' frame round a box (just above it, or at
  // the screen's top for a box that reaches it), in a picture read now.
  int focusFrameWhite(jint left, jint top, jint width);
  // Writes the picture to the build's screenshot folder as <name>.png.
  void screenshot(const std::string& name);
  // Empty when the picture, centred in the widget's box (or with its top-left corner at
  // a point), shows its flat colour and its glyph in a picture read now; else what is
  // missing (glyphFault).
  std::string glyphFault(const ovix_Widget__ref& widget, const ovix_bundlegen::NamedPicture& p);
  std::string glyphFault(jint left, jint top, const ovix_bundlegen::NamedPicture& p);
  // Empty when the text drawn in `ink` in the box of the virtual screen reads (4.5:1 or
  // better against what lies round its letters, TextContrast.h) in a picture read now;
  // else what was measured, after the name, on a line of its own.
  std::string contrastFault(const std::string& name, const TextBox& box, const Rgba& ink);
  // The same for every visible label with a text below the widget, in its own colour,
  // where it paints its text.
  std::string labelContrastFaults(const ovix_Widget__ref& widget);

  // The title of the pending screen shown, or "" when another screen is current.
  static std::string pendingTitle();
  // The container's child with that action id, or null.
  static ovix_Widget__ref childWithId(const ovix_Container__ref& container, jint id);
  // The first widget with that action id anywhere below the container, or null.
  static ovix_Widget__ref findWithId(const ovix_Container__ref& container, jint id);

  static game_App__ref app() { return game_App::instance.ref(); }
  template <class Screen>
  static bool showing() {
    ovix_Display__ref display = ovix_Display::instance.ref();
    return display && isInstanceOf<Screen>(display->current);
  }
  template <class Screen>
  static typename Screen::ref current() {
    return ref_cast<typename Screen::ref>(ovix_Display::instance->current);
  }

  PlatformHost host;
};

}  // namespace ovix_test
