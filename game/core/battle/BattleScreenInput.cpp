// The battle screen's touch input: a press and release on one hot-spot performs its
// action, a tap on a unit shows its card (or changes the look of a local leader), a tap
// on empty ground shows every unit's hit points; and what the info lines show: a unit,
// the items, a symbol's combos, and the avatar state chooser.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/core/Sort.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/AvatarStateScreen.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/DepthComparator.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"

namespace {

// While the info lines show, only these actions are taken.
bool takenOverInfoLines(jint id) {
  // The action is the id's low byte, whatever the higher bits hold: 0x0203 gives action 3, inside
  // the first range, and 0x010F gives 15, inside the second.
  const jint action = id & 0xFF;
  return (action >= 1 && action <= 5) || (action >= 14 && action <= 16);
}

}  // namespace

// ---- Touches ----------------------------------------------------------------------------

void game_BattleScreen::pointerPressed(jint x, jint y) {
  // Both are cleared first, so a release after any early return below cannot match a hot-spot or
  // unit left from an earlier press.
  pressedHotspot = 0;
  pressedUnit = nullptr;
  jint id = hotspots->hitTest(x, y);
  if (id == kMenuHotspot) {
    pressedHotspot = kMenuHotspot;
    return;
  }
  // The stop press leaves no unit and is remembered as kStopPress, so its release, if not on a
  // matching hot-spot, shows no hit points.
  if (state == kSpinning && stopLever()) {
    pressedHotspot = kStopPress;
    return;
  }
  if (infoLines->hasItems()) {
    // While the info lines show, any other hot-spot is stored as -1, which a release never
    // matches, and no unit is stored, so the release only closes the lines or shows hit points.
    pressedHotspot = takenOverInfoLines(id) ? id : -1;
    return;
  }
  pressedHotspot = id;
  pressedUnit = unitAtPoint(x, y);
}

void game_BattleScreen::pointerReleased(jint x, jint y) {
  const jint id = hotspots->hitTest(x, y);
  // An action needs the press and the release on the same hot-spot; a miss on both (-1 each) is
  // not an action.
  if (id != -1 && id == pressedHotspot) {
    onAction(id);
    return;
  }
  // Every release that is not an action closes the info lines before deciding what the tap shows.
  closeInfoLines();
  game_Unit__ref unit = unitAtPoint(x, y);
  if (unit) {
    // A unit's card needs the same unit under the press and the release; the press stores none
    // when the menu, the stop lever or the info lines took it.
    if (unit == pressedUnit) {
      game_Util::playClick();
      onUnitTapped(unit);
    }
  } else if (pressedHotspot != kStopPress) {
    showAllHitPoints();
  }
}

void game_BattleScreen::pointerDragged(jint, jint) {}

// ---- Units under a point ----------------------------------------------------------------

game_Unit__ref game_BattleScreen::unitAtPoint(jint x, jint y) {
  if (!layouts) return nullptr;
  // The units are collected into the shared scratch arrays and sorted by the depth comparator, so
  // the first rectangle hit decides; the moving side's units are tried before the other side's.
  const jint acting =
      game_BattleLayout::collectAll(layouts->data[sideToMove], actingUnits);
  const jint other =
      game_BattleLayout::collectAll(layouts->data[1 - sideToMove], otherUnits);
  ovix_Sort::sortRange(depthComparator.ref(), actingUnits, 0, acting);
  ovix_Sort::sortRange(depthComparator.ref(), otherUnits, 0, other);
  // Screen pixels become 16.16 fixed point to match the rectangles: x 10 becomes 655360.
  const jint px = x << 16;
  const jint py = y << 16;
  if (game_Unit__ref u = unitAt(actingUnits, px, py, acting)) return u;
  return unitAt(otherUnits, px, py, other);
}

game_Unit__ref game_BattleScreen::unitAt(const java_lang_Object__array__ref& units, jint x,
                                         jint y, jint count) {
  for (jint i = 0; i < count; ++i) {
    auto unit = ref_cast<game_Unit__ref>(units->data[i]);
    if (!unit) continue;
    // Special-type units are hit by their hit rectangle, the others by their body; a null
    // rectangle never hits.
    const ovix_RectFP__ref r = unit->isSpecialType() ? unit->getHitRect() : unit->getBodyRect();
    if (r && r->contains(x, y)) return unit;
  }
  return nullptr;
}

// ---- What a tap shows -------------------------------------------------------------------

