// The network battle set-up over the booted game, in one process: the screen holds one
// of two point-to-point test sessions on loopback and the test plays the other player,
// reading the bytes the screen sends and sending its own, or handing messages straight
// to the screen's peer as the session's tick does. Every wait is bounded in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/net/GameInfo.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/OnlineSession.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "engine/ui/Container.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/SwitchedNetwork.h"
#include "tests/support/net/PairSession.h"

namespace ovix_test {
namespace {

using MessageBytes = std::vector<int>;

// A pair session that counts its starts, can claim to have no usable interface and can
// search on without finding the other.
class CountingSession : public PairSession {
 public:
  explicit CountingSession(jint side) : PairSession(side) {}
  void start(const ovix_net_GameInfo__ref& info) override {
    ++starts;
    lastGameId = info ? info->gameId : -1;
    if (searchOnly) {
      state = kSearching;
      return;
    }
    PairSession::start(info);
  }
  bool isAvailable() override { return available; }
  int starts = 0;
  jint lastGameId = -1;
  bool available = true;
  bool searchOnly = false;
};

ovix_PacketBuffer__ref bufferOf(const MessageBytes& bytes) {
  ovix_PacketBuffer__ref buffer = make<ovix_PacketBuffer>(64);
  for (int b : bytes) buffer->put(b);
  buffer->flip();
  return buffer;
}

MessageBytes bytesOf(const ovix_PacketBuffer__ref& message) {
  MessageBytes bytes;
  while (message->remaining() > 0) bytes.push_back(message->getUnsignedByte());
  return bytes;
}

class NetBattleScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    for (jint side : {0, 1}) {
      sessions[side] = make<CountingSession>(side);
      session(side).open();
    }
    for (jint side : {0, 1}) {
      session(side).connectTo(static_cast<jint>(kLoopback), session(side ^ 1).port(), 0x4909);
    }
  }

  void TearDown() override {
    if (screen && ovix_Display::instance->current.get() == screen.get()) screen->goBack();
    game.frames(2);
    for (jint side : {0, 1}) session(side).shutDown();
    game.frames(2);
  }

  CountingSession& session(jint side) { return *static_cast<CountingSession*>(sessions[side].get()); }

  // A new set-up screen over the session of `side`, shown over the main menu.
  void show(jint side, bool online) {
    screenSide = side;
    screen = make<game_NetBattleScreen>(sessions[side], online);
    ovix_Display::instance->showChild(screen);
    ASSERT_TRUE(game.settleOn<game_NetBattleScreen>());
  }

  CountingSession& own() { return session(screenSide); }
  CountingSession& far() { return session(screenSide ^ 1); }

  // The far player matched, then the screen's search (which matches at once).
  void match() {
    far().start(nullptr);
    screen->keyPressed(7);
    ASSERT_TRUE(screen->peer);
  }

  // The next message the far player receives, within the bound.
  MessageBytes nextAtFar(int limit = 200) {
    ovix_net_Peer__ref peer = far().peer;
    if (game.framesUntil([&] { return bool(peer->peekMessage()); }, limit) < 0) return {};
    return bytesOf(peer->takeMessage());
  }

  void sendFromFar(const MessageBytes& bytes) { far().peer->send(bufferOf(bytes)); }

  // The message handed to the screen's peer as the session's tick hands one over.
  void deliver(const MessageBytes& bytes) { own().deliverToPeer(own().connection, bufferOf(bytes)); }

  bool battleShown() { return GameHost::showing<game_BattleScreen>(); }

  GameHost game;
  SwitchedNetwork network;
  ovix_net_Session__ref sessions[2];
  jint screenSide = 0;
  game_NetBattleScreen__ref screen;
};

