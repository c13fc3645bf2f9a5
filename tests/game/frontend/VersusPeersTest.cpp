// A rated versus match between two processes on loopback, each the whole game headless
// over its own documents folder (so its own device id), reporting 127.0.0.2 and
// 127.0.0.3 as its addresses, matched by the rendezvous stand-in's program and signed in
// at the web-service stand-in: both ratings change by the rule and reach the service as
// statistic 1, a restart loads them, a second match goes through the lossy relay, and a
// process killed mid-battle costs the other nothing and itself its start penalty. The two
// players of a match count their battle's frames together (a frame gate), so that a busy
// machine does not lose their link.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/frontend/FrontendPeers.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/ServiceProcess.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace ovix_test {
namespace {

// Guards against a hang: a player's whole run (past its own guard, so that it ends by
// itself and says why), and the wait for its next line.
constexpr int kVersusPlayerMs = kPeerRunMs;
constexpr int kVersusLineMs = 600'000;
// The rendezvous stand-in forgets a client silent for 180 of its ticks, and a client
// speaks every 30 of its frames: ticks at the game's own pace (6 s of them) keep a
// waiting player known through a stall of five seconds.
constexpr const char* kServerTickMs = "33";
// The stand-ins' lifetime, past the players'.
constexpr const char* kServerSeconds = "1000";

// The numbers of one "versus" line: "versus WHEN name value ...".
using VersusFacts = std::map<std::string, long>;

VersusFacts versusFacts(const std::string& line) {
  VersusFacts facts;
  std::istringstream in(line);
  std::string word;
  in >> word >> word;
  std::string name;
  long value = 0;
  while (in >> name >> value) facts[name] = value;
  return facts;
}

// What one player's run printed.
struct VersusRun {
  int status = -1;
  std::optional<VersusFacts> loaded;
  std::optional<VersusFacts> profile;
  std::string account;
  // The leaderboard's rows, "RANK VALUE own O NAME", and its name pixels in the own
  // row's colour and in the others'.
  std::vector<std::string> rows;
  int ownPixels = -1;
  int otherPixels = -1;
  int side = -1;
  int winner = -1;
  std::string hash;
  std::string end;
  std::string pace;
  // Every line, for the failure messages.
  std::string output;
};

VersusRun readVersusRun(ChildProcess& child) {
  VersusRun run;
  run.status = child.finish(kVersusPlayerMs);
  for (const std::string& line : child.lines) {
    run.output += line + "\n";
    char hash[32] = {};
    int turns = 0;
    if (line.rfind("versus loaded ", 0) == 0) run.loaded = versusFacts(line);
    if (line.rfind("versus profile ", 0) == 0) run.profile = versusFacts(line);
    if (line.rfind("end ", 0) == 0) run.end = line.substr(4);
    if (line.rfind("pace ", 0) == 0) run.pace = line.substr(5);
    if (line.rfind("versus account ", 0) == 0) run.account = line.substr(15);
    if (line.rfind("leaderboard row ", 0) == 0) run.rows.push_back(line.substr(16));
    std::sscanf(line.c_str(), "leaderboard pixels %d %d", &run.ownPixels, &run.otherPixels);
    std::sscanf(line.c_str(), "battle side %d", &run.side);
    if (std::sscanf(line.c_str(), "result winner %d turns %d hash %31s", &run.winner, &turns, hash) == 3) {
      run.hash = hash;
    }
  }
  return run;
}

VersusFacts fresh() {
  return {{"rating", 1000}, {"highest", 1000}, {"lowest", 1000}, {"wins", 0},
          {"losses", 0},    {"unfinished", 0}, {"streak", 0},    {"xp", 0}, {"level", 0}};
}

class VersusPeersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    WebServiceStandIn::Account account;
    account.userName = "Player";
    account.namePerDevice = true;
    service.setAccount(account);
    service.rankStatistic(1);
    std::ofstream(keys.file("service.pem")) << sharedTestKey().publicText();
  }

  // Player i over its folder, with the script, finding its peer through the server.
  std::unique_ptr<ChildProcess> player(int i, const std::string& script, int rendezvousPort,
                                       const std::vector<std::string>& more = {}) {
    std::vector<std::string> options{
        "--script",      script,
        "--documents",   folders[i].path(),
        "--interface",   i == 0 ? "127.0.0.2" : "127.0.0.3",
        "--rendezvous",  "127.0.0.1:" + std::to_string(rendezvousPort),
        "--service-url", service.baseUrl(),
        "--service-key", keys.file("service.pem"),
        "--bundle",      ovix_build::bundleDir,
        "--person-seed", std::to_string(3 + i),
        "--pair",        gateFolder->file("gate")};
    options.insert(options.end(), more.begin(), more.end());
    return std::make_unique<ChildProcess>(ovix_build::frontendPeerProgram, options);
  }

  // One match, both players run to their end.
  std::pair<VersusRun, VersusRun> match(int rendezvousPort, const std::vector<std::string>& more0 = {},
                                        const std::vector<std::string>& more1 = {}) {
    std::unique_ptr<ChildProcess> a = player(0, "versus", rendezvousPort, more0);
    std::unique_ptr<ChildProcess> b = player(1, "versus", rendezvousPort, more1);
    VersusRun runA = readVersusRun(*a);
    VersusRun runB = readVersusRun(*b);
    // The next match's players count their frames afresh.
    gateFolder = std::make_unique<TempDir>();
    return {runA, runB};
  }

  // Both ended at the versus screen after one battle, with one result and trace.
  static void expectOneMatch(const VersusRun& a, const VersusRun& b) {
    SCOPED_TRACE("the first player:\n" + a.output + "the second:\n" + b.output);
    SCOPED_TRACE(paceVerdict(a.pace, b.pace));
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.end, "versus");
    EXPECT_EQ(b.end, "versus");
    EXPECT_EQ(a.side + b.side, 1);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_TRUE(a.winner == 0 || a.winner == 1) << a.winner;
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_FALSE(a.hash.empty());
    EXPECT_TRUE(a.profile && b.profile);
  }

  WebServiceStandIn service{sharedTestKey()};
  TempDir keys;
  TempDir folders[2];
  // The frame gate of the match's two players (and of the relay between them, when
  // there is one), new for each match.
  std::unique_ptr<TempDir> gateFolder = std::make_unique<TempDir>();
};

