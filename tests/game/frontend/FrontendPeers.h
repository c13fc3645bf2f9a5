// Players of a two-process game as processes of the front-end peer program
// (tools/FrontendPeer.cpp): started at once with their options, run to their end within
// a time limit, and read back; the pictures they wrote read at points of their virtual
// screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/HeadlessGL.h"

namespace ovix_test {

// What one player printed.
struct PeerRun {
  int status = -1;
  // Each fact's values by its name, the first word of its line (the last line wins).
  std::map<std::string, std::string> facts;
  // Every line, for the failure messages.
  std::string output;

  std::string fact(const std::string& name) const {
    const auto it = facts.find(name);
    return it == facts.end() ? std::string() : it->second;
  }
  // The fact's numbers: its words that are whole decimal numbers, in order.
  std::vector<long long> numbers(const std::string& name) const;
};

// A guard against a hang, past the players' own (their --wall-ms), so that a player
// still ends by itself and says why.
inline constexpr int kPeerRunMs = 960'000;

// Runs one player per entry of `options` at once and waits for all of them, each
// killed when it has not ended within kPeerRunMs of the start.
std::vector<PeerRun> runPeers(const std::vector<std::vector<std::string>>& options);

// The two players played sides 0 and 1 of one network battle at `level` on one board to
// the same result and trace hash, the link kept, each was shown its own result, and both
// ended at the play menu.
void expectOneBattle(const PeerRun& a, const PeerRun& b, int level);

// Whether the side the player played won its battle.
bool playerWon(const PeerRun& run);

// For the message of a battle that went wrong: each player's pace line ("pace" fact:
// P longest L frame F waited W) read against the link's 180 frames of silence, saying
// whether either missed its pace by that much (a machine that held it up) or neither did
// (a fault of the link or the game).
std::string paceVerdict(const std::string& paceA, const std::string& paceB);

// The pixel of the player's picture at a point of its virtual screen; false (after
// ADD_FAILURE) when the picture cannot be read.
bool picturePixel(const PeerRun& run, const std::string& picture, int vx, int vy, Rgba& out);

// The near-white pixels of the player's picture within [left, right) x [top, bottom) of
// its virtual screen; -1 (after ADD_FAILURE) when the picture cannot be read.
int lightPixels(const PeerRun& run, const std::string& picture, int left, int top, int right, int bottom);

}  // namespace ovix_test
