// The battle screen's frame update: floating texts, the HUD's numbers, the battle objects
// and their entity table, the machine, the peer and the turn; also the floating texts'
// operations and the item slots' availability.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/core/HandleTable.h"
#include "engine/core/StringBuilder.h"
#include "engine/text/TextSprite.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/CollisionGrid.h"

// The state step runs last, so it reads the machine and the peer after both have been updated for
// this frame; a pause or an open info popup freezes the whole frame, including timers and units.
void game_BattleScreen::update() {
  if (state == kPaused || infoPopup->active) return;
  ++frameCounter;
  updateFloatingTexts();
  refreshHud();
  updateEntities();
  slotMachine->update();
  if (networked) pollNetwork();
  stepState();
}

// ---- Floating texts -----------------------------------------------------------------

void game_BattleScreen::updateFloatingTexts() {
  // The list is compacted in place: fresh texts move forward in their order and spent ones are
  // released. For example, with four texts and the second spent, the third and fourth move to
  // indexes 1 and 2 and the count becomes 3.
  jint kept = 0;
  for (jint i = 0; i < floatingCount; ++i) {
    game_FloatingText__ref text = std::move(floatingTexts->data[i]);
    text->update();
    if (text->isFresh()) {
      floatingTexts->data[kept++] = std::move(text);
    } else {
      text->release();
    }
  }
  floatingCount = kept;
  // The notice is kept apart from the list and is updated only while it is fresh.
  if (notice->isFresh()) notice->update();
}

void game_BattleScreen::addFloatingText(const game_FloatingText__ref& text) {
  // When the list is full, the new text is released without being shown, but showFloatingText
  // still returns it to its caller.
  if (floatingCount >= kFloatingTexts) {
    text->release();
    return;
  }
  // A line lower while it would cover a live text: texts shown at one place (several
  // hits on one unit, labels of neighbours) stay readable, and since every text rises at
  // the same speed they keep apart until they fade.
  for (jint moves = 0; moves < kFloatingTexts; ++moves) {
    // There are at most kFloatingTexts moves of one line each; a text that still covers another
    // after them starts where it is.
    bool covers = false;
    for (jint i = 0; i < floatingCount && !covers; ++i) covers = text->overlaps(*floatingTexts->data[i]);
    if (!covers) break;
    text->advance(1);
  }
  text->start();
  floatingTexts->data[floatingCount++] = text;
}

game_FloatingText__ref game_BattleScreen::showFloatingText(jint x, jint y,
                                                           const ovix_StringBuilder__ref& text,
                                                           jint colour, jint time) {
  // Each text is a clone of the prototype, set with the given text, colour, position and time.
  auto t = ref_cast<game_FloatingText__ref>(floatingPrototype->clone());
  t->set(text, colour, x, y, time);
  addFloatingText(t);
  return t;
}

game_FloatingText__ref game_BattleScreen::showFloatingString(jint x, jint y,
                                                             const java_lang_String__ref& text,
                                                             jint colour, jint time) {
  // The shared builder is cleared and refilled here, so whatever a caller had put in it is lost.
  const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
  buffer->clear();
  buffer->appendString(text);
  return showFloatingText(x, y, buffer, colour, time);
}

void game_BattleScreen::showNotice(const java_lang_String__ref& text, jint time) {
  const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
  buffer->clear();
  buffer->appendString(text);
  showNoticeText(buffer, time);
}

void game_BattleScreen::showNoticeText(const ovix_StringBuilder__ref& text, jint time) {
  // The notice is white, centred across the screen and 100 units above its bottom edge.
  notice->set(text, 0xFFFFFF, ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight - 100,
              time);
  notice->start();
}

// ---- The HUD's numbers ----------------------------------------------------------------

jint game_BattleScreen::hitPointRatio(jint hp, jint max) noexcept {
  // A zero maximum reads as an empty bar. The ratio is 16.16 fixed point: 50 of 200 hit points
  // gives (50 << 16) / 200 = 16384, a quarter of 65536.
  if (max == 0) return 0;
  // 32 bits would wrap from 32,768 hit points on.
  return static_cast<jint>((int64_t{hp} << 16) / max);
}

void game_BattleScreen::showHitPoints(jint& shown, const ovix_TextSprite__ref& text, jint hp,
                                      jint max) {
  const jint ratio = hitPointRatio(hp, max);
  // The numbers are redrawn only when the ratio changes, and the shown ratio is stored even when
  // there is no text sprite.
  if (ratio == shown) return;
  shown = ratio;
  if (!text) return;
  const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
  buffer->clear();
  buffer->appendInt(hp);
  buffer->appendChar(u'/');
  buffer->appendInt(max);
  text->setCharsFromBuffer(buffer, 0);
}

