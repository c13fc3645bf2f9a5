// The battle screen on the demo's game data: reading, set-up of a first and a second
// battle, the kinds, slots and item points each side gets, refused starts, the screen
// slots and the ways out of a battle, the frozen frame update, objects added and removed
// during a frame, and the layout through changes of the screen size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ArrayUtil.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Loadable.h"
#include "engine/ui/DialogScreen.h"
#include "game/core/Hooks.h"
#include "game/core/PendingScreen.h"
#include "game/core/Strings.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/PauseScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/Sound.h"
#include "game/core/data/Upgrade.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/Util.h"
#include "game/core/ai/AiDecision.h"
#include "runtime/String.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/battle/BattleFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

java_lang_String__ref text(const char16_t* s) {
  const std::u16string_view v(s);
  auto chars = newCharArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) chars->data[i] = v[i];
  return make<java_lang_String>(chars, 0, chars->length);
}

std::string utf8Of(const java_lang_String__ref& s) { return s ? utf8(std::u16string(s->view())) : "(null)"; }

// The ids of the hot-spot list in order.
std::vector<jint> hotspotIds(const game_HotspotList& list) {
  std::vector<jint> ids;
  for (jint i = 0; i < list.count; ++i) ids.push_back(list.records->data[i * game_HotspotList::kFields]);
  return ids;
}

