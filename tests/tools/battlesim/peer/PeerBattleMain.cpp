// ovix_test_peer_battle: one device of a peer battle, for the tests that play a battle
// between two processes over loopback. It boots the game headless as the simulator does
// and finds its peer one of two ways. By default it binds a point-to-point test session
// on 127.0.0.1, prints "port N" and reads the port of its peer (or of the relay in front
// of it) from its input unless given one. With --match it searches through the game's
// own session of that kind (the local network, or the rendezvous server), on the
// interface and server its options name as the game's do, prints "matched side S" and
// takes its side from the match. It then plays the match set up by its options: its side
// is played by a scripted person, the other by the peer. Frames are paced by the wall
// clock, the search's by default at the game's own 30 a second (as the rendezvous
// server's and the session's timing expect), the match's at one fixed rate; the session's tick runs in
// each frame before the battle's update. Given a frame gate (--pair), the two devices
// count the match's frames together, so that a device a busy machine holds up is not
// taken for a lost one. After the result it keeps the link served for a grace period,
// so that its closing reaches no peer still playing the last turn, then closes.
//
// With --messages N it plays no battle: it sends N numbered messages, checks that the
// peer's N arrive once and in order ("messages N in order", or what went wrong), then
// either leaves after the grace period (--leave) or waits for the link to end and says
// how ("link closed" or "link lost").
//
// Output: "port N" or "matched side S"; a line for each turn's reels ("reels turn T
// side S group G symbols A B C") and each turn that timed out ("timed out turn T side
// S"); with --trace every trace record ("trace ..."); the end banner as this device shows
// it ("banner mode M picture P text T", P its atlas image); and last "side S levers L
// timeouts O link kept|lost" and the simulator's result line. Exit status 0 for a battle that
// reached its result (or messages that all came, and the link's end), 1 when it did not
// or could not be played, 2 for a refused option.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/net/GameInfo.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/RendezvousServer.h"
#include "engine/net/Session.h"
#include "engine/graphics/Image.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/net/NetConfig.h"
#include "platform/linux/net/NetGuard.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FrameGate.h"
#include "tests/support/net/PairSession.h"
#include "tests/support/net/SessionLog.h"
#include "tests/tools/battlesim/peer/FramePacer.h"
#include "tests/tools/battlesim/peer/ScriptedPerson.h"
#include "tools/battlesim/BattleSim.h"
#include "tools/battlesim/SimLibraries.h"

