// Two devices of a peer battle as two processes of the peer-battle program, for the
// tests that play one battle on two devices: started with the match's options, linked
// (through each other's ports, the lossy relay the test ticks, or a session of the game
// that finds the peer by itself), counting the match's frames together (a frame gate,
// which the relay serves too), run to their end within a time limit that guards against
// a hang, and read back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/net/LossyRelay.h"

namespace ovix_test {

// Both devices and the relay tick at this rate (and the devices never run far past the
// relay's ticks: they wait for it).
inline constexpr int kPeerFrameMs = 4;
// Booting the bundle under the sanitizers: a guard against a hang.
inline constexpr int kPeerBootMs = 300'000;

// What one device printed.
struct Device {
  int status = -1;
  // Its turn lines: each turn's reels and each turn that timed out, in order.
  std::vector<std::string> turns;
  // From its last line.
  int side = -1;
  int levers = -1;
  int timeOuts = -1;
  std::string link;
  std::string winner;
  int turnCount = -1;
  std::string hash;
  std::string last;
  // The end banner it showed: the battle's mode, the atlas image and the text.
  int bannerMode = -1;
  int bannerPicture = -1;
  std::string bannerText;
};

struct Match {
  int64_t seed = 0;
  // Options of the first and the second program beyond the match's.
  std::vector<std::string> extra[2];
  int frames = 20'000;
  // The programs find each other through a session (their options say which), and
  // each takes its side from the match: no ports are exchanged and no --side given.
  bool bySession = false;
  // The relay stops ticking for this long once it has served a few hundred frames, as
  // a relay that the machine holds up does.
  int relayStallMs = 0;
};

// Runs both devices of the match to their end; the relay, when given, between them. A
// run that the machine starved of processors past its bound (a time guard against a
// hang) is not taken for a fault: the test is marked skipped, naming what was measured,
// and the caller checks for that before it looks at the devices.
std::array<Device, 2> playMatch(const Match& match, const RelayFaults* faults, RelayCounts* counts);

// Both devices played sides 0 and 1 of one battle to its result: the same turns, winner
// and trace hash, the link kept and each person's levers pulled; each showed its own
// player's result at the end.
void expectOneBattle(const std::array<Device, 2>& devices);

}  // namespace ovix_test