// Here the player sets their own strength: the caption says so and shows the number.
TEST_F(NetBattleScreenTest, TheStrengthCaptionShowsThePlayersOwnStrength) {
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "local network");
    show(0, online);
    auto slider = ref_cast<ovix_Slider__ref>(
        GameHost::findWithId(screen->getRoot(), game_CustomBattleScreen::kStrengthSlider));
    ASSERT_TRUE(slider && screen->strengthCaption);
    const auto caption = [&] { return javaStringToPlatformString(screen->strengthCaption->getText()); };
    EXPECT_EQ(caption(), "Your strength: 5");
    for (const auto& [value, shown] : {std::pair{0, "Your strength: 1"}, std::pair{9, "Your strength: 9"},
                                       std::pair{10, "Your strength: 10"}}) {
      slider->setValue(value);
      EXPECT_EQ(caption(), shown);
    }
    screen->goBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  }
}

TEST_F(NetBattleScreenTest, GameIdsCarryTheGameNumberOnlineAndOneOnTheLocalNetwork) {
  struct Case {
    bool online;
    jint number;
    jint gameId;
  };
  for (const Case& c : {Case{true, 7, 0x701}, Case{true, 100, 0x6401}, Case{false, 0, 1}}) {
    SCOPED_TRACE(c.number);
    show(0, c.online);
    EXPECT_EQ(bool(GameHost::findWithId(screen->savedRoot, game_NetBattleScreen::kGameNumberSpinner)),
              c.online);
    screen->onControl(game_NetBattleScreen::kGameNumberSpinner, c.number);
    screen->keyPressed(7);
    EXPECT_EQ(own().lastGameId, c.gameId);
    EXPECT_EQ(screen->gameInfo->param1, 2);
    EXPECT_EQ(screen->gameInfo->param2, 2);
    screen->goBack();
    ASSERT_TRUE(game.settle());
  }
}

