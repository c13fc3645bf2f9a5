// The battle's messages between peers over a real link: the demo's battle holds one end
// of two point-to-point test sessions on loopback, and the test plays the other end,
// sending bytes the battle must handle and reading what the battle sends. Frames pump
// both sessions; every wait is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/MessageQueue.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/SocketAddress.h"
#include "game/core/Util.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/Unit.h"
#include "game/core/battle/PauseScreen.h"
#include "engine/core/EventSource.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "platform/linux/net/LinuxNet.h"
#include "tests/game/core/battle/BattleFixture.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PairSession.h"

namespace ovix_test {
namespace {

class PeerMessagesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ovix_platform::installLinuxNet();
    pair_ = std::make_unique<SessionPair>();
    pair_->start();
    ASSERT_TRUE(pair_->a.peer && pair_->b.peer);
    link_ = pair_->a.peer;
    far_ = pair_->b.peer;
    startWithPeer();
  }

  void TearDown() override {
    battle->dropPeerLink();
    link_ = nullptr;
    far_ = nullptr;
    pair_.reset();
    BattleTest::TearDown();
  }

  // A versus battle in which the peer plays side 1 and both sides show their avatars.
  void startWithPeer() {
    battle->side0->avatar = battle->side1->avatar = 1;
    battle->side0->remote = false;
    battle->side1->remote = true;
    battle->networked = true;
    startBattle(game_BattleScreen::kVersusBattle);
    battle->peer = link_;
    battle->message = ovix_net_Peer::newBuffer();
    link_->addListener(ovix_EventListener__ref(battle.get()));
    battle->remoteSide = 1;
    battle->currentSide = battle->side1;
    // The turn timers stay out of the way: only the messages move the states here.
    battle->turnTimer = INT_MAX;
  }

  // The far end sends one message of these bytes; frames run until the battle's link has
  // queued `queued` messages (2000 frames at most).
  void send(const Bytes& bytes, jint queued = -1) {
    ovix_PacketBuffer__ref b = far_->getSendBuffer();
    b->clear();
    for (uint8_t v : bytes) b->put(v);
    b->flip();
    far_->send(b);
    const jint want = queued >= 0 ? queued : link_->queue->count + 1;
    for (int i = 0; i < 2000 && link_->queue->count < want; ++i) runFrame();
    ASSERT_EQ(link_->queue->count, want) << "the message arrives";
  }

  // Frames until the far end has `n` messages queued (2000 at most), and what they hold,
  // taken off its queue.
  std::vector<Bytes> received(size_t n) {
    for (int i = 0; i < 2000 && static_cast<size_t>(far_->queue->count) < n; ++i) runFrame();
    std::vector<Bytes> got;
    while (ovix_PacketBuffer__ref m = far_->takeMessage()) got.push_back(remainingBytes(*m));
    return got;
  }

  jint remoteAvatarKey() const { return battle->avatars->data[1]->currentStateKey(); }

  // Side 0's turn at the lever, played on this device, and a click on the prompt's plate:
  // the reels spin and the peer is sent the spin. Where the plate was clicked.
  std::pair<jint, jint> spinByThePlate() {
    battle->currentSide = battle->side0;
    battle->sideToMove = 0;
    game_SlotMachine& machine = *battle->slotMachine;
    machine.setSide(0);
    machine.setMode(2);
    machine.start(battle->side0);
    for (int i = 0; i < 100 && machine.state != game_SlotMachine::kReady; ++i) machine.update();
    EXPECT_EQ(machine.state, game_SlotMachine::kReady);
    battle->beginTurn();
    EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
    EXPECT_TRUE(battle->localLever);
    const jint i = battle->hotspots->indexOf(game_SlotMachine::kPromptHotspot);
    EXPECT_GE(i, 0);
    const jshort* r = battle->hotspots->records->data + std::max(i, 0) * game_HotspotList::kFields;
    const jint x = r[1] + r[3] / 2, y = r[2] + r[4] / 2;
    battle->pointerPressed(x, y);
    battle->pointerReleased(x, y);
    EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
    EXPECT_EQ(received(1), (std::vector<Bytes>{{2, 0xFF, 2}}));
    return {x, y};
  }

