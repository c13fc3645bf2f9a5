// The turn state machine on the demo battle: the lever of a person, the computer's wait
// for its symbol, the turn timers of network battles and the take-over of a silent peer,
// the end after a lost link, the turn's keys, the tutorial hints, the battle actions and
// the choice of an item slot.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Loadable.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/Sound.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

class BattleTurnsTest : public BattleTest {
 protected:
  game_SlotMachine& machine() const { return *battle->slotMachine; }

  // A battle of the mode whose first turn is side `side`'s; the machine slides in for it
  // as the turn's preparation has it do, and the frames run until the turn begins.
  // `afterStart` sets what the start's own preparation would have decided otherwise.
  void beginFirstTurn(jint side, jint mode = game_BattleScreen::kQuickBattle,
                      const std::function<void()>& afterStart = {}) {
    startBattle(mode);
    if (afterStart) afterStart();
    battle->sideToMove = side;
    battle->currentSide = battle->sides->data[side];
    machine().setSide(side);
    machine().setMode(battle->currentSide->reelGroup);
    machine().start(battle->currentSide);
    ASSERT_GE(framesUntil([&] { return battle->state != game_BattleScreen::kSlidingIn; }), 1);
  }

  void runToFullSpeed() {
    ASSERT_GE(framesUntil([&] { return machine().isAtFullSpeed(); }), 0);
  }

  // The page list the popup shows, by its object-table entry; -1 when closed.
  jint popupEntry() const {
    if (!battle->infoPopup->active) return -1;
    const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
    for (jint i = 0; i < table->length; ++i) {
      if (static_cast<void*>(table->data[i].get()) ==
          static_cast<void*>(battle->infoPopup->pageList.get())) {
        return i;
      }
    }
    return -2;
  }

  jint firstHotspot() const { return battle->hotspots->records->data[0]; }
};

// ---- Levers and stops ------------------------------------------------------------------

TEST_F(BattleTurnsTest, APersonWaitsAtTheLeverWithoutATimerOutsideNetworkBattles) {
  beginFirstTurn(0);
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
  EXPECT_TRUE(battle->localLever);
  EXPECT_EQ(battle->turnTimer, INT_MAX);
  EXPECT_FALSE(battle->timerShown);
  frames(1500);
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
  EXPECT_FALSE(battle->timerShown);

  // A stop at full speed is taken once.
  battle->keyPressed(game_BattleScreen::kFireKey);
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  EXPECT_EQ(battle->reelIndex, 0);
  runToFullSpeed();
  EXPECT_TRUE(battle->stopLever());
  EXPECT_EQ(machine().state, game_SlotMachine::kStopping);
  EXPECT_FALSE(battle->stopLever());
  // The reels stop, the group goes into the side record, the machine slides out.
  machine().setMode(2);
  ASSERT_GT(framesUntil([&] { return battle->state != game_BattleScreen::kSpinning; }), 0);
  EXPECT_EQ(battle->state, game_BattleScreen::kSlidingOut);
  EXPECT_EQ(battle->side0->reelGroup, 2);
  EXPECT_EQ(machine().state, game_SlotMachine::kSlidingOut);
}

// A stop pressed while the reels spin up is kept: the reels stop on the first frame they
// are at full speed, once, as if it had been pressed then.
TEST_F(BattleTurnsTest, AStopBeforeFullSpeedIsKeptAndTakenOnceTheReelsReachIt) {
  beginFirstTurn(0);
  battle->keyPressed(game_BattleScreen::kFireKey);
  ASSERT_EQ(battle->state, game_BattleScreen::kSpinning);
  frames(2);
  ASSERT_FALSE(machine().isAtFullSpeed());
  EXPECT_TRUE(battle->stopLever()) << "the press is taken";
  EXPECT_TRUE(battle->stopLever()) << "a second press changes nothing";
  EXPECT_EQ(machine().state, game_SlotMachine::kSpinning) << "not before full speed";
  const game_Reel& third = *machine().reel(2);
  const int waited =
      framesUntil([&] { return machine().state != game_SlotMachine::kSpinning; }, 12);
  ASSERT_GT(waited, 0) << "the reels stop within the frames they take to reach full speed";
  EXPECT_EQ(machine().state, game_SlotMachine::kStopping);
  EXPECT_EQ(third.speed, third.spinSpeed) << "stopped at full speed";
  EXPECT_FALSE(battle->stopLever());
  ASSERT_GT(framesUntil([&] { return battle->state != game_BattleScreen::kSpinning; }), 0);
  EXPECT_EQ(battle->state, game_BattleScreen::kSlidingOut);
}