void game_BattleScreen::onUnitTapped(const game_Unit__ref& unit) {
  // A tap on a leader whose side is played here cycles its look instead of showing a card, and
  // returns even when no next item is selected.
  for (jint side = 0; side < 2; ++side) {
    const game_Unit__ref& leader = side == 0 ? leader0 : leader1;
    const game_Player__ref& record = sides->data[side];
    if (unit != leader || record->computer || record->remote) continue;
    if (record->selectNextItem()) {
      const short__array__ref& looks =
          side == 0 ? game_Constants::leaderLooks0 : game_Constants::leaderLooks1;
      unit->initFromType(looks->data[record->selectedItem]);
    }
    return;
  }
  const game_KindDef__ref& stats = unit->stats;
  if (!stats) return;
  // Type-zero units show rank -1; others show their level capped at 3, so level 5 shows 3.
  const jint rank = unit->isTypeZero() ? -1 : std::min(unit->level, 3);
  infoLines->itemAt(0)->set(stats->getTier(), stats->name, stats->description, rank, unit->hp,
                            stats->stat1, stats->stat2);
  infoLines->setCount(1);
  placeInfoLines();
}

void game_BattleScreen::showAllHitPoints() {
  if (!layouts) return;
  for (jint k = 0; k < 2; ++k) {
    const jint side = k == 0 ? sideToMove : 1 - sideToMove;
    // Both sides reuse actingUnits, which is safe since each side's texts are shown before the
    // array is refilled.
    const jint n = game_BattleLayout::collectAll(layouts->data[side], actingUnits);
    showHitPoints(actingUnits, n);
  }
}

void game_BattleScreen::showHitPoints(const java_lang_Object__array__ref& units, jint count) {
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  for (jint i = 0; i < count; ++i) {
    auto unit = ref_cast<game_Unit__ref>(units->data[i]);
    if (!unit || unit->isTypeZero()) continue;
    text->clear();
    text->appendInt(unit->hp);
    text->appendChar(u' ');
    text->appendString(translate(strings::hitPointsWord));
    const ovix_RectFP__ref body = unit->getBodyRect();
    showFloatingText(body->getCenterX(), body->getCenterY(), text, kHitPointsColour,
                     kHitPointsFrames);
  }
}

void game_BattleScreen::showItemInfo() {
  const game_ItemSlot__array__ref slots = slotsOf(sideToMove);
  if (!slots) return;
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  jint n = 0;
  // At most kInfoLines lines are filled; the listing slot and slots without a definition take no
  // line.
  for (jint i = 0; i < slots->length && n < kInfoLines; ++i) {
    const game_ItemSlot& slot = *slots->data[i];
    if (slot.kind == kListingKind || !slot.definition) continue;
    const game_RewardLine__ref line = infoLines->itemAt(n++);
    line->setLook(slot.definition->getTier(), slot.definition->name,
                  slot.definition->description, -1);
    text->clear();
    // A cost of -1 shows the free-item text instead of a number.
    if (slot.cost == -1) {
      text->appendString(translate(strings::freeItemText));
    } else {
      text->appendInt(slot.cost);
    }
    line->setValueText(text);
  }
  infoLines->setCount(n);
  placeInfoLines();
}

void game_BattleScreen::showSymbolInfo(jint symbol) {
  for (jint combo = 0; combo < 3; ++combo) {
    const game_KindDef__ref d = sideAction(sideToMove, symbol, combo);
    // A symbol the data has no kinds for (the reels show none yet) shows nothing.
    if (!d) return;
    infoLines->itemAt(combo)->set(d->getTier(), d->name, d->description, combo, d->stat0,
                                  d->stat1, d->stat2);
  }
  infoLines->setCount(3);
  placeInfoLines();
}

void game_BattleScreen::showAvatarStates(jint side) {
  if (!avatars || side < 0 || side >= avatars->length) return;
  // The chooser is made once, on first use, and reused for either side.
  if (!avatarScreen) avatarScreen = make<game_AvatarStateScreen>();
  avatarScreen->setAvatar(avatars->data[side]);
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setCurrentRaw(avatarScreen);
}

void game_BattleScreen::placeInfoLines() {
  // The old info hot-spot is removed first so the list holds only one, placed where the panel now
  // stands.
  hotspots->remove(kInfoHotspot);
  infoLines->floor = itemRowTop();
  ovix_Image__ref frame = ovix_Image::get(kInfoPanelImage);
  const jint w = frame ? frame->getWidth() : 0;
  const jint h = frame ? frame->getHeight() : 0;
  // The panel is centred: virtual width 240 and frame width 200 give x 20; a missing image gives a
  // zero-sized hot-spot.
  hotspots->insertFirst(kInfoHotspot, (ovix_Display::virtualWidth - w) / 2, infoLines->cardTop(), w, h);
}