  // The battle went on after a malformed message: the computer played the peer's side to
  // a winner, no connection-lost end came, and leaving tells the versus screen of a lost
  // link, which counts nothing.
  void expectPlayedOnToAWinner() {
    EXPECT_FALSE(battle->networked);
    EXPECT_FALSE(battle->linkLost) << "no lost link ends the battle at the next turn";
    EXPECT_TRUE(battle->sides->data[battle->remoteSide]->computer) << "the computer plays the peer's side";
    ASSERT_TRUE(playToTheResult()) << "state " << battle->state;
    EXPECT_FALSE(battle->endedOnLinkLoss);
    ASSERT_TRUE(battle->result == 0 || battle->result == 1) << battle->result;
    results.clear();
    battle->onBack();
    EXPECT_EQ(results, (CallLog{"versus " + std::to_string(battle->result) + " 0 0 1"}));
  }

  // Frames until the battle's result, 20000 at most, a person pulling this device's lever
  // and stopping its reels as soon as each can be; true once it is over.
  bool playToTheResult() {
    for (int i = 0; i < 20000 && battle->state != game_BattleScreen::kOver; ++i) {
      runFrame();
      if (battle->localLever && (battle->state == game_BattleScreen::kLeverWait ||
                                 (battle->state == game_BattleScreen::kSpinning &&
                                  battle->slotMachine->isAtFullSpeed()))) {
        battle->keyPressed(game_BattleScreen::kFireKey);
      }
      battle->update();
    }
    return battle->state == game_BattleScreen::kOver;
  }

  ScopedNetSlots slots_;
  std::unique_ptr<SessionPair> pair_;
  ovix_net_Peer__ref link_;
  ovix_net_Peer__ref far_;
};