TEST_F(BattleTurnsTest, TheComputerWithDelayZeroStopsAsItsTargetComesNext) {
  // Group 0 shows the unit symbols: side 0's are 6-8.
  for (const jint target : {6, 7, 8}) {
    SCOPED_TRACE(target);
    // Set after the start, whose preparation would have the computer choose its own.
    beginFirstTurn(0, game_BattleScreen::kQuickBattle, [&] {
      battle->side0->computer = true;
      battle->side0->reelGroup = 0;
      battle->side0->targetSymbol = target;
    });
    EXPECT_FALSE(battle->localLever);
    ASSERT_EQ(battle->state, game_BattleScreen::kComputerWait);
    EXPECT_GE(battle->delay, 0);
    EXPECT_LE(battle->delay, 14);
    battle->delay = 0;
    // On the frame of the stop the target was reel 1's next symbol, so reel 1 rests on it.
    ASSERT_GT(framesUntil([&] { return battle->state == game_BattleScreen::kSpinning; }), 0);
    EXPECT_EQ(machine().reel(0)->stopSymbol(), target);
    ASSERT_GT(framesUntil([&] { return battle->state == game_BattleScreen::kSlidingOut; }), 0);
    EXPECT_EQ(machine().reelSymbol(0), target);
    battle->side0->computer = false;
  }
}

// ---- Network timers and the take-over --------------------------------------------------

class NetworkTurnsTest : public BattleTurnsTest {
 protected:
  // Side 1 is the peer's, and no peer is there: nothing is sent.
  void SetUp() override {
    BattleTurnsTest::SetUp();
    battle->side1->remote = true;
    battle->remoteSide = 1;
  }
  void beginNetworkTurn(jint side) {
    startBattle(game_BattleScreen::kQuickBattle);
    battle->networked = true;
    battle->sideToMove = side;
    battle->currentSide = battle->sides->data[side];
    machine().setSide(side);
    machine().start(battle->currentSide);
    ASSERT_GE(framesUntil([&] { return battle->state != game_BattleScreen::kSlidingIn; }), 1);
  }
};

TEST_F(NetworkTurnsTest, TheLeverTimerShowsThirtyToOneAndGivesUpTheTurn) {
  beginNetworkTurn(0);
  ASSERT_EQ(battle->state, game_BattleScreen::kLeverWait);
  EXPECT_TRUE(battle->timerShown);
  EXPECT_EQ(battle->turnTimer, 899);
  std::vector<std::string> shown{textOf(battle->timerText)};
  int frame = 0;
  while (battle->state == game_BattleScreen::kLeverWait && frame < 1000) {
    frames(1);
    ++frame;
    if (shown.back() != textOf(battle->timerText)) shown.push_back(textOf(battle->timerText));
  }
  EXPECT_EQ(frame, 899);
  ASSERT_EQ(shown.size(), 30u);
  EXPECT_EQ(shown.front(), "30");
  EXPECT_EQ(shown.back(), "1");
  EXPECT_EQ(battle->state, game_BattleScreen::kTimedOut);
  EXPECT_FALSE(battle->timerShown);
  EXPECT_EQ(battle->turnTimer, INT_MAX);
  EXPECT_EQ(machine().state, game_SlotMachine::kSlidingOut);
}

TEST_F(NetworkTurnsTest, ASilentPeerLeverIsGivenUpAtMinus151AndTheComputerTakesItsSide) {
  beginNetworkTurn(1);
  ASSERT_EQ(battle->state, game_BattleScreen::kPeerLever);
  EXPECT_FALSE(battle->localLever);
  frames(1049);
  EXPECT_EQ(battle->state, game_BattleScreen::kPeerLever);
  EXPECT_EQ(battle->turnTimer, -150);
  frames(1);
  EXPECT_TRUE(battle->side1->computer);
  EXPECT_FALSE(battle->networked);
  EXPECT_TRUE(battle->linkLost);
  // The lever wait had run out: the turn passes.
  EXPECT_EQ(battle->state, game_BattleScreen::kTimedOut);
}

