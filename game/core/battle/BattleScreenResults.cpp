// The battle's turn order: preparing a turn (the computer's choice), the states between
// the reels' stop and the next turn, playing the three reel results of a spin one after
// another, the end of the battle, the next turn, and the delayed endings of a sweep and
// of a take-over.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/BattleTrace.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"

namespace {

constexpr jint kReels = 3;
constexpr jint kTakeoverLoopSound = 163;
constexpr jint kTakeoverSuccessSound = 165;
constexpr jint kTakeoverFailureSound = 164;
constexpr jint kTakeoverSuccessEffect = 19;
constexpr jint kTakeoverFailureEffect = 18;
constexpr jint kEffectLayer = 7;
constexpr jint kSweepSkill = 9;
constexpr jint kFailedTakeoverSkill = 4;

}  // namespace

// ---- Preparing a turn ---------------------------------------------------------------------

void game_BattleScreen::prepareTurn() {
  game_Player& me = *currentSide;
  if (me.computer && ai) {
    game_AiDecision::deciding = sideToMove;
    ai->decide();
    jint k = ai->choice;
    if (ai->action != -1) {
      jint slot = 0;
      for (jint i = 0; i < itemKindsBySlot->length; ++i) {
        if (itemKindsBySlot->data[i] == ai->action) slot = i;
      }
      selectItem(slot);
    }
    const jint group = game_KindDef::tierOf(k);
    // The computer misplays less often the higher its level, and never from level 20.
    if (ovix_MathUtil::chance(std::max(0, 100 - 5 * me.level))) {
      k = game_KindDef::randomAmount(group);
    }
    me.reelGroup = group;
    me.targetSymbol = symbolOfKind(sideToMove, k);
  }
  slotMachine->setSide(sideToMove);
  slotMachine->setMode(me.reelGroup);
  slotMachine->start(currentSide);
  state = kSlidingIn;
  enableAvatarHotspots(sideToMove == 1, sideToMove == 0);
}

// ---- The states of the results ---------------------------------------------------------------

void game_BattleScreen::stepResults() {
  // A delay of n runs its action on the n-th frame (0 or 1: the next frame).
  switch (state) {
    case kSlidingOut:
      if (slotMachine->isSliding()) return;
      state = kResultDelay;
      enableAvatarHotspots(true, true);
      playNextReelResult();
      return;
    case kTimedOut:
      if (!slotMachine->isSliding()) nextTurn(false);
      return;
    case kResultDelay:
      if (--delay <= 0) playNextReelResult();
      return;
    case kSweepDelay:
      if (--delay <= 0) finishSweep();
      return;
    case kTakeoverDelay:
      if (--delay <= 0) resolveTakeover();
      return;
    case kResolutionDelay:
      if (--delay <= 0) nextTurn(isJackpot());
      return;
    case kStrike:
      if (strikeEffect->drawId != 0) return;
      state = kResultDelay;
      delay = winner() != -1 ? 0 : kStrikeSettle;
      return;
    default:
      return;
  }
}

// ---- Reel results -------------------------------------------------------------------------

bool game_BattleScreen::isJackpot() const {
  const jint s = slotMachine->reelSymbol(0);
  return slotMachine->reelSymbol(1) == s && slotMachine->reelSymbol(2) == s;
}

jint game_BattleScreen::winner() const {
  if (!layouts) return -1;
  if (!isStanding(game_BattleLayout::leader(layouts->data[1]))) return 0;
  if (!isStanding(game_BattleLayout::leader(layouts->data[0]))) return 1;
  return -1;
}

