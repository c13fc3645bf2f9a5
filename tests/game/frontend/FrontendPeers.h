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

// Runs one player per entry of `options` at once and waits for all of them, each
// killed when it has not ended within `millis` of the start.
std::vector<PeerRun> runPeers(const std::vector<std::vector<std::string>>& options, int millis);

// The two players played sides 0 and 1 of one network battle at `level` on one board to
// the same result and trace hash, and both ended at the play menu.
void expectOneBattle(const PeerRun& a, const PeerRun& b, int level);

// The pixel of the player's picture at a point of its virtual screen; false (after
// ADD_FAILURE) when the picture cannot be read.
bool picturePixel(const PeerRun& run, const std::string& picture, int vx, int vy, Rgba& out);

}  // namespace ovix_test