TEST_F(NetBattleScreenTest, SideZeroAnswersTheSetupWithTheStartAndBothPlayTheAgreedBattle) {
  show(0, false);
  // Slider 1 counts as strength 1.
  screen->onControl(3, 1);
  EXPECT_EQ(screen->strength, 1);
  screen->onControl(3, 10);
  match();
  EXPECT_TRUE(screen->isPopupShown()) << "please wait";
  EXPECT_EQ(nextAtFar(), (MessageBytes{0, 10, 0})) << "strength 10, own badge set";
  // Nothing more until the other player's set-up arrives.
  game.frames(20);
  EXPECT_FALSE(far().peer->peekMessage());
  sendFromFar({0, 9, 0xFF});
  const MessageBytes start = nextAtFar();
  ASSERT_EQ(start.size(), 11u);
  EXPECT_EQ(start[0], 1);
  EXPECT_EQ(start[9], 26) << "strengths 10 and 9 average to 9";
  EXPECT_LE(start[10], 2);
  jlong seed = 0;
  for (int i = 1; i <= 8; ++i) seed = (seed << 8) | start[i];
  EXPECT_EQ(screen->matchSetup->seed, seed);

  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  EXPECT_EQ(battle->side0->level, 26);
  EXPECT_EQ(battle->side1->level, 26);
  EXPECT_TRUE(battle->side1->remote);
  EXPECT_EQ(battle->side1->avatar, 0) << "badge byte 0xFF is a clear flag";
  EXPECT_EQ(battle->parent.get(), game_MainMenuScreen::instance.get());
  EXPECT_FALSE(screen->peer) << "the battle owns the link";
  // The battle's end leads to the play menu.
  battle->leaveBattle();
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST(NetBattleScreenLevels, TheLevelAveragesBothStrengths) {
  struct Case {
    jint own, other, level;
  };
  for (const Case& c : {Case{1, 2, 0}, Case{2, 1, 0}, Case{10, 9, 26}, Case{10, 10, 30}, Case{3, 8, 13}}) {
    SCOPED_TRACE(testing::Message() << c.own << " and " << c.other);
    EXPECT_EQ(game_NetBattleScreen::levelOf(c.own, c.other), c.level);
  }
}

TEST_F(NetBattleScreenTest, SideOneStartsOnTheStartMessageAndLeavesTheBattleItsMessages) {
  show(1, false);
  match();
  EXPECT_EQ(nextAtFar(), (MessageBytes{0, 5, 0}));
  deliver({0, 8, 0});
  EXPECT_FALSE(battleShown());
  EXPECT_EQ(screen->opponent->avatar, 1);
  // Seed 0x0102030405060708, level 30, board 1, then at once one of the battle's own.
  deliver({1, 1, 2, 3, 4, 5, 6, 7, 8, 30, 1});
  ovix_net_Peer__ref link = own().peer;
  deliver({game_BattleScreen::kAvatarStateMessage, 0});
  ovix_PacketBuffer__ref waiting = link->peekMessage();
  ASSERT_TRUE(waiting) << "the set-up screen took the battle's message";
  EXPECT_EQ(waiting->getUnsignedByte(), game_BattleScreen::kAvatarStateMessage);
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  EXPECT_EQ(screen->matchSetup->seed, 0x0102030405060708LL);
  EXPECT_EQ(screen->matchSetup->levelIndex, 1);
  EXPECT_EQ(battle->side1->level, 30);
  EXPECT_TRUE(battle->side0->remote) << "the peer plays side 0";
  EXPECT_EQ(battle->peer.get(), link.get());
  battle->dropPeerLink();
}

// In the battle the other player's side sends a datagram its connection cannot read, over
// real UDP from its own socket: the computer plays on to the next turn, where the battle
// ends saying that the other player sent what the game could not read, and how the popup
// closes; a tap leaves for the play menu.
TEST_F(NetBattleScreenTest, GarbageFromTheOtherPlayerEndsTheBattleSayingSo) {
  show(1, false);
  match();
  EXPECT_EQ(nextAtFar(), (MessageBytes{0, 5, 0}));
  deliver({0, 8, 0});
  deliver({1, 1, 2, 3, 4, 5, 6, 7, 8, 12, 0});
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ASSERT_TRUE(battle->networked);
  far().sendRaw(connectionDatagram(far().connectionId, 0x7A7A7A7A, 0x1F2E3D4C, 2, {{0xC3, {0x28}}, {9, {}}}));
  ASSERT_GE(game.framesUntil([&] { return battle->state == game_BattleScreen::kOver; }, 3000), 0)
      << "state " << battle->state;
  ASSERT_TRUE(battle->infoPopup->active);
  EXPECT_EQ(static_cast<void*>(battle->infoPopup->pageList.get()),
            static_cast<void*>(game_Util::objectAt(game_BattleScreen::kPeerUnreadableEntry).get()));
  game.frames(3);
  game.screenshot("battle-peer-unreadable");
  // The page's texts, light on the card, and the closing line under it.
  const ovix_Container& view = *battle->infoPopup->pageView;
  EXPECT_GT(game.pixelsNear(0xFFEAE4D8u, 40, view.getX(), view.getY(), view.getX() + view.getWidth(),
                            view.getY() + view.getHeight()),
            200);
  EXPECT_EQ(game.popupClosingLineFault(*battle->infoPopup), "");
  game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(NetBattleScreenTest, HostileMessagesDropTheLinkAndSearchAgain) {
  struct Case {
    const char* name;
    jint side;
    MessageBytes before;
    MessageBytes message;
  };
  const Case cases[] = {
      {"strength 0", 0, {}, {0, 0, 0}},
      {"strength 11", 1, {}, {0, 11, 0}},
      {"badge 5", 0, {}, {0, 5, 5}},
      {"set-up cut short", 0, {}, {0, 5}},
      {"set-up one byte", 1, {}, {0}},
      {"set-up too long", 0, {}, {0, 5, 0, 0}},
      {"level 31", 1, {0, 5, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 31, 0}},
      {"board 3", 1, {0, 5, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 10, 3}},
      {"start cut short", 1, {0, 5, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 10}},
      {"start one byte", 1, {0, 5, 0}, {1}},
      {"start on side 0", 0, {}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 10, 0}},
      {"start before set-up", 1, {}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 10, 0}},
      {"empty", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.side, false);
    match();
    if (!c.before.empty()) deliver(c.before);
    ovix_net_Peer__ref first = own().peer;
    const int starts = own().starts;
    testing::internal::CaptureStderr();
    deliver(c.message);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("link dropped"), std::string::npos) << log;
    EXPECT_FALSE(first->connected);
    EXPECT_EQ(own().starts, starts + 1) << "searching again";
    EXPECT_NE(screen->peer.get(), first.get());
    game.frames(3);
    EXPECT_FALSE(battleShown());
    screen->goBack();
    ASSERT_TRUE(game.settle());
    far().stop();
  }
}

