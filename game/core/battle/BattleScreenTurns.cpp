// The battle screen's turn state machine: the state steps of the frame update, the lever
// and stop rules of a person, the computer and a peer, the turn timers of network
// battles and the take-over of a lost peer's side, the turn's keys, the tutorial hints,
// the battle actions of touches and keys, and the choice of an item slot.
#include <climits>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringBuilder.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "runtime/String.h"

// ---- The state step ---------------------------------------------------------------------

void game_BattleScreen::stepState() {
  switch (state) {
    case kLeverWait:
      if (networked && tickTurnTimer()) turnTimedOut();
      if (linkLost) connectionLost();
      break;
    case kSpinning:
      // A kept stop goes the way of a press at full speed, so the peer is sent the same.
      if (localLever && slotMachine->isAtFullSpeed() && (stopKept || --turnTimer == 0)) stopLever();
      if (!slotMachine->isBusy()) {
        currentSide->reelGroup = slotMachine->getMode();
        slotMachine->retract();
        state = kSlidingOut;
        tutorialHint(kReelsStoppedEvent);
      }
      break;
    case kComputerWait:
      // The counter runs only while the target is the next symbol of the first reel, so
      // the lever's stop lands that reel on it.
      if (slotMachine->isAtFullSpeed() &&
          slotMachine->reel(0)->nextSymbol() == currentSide->targetSymbol && delay-- <= 0) {
        slotMachine->stopRandom();
        state = kSpinning;
      }
      break;
    case kSlidingIn:
      if (slotMachine->isSliding()) break;
      if (linkLost) {
        connectionLost();
        break;
      }
      if (turnCount == 0 && (mode == kVersusBattle || playerSide() >= 0)) showOpeningBanner();
      tutorialHint(kTurnBeginsEvent);
      beginTurn();
      break;
    case kTakeoverMove:
      if (takeoverUnit && takeoverUnit->isIdle()) {
        takeoverUnit->placeAt(takeoverPosition, -takeoverUnit->facing);
        state = kResultDelay;
        delay = kTakeoverSettle;
      }
      break;
    case kPeerLever:
      tickTurnTimer();
      if (turnTimer <= kPeerLeverGiveUp) givePeerUp();
      break;
    case kPeerStop:
      if (turnTimer-- <= kPeerStopGiveUp) givePeerUp();
      break;
    default:
      stepResults();
      break;
  }
}

// ---- Lever, stop and timers ---------------------------------------------------------------

void game_BattleScreen::beginTurn() {
  state = kLeverWait;
  localLever = !currentSide->computer && !currentSide->remote;
  turnTimer = INT_MAX;
  if (networked) {
    turnTimer = kLeverFrames;
    timerShown = true;
    tickTurnTimer();
  }
  if (currentSide->computer) {
    spin();
    state = kComputerWait;
    delay = ovix_MathUtil::random(kComputerWaitMax);
  } else if (currentSide->remote) {
    state = kPeerLever;
  }
}

void game_BattleScreen::spin() {
  slotMachine->spin(matchChance());
  state = kSpinning;
  reelIndex = 0;
  usedSymbols = 0;
  pendingSlot = selectedSlot;
  timerShown = false;
  turnTimer = INT_MAX;
  if (networked) {
    turnTimer = kStopFrames;
    if (localLever) sendSpin();
  }
}

bool game_BattleScreen::stopLever() {
  if (!localLever || slotMachine->state != game_SlotMachine::kSpinning) return false;
  // The plate reads STOP from the spin on: a press while the reels spin up is not lost.
  if (!slotMachine->isAtFullSpeed()) {
    stopKept = true;
    return true;
  }
  stopKept = false;
  turnTimer = INT_MAX;
  slotMachine->stopRandom();
  if (networked) sendReelStops();
  return true;
}

void game_BattleScreen::turnTimedOut() {
  slotMachine->retract();
  state = kTimedOut;
  timerShown = false;
  turnTimer = INT_MAX;
  if (networked) sendTurnEnd();
}

void game_BattleScreen::connectionLost() {
  if (!peerUnreadable || !showPages(kPeerUnreadableEntry)) showPages(kConnectionLostEntry);
  hotspots->insertFirst(kContinueHotspot, 0, 0, ovix_Display::virtualWidth,
                        ovix_Display::virtualHeight);
  state = kOver;
  endedOnLinkLoss = true;
}

void game_BattleScreen::takeOverRemoteSide() {
  if (!networked) return;
  linkLost = true;
  playRemoteSideLocally();
}

void game_BattleScreen::playRemoteSideLocally() {
  if (!networked) return;
  sides->data[remoteSide]->computer = true;
  networked = false;
  timerShown = false;
  removeAvatars();
  if (state == kPeerLever) {
    if (turnTimer <= 0) {
      turnTimedOut();
    } else {
      prepareTurn();
    }
  } else if (state == kPeerStop) {
    // The computer stops the reels the peer spun, on a symbol of the group they show.
    const jint group = slotMachine->getMode();
    const jint code = game_KindDef::randomAmount(group);
    currentSide->reelGroup = group;
    currentSide->targetSymbol = symbolOfKind(sideToMove, code);
    state = kComputerWait;
    delay = 0;
  }
}

void game_BattleScreen::removeAvatars() {
  hotspots->remove(kAvatar0Hotspot);
  hotspots->remove(kAvatar1Hotspot);
  if (!avatars) return;
  for (jint i = 0; i < avatars->length; ++i) {
    // removeEntity leaves an avatar that is not in the battle alone.
    removeEntity(avatars->data[i]);
  }
}

// ---- Keys, panels and hints -------------------------------------------------------------