namespace {

using ovix_peerbattle::FramePacer;
using ovix_peerbattle::PersonOptions;
using ovix_peerbattle::ScriptedPerson;

// Both devices open their connection under this id.
constexpr jint kConnectionId = 0x2B0C;
// How long the peer's port may take to come on the input, or the match to be made.
constexpr int kPeerPortWaitMs = 120'000;
constexpr int kMatchWaitMs = 60'000;
// Numbered messages fit the connection's window at once.
constexpr int kMaxMessages = 300;

struct RunOptions {
  std::string bundle = ovix_build::bundleDir;
  int64_t seed = 0;
  int level = 0;
  int levelIndex = 0;
  int side = 0;
  bool versus = false;
  PersonOptions person;
  bool personSeedGiven = false;
  int64_t engineSeed = 0;
  bool engineSeedGiven = false;
  int frameMs = 4;
  // The game's own.
  int searchFrameMs = 33;
  std::string pair;
  int frames = ovix_battlesim::kFrameCap;
  int graceMs = 1500;
  int port = 0;
  int peerPort = 0;
  bool trace = false;
  // "lan" or "online" with the session name; empty: the point-to-point test session.
  std::string matchKind;
  std::string matchName;
  int messages = 0;
  bool leave = false;
};

const char* const kHelp =
    "usage: ovix_test_peer_battle (--side 0|1 | --match lan|online NAME) [options]\n"
    "  --side N              the side this device plays, against the peer at --peer-port\n"
    "  --match KIND NAME     find the peer through the game's session of that kind\n"
    "                        under that session name; the side comes from the match\n"
    "  --interface ADDR      the address the session reports as its own, as the game's\n"
    "  --broadcast ADDR      its broadcast address (default 127.255.255.255)\n"
    "  --rendezvous H:P      the match server of online play\n"
    "  --messages N          no battle: N numbered messages each way, 1 to 300\n"
    "  --leave               after the messages and the grace period, leave the match\n"
    "  --seed S              the match's seed of the battle generator (default 0)\n"
    "  --level L             the level both sides play at (default 0)\n"
    "  --level-index I       the battle level (default 0)\n"
    "  --versus              a versus battle (default: a network quick battle)\n"
    "  --person-seed P       the scripted person's generator (default: from seed and side)\n"
    "  --time-out-lever K    the person's K-th lever is left to time out (default: none)\n"
    "  --time-out-percent P  the chance any other lever is left to time out (default 0)\n"
    "  --engine-seed E       the engine's generator (default: from seed and side)\n"
    "  --frame-ms M          wall-clock milliseconds per frame of the match, 1 to 100\n"
    "                        (default 4)\n"
    "  --search-frame-ms M   the same for the search (default 33)\n"
    "  --pair FILE           the frame gate shared with the peer (the same FILE for both)\n"
    "  --frames N            frames before the battle is given up (default 100000)\n"
    "  --grace-ms G          the link is served this long after the result (default 1500)\n"
    "  --port P              the local port on 127.0.0.1 (default: any)\n"
    "  --peer-port P         the peer's port (default: read from the input)\n"
    "  --bundle DIR          the content folder (default: the demo bundle of the build)\n"
    "  --trace               print every trace record\n";

// False, with the reason printed, for a refused option.
bool parse(int argc, char** argv, RunOptions& o, bool& help) {
  bool sideGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help") {
      help = true;
      return true;
    }
    if (name == "--versus" || name == "--trace" || name == "--leave") {
      (name == "--versus" ? o.versus : name == "--trace" ? o.trace : o.leave) = true;
      continue;
    }
    if (i + 1 == argc) {
      std::fprintf(stderr, "ovix_test_peer_battle: %s: needs a value\n", name.c_str());
      return false;
    }
    const char* value = argv[++i];
    int64_t n = 0;
    std::string why;
    const auto number = [&](int64_t min, int64_t max) {
      why = ovix_battlesim::readNumber(value, min, max, n);
      return static_cast<int>(n);
    };
    if (name == "--side") {
      o.side = number(0, 1);
      sideGiven = true;
    } else if (name == "--match") {
      o.matchKind = value;
      if (o.matchKind != "lan" && o.matchKind != "online") why = "not lan or online";
      if (i + 1 == argc) why = "needs a session name";
      if (why.empty()) o.matchName = argv[++i];
    } else if (name == "--interface") {
      why = ovix_platform::readInterfaceAddress(value, ovix_platform::netConfig().interfaceAddress);
    } else if (name == "--broadcast") {
      why = ovix_platform::readBroadcastAddress(value, ovix_platform::netConfig().broadcastAddress);
    } else if (name == "--rendezvous") {
      why = ovix_net::rendezvousServer().read(value);
    } else if (name == "--messages") {
      o.messages = number(1, kMaxMessages);
    } else if (name == "--seed") {
      number(INT64_MIN, INT64_MAX);
      o.seed = n;
    } else if (name == "--level") {
      o.level = number(0, 1000);
    } else if (name == "--level-index") {
      o.levelIndex = number(0, 1000);
    } else if (name == "--person-seed") {
      number(0, INT64_MAX);
      o.person.seed = static_cast<uint64_t>(n);
      o.personSeedGiven = true;
    } else if (name == "--time-out-lever") {
      o.person.timeOutLever = number(0, 1000);
    } else if (name == "--time-out-percent") {
      o.person.timeOutPercent = number(0, 100);
    } else if (name == "--engine-seed") {
      number(INT64_MIN, INT64_MAX);
      o.engineSeed = n;
      o.engineSeedGiven = true;
    } else if (name == "--frame-ms" || name == "--search-frame-ms") {
      (name == "--frame-ms" ? o.frameMs : o.searchFrameMs) = number(1, 100);
    } else if (name == "--frames") {
      o.frames = number(1, 10'000'000);
    } else if (name == "--grace-ms") {
      o.graceMs = number(0, 60'000);
    } else if (name == "--port" || name == "--peer-port") {
      (name == "--port" ? o.port : o.peerPort) = number(name == "--port" ? 0 : 1, 65535);
    } else if (name == "--bundle" || name == "--pair") {
      if (!*value) why = "an empty name";
      (name == "--bundle" ? o.bundle : o.pair) = value;
    } else {
      std::fprintf(stderr, "ovix_test_peer_battle: %s: not an option\n", name.c_str());
      return false;
    }
    if (!why.empty()) {
      std::fprintf(stderr, "ovix_test_peer_battle: %s %s: %s\n", name.c_str(), value, why.c_str());
      return false;
    }
  }
  if (sideGiven == !o.matchKind.empty()) {
    std::fprintf(stderr, "ovix_test_peer_battle: one of --side and --match is required\n");
    return false;
  }
  return true;
}