void game_BattleScreen::refreshHud() {
  // Each leader's bar and numbers follow its hit points; before a side has its leader its
  // bar stays empty (the ratio -1 from set-up).
  if (leader0) showHitPoints(hp0Shown, hp0Text, leader0->hp, leader0->maxHp());
  if (leader1) showHitPoints(hp1Shown, hp1Text, leader1->hp, leader1->maxHp());
  // These are the points of the side to move; with no current side they read 0. They are redrawn
  // only on change.
  const jint points = currentSide ? currentSide->itemPoints : 0;
  if (points != pointsShown) {
    pointsShown = points;
    if (pointsText) {
      const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
      buffer->clear();
      buffer->appendInt(points);
      pointsText->setCharsFromBuffer(buffer, 0);
    }
  }
}

bool game_BattleScreen::tickTurnTimer() {
  // The timer drops by one on every call and reports expiry once the value before the drop is 1 or
  // less. Otherwise it shows (t + 28) / 30: t = 31 shows 1, and t = 32 shows 2.
  const jint t = turnTimer;
  turnTimer = t - 1;
  if (t < 2) return true;
  if (timerText) {
    const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
    buffer->clear();
    buffer->appendInt((t + 28) / 30);
    timerText->setCharsFromBuffer(buffer, 0);
  }
  return false;
}

// ---- Battle objects -------------------------------------------------------------------

void game_BattleScreen::refreshSnapshot() {
  // The snapshot is rebuilt only after an add, remove or clear has marked the table changed.
  if (!entitiesChanged || !entities) return;
  const jint n = entities->size();
  // The array grows to the larger of n and twice its old length, or kEntityCapacity the first
  // time. For example, a length of 16 with n = 17 grows to 32.
  if (!snapshot || snapshot->length < n) {
    snapshot = newObjectArray(std::max(n, snapshot ? 2 * snapshot->length : kEntityCapacity));
  }
  entities->toArray(snapshot, 0, n);
  // Objects that left are not kept alive by the entries past the new end.
  for (jint i = n; i < snapshotCount; ++i) snapshot->data[i] = nullptr;
  snapshotCount = n;
  entitiesChanged = false;
}

void game_BattleScreen::updateEntities() {
  collision->collide();
  refreshSnapshot();
  // The loop walks the snapshot, not the table, so objects added or removed during an update do
  // not shift this frame's iteration; a removed object has drawId 0 and is skipped.
  for (jint i = 0; i < snapshotCount; ++i) {
    // Held for the call: an update may remove its own object.
    auto object = ref_cast<game_Behaviour__ref>(snapshot->data[i]);
    if (object->drawId != 0) object->update();
  }
}

void game_BattleScreen::addEntity(const game_Behaviour__ref& object) {
  // The handle from the table becomes drawId; removeEntity and the update loop treat 0 as not in
  // the table.
  object->drawId = entities->add(object);
  registerEntity(object);
}

void game_BattleScreen::registerEntity(const game_Behaviour__ref& object) {
  // The object is started and told it was added before it enters the collision grid.
  entitiesChanged = true;
  object->start();
  object->onAdded();
  collision->insert(object);
}

void game_BattleScreen::removeEntity(const game_Behaviour__ref& object) {
  // A null object, or one already removed, is ignored because removal zeroes drawId.
  if (!object || object->drawId == 0) return;
  entitiesChanged = true;
  entities->remove(object->drawId);
  object->drawId = 0;
  object->stop();
  collision->remove(object);
  object->release();
}

void game_BattleScreen::clearEntities() {
  // The snapshot is refreshed first so it lists every current object; each one is then stopped,
  // dropped from collision and released without going through removeEntity.
  refreshSnapshot();
  for (jint i = 0; i < snapshotCount; ++i) {
    auto object = ref_cast<game_Behaviour__ref>(snapshot->data[i]);
    object->drawId = 0;
    object->stop();
    collision->remove(object);
    object->release();
  }
  entitiesChanged = true;
  entities->clear();
  // Every snapshot slot is cleared, so no released object stays referenced.
  for (jint i = 0; i < snapshot->length; ++i) snapshot->data[i] = nullptr;
  snapshotCount = 0;
}

// ---- Items ------------------------------------------------------------------------------