void game_BattleScreen::keyPressed(jint key) {
  switch (key) {
    case kLeftKey:
      selectReelGroup(slotMachine->getMode() - 1);
      break;
    case kRightKey:
      selectReelGroup(slotMachine->getMode() + 1);
      break;
    case kFireKey:
    case kSelectKey:
      if (dismissPanels()) break;
      if (state == kLeverWait) {
        spin();
      } else if (state == kSpinning) {
        stopLever();
      } else if (state == kOver) {
        onAction(kContinueHotspot);
      }
      break;
    case kGroupKey0:
    case kGroupKey0 + 1:
    case kGroupKey0 + 2:
      selectReelGroup(key - kGroupKey0);
      break;
    default:
      break;
  }
}

void game_BattleScreen::selectReelGroup(jint group) {
  if (dismissPanels() || state != kLeverWait) return;
  game_Util::playClick();
  slotMachine->setMode((group % 3 + 3) % 3);
}

bool game_BattleScreen::dismissPanels() {
  if (infoLines->hasItems()) {
    closeInfoLines();
    return true;
  }
  // The connection-lost message has no paging area: a click on it leaves the battle, and
  // so does the key, which the ended battle's state then takes.
  if (infoPopup->active && hotspots->indexOf(kMessageHotspot) >= 0) {
    onAction(kMessageHotspot);
    return true;
  }
  return false;
}

void game_BattleScreen::closeInfoLines() {
  infoLines->setCount(0);
  hotspots->remove(kInfoHotspot);
}

void game_BattleScreen::enableAvatarHotspots(bool on0, bool on1) {
  if (!networked) return;
  hotspots->setEnabled(kAvatar0Hotspot, on0);
  hotspots->setEnabled(kAvatar1Hotspot, on1);
}

void game_BattleScreen::tutorialHint(jint event) {
  if (mode != kTutorialBattle) return;
  const bool side0Moves = sideToMove == 0;
  jint message = -1;
  switch (tutorialStep) {
    case 0:
      if (event == kTurnBeginsEvent) message = kHintFirstTurn;
      break;
    case 1:
      if (event == kReelsStoppedEvent) message = kHintReelsStopped;
      break;
    case 2:
      if (event == kTurnBeginsEvent && side0Moves && side0->itemPoints == kHintItemPoints) {
        message = kHintItemPointsEntry;
      }
      break;
    case 3:
      if (event == kTurnBeginsEvent && side0Moves && hasAffordableItem(0)) {
        message = kHintAffordable;
      }
      break;
    case 4:
      if (event == kItemSelectedEvent && side0Moves) message = kHintItemSelected;
      break;
    default:
      break;
  }
  if (message < 0) return;
  showHint(message);
  ++tutorialStep;
}

// ---- Actions and item choice --------------------------------------------------------------

void game_BattleScreen::onAction(jint id) {
  const jint action = id & 0xFF;
  const jint slot = (id >> 8) & 0xFF;
  switch (action) {
    case kMenuHotspot:
      openMenu();
      break;
    case kInfoHotspot:
      closeInfoLines();
      break;
    case kContinueHotspot:
      leaveAfterEnd();
      break;
    case kItemHotspot:
      if (infoLines->hasItems()) {
        showItemInfo();
      } else if (state == kLeverWait) {
        game_Util::playClick();
        selectItem(slot);
      }
      break;
    case kMessageHotspot:
      game_Util::playClick();
      if (!infoPopup->nextPage()) {
        infoPopup->active = false;
        hotspots->remove(kMessageHotspot);
        noteMessageClosed();
      }
      break;
    case kAvatar0Hotspot:
    case kAvatar1Hotspot:
      game_Util::playClick();
      showAvatarStates(action - kAvatar0Hotspot);
      break;
    case kLeverAction:
      // Only a lever still waiting: a second pull while the reels spin up would spin the
      // same turn again (and tell a peer of a second spin it cannot take).
      if (state == kLeverWait) spin();
      break;
    case kGroupAction0:
    case kGroupAction0 + 1:
    case kGroupAction0 + 2:
      if (state != kLeverWait) break;
      game_Util::playClick();
      slotMachine->setMode(action - kGroupAction0);
      break;
    case kReelAction0:
    case kReelAction0 + 1:
    case kReelAction0 + 2:
      if (state != kLeverWait) break;
      game_Util::playClick();
      showSymbolInfo(slotMachine->reelSymbol(action - kReelAction0));
      break;
    default:
      break;
  }
}

void game_BattleScreen::selectItem(jint index) {
  const game_ItemSlot__array__ref slots = slotsOf(sideToMove);
  if (!slots) return;
  const jint i = index < 0 ? 0 : index >= kItemSlots ? kItemSlots - 1 : index;
  const game_ItemSlot__ref s = slots->data[i];
  if (s->kind == kListingKind) {
    showItemInfo();
    return;
  }
  if (selectedSlot) selectedSlot->state = game_ItemSlot::kAvailable;
  if (s == selectedSlot) {
    selectedSlot = nullptr;
    game_Util::playSound(kItemDeselectedSound);
    return;
  }
  selectedSlot = nullptr;
  if (s->state != game_ItemSlot::kUnavailable) {
    selectedSlot = s;
    s->state = game_ItemSlot::kSelected;
    game_Util::playSound(kItemSelectedSound);
    tutorialHint(kItemSelectedEvent);
  }
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  text->clear();
  if (s->definition) text->appendString(s->definition->name);
  text->appendChar(u' ');
  text->appendChar(u'(');
  if (s->cost < 0) {
    text->appendString(translate(strings::freeItemText));
  } else {
    text->appendInt(s->cost);
  }
  text->appendChar(u')');
  game_FloatingText__ref label = showFloatingText(s->x << 16, (s->y - kItemLabelRise) << 16, text,
                                                  -1, kItemLabelFrames);
  label->riseSpeed = 0;
}
