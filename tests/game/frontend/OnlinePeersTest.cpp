// Custom network battles between players found online, each the whole game in a process
// of its own, through the rendezvous stand-in's program: two players of one game number
// matched through the lossy relay (every datagram between them crosses it) play one
// battle to the same result (counting their frames together, a frame gate); two of game
// numbers 3 and 4, searching at the same time, are never matched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/frontend/FrontendPeers.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/ServiceProcess.h"

namespace ovix_test {

TEST(OnlinePeersTest, EqualGameNumbersMatchAndPlayOneBattleThroughTheLossyRelayAndOthersNever) {
  // The relay ticks faster than the players' battle frames, the server at the game's own
  // (its clients' silence is counted in its ticks). Never more than two datagrams in a row
  // are lost from one side: the link takes 180 frames of silence (six of its idle sends)
  // as lost, which is no fault of it. The matched players wait for the relay as for each
  // other (their frame gate), so that its delays stay a few of their frames long.
  TempDir pair;
  RelayProcess relay({"--seed", "49", "--drop", "0.2", "--max-drop-run", "2", "--duplicate", "0.1",
                      "--truncate", "0.02", "--delay", "8", "--tick-ms", "8", "--seconds", "1000",
                      "--pair", pair.file("gate")});
  ASSERT_TRUE(relay.started());
  // Side 0 is told pair B (the relay's first port), side 1 pair A (its second).
  const std::string toA = "127.0.0.1:" + std::to_string(relay.portB());
  const std::string toB = "127.0.0.1:" + std::to_string(relay.portA());
  RendezvousProcess server(
      {"--a1", toA, "--a2", toA, "--b1", toB, "--b2", toB, "--tick-ms", "33", "--seconds", "1000"});
  ASSERT_TRUE(server.started());
  const std::string rendezvous = "127.0.0.1:" + std::to_string(server.port());
  const auto player = [&](const char* address, int gameNumber, int strength) {
    return std::vector<std::string>{"--script", "online", "--interface", address,
                                    "--rendezvous", rendezvous, "--game-number",
                                    std::to_string(gameNumber), "--strength", std::to_string(strength)};
  };
  std::vector<std::vector<std::string>> players{player("127.0.0.2", 7, 1), player("127.0.0.3", 7, 2),
                                                player("127.0.0.4", 3, 5), player("127.0.0.5", 4, 5)};
  // The unmatched pair searches for a bound of frames, well inside the others' battle.
  for (size_t i = 2; i < 4; ++i) players[i].insert(players[i].end(), {"--frames", "700"});
  for (size_t i = 0; i < 2; ++i) players[i].insert(players[i].end(), {"--pair", pair.file("gate")});
  const std::vector<PeerRun> runs = runPeers(players);

  // Strengths 1 and 2 give level 0.
  expectOneBattle(runs[0], runs[1], 0);
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(runs[i].status, 1) << runs[i].output;
    EXPECT_EQ(runs[i].fact("end"), "setup") << runs[i].output;
    EXPECT_TRUE(runs[i].fact("battle").empty()) << runs[i].output;
    EXPECT_EQ(runs[i].fact("setup"), "strength 5 game-number " + std::to_string(i == 2 ? 3 : 4));
  }
  SCOPED_TRACE("the rendezvous server: " + server.stop());
  const std::string counts = relay.stop();
  EXPECT_NE(counts.find("dropped "), std::string::npos) << counts;
  EXPECT_EQ(counts.find("dropped 0 "), std::string::npos) << "the relay carried the battle: " << counts;
}

}  // namespace ovix_test