// Each side's person and engine draw their own numbers unless told otherwise.
void seedBySide(RunOptions& o) {
  const uint64_t mixed = static_cast<uint64_t>(o.seed) * 0x9E3779B97F4A7C15ull + 2 * o.side + 1;
  if (!o.personSeedGiven) o.person.seed = mixed;
  if (!o.engineSeedGiven) o.engineSeed = static_cast<int64_t>(mixed ^ 0x5DEECE66Dull);
}

// The peer's port from the input: a number on one line, waited for a bounded time.
int readPeerPort() {
  std::string line;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPeerPortWaitMs);
  char c = 0;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) return 0;
    if (read(STDIN_FILENO, &c, 1) != 1 || c == '\n') break;
    line.push_back(c);
  }
  int64_t port = 0;
  return ovix_battlesim::readNumber(line.c_str(), 1, 65535, port).empty() ? static_cast<int>(port)
                                                                          : 0;
}

// The session the match is played over: the point-to-point test session, or the game's
// own session of a kind with a log of its events.
struct Link {
  ovix_net_Session__ref session;
  ovix_test::SessionLog__ref log;
};

// Binds the test session and connects it to the peer's port; false with the reason
// printed.
bool connectDirectly(const RunOptions& o, Link& link) {
  link.session = make<ovix_test::PairSession>(o.side);
  auto* pair = static_cast<ovix_test::PairSession*>(link.session.get());
  if (!pair->open(o.port)) {
    std::fprintf(stderr, "ovix_test_peer_battle: port %d cannot be bound\n", o.port);
    return false;
  }
  std::printf("port %d\n", pair->port());
  std::fflush(stdout);
  const int peerPort = o.peerPort ? o.peerPort : readPeerPort();
  if (peerPort == 0) {
    std::fprintf(stderr, "ovix_test_peer_battle: no peer port came\n");
    return false;
  }
  pair->connectTo(static_cast<jint>(ovix_test::kLoopback), peerPort, kConnectionId);
  pair->start(nullptr);
  return true;
}