void game_BattleScreen::refreshAffordableItems() {
  // The selection is always dropped. A slot is available only with a positive cost that the points
  // cover: cost 3 with 3 points is available, while a cost of 0 or less is unavailable.
  selectedSlot = nullptr;
  const game_ItemSlot__array__ref slots = slotsOf(sideToMove);
  if (!slots || !currentSide) return;
  const jint points = currentSide->itemPoints;
  for (jint i = 0; i < slots->length; ++i) {
    game_ItemSlot& slot = *slots->data[i];
    slot.state = slot.cost > 0 && points >= slot.cost ? game_ItemSlot::kAvailable
                                                      : game_ItemSlot::kUnavailable;
  }
}

bool game_BattleScreen::hasAffordableItem(jint side) const {
  const game_ItemSlot__array__ref slots = slotsOf(side);
  if (!slots) return false;
  for (jint i = 0; i < slots->length; ++i) {
    if (slots->data[i]->state == game_ItemSlot::kAvailable) return true;
  }
  return false;
}

// ---- The slot machine's side ----------------------------------------------------------

void game_BattleScreen::reelsStopped() {
  if (notice) notice->stop();
}

jint game_BattleScreen::matchChanceFor(const MatchInputs& in) noexcept {
  static constexpr jint kDefaultTable[] = {25, 16, 8, 4, 2};
  static constexpr jint kComputerTable[] = {12, 6, 4, 2, 0};
  static constexpr jint kHigherLevelTable[] = {16, 8, 4, 2, 0};
  // A remote side always gets 0.
  if (in.meRemote) return 0;
  // In mode 4, a jackpot lead of more than 2 gives -1. Elsewhere, a computer gets -1 once its lead
  // exceeds turnCount / 10: at turn 25, a lead of 3 beats 2.
  if (in.mode == 4) {
    if (in.jackpotLead > 2) return -1;
  } else if (in.meComputer && in.turnCount / 10 < in.jackpotLead) {
    return -1;
  }
  // On a repeated turn the chance is 0, except that a computer on its second or later repeat gets
  // -1.
  if (in.repeatTurns >= 1) return in.meComputer && in.repeatTurns != 1 ? -1 : 0;
  // Percentages in 64 bits: hit points past 21,474,836 would wrap a 32-bit product.
  const auto percent = [](jint hp, jint max) -> int64_t {
    return max == 0 ? 0 : int64_t{hp} * 100 / max;
  };
  const int64_t a = percent(in.meHp, in.meMaxHp);
  const int64_t b = percent(in.otherHp, in.otherMaxHp);
  jint h = 0;
  // A table is used only when this side's hit-point percentage trails the other's and the other's
  // is above 10.
  if (a < b && b > 10) {
    const jint* table = kDefaultTable;
    // The higher-level table applies against a stronger computer outside mode 4, and a computer's
    // own table overrides it.
    if (in.mode != 4 && in.otherComputer && in.meLevel < in.otherLevel) table = kHigherLevelTable;
    if (in.meComputer) table = kComputerTable;
    // a < b keeps the index in 0..4 for non-negative hit points; a negative ratio reads 0.
    const int64_t index = std::clamp<int64_t>(a * 100 / b / 20, 0, 4);
    h = table[index];
  }
  // A person never gets less than 2 here: a table value of 0 or 2 becomes 2, while 4 or more is
  // kept.
  return !in.meComputer && h < 3 ? 2 : h;
}

jint game_BattleScreen::matchChance() const {
  if (!currentSide) return 0;
  const game_Player__ref& me = currentSide;
  // The other side is side1 when the current side is side0, and side0 in every other case.
  const game_Player__ref& other = currentSide == side0 ? side1 : side0;
  MatchInputs in;
  in.meRemote = me->remote;
  in.meComputer = me->computer;
  in.otherComputer = other && other->computer;
  in.mode = mode;
  // The lead is this side's jackpots minus the other's, counting a missing other side as 0.
  in.jackpotLead = me->jackpots - (other ? other->jackpots : 0);
  in.turnCount = turnCount;
  in.repeatTurns = repeatTurns;
  in.meLevel = me->level;
  in.otherLevel = other ? other->level : 0;
  // Each side's leader is the occupant of its layout's leader position; a side without
  // one counts as without hit points.
  const jint meSide = currentSide == side0 ? 0 : 1;
  for (jint s = 0; s < 2; ++s) {
    const game_Unit__ref leader =
        layouts && s < layouts->length && layouts->data[s]
            ? game_BattleLayout::leader(layouts->data[s])
            : nullptr;
    jint& hp = s == meSide ? in.meHp : in.otherHp;
    jint& max = s == meSide ? in.meMaxHp : in.otherMaxHp;
    hp = leader ? leader->hp : 0;
    max = leader ? leader->maxHp() : 0;
  }
  return matchChanceFor(in);
}