// Side 0 draws its board among those loaded; a battle that does not start (no board, or
// one it cannot set up) leaves no one on the link: it is dropped and the search goes on.
TEST_F(NetBattleScreenTest, Side0DrawsALoadedBoardAndABattleThatCannotStartDropsTheLink) {
  const game_PictureNode__array__ref loaded = game_BattleScreen::levels.ref();
  ASSERT_TRUE(loaded && loaded->length >= 1);
  const auto boardsOf = [&](std::vector<game_PictureNode__ref> boards) {
    auto list = make<game_PictureNode__array>(static_cast<jint>(boards.size()));
    for (size_t i = 0; i < boards.size(); ++i) list->data[i] = boards[i];
    return list;
  };
  const game_PictureNode__ref good = loaded->data[0];
  // A board without its two layouts: the battle refuses it.
  const game_PictureNode__ref bare = make<game_PictureNode>();
  struct Case {
    std::string name;
    jint side;
    game_PictureNode__array__ref boards;
    bool starts;
  };
  // The closed links of the refused cases leave the far end unable to read what follows:
  // the case that reads it comes first.
  const Case cases[] = {
      {"side 0, one board loaded", 0, boardsOf({good}), true},
      {"side 0, a board the battle refuses", 0, boardsOf({bare}), false},
      {"side 1, a board the battle refuses", 1, boardsOf({bare}), false},
      {"side 0, no board loaded", 0, boardsOf({}), false},
  };
  // A seed whose first draw of the engine's generator would pick board 2 of three.
  jlong seed = 1;
  for (jlong state = seed; ovix_MathUtil::step(state) % 3 != 2; state = ++seed) {
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_BattleScreen::levels = c.boards;
    show(c.side, false);
    match();
    ovix_net_Peer__ref first = own().peer;
    const int starts = own().starts;
    ovix_MathUtil::setSeed(seed);
    screen->matchSetup->seed = 0;
    testing::internal::CaptureStderr();
    if (c.side == 1) deliver({0, 5, 0});
    deliver(c.side == 0 ? MessageBytes{0, 5, 0} : MessageBytes{1, 0, 0, 0, 0, 0, 0, 0, 1, 13, 0});
    const std::string log = testing::internal::GetCapturedStderr();
    if (c.side == 0 && c.boards->length == 0) {
      EXPECT_EQ(screen->matchSetup->seed, 0) << "no start without a board";
    }
    if (c.starts) {
      EXPECT_EQ(nextAtFar(), (MessageBytes{0, 5, 0}));
      const MessageBytes start = nextAtFar();
      ASSERT_EQ(start.size(), 11u);
      EXPECT_EQ(start[10], 0) << "the one board loaded";
      ASSERT_TRUE(game.settleOn<game_BattleScreen>());
      EXPECT_EQ(game_BattleScreen::instance->peer.get(), first.get());
      EXPECT_EQ(own().starts, starts);
      game_BattleScreen::instance->leaveBattle();
      ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    } else {
      EXPECT_NE(log.find("link dropped"), std::string::npos) << log;
      EXPECT_FALSE(first->connected);
      EXPECT_EQ(own().starts, starts + 1) << "searching again";
      EXPECT_NE(screen->peer.get(), first.get());
      EXPECT_FALSE(game_BattleScreen::instance->networked);
      EXPECT_NE(game_BattleScreen::instance->peer.get(), first.get()) << "the battle took no link";
      game.frames(3);
      EXPECT_FALSE(battleShown());
      screen->goBack();
      ASSERT_TRUE(game.settle());
    }
    far().stop();
  }
  game_BattleScreen::levels = loaded;
}