// Searches through the game's session of the kind until it matches; false with the
// reason printed.
bool findPeer(RunOptions& o, FramePacer& pacer, Link& link) {
  const java_lang_String__ref kind =
      o.matchKind == "lan" ? strings::lanSessionKind.ref() : strings::onlineSessionKind.ref();
  ovix_EventSource__ref found = ovix_System::getSession(kind, jstrLatin1(o.matchName));
  link.session = ovix_net_Session__ref(static_cast<ovix_net_Session*>(found.get()));
  link.log = ovix_test::SessionLog::attach(*link.session);
  ovix_net_GameInfo__ref info = make<ovix_net_GameInfo>();
  info->param1 = 2;
  info->param2 = 2;
  info->gameId = o.versus ? 2 : 1;
  link.session->start(info);
  for (int frame = 0; frame < kMatchWaitMs / o.searchFrameMs; ++frame) {
    const auto errors = link.log->sessionEvents(ovix_net_Session::kEventError);
    if (!errors.empty()) {
      std::fprintf(stderr, "ovix_test_peer_battle: %s\n", errors[0].text.c_str());
      return false;
    }
    if (link.session->state == ovix_net_Session::kMatched) {
      o.side = link.log->matchedSide();
      std::printf("matched side %d\n", o.side);
      std::fflush(stdout);
      return true;
    }
    pacer.next();
    ovix_System::runPosted();
  }
  std::fprintf(stderr, "ovix_test_peer_battle: no match came\n");
  return false;
}

// How the link ended, once it has: "closed" by the other player or "lost"; empty
// before.
std::string linkEnd(const Link& link) {
  if (!link.log) return {};
  if (!link.log->peerEvents(ovix_net_Peer::kEventClosed).empty()) return "closed";
  if (!link.log->peerEvents(ovix_net_Peer::kEventLost).empty()) return "lost";
  return {};
}