TEST_F(PeerMessagesTest, EachMessageIsTakenOnlyInTheStatesThatAcceptIt) {
  const struct {
    const char* what;
    jint state;
    Bytes message;
    bool taken;
    jint stateAfter;
  } cases[] = {
      {"turn end at the peer's lever", 14, {4}, true, 6},
      {"spin without an item at the peer's lever", 14, {2, 0xFF, 1}, true, 15},
      {"turn end at this device's lever", 1, {4}, false, 1},
      {"spin while the reels spin", 2, {2, 0xFF, 0}, false, 2},
      {"turn end at the peer's stop", 15, {4}, false, 15},
      {"spin at the peer's stop", 15, {2, 0xFF, 0}, false, 15},
      {"reel stops at the peer's lever", 14, {3, 0, 1, 2}, false, 14},
      {"reel stops before the reels run at full speed", 15, {3, 0, 1, 2}, false, 15},
      {"a versus screen's message", 14, {0, 1}, false, 14},
      {"another versus screen's message", 14, {1}, false, 14},
      {"a type the battle never takes", 14, {6, 1}, false, 14},
      {"a high type", 14, {200}, false, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->state = c.state;
    send(c.message);
    battle->update();
    EXPECT_EQ(link_->queue->count, c.taken ? 0 : 1);
    EXPECT_EQ(battle->state, c.stateAfter);
    EXPECT_EQ(battle->peer.get(), link_.get()) << "the link stays";
    while (link_->takeMessage()) {
    }
  }
}

TEST_F(PeerMessagesTest, AnAvatarStateIsTakenInAnyState) {
  jint key = 0;
  for (jint state : {1, 2, 5, 12, 14, 15}) {
    SCOPED_TRACE(state);
    battle->state = state;
    key = (key + 1) % 12;
    if (key == game_BattleScreen::kAvatarStartKey) key = (key + 1) % 12;
    send({5, static_cast<uint8_t>(key)});
    battle->update();
    EXPECT_EQ(link_->queue->count, 0);
    EXPECT_EQ(remoteAvatarKey(), key);
  }
  // A key no state has is used up and changes nothing; the link stays.
  send({5, 99});
  battle->update();
  EXPECT_EQ(link_->queue->count, 0);
  EXPECT_EQ(remoteAvatarKey(), key);
  EXPECT_EQ(battle->peer.get(), link_.get());
  // Nothing of it goes back: the peer's own avatar changed.
  for (const Bytes& m : received(0)) EXPECT_NE(m.at(0), 5);
}

TEST_F(PeerMessagesTest, AMessageTheBattleCannotTakeYetHoldsBackTheOnesBehindIt) {
  battle->state = 1;
  send({4});
  send({5, 3});
  for (int i = 0; i < 5; ++i) battle->update();
  EXPECT_EQ(link_->queue->count, 2) << "the avatar state waits behind the turn end";
  EXPECT_EQ(remoteAvatarKey(), game_BattleScreen::kAvatarStartKey);
  // Once the peer's lever comes, both are used in the order they were sent.
  battle->state = 14;
  battle->update();
  EXPECT_EQ(link_->queue->count, 0);
  EXPECT_EQ(battle->state, 6);
  EXPECT_EQ(remoteAvatarKey(), 3);
}

TEST_F(PeerMessagesTest, ASpinSetsThePeersReelGroupAndWaitsForItsStops) {
  for (jint group : {2, 0, 1}) {
    SCOPED_TRACE(group);
    battle->state = 14;
    // Kind 10's slot only lists the items: like no item, it selects nothing.
    send({2, group == 1 ? uint8_t{10} : uint8_t{0xFF}, static_cast<uint8_t>(group)});
    battle->update();
    EXPECT_EQ(link_->queue->count, 0);
    EXPECT_EQ(battle->state, 15);
    EXPECT_EQ(battle->side1->reelGroup, group);
    EXPECT_EQ(battle->slotMachine->getMode(), group);
    EXPECT_FALSE(battle->selectedSlot);
    EXPECT_EQ(battle->peer.get(), link_.get());
  }
}

TEST_F(PeerMessagesTest, AMalformedMessageIsConsumedAndTheComputerPlaysThePeersSideToTheEnd) {
  const struct {
    const char* what;
    Bytes message;
  } cases[] = {
      {"reel group 3", {2, 0xFF, 3}},
      {"reel group 7", {2, 12, 7}},
      {"reel group 9", {2, 0xFF, 9}},
      {"reel group 255", {2, 12, 255}},
      {"kind 9", {2, 9, 0}},
      {"kind 15", {2, 15, 0}},
      {"kind 0", {2, 0, 0}},
      {"a spin without its group", {2, 12}},
      {"a spin without its bytes", {2}},
      {"an avatar state without its key", {5}},
      {"an empty message", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->state = 14;
    send(c.message);
    // A message behind it is not used.
    send({5, 2});
    battle->update();
    EXPECT_EQ(link_->queue->count, 1) << "only the malformed message left the queue";
    EXPECT_FALSE(battle->peer) << "the link is dropped";
    EXPECT_FALSE(link_->connected);
    EXPECT_TRUE(battle->side1->computer) << "the computer plays the peer's side";
    EXPECT_NE(battle->state, 15) << "no spin was taken";
    EXPECT_EQ(remoteAvatarKey(), game_BattleScreen::kAvatarStartKey);
    // Nothing more is polled from the dropped link, and the battle goes on to its end.
    battle->update();
    EXPECT_EQ(link_->queue->count, 1);
    expectPlayedOnToAWinner();
    // A fresh link for the next case.
    pair_.reset();
    pair_ = std::make_unique<SessionPair>();
    pair_->start();
    link_ = pair_->a.peer;
    far_ = pair_->b.peer;
    startWithPeer();
  }
}

TEST_F(PeerMessagesTest, TheBattleSendsItsSpinsTurnEndsAndItsOwnAvatarsStates) {
  // Slot 1 (kind 13) selected, the machine on group 2.
  battle->selectedSlot = battle->itemSlots->data[0]->data[1];
  battle->slotMachine->setMode(2);
  battle->sendSpin();
  battle->selectedSlot = nullptr;
  battle->slotMachine->setMode(0);
  battle->sendSpin();
  battle->sendTurnEnd();
  // The local avatar's change goes out; the peer's own does not come back.
  battle->avatars->data[0]->setState(3);
  battle->avatars->data[1]->setState(4);
  EXPECT_EQ(received(4), (std::vector<Bytes>{{2, 13, 2}, {2, 0xFF, 0}, {4}, {5, 3}}));
  // Without a peer nothing is sent, and nothing fails.
  battle->dropPeerLink();
  battle->sendSpin();
  battle->sendTurnEnd();
  battle->sendAvatarState(1);
  EXPECT_TRUE(received(0).empty());
}

// The reel stops message of the stops the machine has planned.
Bytes plannedStops(const game_SlotMachine& machine) {
  Bytes stops{3};
  for (jint k = 0; k < 3; ++k) stops.push_back(static_cast<uint8_t>(machine.reel(k)->stopSymbol()));
  return stops;
}

// A click on the prompt's plate, and one on it once the reels are at full speed, send the
// peer what the lever and its stop send: the spin, then the stops the reels brake to.
TEST_F(PeerMessagesTest, ThePromptsPlateSendsTheLeversSpinAndStops) {
  const auto [x, y] = spinByThePlate();
  ASSERT_FALSE(HasFailure());
  game_SlotMachine& machine = *battle->slotMachine;
  for (int f = 0; f < 100 && !machine.isAtFullSpeed(); ++f) machine.update();
  battle->pointerPressed(x, y);
  battle->pointerReleased(x, y);
  ASSERT_EQ(machine.state, game_SlotMachine::kStopping);
  EXPECT_EQ(received(1), (std::vector<Bytes>{plannedStops(machine)}));
}

// A click on the plate while the reels spin up sends nothing until they are at full
// speed; on that frame the peer is sent the stops, as for a click then, and the reels
// rest on them.
TEST_F(PeerMessagesTest, AStopClickedBeforeFullSpeedSendsThePeerTheStopsOnceTheReelsReachIt) {
  const auto [x, y] = spinByThePlate();
  ASSERT_FALSE(HasFailure());
  game_SlotMachine& machine = *battle->slotMachine;
  battle->update();
  ASSERT_FALSE(machine.isAtFullSpeed());
  battle->pointerPressed(x, y);
  battle->pointerReleased(x, y);
  EXPECT_EQ(machine.state, game_SlotMachine::kSpinning);
  for (int f = 0; f < 12 && machine.state == game_SlotMachine::kSpinning; ++f) {
    runFrame();
    EXPECT_EQ(far_->queue->count, 0) << "nothing is sent before the stop";
    battle->update();
  }
  ASSERT_EQ(machine.state, game_SlotMachine::kStopping) << "stopped once at full speed";
  EXPECT_EQ(machine.reel(2)->speed, machine.reel(2)->spinSpeed);
  const Bytes stops = plannedStops(machine);
  EXPECT_EQ(received(1), (std::vector<Bytes>{stops}));
  for (int f = 0; f < 400 && machine.state == game_SlotMachine::kStopping; ++f) machine.update();
  for (jint k = 0; k < 3; ++k) EXPECT_EQ(machine.reelSymbol(k), stops[k + 1]) << "reel " << k;
}

TEST_F(PeerMessagesTest, ThePauseScreenKeepsTheLinkAndItsMessagesRunning) {
  // An online quick battle: mode 1 with a peer.
  battle->mode = game_BattleScreen::kQuickBattle;
  display->setCurrentRaw(battle);
  battle->setActive(true);
  battle->state = 14;
  battle->onBack();
  game_PauseScreen__ref pause = battle->pauseScreen;
  ASSERT_TRUE(pause);
  ASSERT_EQ(display->current.get(), pause.get());
  send({5, 2});
  send({4});
  display->updateCurrent();
  EXPECT_EQ(link_->queue->count, 0) << "the battle's frame polls behind the pause screen";
  EXPECT_EQ(remoteAvatarKey(), 2);
  EXPECT_EQ(battle->state, 6);
  EXPECT_EQ(battle->peer.get(), link_.get());
  EXPECT_TRUE(link_->connected);
  // No: back to the battle, the link still there.
  pause->answerNo();
  EXPECT_EQ(display->current.get(), battle.get());
  EXPECT_TRUE(link_->connected);
  pause->parent = nullptr;
}

TEST_F(PeerMessagesTest, ABattleWithoutAPeerAfterAPeerBattleLetsTheOldLinkGo) {
  ASSERT_TRUE(battle->startQuickBattle(0, 0, true));
  EXPECT_FALSE(battle->peer);
  EXPECT_FALSE(battle->networked);
  EXPECT_FALSE(link_->connected) << "the old link is closed";
  // Its later messages reach nothing.
  link_->fireEvent(ovix_net_Peer::kEventClosed, nullptr);
  EXPECT_FALSE(battle->networked);
  EXPECT_FALSE(link_->hasListeners() && link_->listeners->live > 0);
}

// ---- Peer battles through their entry points ----------------------------------------------

// A versus battle started through its entry point, the peer playing side 0, which moves
// first.
class PeerBattleTest : public PeerMessagesTest {
 protected:
  void SetUp() override {
    PeerMessagesTest::SetUp();
    restart();
  }

  // A fresh link and the battle started over it, at the peer's lever.
  void restart() {
    battle->dropPeerLink();
    pair_.reset();
    pair_ = std::make_unique<SessionPair>();
    pair_->start();
    link_ = pair_->a.peer;
    far_ = pair_->b.peer;
    local_ = make<game_Player>();
    local_->side = 1;
    local_->avatar = 1;
    remote_ = make<game_Player>();
    remote_->side = 0;
    remote_->avatar = 1;
    setup_ = make<game_MatchSetup>();
    setup_->seed = 4242;
    setup_->level = 3;
    setup_->levelIndex = 0;
    ASSERT_TRUE(battle->startVersusBattle(link_, setup_, local_, remote_));
    ASSERT_EQ(battle->remoteSide, 0);
    // The machine slides in for the peer's side: its lever is awaited.
    for (int i = 0; i < 300 && battle->state != game_BattleScreen::kPeerLever; ++i) battle->update();
    ASSERT_EQ(battle->state, game_BattleScreen::kPeerLever);
    // The machine in place above the peer's side, ready for its spin.
    game_SlotMachine& machine = *battle->slotMachine;
    machine.setSide(0);
    machine.start(battle->currentSide);
    for (int i = 0; i < 300 && machine.state != game_SlotMachine::kReady; ++i) battle->update();
    ASSERT_EQ(machine.state, game_SlotMachine::kReady);
    ASSERT_EQ(battle->state, game_BattleScreen::kPeerLever);
  }

  // Frames until the condition holds, `limit` at most.
  bool frames(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      runFrame();
      battle->update();
    }
    return done();
  }

  // Symbols each reel of the machine's group shows: a stop the reels can take.
  Bytes stopsOnTheStrips() const {
    Bytes stops;
    for (jint r = 0; r < 3; ++r) {
      stops.push_back(static_cast<uint8_t>(battle->slotMachine->reel(r)->symbolAt((r + 2) << 16)));
    }
    return stops;
  }

  // The remote side went to the computer on a lost link, and the link was dropped when
  // asked.
  void expectTakenOver(bool dropped = true) {
    if (dropped) {
      EXPECT_FALSE(battle->peer);
    }
    EXPECT_FALSE(battle->networked);
    EXPECT_TRUE(battle->linkLost);
    EXPECT_TRUE(battle->side0->computer) << "the computer plays the peer's side";
  }

  // Side 0's leader with these hit points: the demo's, or a bare one when the data has
  // none.
  void plantLeader(jint hp) {
    if (battle->leader0) {
      ASSERT_TRUE(battle->leader0->isAdded());
      battle->leader0->hp = hp;
      return;
    }
    auto unit = make<game_Unit>();
    unit->type = game_Unit::kLeader;
    unit->side = 0;
    unit->hp = hp;
    battle->addEntity(unit);
    battle->leader0 = unit;
  }

  game_Player__ref local_;
  game_Player__ref remote_;
  game_MatchSetup__ref setup_;
};

TEST_F(PeerBattleTest, TheLocalPlayerIsSide0ExactlyWhenThePeersRecordSaysSide1) {
  EXPECT_TRUE(battle->side0->remote);
  EXPECT_FALSE(battle->side1->remote);
  EXPECT_EQ(battle->side0->level, 3);
  EXPECT_EQ(battle->side1->level, 3);
  EXPECT_TRUE(battle->networked);
  EXPECT_EQ(battle->peer.get(), link_.get());
  EXPECT_EQ(battle->mode, game_BattleScreen::kVersusBattle);
  // The other way round, as the peer's device starts the same match.
  local_->side = 0;
  remote_->side = 1;
  ASSERT_TRUE(battle->startNetworkBattle(link_, setup_, local_, remote_));
  EXPECT_FALSE(battle->side0->remote);
  EXPECT_TRUE(battle->side1->remote);
  EXPECT_EQ(battle->remoteSide, 1);
  EXPECT_EQ(battle->mode, game_BattleScreen::kQuickBattle);
  // The same link is heard once.
  EXPECT_EQ(link_->listeners->live, 1);
}

TEST_F(PeerBattleTest, BothDevicesDrawTheSameBattleNumbersFromTheSharedSeed) {
  const auto draws = [&] {
    std::vector<jint> d;
    for (int i = 0; i < 8; ++i) d.push_back(game_BattleScreen::random(999));
    return d;
  };
  ASSERT_TRUE(battle->startVersusBattle(link_, setup_, local_, remote_));
  const std::vector<jint> first = draws();
  game_BattleScreen::randomSeed = 1;
  ASSERT_TRUE(battle->startVersusBattle(link_, setup_, local_, remote_));
  EXPECT_EQ(draws(), first);
}

TEST_F(PeerBattleTest, ARefusedStartIsFalseAndChangesNothing) {
  // A level the battle cannot set up: a board without its two layouts.
  game_PictureNode__array__ref loaded = game_BattleScreen::levels.ref();
  auto boards = make<game_PictureNode__array>(loaded->length + 1);
  for (jint i = 0; i < loaded->length; ++i) boards->data[i] = loaded->data[i];
  boards->data[loaded->length] = make<game_PictureNode>();
  game_BattleScreen::levels = boards;
  const struct {
    const char* what;
    jint side, level, levelIndex;
  } cases[] = {
      {"side index 2", 2, 3, 0},
      {"side index -1", -1, 3, 0},
      {"level 31", 0, 31, 0},
      {"a huge level", 0, 0x7FFFFFFF, 0},
      {"level -1", 0, -1, 0},
      {"level index past the levels", 0, 3, boards->length},
      {"level index -1", 0, 3, -1},
      {"a board without layouts", 0, 3, loaded->length},
  };
  battle->dropPeerLink();
  battle->networked = false;
  battle->mode = 0;
  game_BattleScreen::randomSeed = 77;
  battle->side0->level = battle->side1->level = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    remote_->side = c.side;
    setup_->level = c.level;
    setup_->levelIndex = c.levelIndex;
    for (jint mode : {game_BattleScreen::kVersusBattle, game_BattleScreen::kQuickBattle}) {
      EXPECT_FALSE(mode == game_BattleScreen::kVersusBattle
                       ? battle->startVersusBattle(link_, setup_, local_, remote_)
                       : battle->startNetworkBattle(link_, setup_, local_, remote_));
      EXPECT_FALSE(battle->peer);
      EXPECT_FALSE(battle->networked);
      EXPECT_EQ(game_BattleScreen::randomSeed, 77);
      EXPECT_EQ(battle->side0->level, 9);
      EXPECT_EQ(battle->mode, 0);
      EXPECT_FALSE(link_->hasListeners() && link_->listeners->live > 0);
    }
  }
  setup_->level = 3;
  setup_->levelIndex = 0;
  remote_->side = 0;
  EXPECT_FALSE(battle->startNetworkBattle(nullptr, setup_, local_, remote_));
  EXPECT_FALSE(battle->startVersusBattle(link_, nullptr, local_, remote_));
  EXPECT_FALSE(battle->networked);
  game_BattleScreen::levels = loaded;
}