struct Rect {
  jint x, y, w, h;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

Rect rectOf(const game_HotspotList& list, jint id) {
  const jint i = list.indexOf(id);
  if (i < 0) return {-1, -1, -1, -1};
  const jshort* r = list.records->data + i * game_HotspotList::kFields;
  return {r[1], r[2], r[3], r[4]};
}

using BattleScreenTest = BattleTest;

// ---- Reading -------------------------------------------------------------------------

TEST_F(BattleScreenTest, TheDemoScreenReadsItsListsAndMakesTheSides) {
  // The demo data has exactly three levels, and each level's index field matches its place in the
  // static list.
  ASSERT_EQ(game_BattleScreen::levels->length, 3);
  for (jint i = 0; i < 3; ++i) EXPECT_EQ(game_BattleScreen::levels->data[i]->index, i);
  ASSERT_EQ(game_BattleScreen::kinds->length, 36);
  for (jint i = 0; i < 36; ++i) {
    // Kind i is the loaded table's entry 16 + i, so the 36 kinds fill entries 16 to 51 in order.
    EXPECT_EQ(game_BattleScreen::kinds->data[i].get(), ovix_Loadable::get(16 + i).get());
    EXPECT_EQ(game_BattleScreen::kinds->data[i]->index, i);
  }
  EXPECT_GE(game_BattleScreen::upgrades->length, 3);
  ASSERT_TRUE(battle->side0 && battle->side1);
  EXPECT_EQ(battle->side0->side, 0);
  EXPECT_EQ(battle->side1->side, 1);
  EXPECT_EQ(battle->sides->data[1].get(), battle->side1.get());
  // The seed is compared only against zero; its actual value depends on when the test runs.
  EXPECT_NE(game_BattleScreen::randomSeed, 0) << "seeded from the clock";
  // Each level's two layouts: a leader, a second and twelve list positions of its side.
  for (jint i = 0; i < 3; ++i) {
    const ovix_Loadable__array__ref& pair = game_BattleScreen::levels->data[i]->layouts;
    for (jint side = 0; side < 2; ++side) {
      ASSERT_TRUE(isInstanceOf<game_BattleLayout>(pair->data[side])) << i;
      auto layout = ref_cast<game_BattleLayout__ref>(pair->data[side]);
      EXPECT_EQ(layout->side, side);
      ASSERT_EQ(layout->positions->length, 12);
      // The twelfth and last list position of each layout belongs to the same side as the layout.
      EXPECT_EQ(layout->positions->data[11]->ownerSide, side);
    }
  }
  // Entry 55 is cast before its class is checked, so a wrong entry fails on the next assertion
  // rather than being used silently.
  auto states = ref_cast<game_AnimStateSet__ref>(ovix_Loadable::get(55));
  ASSERT_TRUE(isInstanceOf<game_AnimStateSet>(states));
  EXPECT_EQ(states->getStates()->length, 12);
  EXPECT_TRUE(states->find(game_BattleScreen::kAvatarStartKey));
}

// ---- Set-up ----------------------------------------------------------------------------

TEST_F(BattleScreenTest, ASecondBattleReusesItsPartsAndStartsClean) {
  startBattle(1, 0);
  // These pointers are captured from the first battle so that, after the restart, identity
  // comparisons show the parts were reused rather than rebuilt.
  const auto entities = battle->entities.get();
  const auto slots = battle->itemSlots.get();
  const auto slot = battle->itemSlots->data[1]->data[3].get();
  const auto kinds0 = battle->sideKinds->data[0].get();
  const auto copy = battle->sideKinds->data[1]->data[7].get();
  const auto points = battle->pointsText.get();
  const auto hp0 = battle->hp0Text.get();
  const auto timer = battle->timerText.get();
  const auto panel = battle->infoLines.get();
  const auto prototype = battle->floatingPrototype.get();
  // Before restarting, the first battle is dirtied: an object is added, five frames run, and the
  // counters are raised. The log is then cleared so only the calls made by the second start
  // remain.
  auto object = make<LoggingObject>("a", &log);
  battle->addEntity(object);
  frames(5);
  battle->turnCount = 3;
  // 0x8000 is one half in the 16.16 fixed point these health values use; 0x10000 is full health.
  battle->hp0Shown = 0x8000;
  // Positions are 16.16 fixed point, so 100 << 16 means pixel 100.
  battle->showFloatingString(100 << 16, 100 << 16, strings::multiplierLetter, -1, 30);
  log.clear();

  startBattle(1, 1);
  // The entity list object is the same one, but it is emptied and refilled with only the new
  // leaders.
  EXPECT_EQ(battle->entities.get(), entities);
  EXPECT_EQ(battle->entities->size(), 2) << "only the new battle's two leaders";
  EXPECT_TRUE(battle->leader0->isAdded() && battle->leader1->isAdded());
  // A draw id of 0 shows the old object was unregistered from drawing as well as stopped.
  EXPECT_EQ(object->drawId, 0);
  EXPECT_EQ(log, (CallLog{"a.stop"})) << "the old battle's object is taken out";
  EXPECT_EQ(battle->itemSlots.get(), slots);
  EXPECT_EQ(battle->itemSlots->data[1]->data[3].get(), slot);
  EXPECT_EQ(battle->sideKinds->data[0].get(), kinds0);
  EXPECT_EQ(battle->sideKinds->data[1]->data[7].get(), copy);
  EXPECT_EQ(battle->pointsText.get(), points);
  EXPECT_EQ(battle->hp0Text.get(), hp0);
  EXPECT_EQ(battle->timerText.get(), timer);
  EXPECT_EQ(battle->infoLines.get(), panel);
  EXPECT_EQ(battle->floatingPrototype.get(), prototype);
  EXPECT_EQ(battle->floatingCount, 0);
  EXPECT_EQ(battle->turnCount, 0);
  // The frame counter is static, so it must be reset by the start itself or it would carry the
  // first battle's five frames over.
  EXPECT_EQ(game_BattleScreen::frameCounter, 0);
  // Shown again for the new leaders, at full health.
  EXPECT_EQ(battle->hp0Shown, 0x10000);
  EXPECT_EQ(battle->hp1Shown, 0x10000);
  EXPECT_EQ(battle->level.get(), game_BattleScreen::levels->data[1].get());
  EXPECT_EQ(battle->state, game_BattleScreen::kSlidingIn) << "the first turn is prepared";
  // The menu, the machine's seven and its prompt, the item slots.
  EXPECT_EQ(hotspotIds(*battle->hotspots),
            (std::vector<jint>{1, 10, 11, 12, 13, 14, 15, 16, 266, 4, 260, 516, 772, 1028}));
  EXPECT_FALSE(battle->notice->isFresh());
  EXPECT_FALSE(battle->endBanner->visible);
  // The looping battle sounds are marked to loop.
  for (jint entry : game_BattleScreen::kLoopingSounds) {
    auto sound = game_Util::soundAt(entry);
    ASSERT_TRUE(sound && sound->clip) << entry;
    EXPECT_TRUE(sound->clip->looping) << entry;
  }
}

TEST_F(BattleScreenTest, ABattleLeftInAnyStateLeavesNothingToTheNext) {
  // A battle won by side 1 and left halfway through a take-over, a sweep, a spin with an
  // item, the menu, the info lines and a popup.
  startBattle(game_BattleScreen::kVersusBattle);
  // Every field below gets a non-default value, so each check after the restart proves the start
  // resets that field itself.
  battle->result = 1;
  battle->takeoverChance = 70;
  battle->takeoverUnit = battle->leader1;
  battle->takeoverPosition = battle->leader1->position;
  battle->sweepDamage = 40;
  battle->sweepRepeat = true;
  battle->state = game_BattleScreen::kPaused;
  battle->savedState = game_BattleScreen::kSpinning;
  battle->delay = 9;
  battle->turnTimer = 77;
  battle->localLever = true;
  battle->reelIndex = 2;
  battle->usedSymbols = 0x11;
  battle->pendingSlot = battle->itemSlots->data[0]->data[1];
  battle->doubleShot = 1;
  battle->pressedHotspot = game_BattleScreen::kMenuHotspot;
  battle->pressedUnit = battle->leader0;
  battle->actingUnits->data[0] = battle->leader0;
  battle->infoLines->setCount(2);
  battle->infoPopup->active = true;
  battle->bannerUntil = 500;
  battle->leftBattle = battle->linkLost = true;
  // The static AI state is set as well, because it lives outside the screen and would otherwise
  // leak into the next battle.
  game_AiDecision::deciding = 1;
  game_AiDecision::refreshSides();
  battle->takeoverEffect = battle->leader0->spawnEffectAtBody(game_Unit::kHealEffect, 0);
  // A reference to the old leader is held so the test can show the restart makes a new unit
  // instead of reusing it.
  const game_Unit__ref oldLeader = battle->leader1;

  startBattle(game_BattleScreen::kVersusBattle);
  EXPECT_EQ(battle->result, -1) << "no winner while the battle runs";
  EXPECT_EQ(battle->takeoverChance, 0);
  EXPECT_FALSE(battle->takeoverUnit);
  EXPECT_FALSE(battle->takeoverEffect);
  EXPECT_FALSE(battle->takeoverPosition);
  EXPECT_EQ(battle->sweepDamage, 0);
  EXPECT_FALSE(battle->sweepRepeat);
  // The saved state returns to kPaused, not to zero, while every other field below returns to
  // zero, false or null.
  EXPECT_EQ(battle->savedState, game_BattleScreen::kPaused);
  EXPECT_EQ(battle->delay, 0);
  EXPECT_EQ(battle->turnTimer, 0);
  EXPECT_FALSE(battle->localLever);
  EXPECT_EQ(battle->reelIndex, 0);
  EXPECT_EQ(battle->usedSymbols, 0);
  EXPECT_FALSE(battle->pendingSlot);
  EXPECT_EQ(battle->doubleShot, 0);
  EXPECT_EQ(battle->pressedHotspot, 0);
  EXPECT_FALSE(battle->pressedUnit);
  EXPECT_FALSE(battle->actingUnits->data[0]);
  EXPECT_FALSE(battle->infoLines->hasItems());
  EXPECT_FALSE(battle->infoPopup->active);
  EXPECT_EQ(battle->bannerUntil, 0);
  EXPECT_FALSE(battle->leftBattle || battle->linkLost);
  EXPECT_EQ(game_AiDecision::deciding, 0);
  // After the restart the AI's unit counts are zero for both sides.
  EXPECT_EQ(game_AiDecision::unitCountOf(0) + game_AiDecision::unitCountOf(1), 0);
  EXPECT_NE(battle->leader1.get(), oldLeader.get());
  EXPECT_EQ(game_BattleScreen::instance.get(), battle.get());

  // A versus battle that ends on a lost connection tells no winner of the one before.
  battle->connectionLost();
  results.clear();
  battle->onBack();
  EXPECT_EQ(results, (CallLog{"versus -1 0 0 1"}));
}

TEST_F(BattleScreenTest, ItemPointsDependOnTheMode) {
  const struct {
    jint mode;
    jint side0, side1;
  } cases[] = {{1, 1, 0}, {2, 1, 0}, {3, 5, 0}, {4, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The points and counters are set to 9 and 2 before each start, so a reset to 0 or to the
    // mode's value can be seen.
    battle->side0->itemPoints = battle->side1->itemPoints = 9;
    battle->side0->jackpots = battle->side1->reelGroup = 2;
    startBattle(c.mode);
    EXPECT_EQ(battle->side0->itemPoints, c.side0);
    EXPECT_EQ(battle->side1->itemPoints, c.side1);
    EXPECT_EQ(battle->side0->jackpots, 0);
    EXPECT_EQ(battle->side1->reelGroup, 0);
    EXPECT_EQ(battle->mode, c.mode);
    EXPECT_EQ(battle->currentSide.get(), battle->side0.get());
    // The slots offer what the first side's points pay for, the practice's five included.
    for (jint i = 0; i < game_BattleScreen::kItemSlots; ++i) {
      const game_ItemSlot& slot = *battle->itemSlots->data[0]->data[i];
      // A slot whose cost is zero is never offered. For example, with 1 point, a slot costing 1 is
      // available and one costing 2 is not.
      const bool affordable = slot.cost > 0 && slot.cost <= c.side0;
      EXPECT_EQ(slot.state, affordable ? game_ItemSlot::kAvailable : game_ItemSlot::kUnavailable)
          << "slot " << i << " at " << slot.cost;
    }
  }
  // This check runs after the loop, so it applies to the last start, the mode 4 case.
  EXPECT_EQ(battle->tutorialStep, 0);
}

TEST_F(BattleScreenTest, AnUnevenCampaignBattleOpensWithItsWarning) {
  const struct {
    const char* what;
    jint level0, level1, money1;
    bool warned;
  } cases[] = {{"a weak player against a richer, stronger side", 2, 5, 10, true},
               {"a player of level 5", 5, 9, 10, false},
               {"nothing at stake", 2, 5, 0, false},
               {"an equal side", 3, 3, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->side0->level = c.level0;
    battle->side1->level = c.level1;
    battle->side1->money = c.money1;
    startBattle(2);
    EXPECT_EQ(battle->infoPopup->active, c.warned);
    // The whole-screen message area is put at index 0 of the list, ahead of every other area, and
    // is missing when no warning shows.
    EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kMessageHotspot), c.warned ? 0 : -1)
        << "the whole-screen area goes in front";
    if (c.warned) {
      // Area 5 covers the full 1024 by 600 design screen, so while the warning is up any tap lands
      // on it.
      EXPECT_EQ(rectOf(*battle->hotspots, 5), (Rect{0, 0, 1024, 600}));
      const jint frame = game_BattleScreen::frameCounter;
      battle->update();
      EXPECT_EQ(game_BattleScreen::frameCounter, frame) << "the warning freezes the battle";
    }
  }
  // An entry that holds no page list shows nothing and takes no taps.
  startBattle(1);
  // Entry 98 and the negative entry -4 both leave the popup closed and add no message area.
  battle->showMessage(98);
  EXPECT_FALSE(battle->infoPopup->active);
  EXPECT_EQ(battle->hotspots->indexOf(game_BattleScreen::kMessageHotspot), -1);
  battle->showMessage(-4);
  EXPECT_FALSE(battle->infoPopup->active);
}

TEST_F(BattleScreenTest, KindCopiesAreUpgradedToEachSidesLevel) {
  // The sides are given levels 0 and 3, so only side 1's copies should differ from their base
  // definitions.
  battle->side0->level = 0;
  battle->side1->level = 3;
  battle->side0->name = text(u"Ann");
  battle->side0->picture = text(u"ann.png");
  battle->side1->name = text(u"Bo");
  startBattle(2);
  for (jint code = 0; code < game_KindDef::kKinds; ++code) {
    SCOPED_TRACE(code);
    // kindEntry maps a kind code to its entry in the loaded table.
    const jint entry = game_BattleScreen::kindEntry->data[code];
    auto base = ref_cast<game_KindDef__ref>(ovix_Loadable::get(entry));
    for (jint side = 0; side < 2; ++side) {
      auto copy = battle->sideItem(side, code, 0);
      ASSERT_TRUE(copy);
      EXPECT_NE(copy.get(), base.get());
      // The expected stats come from a fresh copy of the base definition with the same upgrade
      // step applied at the side's level, and are then compared stat by stat.
      auto expected = make<game_KindDef>();
      expected->copyFrom(base);
      game_Upgrade::applyToStats(expected, game_BattleScreen::upgrades,
                                 side == 0 ? 0 : 3);
      EXPECT_EQ(copy->kind, base->kind);
      EXPECT_EQ(copy->stat0, expected->stat0) << "side " << side;
      EXPECT_EQ(copy->stat2, expected->stat2) << "side " << side;
      EXPECT_EQ(copy->upgradeMask, expected->upgradeMask) << "side " << side;
    }
  }
  // The upgrades change the leader on side 1 only; each leader carries its side's texts.
  EXPECT_GT(battle->sideItem(1, 0, 0)->stat0, battle->sideItem(0, 0, 0)->stat0);
  EXPECT_EQ(utf8Of(battle->sideItem(0, 0, 0)->name), "Ann");
  // The side's picture text ends up in the leader copy's description field.
  EXPECT_EQ(utf8Of(battle->sideItem(0, 0, 0)->description), "ann.png");
  EXPECT_EQ(utf8Of(battle->sideItem(1, 0, 0)->name), "Bo");
  // Entry 39 is the shared definition; it keeps "Leader", so the side names were written only into
  // the per-side copies.
  EXPECT_EQ(utf8Of(ref_cast<game_KindDef__ref>(ovix_Loadable::get(39))->name), "Leader")
      << "the definition itself keeps its name";
  // A symbol's combo: the copy of its entry plus the combo.
  EXPECT_EQ(battle->sideAction(0, 2, 1).get(),
            battle->sideKinds->data[0]->data[27 + 1 - 16].get());
  EXPECT_EQ(battle->sideAction(1, 9, 0).get(), battle->sideKinds->data[1]->data[40 - 16].get());
  // Symbol 12, kind code 15 and side 2 are all out of range and give null instead of failing.
  EXPECT_FALSE(battle->sideAction(0, 12, 0));
  EXPECT_FALSE(battle->sideItem(0, 15, 0));
  EXPECT_FALSE(battle->sideItem(2, 0, 0));
}

TEST_F(BattleScreenTest, EachSideHasTheFiveItemsInSlotOrder) {
  startBattle(1);
  // Slot i holds kind kindsBySlot[i], so slots 0 to 4 hold kinds 12, 13, 10, 11 and 14.
  const jint kindsBySlot[] = {12, 13, 10, 11, 14};
  for (jint side = 0; side < 2; ++side) {
    for (jint i = 0; i < 5; ++i) {
      const game_ItemSlot& slot = *battle->itemSlots->data[side]->data[i];
      SCOPED_TRACE("side " + std::to_string(side) + ", slot " + std::to_string(i));
      EXPECT_EQ(slot.index, i);
      EXPECT_EQ(slot.side, side);
      EXPECT_EQ(slot.kind, kindsBySlot[i]);
      EXPECT_EQ(slot.definition.get(), battle->sideItem(side, kindsBySlot[i], 0).get());
      // A slot's cost is the stat0 of its own side's upgraded copy, so the same slot can cost
      // differently on each side.
      EXPECT_EQ(slot.cost, slot.definition->stat0);
    }
  }
  // Side 0 moves first with 1 point: only the slots it can pay are offered.
  for (jint i = 0; i < 5; ++i) {
    const game_ItemSlot& slot = *battle->itemSlots->data[0]->data[i];
    // State 1 means available and 0 means unavailable, using the same rule as
    // ItemPointsDependOnTheMode with one point.
    EXPECT_EQ(slot.state, slot.cost > 0 && slot.cost <= 1 ? 1 : 0) << i;
  }
  EXPECT_TRUE(battle->hasAffordableItem(0));
  EXPECT_FALSE(battle->hasAffordableItem(1)) << "side 1's slots are not refreshed";
  // With no points left, a refresh turns off every slot on side 0 and leaves no slot selected.
  battle->side0->itemPoints = 0;
  battle->refreshAffordableItems();
  EXPECT_FALSE(battle->hasAffordableItem(0));
  EXPECT_FALSE(battle->selectedSlot);
}

TEST_F(BattleScreenTest, SymbolsOfKinds) {
  const struct {
    jint side, code, symbol;
  } cases[] = {{0, 0, -1}, {0, 1, 6}, {1, 1, 9},  {0, 3, 8},   {1, 3, 11},  {0, 4, 0},
               {1, 4, 0},  {1, 6, 2}, {0, 9, 5},  {0, 10, -1}, {1, 14, -1}, {0, 15, -1},
               {0, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(game_BattleScreen::symbolOfKind(c.side, c.code), c.symbol)
        << "side " << c.side << ", code " << c.code;
  }
}

TEST_F(BattleScreenTest, ARefusedLevelChangesNothing) {
  startBattle(2, 1);
  frames(3);
  battle->side0->itemPoints = 7;
  // A level whose layouts are of another class.
  auto broken = make<game_PictureNode>();
  broken->layouts = make<ovix_Loadable__array>(2);
  broken->layouts->data[0] = game_BattleScreen::levels->data[0]->layouts->data[0];
  broken->layouts->data[1] = ovix_Loadable::get(16);
  auto levels = make<game_PictureNode__array>(4);
  for (jint i = 0; i < 3; ++i) levels->data[i] = game_BattleScreen::levels->data[i];
  levels->data[3] = broken;
  // The static level list is replaced by a four-level one whose last level is the broken one.
  game_BattleScreen::levels = levels;
  // The indices cover a negative one, one just past the end, one far past the end, and the broken
  // level at index 3.
  for (jint index : {-1, 4, 1000, 3}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(battle->start(4, index));
    // A refused start must leave the earlier battle as it was: mode 2, level 1, three frames run
    // and seven item points.
    EXPECT_EQ(battle->mode, 2);
    EXPECT_EQ(battle->level.get(), levels->data[1].get());
    EXPECT_EQ(game_BattleScreen::frameCounter, 3);
    EXPECT_EQ(battle->side0->itemPoints, 7);
  }
}

// ---- Screens ---------------------------------------------------------------------------

TEST_F(BattleScreenTest, ShowRestoresTheSavedStateOnlyWhileTheStateIsZero) {
  startBattle(1);
  // The saved state is restored only when the current state is zero; a running state of 3 is kept.
  battle->savedState = 7;
  battle->state = 0;
  battle->showNotify();
  EXPECT_EQ(battle->state, 7);
  battle->savedState = 9;
  battle->state = 3;
  battle->showNotify();
  EXPECT_EQ(battle->state, 3);
  battle->activate();
  EXPECT_EQ(game_BattleScreen::instance.get(), battle.get());
}

TEST_F(BattleScreenTest, HideStopsTheLoopingSoundsAndLeavesANetworkBattle) {
  startBattle(1);
  // With the frame count at 1000, each sound played records a start frame of 1000, so a reset to 0
  // shows that hiding stopped it.
  ovix_Display::frameCount = 1000;
  for (jint entry : {186, 151, 152, 153, 154, 155}) game_Util::playSound(entry);
  battle->hideNotify();
  for (jint entry : {186, 151, 152, 153, 154}) {
    EXPECT_EQ(game_Util::soundAt(entry)->lastStartFrame, 0) << entry;
  }
  // Entry 155 is played too, and keeps its start frame, showing that hiding stops only the
  // battle's own sounds.
  EXPECT_EQ(game_Util::soundAt(155)->lastStartFrame, 1000) << "not a battle sound";
  EXPECT_FALSE(battle->leftBattle);
  // Hiding marks the battle as left only when it is networked.
  battle->networked = true;
  battle->hideNotify();
  EXPECT_TRUE(battle->leftBattle);
}

TEST_F(BattleScreenTest, TheMenuOfABattleWithAPeerNeverHidesTheBattle) {
  const struct {
    const char* what;
    jint mode;
    bool networked;
    jint turns;
    bool pause;
    bool confirmed;
  } cases[] = {
      {"quick battle", 1, false, 0, false, false},
      {"online quick battle", 1, true, 0, true, false},
      {"versus battle", 4, true, 0, true, false},
      {"campaign battle, first turn", 2, false, 0, false, false},
      {"campaign battle, later turn", 2, false, 1, false, true},
      {"tutorial", 3, false, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->networked = c.networked;
    startBattle(c.mode);
    display->setCurrentRaw(battle);
    battle->turnCount = c.turns;
    battle->state = 5;
    switches.clear();
    battle->onBack();
    ASSERT_EQ(switches.size(), 1u);
    // A networked battle opens the pause screen without a fade and keeps running underneath;
    // leaving the pause screen returns straight to the battle.
    if (c.pause) {
      EXPECT_EQ(switches[0].target, battle->pauseScreen.get());
      EXPECT_FALSE(switches[0].fade) << "no transition: the battle is not hidden";
      EXPECT_EQ(battle->state, 5) << "the battle goes on behind";
      EXPECT_TRUE(battle->pauseScreen->isActive());
      battle->pauseScreen->onBack();
      EXPECT_EQ(display->current.get(), battle.get());
    } else {
      EXPECT_EQ(switches[0].target, battle->menuScreen.get());
      EXPECT_TRUE(switches[0].fade);
      // The menu path zeroes the state and saves the running state 5 so it can be restored when
      // the battle is shown again.
      EXPECT_EQ(battle->state, 0);
      EXPECT_EQ(battle->savedState, 5);
      EXPECT_EQ(battle->menuScreen->parent.get(), battle.get());
      // Only a campaign battle past its first turn asks for confirmation, with the surrender text;
      // the others use the plain leave text.
      EXPECT_EQ(utf8Of(battle->menuScreen->leaveText),
                utf8Of(c.confirmed ? strings::surrenderText : strings::leaveBattleText));
      EXPECT_EQ(battle->menuScreen->confirmation.get(),
                c.confirmed ? battle->menuPanel.get() : nullptr);
    }
    // Run out the fade so that the next case starts from the battle.
    display->current = nullptr;
  }
}

TEST_F(BattleScreenTest, EachModeLeavesToItsScreenWithItsResult) {
  const struct {
    const char* what;
    jint mode;
    bool forfeit;
    std::string told;
    StaticRef<ovix_Displayable__ref>* screen;
  } cases[] = {
      {"quick battle over", 1, false, "play menu", &playMenu},
      {"campaign battle over", 2, false, "campaign 1 0 2", &campaignScreen},
      {"tutorial over", 3, false, "play menu", &playMenu},
      {"versus battle over", 4, false, "versus 1 0 1 1", &versusScreen},
      {"quick battle left", 1, true, "play menu", &playMenu},
      {"campaign battle left", 2, true, "campaign 1 1 2", &campaignScreen},
      {"tutorial left", 3, true, "play menu", &playMenu},
      {"versus battle left", 4, true, "versus 0 1 0 0", &versusScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->side0->selectedItem = 2;
    startBattle(c.mode);
    display->setCurrentRaw(battle);
    // Result, remote side and flags are set the same way for every row, so differences in the
    // reported string come only from the mode and how the battle was left.
    battle->result = 1;
    battle->remoteSide = 0;
    battle->leftBattle = battle->endedOnLinkLoss = true;
    results.clear();
    switches.clear();
    // Forfeit rows leave through leaveBattle; the others set the state to over and go back.
    if (c.forfeit) {
      battle->leaveBattle();
    } else {
      battle->state = game_BattleScreen::kOver;
      battle->onBack();
    }
    EXPECT_EQ(results, (CallLog{c.told}));
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].target, c.screen->get());
    EXPECT_TRUE(switches[0].fade);
    display->current = nullptr;
  }
}

TEST_F(BattleScreenTest, WithoutAFrontEndTheBattleLeavesToTheDefaultMainScreen) {
  // With the hooks cleared, leaving falls back to a new pending screen instead of a front-end
  // screen.
  game_Hooks::clear();
  startBattle(2);
  display->setCurrentRaw(battle);
  switches.clear();
  battle->leaveBattle();
  ASSERT_EQ(switches.size(), 1u);
  ASSERT_NE(switches[0].target, nullptr);
  EXPECT_EQ(switches[0].target->classOfInstance(), game_PendingScreen::classObject());
}

// ---- The frame update -------------------------------------------------------------------

TEST_F(BattleScreenTest, NothingMovesWhileTheStateIsZeroOrAMessageShows) {
  startBattle(1);
  auto object = make<LoggingObject>("a", &log);
  battle->addEntity(object);
  // The floating text starts at the origin, and its starting y is recorded so any rise can be
  // measured.
  battle->showFloatingString(0, 0, strings::multiplierLetter, -1, 0);
  const jint y = battle->floatingTexts->data[0]->y;
  log.clear();
  const struct {
    const char* what;
    jint state;
    bool message;
    bool moves;
  } cases[] = {{"paused", 0, false, false},
               {"a message", 4, true, false},
               {"a message while paused", 0, true, false},
               {"running", 4, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->state = c.state;
    battle->infoPopup->active = c.message;
    const jint frame = game_BattleScreen::frameCounter;
    battle->update();
    EXPECT_EQ(game_BattleScreen::frameCounter, frame + (c.moves ? 1 : 0));
    EXPECT_EQ(log, c.moves ? CallLog{"a.update"} : CallLog{});
    // Each frame that runs lifts the text 4 pixels (4 << 16 in fixed point). A paused state or an
    // open message stops the object updates, the text and the frame counter together.
    EXPECT_EQ(battle->floatingTexts->data[0]->y, c.moves ? y - (4 << 16) : y);
    log.clear();
  }
}

TEST_F(BattleScreenTest, AnObjectRemovedDuringAFrameIsSkippedAndNotPainted) {
  startBattle(1);
  // a and b get 2 as the third argument and c gets 1. Paints run c, then a, then b, so the object
  // made with 1 is painted first.
  auto a = make<LoggingObject>("a", &log, 2);
  auto b = make<LoggingObject>("b", &log, 2);
  auto c = make<LoggingObject>("c", &log, 1);
  battle->addEntity(a);
  battle->addEntity(b);
  battle->addEntity(c);
  EXPECT_EQ(log, (CallLog{"a.start", "b.start", "c.start"}));
  log.clear();
  frames(1);
  // Updates oldest first; draws newest first, so within layer 2 b lies over a.
  EXPECT_EQ(log, (CallLog{"a.update", "b.update", "c.update", "c.draw", "b.draw", "a.draw",
                          "c.paint", "a.paint", "b.paint"}));
  log.clear();
  // a removes b during its own update. b is stopped at once and is then skipped for update, draw
  // and paint in the same frame.
  a->onUpdate = [&] { battle->removeEntity(b); };
  frames(1);
  EXPECT_EQ(log, (CallLog{"a.update", "b.stop", "c.update", "c.draw", "a.draw", "c.paint",
                          "a.paint"}));
  EXPECT_FALSE(b->isAdded());
  log.clear();
  // Removing an object that is no longer in the battle is a no-op and logs nothing.
  battle->removeEntity(b);  // not in the battle: nothing happens
  EXPECT_TRUE(log.empty());
}

// ---- Layout ------------------------------------------------------------------------------

TEST_F(BattleScreenTest, ResizesMoveTheSameTouchAreasAndTellObjectsTheOldSize) {
  // Networked sides that show avatars add avatar areas 6 and 7 to the end of the area list.
  battle->side0->avatar = battle->side1->avatar = 1;
  battle->networked = true;
  startBattle(1);
  auto object = make<LoggingObject>("a", &log);
  battle->addEntity(object);
  log.clear();
  const std::vector<jint> ids = hotspotIds(*battle->hotspots);
  EXPECT_EQ(ids,
            (std::vector<jint>{1, 10, 11, 12, 13, 14, 15, 16, 266, 4, 260, 516, 772, 1028, 6, 7}));
  const struct {
    jint w, h;
    bool wide;
    jint inset;
  } sizes[] = {{1280, 720, false, 10}, {1300, 600, true, 0}, {960, 640, false, 0},
               {1024, 600, false, 0}};
  // The size starts at the 1024 by 600 design size, which is the old size the first resize
  // reports.
  jint oldW = 1024, oldH = 600;
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    bottomInset = s.inset;
    resizeTo(s.w, s.h, s.wide);
    EXPECT_EQ(hotspotIds(*battle->hotspots), ids) << "the same areas, none added";
    // Each object is told the old size and the new one in a single call per resize.
    EXPECT_EQ(log, (CallLog{"a.sizeChanged " + std::to_string(oldW) + "," + std::to_string(oldH) +
                            ">" + std::to_string(s.w) + "," + std::to_string(s.h)}));
    log.clear();
    EXPECT_EQ(game_BattleScreen::screenWidth, s.w);
    EXPECT_EQ(rectOf(*battle->hotspots, 1), (Rect{0, s.h - 88, 88, 88}));
    // The five 58-pixel slots span 290 pixels and are centred. For example, at 1280 by 720 with
    // inset 10, x0 is 495 and each slot's top is 720 - 10 - 62 = 648.
    const jint x0 = (s.w - 290) / 2;
    for (jint i = 0; i < 5; ++i) {
      EXPECT_EQ(rectOf(*battle->hotspots, 4 + 256 * i),
                (Rect{x0 + 58 * i, s.h - s.inset - 62, 58, 58}))
          << i;
      // Slot coordinates are centres: half of 58 is added to x, and y sits 33 above the inset
      // bottom.
      EXPECT_EQ(battle->itemSlots->data[1]->data[i]->x, x0 + 58 * i + 29);
      EXPECT_EQ(battle->itemSlots->data[0]->data[i]->y, s.h - s.inset - 33);
    }
    // The demo's avatar cell is 96 pixels, centred on its origin: r = 48.
    const jint inset = s.wide ? 20 : 0;
    EXPECT_EQ(rectOf(*battle->hotspots, 6), (Rect{0, 0, inset + 96, 96}));
    EXPECT_EQ(rectOf(*battle->hotspots, 7), (Rect{s.w - inset - 96, 0, inset + 96, 96}));
    // The sprite x is 16.16 fixed point; side 1's avatar is centred 48 pixels inside the right
    // edge plus the inset.
    EXPECT_EQ(battle->avatars->data[1]->sprite->x, (s.w - inset - 48) << 16);
    EXPECT_EQ(battle->avatars->data[0]->sprite->y, 48 << 16);
    const game_LayoutPosition& leader = *battle->layouts->data[0]->leaderPos;
    // Leader x is scaled from the 1024-wide design. For example, at 1280 a design x of 512 becomes
    // 640, plus the inset, then shifted into fixed point.
    EXPECT_EQ(leader.screenX, (inset + s.w * leader.x / 1024) << 16);
    EXPECT_EQ(battle->notice->x, s.w / 2);
    EXPECT_EQ(battle->notice->y, s.h - 80);
    oldW = s.w;
    oldH = s.h;
  }
  // One setup comes from the start and one from each of the four resizes.
  EXPECT_EQ(display->setups, 1 + 4) << "each change runs the screen set-up";
}

TEST_F(BattleScreenTest, AvatarsComeOnlyInNetworkBattlesForSidesThatShowOne) {
  battle->side0->avatar = 1;
  battle->side1->avatar = 1;
  battle->side1->remote = true;
  startBattle(1);
  // Outside a network battle, no avatar array is made at all.
  EXPECT_FALSE(battle->avatars) << "no network battle, no avatars";
  battle->networked = true;
  startBattle(4);
  ASSERT_TRUE(battle->avatars);
  for (jint s = 0; s < 2; ++s) {
    const game_AnimStateBehaviour& avatar = *battle->avatars->data[s];
    EXPECT_TRUE(avatar.isAdded()) << s;
    EXPECT_EQ(avatar.currentStateKey(), game_BattleScreen::kAvatarStartKey) << s;
    // Side 1's avatar is mirrored with a scale of -1.0 in fixed point.
    EXPECT_EQ(avatar.sprite->scaleX, s == 0 ? 0x10000 : -0x10000) << s;
  }
  EXPECT_GE(battle->hotspots->indexOf(6), 0);
  // Side 1 is remote, so its avatar is shown but gets no tap area.
  EXPECT_LT(battle->hotspots->indexOf(7), 0) << "the peer's avatar takes no taps here";
  // A side that shows no avatar leaves its slot unadded and gets no tap area.
  battle->side0->avatar = 0;
  startBattle(4);
  EXPECT_FALSE(battle->avatars->data[0]->isAdded());
  EXPECT_LT(battle->hotspots->indexOf(6), 0);
}

// ---- Damaged game data ----------------------------------------------------------------

TEST_F(BattleScreenTest, DamagedGameDataIsRefusedOrPlaysItsLevels) {
  // The bundled game data is read unpacked so damaged copies can be made from its bytes.
  const Bytes data = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/game.rsc");
  ASSERT_FALSE(data.empty());
  int played = 0;
  // Each damaged copy of the data, built with this fixed seed, is handed to the lambda as a loaded
  // table.
  loadDamagedGameData(data, 97531, [&](const ovix_Loadable__array__ref& table) {
    // What the copy's battle screen leaves in the statics goes with the copy.
    struct Forget {
      ~Forget() {
        game_BattleScreen::instance = nullptr;
        ovix_Loadable::objectTable = nullptr;
      }
    } forget;
    ovix_Loadable::objectTable = table;
    game_BattleScreen__ref screen = game_BattleScreen::instance.ref();
    // A copy that produced no screen or no levels is skipped without a failure.
    if (!screen || !game_BattleScreen::levels) return;
    screen->side0->avatar = screen->side1->avatar = 1;
    for (jint level = 0; level < game_BattleScreen::levels->length; ++level) {
      for (jint mode : {1, 4}) {
        screen->networked = mode == 4;
        // Only starts the screen accepts are counted and played: three frames of update and paint,
        // then a resize and one more paint.
        if (!screen->start(mode, level)) continue;
        ++played;
        for (int i = 0; i < 3; ++i) {
          screen->update();
          screen->paint();
        }
        screen->resize(1280, 720);
        screen->paint();
      }
    }
  });
  // At least one damaged copy must still start a level, so the loop above is not skipped for every
  // copy.
  EXPECT_GT(played, 0) << "some damaged copies still hold a playable level";
}

}  // namespace
}  // namespace ovix_test