TEST_F(NetBattleScreenTest, OtherTypesAreIgnoredAndALostLinkSearchesAgain) {
  show(1, false);
  match();
  ovix_net_Peer__ref first = own().peer;
  deliver({7, 1, 2});
  EXPECT_TRUE(first->connected);
  EXPECT_FALSE(first->peekMessage()) << "taken off the queue";
  for (jint reason : {ovix_net_Session::kLost, ovix_net_Session::kClosedByOther}) {
    const int starts = own().starts;
    ovix_net_Peer__ref before = own().peer;
    own().endLink(reason);
    EXPECT_EQ(own().starts, starts + 1);
    EXPECT_NE(screen->peer.get(), before.get());
    EXPECT_TRUE(screen->peer);
  }
}

TEST_F(NetBattleScreenTest, OverlaysLeaveAsTheirStateSays) {
  // The searching overlay tapped: the session stops and the screen leaves.
  show(0, false);
  far().stop();
  own().state = ovix_net_Session::kSearching;
  screen->showPopup(jstrLatin1("searching"), false);
  screen->handleEvent(0, screen->popup, nullptr);
  EXPECT_EQ(own().state, ovix_net_Session::kIdle);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // Back while searching leaves the session searching.
  show(0, false);
  own().state = ovix_net_Session::kSearching;
  screen->onBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(own().state, ovix_net_Session::kSearching);
  own().state = ovix_net_Session::kIdle;

  // No network: the unavailable overlay, and fire starts nothing.
  for (bool reachable : {false, true}) {
    SCOPED_TRACE(reachable);
    network.reachable = reachable;
    own().available = !reachable;
    show(0, true);
    EXPECT_TRUE(screen->isPopupShown());
    EXPECT_FALSE(screen->gameInfo);
    const int starts = own().starts;
    screen->keyPressed(7);
    EXPECT_EQ(own().starts, starts);
    screen->handleEvent(0, screen->popup, nullptr);
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  }
  network.reachable = true;
  own().available = true;

  // A session error: its overlay, the session's text not shown.
  show(0, false);
  own().fireEvent(ovix_net_Session::kEventError, jstrLatin1("socket trouble"));
  ASSERT_TRUE(screen->isPopupShown());
  EXPECT_EQ(javaStringToPlatformString(screen->popup->message), "The connection failed.");
}