TEST_F(PeerBattleTest, Side0DrawsOnlyBoardsThatAreLoaded) {
  game_PictureNode__array__ref loaded = game_BattleScreen::levels.ref();
  ASSERT_GE(loaded->length, 3);
  for (jint count : {3, 2, 1, 0}) {
    SCOPED_TRACE(count);
    auto boards = make<game_PictureNode__array>(count);
    for (jint i = 0; i < count; ++i) boards->data[i] = loaded->data[i];
    game_BattleScreen::levels = boards;
    std::vector<bool> drawn(3, false);
    for (int i = 0; i < 200; ++i) {
      const jint board = game_BattleScreen::drawPeerBoard();
      if (count == 0) {
        ASSERT_EQ(board, -1);
        continue;
      }
      ASSERT_GE(board, 0);
      ASSERT_LT(board, count);
      drawn[board] = true;
    }
    for (jint b = 0; b < count; ++b) EXPECT_TRUE(drawn[b]) << "board " << b << " is drawn too";
  }
  game_BattleScreen::levels = nullptr;
  EXPECT_EQ(game_BattleScreen::drawPeerBoard(), -1);
  game_BattleScreen::levels = loaded;
}

TEST_F(PeerBattleTest, StopsSentWithTheSpinWaitForTheReelsAtFullSpeed) {
  send({2, 0xFF, 0});
  battle->update();
  ASSERT_EQ(battle->state, game_BattleScreen::kPeerStop);
  const Bytes stops = stopsOnTheStrips();
  Bytes message = {3};
  message.insert(message.end(), stops.begin(), stops.end());
  send(message);
  battle->update();
  if (!battle->slotMachine->isAtFullSpeed()) {
    EXPECT_EQ(link_->queue->count, 1) << "the stops wait";
    EXPECT_EQ(battle->state, game_BattleScreen::kPeerStop);
  }
  ASSERT_TRUE(frames([&] { return link_->queue->count == 0; }, 100));
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  // The reels come to rest on the peer's symbols.
  ASSERT_TRUE(frames([&] { return !battle->slotMachine->isBusy() || battle->state != 2; }, 400));
  for (jint r = 0; r < 3; ++r) EXPECT_EQ(battle->slotMachine->reel(r)->stopSymbol(), stops[r]) << r;
  EXPECT_EQ(battle->peer.get(), link_.get());
}