TEST_F(NetworkTurnsTest, ASilentPeerStopIsGivenUpAtMinus150AndTheComputerStopsTheReels) {
  beginNetworkTurn(1);
  ASSERT_EQ(battle->state, game_BattleScreen::kPeerLever);
  machine().setMode(1);
  battle->spin();
  EXPECT_EQ(battle->turnTimer, 150);
  battle->state = game_BattleScreen::kPeerStop;
  frames(300);
  EXPECT_EQ(battle->state, game_BattleScreen::kPeerStop);
  frames(1);
  EXPECT_TRUE(battle->side1->computer);
  EXPECT_TRUE(battle->linkLost);
  EXPECT_EQ(battle->side1->reelGroup, 1);
  // A kind code of tier 1 (4-6): side 1's symbols 0-2.
  EXPECT_GE(battle->side1->targetSymbol, 0);
  EXPECT_LE(battle->side1->targetSymbol, 2);
  EXPECT_EQ(battle->state, game_BattleScreen::kComputerWait);
  // The computer stops the reels the peer spun, on its symbol.
  ASSERT_GT(framesUntil([&] { return battle->state == game_BattleScreen::kSlidingOut; }), 0);
  EXPECT_EQ(machine().reelSymbol(0), battle->side1->targetSymbol);
}

TEST_F(NetworkTurnsTest, ALostLinkEndsTheBattleAtTheNextLeverOrSlideIn) {
  for (const auto& entry : {std::pair{game_BattleScreen::kLeverWait, false},
                             {game_BattleScreen::kSlidingIn, false},
                             {game_BattleScreen::kLeverWait, true}}) {
    // Plain locals: the lambdas below capture them, which a structured binding may not be.
    const auto at = entry.first;
    const bool byKey = entry.second;
    SCOPED_TRACE(at);
    SCOPED_TRACE(byKey ? "the fire key" : "a tap");
    startBattle(game_BattleScreen::kQuickBattle);
    battle->networked = true;
    battle->takeOverRemoteSide();
    EXPECT_FALSE(battle->networked);
    EXPECT_TRUE(battle->linkLost);
    battle->state = at;
    // The machine the first turn's preparation slid in arrives first.
    ASSERT_GE(framesUntil([&] { return battle->state != at; }), 1);
    EXPECT_EQ(battle->state, game_BattleScreen::kOver);
    EXPECT_TRUE(battle->endedOnLinkLoss);
    EXPECT_EQ(popupEntry(), game_BattleScreen::kConnectionLostEntry);
    EXPECT_EQ(firstHotspot(), game_BattleScreen::kContinueHotspot);
    // The popup freezes the battle; a tap on the continue area leaves it, and so does the
    // fire key, at once, as the line under the popup says.
    results.clear();
    if (byKey) {
      battle->keyPressed(game_BattleScreen::kFireKey);
    } else {
      battle->onAction(game_BattleScreen::kContinueHotspot);
    }
    EXPECT_EQ(results, CallLog{"play menu"});
  }
  // Without a link there is nothing to take over.
  battle->side1->computer = false;
  battle->linkLost = false;
  battle->takeOverRemoteSide();
  EXPECT_FALSE(battle->side1->computer);
  EXPECT_FALSE(battle->linkLost);
}

// ---- Keys --------------------------------------------------------------------------------