// The rule's change for a win or a loss at this gap (own rating less the other's).
long ratingChange(bool won, long gap) {
  if (won) return gap <= -25 ? 45 : gap <= 24 ? 25 : 15;
  return gap <= -25 ? -5 : gap <= 24 ? -15 : -35;
}

TEST_F(VersusPeersTest, BothRatingsChangeByTheRuleReachTheServiceAndSurviveARestartThroughTheLossyRelay) {
  VersusFacts after[2];
  {
    RendezvousProcess server({"--seconds", kServerSeconds, "--tick-ms", kServerTickMs});
    ASSERT_TRUE(server.started());
    auto [a, b] = match(server.port());
    expectOneMatch(a, b);
    ASSERT_FALSE(HasFailure()) << server.stop();
    EXPECT_EQ(*a.loaded, fresh());
    EXPECT_EQ(*b.loaded, fresh());
    const bool aWon = a.side == a.winner;
    VersusFacts won = fresh();
    won["rating"] = won["highest"] = 1025;
    won["wins"] = won["streak"] = 1;
    won["xp"] = 700;
    VersusFacts lost = fresh();
    lost["rating"] = lost["lowest"] = 985;
    lost["losses"] = 1;
    lost["xp"] = 300;
    EXPECT_EQ(*a.profile, aWon ? won : lost);
    EXPECT_EQ(*b.profile, aWon ? lost : won);
    std::vector<std::pair<int, int>> statistics = service.statistics();
    std::sort(statistics.begin(), statistics.end());
    EXPECT_EQ(statistics, (std::vector<std::pair<int, int>>{{1, 985}, {1, 1025}}));
    after[0] = *a.profile;
    after[1] = *b.profile;
  }

  // Restarted on the same folders: each loads what it had, and the leaderboard from its
  // statistics panel shows both players, its own row marked; then a match through the
  // relay, which each side reaches as the other's address.
  // Never more than two datagrams in a row lost from one side: the link takes 180 frames of
  // silence (six of its idle sends) as lost, which is no fault of it. The players wait for
  // the relay as for each other, so that its delays stay a few of their frames long.
  RelayProcess relay({"--seed", "5", "--drop", "0.2", "--max-drop-run", "2", "--duplicate", "0.1",
                      "--delay", "8", "--truncate", "0.02", "--tick-ms", "2", "--seconds", kServerSeconds,
                      "--pair", gateFolder->file("gate")});
  ASSERT_TRUE(relay.started());
  const std::string toB = "127.0.0.1:" + std::to_string(relay.portB());
  const std::string toA = "127.0.0.1:" + std::to_string(relay.portA());
  RendezvousProcess server({"--seconds", kServerSeconds, "--tick-ms", kServerTickMs, "--a1", toB, "--a2", toB, "--b1", toA, "--b2", toA});
  ASSERT_TRUE(server.started());
  auto [a, b] = match(server.port(), {"--leaderboard", "--pictures", "versus-peer-0"},
                      {"--leaderboard", "--pictures", "versus-peer-1"});
  expectOneMatch(a, b);
  ASSERT_FALSE(HasFailure());
  for (const VersusRun* run : {&a, &b}) {
    SCOPED_TRACE(run->account);
    const VersusRun& other = run == &a ? b : a;
    const VersusRun& high = after[0]["rating"] > after[1]["rating"] ? a : b;
    const VersusRun& low = &high == &a ? b : a;
    const auto row = [&](int rank, const VersusRun& who) {
      return std::to_string(rank) + " " + std::to_string(who.loaded->at("rating")) + " own " +
             (&who == run ? "1 " : "0 ") + who.account;
    };
    EXPECT_NE(run->account, other.account);
    EXPECT_EQ(run->rows, (std::vector<std::string>{row(0, high), row(1, low)}));
    EXPECT_GT(run->ownPixels, 10);
    EXPECT_GT(run->otherPixels, 10);
  }
  EXPECT_EQ(*a.loaded, after[0]);
  EXPECT_EQ(*b.loaded, after[1]);
  const VersusRun* runs[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const bool won = runs[i]->side == runs[i]->winner;
    const long gap = after[i]["rating"] - after[1 - i]["rating"];
    const long rating = after[i]["rating"] + ratingChange(won, gap);
    const VersusFacts& now = *runs[i]->profile;
    EXPECT_EQ(now.at("rating"), rating);
    EXPECT_EQ(now.at("highest"), std::max(after[i]["highest"], rating));
    EXPECT_EQ(now.at("lowest"), std::min(after[i]["lowest"], rating));
    EXPECT_EQ(now.at("wins") + now.at("losses"), 2);
    EXPECT_EQ(now.at("unfinished"), 0);
    EXPECT_GT(now.at("xp"), after[i]["xp"]);
  }
  // Both new ratings reached the service (a statistic still pending at a sign-in is sent
  // again, so the count is not fixed).
  const std::vector<std::pair<int, int>> statistics = service.statistics();
  for (const VersusRun* run : {&a, &b}) {
    const std::pair<int, int> rating{1, static_cast<int>(run->profile->at("rating"))};
    EXPECT_NE(std::find(statistics.end() - 2, statistics.end(), rating), statistics.end()) << rating.second;
  }
  const std::string counts = relay.stop();
  int received = 0, forwarded = 0, dropped = 0, duplicated = 0;
  ASSERT_EQ(std::sscanf(counts.c_str(), "received %d forwarded %d dropped %d duplicated %d", &received,
                        &forwarded, &dropped, &duplicated), 4)
      << counts;
  EXPECT_GT(dropped, 0) << counts;
  EXPECT_GT(duplicated, 0) << counts;
}