void game_BattleScreen::playNextReelResult() {
  result = winner();
  if (result != -1) {
    game_BattleTrace::note(*this);
    state = kOver;
    endBanner->show(resultForPlayer(result), resultText(result));
    hotspots->insertFirst(kContinueHotspot, 0, 0, ovix_Display::virtualWidth,
                          ovix_Display::virtualHeight);
    if (mode == kTutorialBattle) {
      showHint(kTutorialEndMessage);
      tutorialStep = 6;
    }
    return;
  }
  if (reelIndex >= kReels) {
    if (pendingSlot) {
      const game_ItemSlot__ref slot = std::move(pendingSlot);
      useItem(slot);
    } else {
      resolveTurn();
    }
    return;
  }
  const jint s = slotMachine->reelSymbol(reelIndex);
  jint combo = 0;
  for (jint i = reelIndex + 1; i < kReels; ++i) {
    if (slotMachine->reelSymbol(i) == s) ++combo;
  }
  // Symbols are 0-11; anything else is played (as nothing) but never marked.
  const auto bit = [](jint symbol) { return symbol >= 0 && symbol < 32 ? 1 << symbol : 0; };
  usedSymbols |= bit(s);
  ++reelIndex;
  while (reelIndex < kReels && (usedSymbols & bit(slotMachine->reelSymbol(reelIndex))) != 0) {
    ++reelIndex;
  }
  const game_KindDef__ref action = sideAction(sideToMove, s, combo);
  if (action) showNotice(ovix_Object::translate(action->name), 40);
  if (!performSymbol(s, combo)) notice->stop();
}

// ---- Turn order ---------------------------------------------------------------------------

void game_BattleScreen::nextTurn(bool again) {
  game_BattleTrace::note(*this);
  if (again) {
    ++repeatTurns;
    ++currentSide->jackpots;
    endTurnReset(true);
    showNotice(ovix_Object::translate(strings::extraTurnText), 40);
  } else {
    repeatTurns = 0;
    endTurnReset(false);
    sideToMove = 1 - sideToMove;
    currentSide = sides->data[sideToMove];
    ++currentSide->itemPoints;
    refreshAffordableItems();
    selectedSlot = nullptr;
  }
  ++turnCount;
  timerShown = false;
  prepareTurn();
}

// ---- The delayed endings of a sweep and a take-over -----------------------------------------

void game_BattleScreen::finishSweep() {
  const jint other = 1 - sideToMove;
  const game_BattleLayout__ref& layout = layouts->data[other];
  jint n = game_BattleLayout::collectOccupants(layout, otherUnits);
  game_Unit__ref leader = game_BattleLayout::leader(layout);
  if (leader && n < otherUnits->length) otherUnits->data[n++] = leader;
  for (jint i = 0; i < n; ++i) {
    // Held for the call: a death may clear the list's position.
    const auto unit = ref_cast<game_Unit__ref>(otherUnits->data[i]);
    unit->takeDamage(sweepDamage);
  }
  // The leader's death has brought the strike down: the battle waits for it instead.
  if (state == kStrike) return;
  if (!sweepRepeat && leader && !leader->isDead()) {
    const game_SkillDef__ref skill = game_SkillDef::get(kSweepSkill);
    if (currentSide->tickSkill(skill)) {
      symbolSweep(0, true);
      if (game_Unit__ref own = game_BattleLayout::leader(layouts->data[sideToMove])) {
        own->showFloatingText2(ovix_Object::translate(skill->text1), skill->colour);
      }
      return;
    }
  }
  state = kResultDelay;
  delay = 50;
}

void game_BattleScreen::resolveTakeover() {
  game_Util::stopSound(kTakeoverLoopSound);
  const jint r = random(99);
  const bool taken = r < takeoverChance;
  game_Util::playSound(taken ? kTakeoverSuccessSound : kTakeoverFailureSound);
  const jint animation = taken ? kTakeoverSuccessEffect : kTakeoverFailureEffect;
  // The marker may have played out and gone back to its pool (another effect may be using
  // it now); a new effect then shows the outcome where the marker was.
  if (takeoverEffect && takeoverEffect->drawId != 0) {
    const game_AnimSprite__ref& sprite = takeoverEffect->getSprite();
    takeoverEffect->setup(animation, sprite->x, sprite->y, kEffectLayer, 0);
  } else if (takeoverUnit) {
    takeoverUnit->spawnEffectAtBody(animation, 0);
  }
  takeoverEffect = nullptr;
  if (taken) {
    state = kTakeoverMove;
    takeoverUnit->leave();
    return;
  }
  showNotice(ovix_Object::translate(strings::takeoverFailedText), 50);
  state = kResultDelay;
  delay = 60;
  const game_SkillDef__ref skill = game_SkillDef::get(kFailedTakeoverSkill);
  if (currentSide->tickSkill(skill) && takeoverUnit) {
    takeoverUnit->setDamaged();
    takeoverUnit->showFloatingText2(ovix_Object::translate(skill->text1), skill->colour);
  }
}