TEST_F(PeerBattleTest, StopsOffTheStripsOrCutShortArePlayedOnByTheComputer) {
  // A symbol that reel 1 of this group does not show.
  jint foreign = -1;
  for (jint s = 0; s < 12 && foreign < 0; ++s) {
    if (battle->slotMachine->reel(0)->findSymbol(s, 0) == game_Reel::kNowhere) foreign = s;
  }
  ASSERT_GE(foreign, 0);
  const Bytes good = stopsOnTheStrips();
  const struct {
    const char* what;
    Bytes message;
  } cases[] = {
      {"stop 99", {3, 99, good[1], good[2]}},
      {"stop -1", {3, good[0], 0xFF, good[2]}},
      {"another group's symbol", {3, static_cast<uint8_t>(foreign), good[1], good[2]}},
      {"two stops", {3, good[0], good[1]}},
      {"no stops", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    send({2, 0xFF, 0});
    battle->update();
    ASSERT_EQ(battle->state, game_BattleScreen::kPeerStop);
    send(c.message);
    ASSERT_TRUE(frames([&] { return link_->queue->count == 0; }, 100)) << "consumed";
    EXPECT_FALSE(battle->peer);
    EXPECT_FALSE(link_->connected);
    // The computer stops the reels the peer spun, and the battle goes on to its end.
    EXPECT_TRUE(frames([&] { return battle->state == game_BattleScreen::kSlidingOut; }, 600))
        << "state " << battle->state;
    expectPlayedOnToAWinner();
  }
}

TEST_F(PeerBattleTest, AMessageTheBattleNeverTakesBlocksTheQueueUntilTheTimersGiveThePeerUp) {
  send({6, 1});
  send({2, 0xFF, 0});
  ASSERT_TRUE(frames([&] { return !battle->peer; }, 1200)) << "900 + 151 frames at most";
  EXPECT_EQ(link_->queue->count, 2) << "neither was used";
  expectTakenOver();
}

// How the link to the peer ended names the battle's end: a datagram its connection cannot
// read (real UDP from the peer's socket), or a message the battle never takes left waiting
// until the peer's turn runs out, ends it saying that the other player sent what the game
// could not read; a link that only falls silent, that the player can no longer be reached.
TEST_F(PeerBattleTest, HowTheLinkEndedNamesTheBattlesEnd) {
  enum class End { kGarbageDatagram, kMessageNeverTaken, kSilence };
  constexpr jint kUnreadable = game_BattleScreen::kPeerUnreadableEntry;
  constexpr jint kLost = game_BattleScreen::kConnectionLostEntry;
  const struct {
    const char* what;
    End end;
    jint entry;
  } cases[] = {
      {"a datagram the connection cannot read", End::kGarbageDatagram, kUnreadable},
      {"a message the battle never takes", End::kMessageNeverTaken, kUnreadable},
      {"silence", End::kSilence, kLost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    PairSession& far = pair_->b;
    switch (c.end) {
      case End::kGarbageDatagram: {
        // The peer's own socket and connection id, then a header no exchange can hold.
        far.sendRaw(
            connectionDatagram(far.connectionId, 0x7A7A7A7A, 0x1F2E3D4C, 2, {{0xC3, {0x28}}, {9, {}}}));
        break;
      }
      case End::kMessageNeverTaken:
        send({6, 1});
        break;
      case End::kSilence:
        // The far session stops answering without a word.
        far.connection->close(false);
        far.stop();
        break;
    }
    ASSERT_TRUE(frames([&] { return battle->state == game_BattleScreen::kOver; }, 3000))
        << "state " << battle->state;
    EXPECT_TRUE(battle->endedOnLinkLoss);
    EXPECT_EQ(battle->peerUnreadable, c.entry == kUnreadable);
    ASSERT_TRUE(battle->infoPopup->active);
    EXPECT_EQ(battle->infoPopup->pageList.get(), game_Util::objectAt(c.entry).get());
  }
  // Game data without the unreadable pages shows the connection-lost ones.
  restart();
  const ovix_Loadable__ref kept = ovix_Loadable::objectTable->data[kUnreadable];
  ovix_Loadable::objectTable->data[kUnreadable] = nullptr;
  send({6, 1});
  const bool over = frames([&] { return battle->state == game_BattleScreen::kOver; }, 3000);
  ovix_Loadable::objectTable->data[kUnreadable] = kept;
  ASSERT_TRUE(over);
  EXPECT_EQ(battle->infoPopup->pageList.get(), game_Util::objectAt(kLost).get());
}

TEST_F(PeerBattleTest, ALostLinkKeepsTheRemoteLeadersHitPoints) {
  plantLeader(700);
  const jint hp = battle->leader0->hp;
  link_->fireEvent(ovix_net_Peer::kEventLost, nullptr);
  expectTakenOver(false);
  EXPECT_EQ(battle->leader0->hp, hp);
  EXPECT_FALSE(battle->leader0->isDead());
}

TEST_F(PeerBattleTest, APeerThatClosesBeforeTheEndLosesItsLeader) {
  // Stronger than the damage dealt on a close: it still falls.
  plantLeader(5000);
  far_->disconnect();
  ASSERT_TRUE(frames([&] { return !battle->networked; }, 2000)) << "the close arrives";
  EXPECT_TRUE(battle->linkLost);
  EXPECT_TRUE(battle->leader0->isDead());
  EXPECT_EQ(battle->leader0->hp, 0);
  // The battle ends in this device's favour.
  ASSERT_TRUE(playToTheResult()) << "state " << battle->state;
  EXPECT_EQ(battle->result, 1);
}

TEST_F(PeerBattleTest, APeerThatClosesAfterTheEndDealsNothing) {
  plantLeader(700);
  const jint hp = battle->leader0->hp;
  battle->state = game_BattleScreen::kOver;
  link_->fireEvent(ovix_net_Peer::kEventClosed, nullptr);
  EXPECT_FALSE(battle->networked);
  EXPECT_EQ(battle->leader0->hp, hp);
  EXPECT_FALSE(battle->leader0->isDead());
}

TEST_F(PeerBattleTest, ThePauseScreenKeepsThePeersTurnTimerRunning) {
  display->setCurrentRaw(battle);
  battle->setActive(true);
  battle->onBack();
  game_PauseScreen__ref pause = battle->pauseScreen;
  ASSERT_EQ(display->current.get(), pause.get());
  const jint timer = battle->turnTimer;
  for (int i = 0; i < 5; ++i) display->updateCurrent();
  EXPECT_EQ(battle->turnTimer, timer - 5);
  EXPECT_EQ(battle->state, game_BattleScreen::kPeerLever);
  pause->parent = nullptr;
}

}  // namespace
}  // namespace ovix_test