// Return starts the search; the searching overlay says how to stop it, and Return does:
// one search, stopped, and the screen leaves. The release of the key that started the
// search leaves the overlay up.
TEST_F(NetBattleScreenTest, ReturnStartsTheSearchAndTheOverlaySaysReturnStopsIt) {
  show(0, false);
  own().searchOnly = true;
  const int starts = own().starts;
  game.host.pressKey(ovix_platform::keys::kFire);
  EXPECT_EQ(own().starts, starts + 1);
  ASSERT_TRUE(screen->isPopupShown()) << "the search's overlay";
  EXPECT_EQ(own().state, ovix_net_Session::kSearching);
  EXPECT_EQ(javaStringToPlatformString(screen->popup->message), "Searching for a player.");
  ASSERT_TRUE(screen->popup->closingLine);
  EXPECT_EQ(javaStringToPlatformString(screen->popup->closingLine),
            "Click or press Return to stop searching");
  game.host.pressKey(ovix_platform::keys::kFire);
  EXPECT_EQ(own().starts, starts + 1) << "no second search";
  EXPECT_EQ(own().state, ovix_net_Session::kIdle);
  own().searchOnly = false;
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

TEST_F(NetBattleScreenTest, ASecondVisitReusesTheRecordsAndListensOnce) {
  show(0, false);
  game_Player__ref own0 = screen->ownPlayer;
  ovix_net_GameInfo__ref info = screen->gameInfo;
  screen->goBack();
  ASSERT_TRUE(game.settle());
  EXPECT_FALSE(own().hasListeners());
  ovix_Display::instance->showChild(screen);
  ASSERT_TRUE(game.settleOn<game_NetBattleScreen>());
  EXPECT_EQ(screen->ownPlayer.get(), own0.get());
  EXPECT_EQ(screen->gameInfo.get(), info.get());
  EXPECT_EQ(screen->getRoot().get(), screen->savedRoot.get()) << "the last visit's overlay gone";
  // One listener: a matched event is answered by one set-up message.
  match();
  EXPECT_EQ(nextAtFar(), (MessageBytes{0, 5, 0}));
  game.frames(10);
  EXPECT_FALSE(far().peer->peekMessage());
}

// The online battle reached from the menus over the game's own online session: without a
// match server of the player's own nothing is tried, network or not, and the screen says
// so at once and how its message closes; with one, the network decides. (The session
// outlives this game in the process, so no search is started here to leave a server's
// address in it; the searches above start one.)
TEST(NetBattleServerTest, WithoutAMatchServerTheOnlineBattleSaysNoneIsSet) {
  struct Case {
    const char* what;
    bool serverSet;
    GameHost::Network network;
    const char* message;  // the popup's, its lines joined; null for none
  };
  const Case cases[] = {
      {"no server set", false, GameHost::Network::kOnline,
       "No match server is set. Start the game with --rendezvous to play online battles."},
      {"neither a server nor a network", false, GameHost::Network::kOffline,
       "No match server is set. Start the game with --rendezvous to play online battles."},
      {"a server set but no network", true, GameHost::Network::kOffline, "No network is available."},
      {"a server set and a network", true, GameHost::Network::kOnline, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHost game("", c.network);
    if (c.serverSet) {
      EXPECT_EQ(game.host.config.rendezvous.read("127.0.0.1:9"), "");
    }
    ASSERT_TRUE(game.bootToMainMenu());
    game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    game.tap(GameHost::childWithId(game.current<game_PlayMenuScreen>()->entryList,
                                   game_PlayMenuScreen::kMultiplayer));
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
    game.tap(GameHost::childWithId(game.current<game_OnlineMenuScreen>()->itemContainer,
                                   game_OnlineMenuScreen::kOnlineBattle));
    ASSERT_TRUE(game.settleOn<game_NetBattleScreen>());
    game_NetBattleScreen__ref screen = game.current<game_NetBattleScreen>();
    ASSERT_TRUE(screen->online);
    const ovix_net_Session__ref session = screen->session;
    ASSERT_TRUE(isInstanceOf<ovix_net_OnlineSession>(session));
    if (!c.message) {
      EXPECT_FALSE(screen->isPopupShown());
      EXPECT_TRUE(screen->networkUsable) << "Start searches";
      continue;
    }
    ASSERT_TRUE(screen->isPopupShown());
    std::string message = javaStringToPlatformString(screen->popup->message);
    std::replace(message.begin(), message.end(), '\n', ' ');
    EXPECT_EQ(message, c.message);
    ASSERT_TRUE(screen->popup->closingLine);
    EXPECT_EQ(javaStringToPlatformString(screen->popup->closingLine), "Click or press Return to continue");
    game.frames(2);
    if (!c.serverSet && c.network == GameHost::Network::kOnline) {
      game.screenshot("online-battle-no-match-server");
      EXPECT_EQ(game.whiteBands().size(), 3u) << "the two lines of the message and how to close it";
    }
    // Nothing was tried: the session opened no socket and looks nothing up.
    EXPECT_FALSE(session->isSearching());
    EXPECT_FALSE(session->hasSockets());
    // The popup closes as it says, and the screen with it.
    game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  }
}

}  // namespace
}  // namespace ovix_test