TEST_F(BattleTurnsTest, KeysChooseTheGroupAndWorkTheLeverOnlyAtTheirStates) {
  struct Case {
    jint state;
    jint key;
    jint groupBefore;
    jint groupAfter;
    jint stateAfter;
  };
  const Case cases[] = {
      {game_BattleScreen::kLeverWait, game_BattleScreen::kLeftKey, 0, 2, 1},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kRightKey, 2, 0, 1},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kRightKey, 0, 1, 1},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kGroupKey0 + 2, 0, 2, 1},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kGroupKey0, 1, 0, 1},
      {game_BattleScreen::kLeverWait, 0x10034, 1, 1, 1},
      {game_BattleScreen::kLeverWait, 8, 1, 1, 1},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kFireKey, 1, 1, 2},
      {game_BattleScreen::kLeverWait, game_BattleScreen::kSelectKey, 1, 1, 2},
      // Groups change only at the lever.
      {game_BattleScreen::kComputerWait, game_BattleScreen::kLeftKey, 1, 1, 3},
      {game_BattleScreen::kResultDelay, game_BattleScreen::kGroupKey0, 1, 1, 7},
      {game_BattleScreen::kResultDelay, game_BattleScreen::kFireKey, 1, 1, 7},
  };
  beginFirstTurn(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " key " << c.key);
    machine().state = game_SlotMachine::kReady;
    machine().setMode(c.groupBefore);
    battle->state = c.state;
    const jint clicks = game_Util::clickCounter;
    battle->keyPressed(c.key);
    EXPECT_EQ(machine().getMode(), c.groupAfter);
    EXPECT_EQ(battle->state, c.stateAfter);
    if (c.groupAfter != c.groupBefore) {
      EXPECT_NE(game_Util::clickCounter, clicks);
    }
  }

  // The fire key stops spinning reels at full speed, and leaves a battle that is over.
  battle->state = game_BattleScreen::kLeverWait;
  battle->keyPressed(game_BattleScreen::kFireKey);
  runToFullSpeed();
  battle->keyPressed(game_BattleScreen::kFireKey);
  EXPECT_EQ(machine().state, game_SlotMachine::kStopping);
  battle->state = game_BattleScreen::kOver;
  results.clear();
  battle->keyPressed(game_BattleScreen::kFireKey);
  EXPECT_EQ(results, CallLog{"play menu"});
}

TEST_F(BattleTurnsTest, AnOpenPanelTakesTheFirstKeyAndNothingElseHappens) {
  beginFirstTurn(0);
  battle->showItemInfo();
  ASSERT_TRUE(battle->infoLines->hasItems());
  ASSERT_EQ(firstHotspot(), game_BattleScreen::kInfoHotspot);
  battle->keyPressed(game_BattleScreen::kFireKey);
  EXPECT_FALSE(battle->infoLines->hasItems());
  EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kInfoHotspot), -1);
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);

  // A message is paged by the key, and closes after its last page.
  battle->showMessage(game_BattleScreen::kHintFirstTurn);
  ASSERT_TRUE(battle->infoPopup->active);
  machine().setMode(0);
  for (int i = 0; i < 10 && battle->infoPopup->active; ++i) {
    battle->keyPressed(game_BattleScreen::kRightKey);
  }
  EXPECT_FALSE(battle->infoPopup->active);
  EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kMessageHotspot), -1);
  EXPECT_EQ(machine().getMode(), 0);
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
}

// ---- Tutorial hints ----------------------------------------------------------------------

TEST_F(BattleTurnsTest, TutorialHintsFollowTheirStepsAndConditions) {
  struct Case {
    jint step;
    jint event;
    jint side;
    jint itemPoints;
    jint message;  // -1: none
  };
  const Case cases[] = {
      {0, 0, 0, 0, 242}, {0, 1, 0, 0, -1}, {0, 0, 1, 0, 242},
      {1, 1, 1, 0, 238}, {1, 0, 0, 0, -1},
      {2, 0, 0, 6, 241}, {2, 0, 0, 5, -1}, {2, 0, 0, 7, -1}, {2, 0, 1, 6, -1}, {2, 1, 0, 6, -1},
      {3, 0, 0, 20, 233}, {3, 0, 0, 0, -1}, {3, 0, 1, 20, -1},
      {4, 3, 0, 0, 234}, {4, 3, 1, 0, -1}, {4, 0, 0, 0, -1},
      {5, 0, 0, 6, -1}, {5, 3, 0, 6, -1}, {6, 0, 0, 6, -1},
  };
  // No hint closed before: a closed one stays closed (an earlier test closes the first).
  game_App::extraFlags1 = 0;
  startBattle(game_BattleScreen::kTutorialBattle);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " event " << c.event << " side "
                                    << c.side << " points " << c.itemPoints);
    battle->infoPopup->active = false;
    battle->tutorialStep = c.step;
    battle->sideToMove = c.side;
    battle->currentSide = battle->sides->data[c.side];
    battle->sides->data[c.side]->itemPoints = c.itemPoints;
    battle->refreshAffordableItems();
    battle->tutorialHint(c.event);
    EXPECT_EQ(popupEntry(), c.message);
    EXPECT_EQ(battle->tutorialStep, c.message == -1 ? c.step : c.step + 1);
  }
  // Other modes show none.
  startBattle(game_BattleScreen::kQuickBattle);
  battle->tutorialStep = 0;
  battle->tutorialHint(0);
  EXPECT_EQ(popupEntry(), -1);
  EXPECT_EQ(battle->tutorialStep, 0);
}

