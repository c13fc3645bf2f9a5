// The platform configuration: everything the Linux main takes from its options, and
// what tests fill directly before start-up. The phone has no options; these stand in
// for its fixed facts (window = screen, machine name, content folder).
#pragma once

#include <cstdint>
#include <string>

#include "engine/net/RendezvousServer.h"

namespace ovix_platform {

struct PlatformConfig {
  // The content folder; empty: the working folder.
  std::string bundle;
  // The documents folder; empty: $XDG_DATA_HOME/<game>.
  std::string documentsFolder;
  // No window: EGL surfaceless. The game is the same: frames at the display's rate, on
  // the real clock.
  bool headless = false;
  // Test hosts only: frames follow back to back on a clock that moves only when told, and
  // the wall clock follows it, so that a run takes the same frames every time.
  bool manualClock = false;
  // Frames to run before the program destroys itself; 0 runs until quit.
  int frames = 0;
  // When not empty, the last frame's picture is written here as a PNG at exit.
  std::string screenshot;
  // The window's size in points (the phone's screen bounds).
  int windowWidth = 1024;
  int windowHeight = 576;
  // The physical screen in pixels; 0: the window size.
  int nativeWidth = 0;
  int nativeHeight = 0;
  // Emulates a phone's machine name ("iPhone10,3"); empty: uname's.
  std::string machineName;
  // An IPv4 address (host order) that the network natives report as the device's own
  // instead of the first interface's, with its broadcast address; 0: the system's.
  uint32_t interfaceAddress = 0;
  uint32_t broadcastAddress = 0x7FFFFFFF;
  // The online session's match server.
  ovix_net::RendezvousServer rendezvous;
  // A fixed seed for the game's generators, so that a run replays; unset: the clock's.
  bool seedGiven = false;
  int64_t seed = 0;
  // The web service's base URL and the text of the key its replies are signed with;
  // empty: the built-in ones (no service is deployed at the built-in address).
  std::string serviceUrl;
  std::string serviceKeyText;
  // The Game Center stand-in's sign-in outcome: a signed-in player, or none.
  bool gameCenterSignedIn = true;
  // The window/GL-surface back end by name ("sdl", "headless"); empty: by `headless`.
  std::string surface;
};

}  // namespace ovix_platform