// Numbered messages both ways, then the link's end: left by this device, or waited for.
int exchangeMessages(const RunOptions& o, FramePacer& pacer, ovix_test::FrameGate& gate, const Link& link) {
  ovix_net_Peer__ref peer = link.session->peer;
  for (int n = 0; n < o.messages; ++n) {
    ovix_PacketBuffer__ref out = peer->getSendBuffer();
    out->clear();
    out->putInt(n);
    out->flip();
    peer->send(out);
  }
  int received = 0;
  bool inOrder = true;
  for (int frame = 0; frame < o.frames && received < o.messages && linkEnd(link).empty(); ++frame) {
    pacer.next();
    ovix_System::runPosted();
    while (ovix_PacketBuffer__ref m = peer->takeMessage()) {
      inOrder = inOrder && m->remaining() == 4 && m->getInt() == received;
      ++received;
    }
  }
  const bool allCame = received == o.messages && inOrder;
  if (allCame) {
    std::printf("messages %d in order\n", received);
  } else {
    std::printf("messages %d of %d%s\n", received, o.messages, inOrder ? "" : " out of order");
  }
  std::fflush(stdout);
  if (o.leave) {
    // The peer's last acknowledgements come back before this device goes.
    for (int frame = 0; frame < o.graceMs / o.frameMs; ++frame) {
      pacer.next();
      ovix_System::runPosted();
    }
    gate.release();
    peer->disconnect();
    std::printf("left\n");
    return allCame ? 0 : 1;
  }
  for (int frame = 0; frame < o.frames && linkEnd(link).empty(); ++frame) {
    pacer.next();
    ovix_System::runPosted();
  }
  const std::string end = linkEnd(link);
  std::printf("link %s\n", end.empty() ? "kept" : end.c_str());
  return allCame && !end.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  bool help = false;
  if (!parse(argc, argv, options, help)) return 2;
  if (help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  ovix_platform::setLoopbackOnly(true);
  ovix_battlesim::registerLibraries();
  ovix_platform::installLinuxNet();
  initStringConstants();
  initClassRegistry();
  std::string error;
  ovix_test::FrameGate gate;
  if ((!options.pair.empty() && !gate.open(options.pair, error)) || !ovix_battlesim::boot(options.bundle, error)) {
    std::fprintf(stderr, "ovix_test_peer_battle: %s\n", error.c_str());
    return 1;
  }

  FramePacer pacer(options.searchFrameMs);
  Link link;
  const bool linked =
      options.matchKind.empty() ? connectDirectly(options, link) : findPeer(options, pacer, link);
  if (!linked) {
    ovix_test::shutDownSession(*link.session);
    return 1;
  }
  // Frames count from here on both devices.
  gate.start();
  pacer = FramePacer(options.frameMs, &gate);
  if (options.messages > 0) {
    const int status = exchangeMessages(options, pacer, gate, link);
    ovix_test::shutDownSession(*link.session);
    return status;
  }
  seedBySide(options);

  ScriptedPerson person(options.person);
  jint lastState = -1;
  bool refused = false;

  ovix_battlesim::PlayOptions play;
  play.seed = options.seed;
  play.frameCap = options.frames;
  play.start = [&](game_BattleScreen& battle) {
    // Set after the simulator's seeding: this device's engine draws are its own.
    ovix_MathUtil::setSeed(options.engineSeed);
    auto setup = make<game_MatchSetup>();
    setup->seed = options.seed;
    setup->level = options.level;
    setup->levelIndex = options.levelIndex;
    auto local = make<game_Player>();
    local->side = options.side;
    local->avatar = 1;
    auto remote = make<game_Player>();
    remote->side = 1 - options.side;
    remote->avatar = 1;
    const ovix_net_Peer__ref peer = link.session->peer;
    try {
      const bool started = options.versus ? battle.startVersusBattle(peer, setup, local, remote)
                                          : battle.startNetworkBattle(peer, setup, local, remote);
      lastState = battle.state;
      return started;
    } catch (const java_lang_Throwable__ref&) {
      refused = true;
      return false;
    }
  };
  play.beforeFrame = [&] {
    pacer.next();
    if (game_BattleScreen* battle = ovix_battlesim::battleScreen()) person.act(*battle);
  };
  play.afterFrame = [&](game_BattleScreen& battle, int) {
    if (lastState == game_BattleScreen::kSpinning && battle.state != lastState) {
      const game_SlotMachine& machine = *battle.slotMachine;
      std::printf("reels turn %d side %d group %d symbols %d %d %d\n", battle.turnCount,
                  battle.sideToMove, machine.getMode(), machine.reelSymbol(0),
                  machine.reelSymbol(1), machine.reelSymbol(2));
    }
    if (battle.state == game_BattleScreen::kTimedOut && lastState != battle.state) {
      std::printf("timed out turn %d side %d\n", battle.turnCount, battle.sideToMove);
    }
    lastState = battle.state;
  };
  if (options.trace) {
    play.traceLine = [](const std::string& line) { std::printf("trace %s\n", line.c_str()); };
  }
  const ovix_battlesim::BattleResult result = ovix_battlesim::play(play);
  game_BattleScreen* battle = ovix_battlesim::battleScreen();
  const bool linkLost = battle && battle->linkLost;

  // The peer may still be playing the last turn: its messages are still acknowledged.
  for (int frame = 0; frame < options.graceMs / options.frameMs; ++frame) {
    pacer.next();
    ovix_System::runPosted();
  }
  gate.release();
  if (battle) battle->dropPeerLink();
  ovix_test::shutDownSession(*link.session);

  if (refused) {
    std::fprintf(stderr, "ovix_test_peer_battle: the battle refused the match\n");
    return 1;
  }
  // What this device's player was shown at the end: the banner's picture and the text
  // laid out in it.
  if (battle && battle->endBanner->visible) {
    const auto shows = [&](jint number) { return battle->endBanner->image.get() == ovix_Image::get(number).get(); };
    const jint won = game_BattleEndBanner::kVictoryImage;
    const jint lost = game_BattleEndBanner::kDefeatImage;
    const java_lang_String__ref& text = battle->endBanner->shownText;
    std::printf("banner mode %d picture %d text %s\n", battle->mode, shows(won) ? won : shows(lost) ? lost : -1,
                text ? javaStringToPlatformString(text).c_str() : "-");
  }
  std::printf("side %d levers %d timeouts %d link %s %s\n", options.side, person.levers(),
              person.timeOuts(), linkLost ? "lost" : "kept",
              ovix_battlesim::describe(result).c_str());
  std::fflush(stdout);
  return result.over() ? 0 : 1;
}