// A hint closed, by the fire key or a tap, does not come back in a later battle of the
// practice's mode; the steps go on past it, and a hint left open comes again.
TEST_F(BattleTurnsTest, AClosedHintStaysClosedInLaterBattles) {
  game_App::extraFlags1 = 0;
  auto close = [&](bool byKey) {
    for (int i = 0; i < 10 && battle->infoPopup->active; ++i) {
      if (byKey) {
        battle->keyPressed(game_BattleScreen::kFireKey);
      } else {
        battle->onAction(game_BattleScreen::kMessageHotspot);
      }
    }
    EXPECT_FALSE(battle->infoPopup->active);
  };
  startBattle(game_BattleScreen::kTutorialBattle);
  battle->tutorialHint(game_BattleScreen::kTurnBeginsEvent);
  ASSERT_EQ(popupEntry(), game_BattleScreen::kHintFirstTurn);
  close(true);
  battle->tutorialHint(game_BattleScreen::kReelsStoppedEvent);
  ASSERT_EQ(popupEntry(), game_BattleScreen::kHintReelsStopped) << "left open as the battle ends";

  startBattle(game_BattleScreen::kTutorialBattle);
  battle->tutorialHint(game_BattleScreen::kTurnBeginsEvent);
  EXPECT_EQ(popupEntry(), -1) << "closed by the key";
  EXPECT_EQ(battle->tutorialStep, 1);
  battle->tutorialHint(game_BattleScreen::kReelsStoppedEvent);
  EXPECT_EQ(popupEntry(), game_BattleScreen::kHintReelsStopped) << "never closed";
  close(false);

  startBattle(game_BattleScreen::kTutorialBattle);
  battle->tutorialHint(game_BattleScreen::kTurnBeginsEvent);
  battle->tutorialHint(game_BattleScreen::kReelsStoppedEvent);
  EXPECT_EQ(popupEntry(), -1) << "closed by a tap";
  EXPECT_EQ(battle->tutorialStep, 2);
  // Other messages leave no mark.
  battle->showMessage(game_BattleScreen::kCampaignWarningEntry);
  close(true);
  EXPECT_EQ(game_App::extraFlags1, 3);
  game_App::extraFlags1 = 0;
}

// ---- Actions and item choice -------------------------------------------------------------