TEST_F(VersusPeersTest, APlayerKilledMidBattleCostsTheOtherNothingAndRestartsWithItsPenalty) {
  RendezvousProcess server({"--seconds", kServerSeconds, "--tick-ms", kServerTickMs});
  ASSERT_TRUE(server.started());
  std::unique_ptr<ChildProcess> survivor = player(0, "versus", server.port());
  std::unique_ptr<ChildProcess> killed = player(1, "versus", server.port());
  bool inBattle = false;
  for (int i = 0; i < 200 && !inBattle; ++i) {
    const std::optional<std::string> line = killed->readLine(kVersusLineMs);
    if (!line) break;
    inBattle = line->rfind("battle side ", 0) == 0;
  }
  ASSERT_TRUE(inBattle) << "the second player never reached the battle";
  killed->signal(SIGKILL);
  killed->wait(10'000);

  const VersusRun run = readVersusRun(*survivor);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.end, "versus") << "back at its menu";
  ASSERT_TRUE(run.profile);
  EXPECT_EQ(*run.profile, fresh()) << "a lost link counts nothing";

  std::unique_ptr<ChildProcess> again = player(1, "profile", server.port());
  const VersusRun restarted = readVersusRun(*again);
  EXPECT_EQ(restarted.status, 0);
  ASSERT_TRUE(restarted.loaded);
  VersusFacts penalised = fresh();
  penalised["rating"] = 960;
  penalised["unfinished"] = 1;
  EXPECT_EQ(*restarted.loaded, penalised);
}

}  // namespace
}  // namespace ovix_test