TEST_F(BattleTurnsTest, ItemSlotsAreChosenClearedAndLabelled) {
  beginFirstTurn(0);
  battle->side0->itemPoints = 5;
  battle->refreshAffordableItems();
  game_ItemSlot__array__ref slots = battle->itemSlots->data[0];
  // Slot order {12, 13, 10, 11, 14}.
  game_ItemSlot& first = *slots->data[0];
  ASSERT_GT(first.cost, 0);
  ASSERT_LE(first.cost, 5);
  ASSERT_EQ(first.state, game_ItemSlot::kAvailable);

  ovix_Display::frameCount = 100;
  battle->selectItem(-3);  // clamped to slot 0
  EXPECT_EQ(battle->selectedSlot.get(), &first);
  EXPECT_EQ(first.state, game_ItemSlot::kSelected);
  EXPECT_EQ(game_Util::soundAt(game_BattleScreen::kItemSelectedSound)->lastStartFrame, 100);
  ASSERT_EQ(battle->floatingCount, 1);
  const game_FloatingText& label = *battle->floatingTexts->data[0];
  EXPECT_EQ(label.riseSpeed, 0);
  EXPECT_EQ(label.x, first.x << 16);

  // The same slot again clears the choice, without a label.
  ovix_Display::frameCount = 200;
  battle->selectItem(0);
  EXPECT_FALSE(battle->selectedSlot);
  EXPECT_EQ(first.state, game_ItemSlot::kAvailable);
  EXPECT_EQ(game_Util::soundAt(game_BattleScreen::kItemDeselectedSound)->lastStartFrame, 200);
  EXPECT_EQ(battle->floatingCount, 1);

  // An unaffordable slot is not chosen, but its label shows; a chosen one goes back.
  battle->selectItem(0);
  game_ItemSlot& last = *slots->data[4];
  last.state = game_ItemSlot::kUnavailable;
  battle->selectItem(99);  // clamped to slot 4
  EXPECT_FALSE(battle->selectedSlot);
  EXPECT_EQ(first.state, game_ItemSlot::kAvailable);
  EXPECT_EQ(battle->floatingCount, 3);

  // The listing slot (kind 10) lists the items instead.
  ASSERT_EQ(slots->data[2]->kind, game_BattleScreen::kListingKind);
  battle->selectItem(2);
  EXPECT_FALSE(battle->selectedSlot);
  EXPECT_EQ(battle->infoLines->count, 4);
  EXPECT_EQ(firstHotspot(), game_BattleScreen::kInfoHotspot);
}

TEST_F(BattleTurnsTest, ActionsByIdAndTheStatesTheyWaitFor) {
  beginFirstTurn(0);
  battle->side0->itemPoints = 10;
  battle->refreshAffordableItems();

  // Item slot 1 (id 4 + 256): chosen at the lever.
  battle->onAction(game_BattleScreen::kItemHotspot + 256);
  EXPECT_EQ(battle->selectedSlot.get(), battle->itemSlots->data[0]->data[1].get());
  // Group buttons.
  battle->onAction(game_BattleScreen::kGroupAction0 + 2);
  EXPECT_EQ(machine().getMode(), 2);
  // A reel line describes its symbol's three combos.
  battle->onAction(game_BattleScreen::kReelAction0 + 1);
  EXPECT_EQ(battle->infoLines->count, 3);
  // While the panel shows, an item slot lists the items again; the close area closes it.
  battle->onAction(game_BattleScreen::kItemHotspot);
  EXPECT_EQ(battle->infoLines->count, 4);
  battle->onAction(game_BattleScreen::kInfoHotspot);
  EXPECT_FALSE(battle->infoLines->hasItems());
  EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kInfoHotspot), -1);

  // The lever; a second pull while the reels spin up changes nothing.
  battle->onAction(game_BattleScreen::kLeverAction);
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  EXPECT_EQ(battle->pendingSlot.get(), battle->selectedSlot.get());
  battle->selectedSlot = nullptr;
  battle->onAction(game_BattleScreen::kLeverAction);
  EXPECT_TRUE(battle->pendingSlot);

  // Away from the lever, slots, groups and reel lines do nothing.
  battle->onAction(game_BattleScreen::kItemHotspot + 2 * 256);
  battle->onAction(game_BattleScreen::kGroupAction0);
  battle->onAction(game_BattleScreen::kReelAction0);
  EXPECT_FALSE(battle->selectedSlot);
  EXPECT_EQ(machine().getMode(), 2);
  EXPECT_FALSE(battle->infoLines->hasItems());

  // Unknown ids and the avatars outside a network battle do nothing; 1 opens the menu.
  battle->onAction(9);
  battle->onAction(game_BattleScreen::kAvatar0Hotspot);
  EXPECT_EQ(battle->state, game_BattleScreen::kSpinning);
  battle->onAction(game_BattleScreen::kMenuHotspot);
  EXPECT_EQ(battle->state, game_BattleScreen::kPaused);
  EXPECT_EQ(battle->savedState, game_BattleScreen::kSpinning);
}

}  // namespace
}  // namespace ovix_test
