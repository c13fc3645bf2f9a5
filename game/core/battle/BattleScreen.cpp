// The battle screen's data, reading, screen slots, start and set-up, menus and leaving.
// The frame update is in BattleScreenUpdate.cpp, drawing and layout in
// BattleScreenDrawing.cpp.
#include "game/core/battle/BattleScreen.h"

#include <iterator>

#include "engine/core/ArrayUtil.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/HandleTable.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/net/Peer.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/TextTable.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleTrace.h"
#include "game/core/battle/DepthComparator.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/PauseScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/StrikeEffect.h"
#include "game/core/data/Constants.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/Tables.h"
#include "game/core/data/Upgrade.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/scene/CollisionGrid.h"
#include "game/core/scene/Timeline.h"
#include "game/core/scene/Widget.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

// The screen's shared state: the current screen, the tables read once for every battle, and the
// lookup arrays that clinit fills.
StaticRef<game_BattleScreen__ref> game_BattleScreen::instance;
StaticRef<game_PictureNode__array__ref> game_BattleScreen::levels;
StaticRef<game_Upgrade__array__ref> game_BattleScreen::upgrades;
StaticRef<game_KindDef__array__ref> game_BattleScreen::kinds;
jint game_BattleScreen::screenWidth = 0;
jint game_BattleScreen::screenHeight = 0;
jint game_BattleScreen::frameCounter = 0;
StaticRef<game_Widget__array__ref> game_BattleScreen::layerHeads;
StaticRef<int__array__ref> game_BattleScreen::itemKindsBySlot;
StaticRef<int__array__ref> game_BattleScreen::symbolKindEntry;
StaticRef<int__array__ref> game_BattleScreen::kindEntry;
StaticRef<int__array__ref> game_BattleScreen::kindSymbol;
StaticRef<java_lang_String__array__ref> game_BattleScreen::bannerNames;
jlong game_BattleScreen::randomSeed = 0;
StaticRef<game_DepthComparator__ref> game_BattleScreen::depthComparator;

// Resets every static to its starting value and fills the lookup tables; the constant lists are
// used only through symbolOfKind, sideItem, sideAction and setupItemSlots.
void game_BattleScreen::clinit() {
  depthComparator = make<game_DepthComparator>();
  screenWidth = screenHeight = frameCounter = 0;
  layerHeads = make<game_Widget__array>(kLayers);
  itemKindsBySlot = game_tables::ints({12, 13, 10, 11, 14});
  symbolKindEntry = game_tables::ints({21, 24, 27, 30, 33, 36, 40, 44, 48, 40, 44, 48});
  kindEntry = game_tables::ints({39, 40, 44, 48, 21, 24, 27, 30, 33, 36, 16, 17, 18, 19, 20});
  kindSymbol = game_tables::ints({-1, 6, 7, 8, 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1});
  bannerNames = newStringArray(2);
  randomSeed = 0;
}

// Allocates the helpers every battle reuses, each at a fixed capacity; resetBattleState empties
// them between battles rather than making new ones.
game_BattleScreen::game_BattleScreen()
    : hotspots(make<game_HotspotList>(kHotspotCapacity)),
      backgroundTransform(make<ovix_AffineFP>()),
      slotMachine(make<game_SlotMachine>()),
      actingUnits(newObjectArray(kScratchUnits)),
      otherUnits(newObjectArray(kScratchUnits)),
      strikeEffect(make<game_StrikeEffect>()),
      endBanner(make<game_BattleEndBanner>()),
      infoPopup(make<game_InfoPopup>()),
      menuScreen(make<game_BattleMenuScreen>()),
      floatingTexts(make<game_FloatingText__array>(kFloatingTexts)),
      projectiles(newObjectArray(kProjectiles)) {}

// ---- Reading ------------------------------------------------------------------------

namespace {

// An s16 count, then that many table references to objects of class T; element i gets
// index i.
template <class T, class Array>
Array readIndexedList(ovix_DataReader& reader, const java_lang_String__ref& countField,
                      const java_lang_String__ref& entryField) {
  // The count goes through the field check with the count's field name before any array is made.
  const jint n = game_fields::count(reader.readShort(), countField);
  Array list = make<typename Array::element_type>(n);
  for (jint i = 0; i < n; ++i) {
    ovix_Loadable__ref o = reader.readRef();
    // An entry of the wrong class aborts the read with IllegalArgumentException naming the entry
    // field; because the lists are assigned only after all three reads, nothing read so far is
    // kept.
    if (!isInstanceOf<T>(o)) throwNew<java_lang_IllegalArgumentException>(entryField);
    list->data[i] = ref_cast<typename T::ref>(o);
    // The index is the entry's place in its list, so index i finds the object again; sideCopy
    // relies on it to match a table object to its side copy.
    list->data[i]->index = i;
  }
  return list;
}

}  // namespace

void game_BattleScreen::read(const ovix_DataReader__ref& reader) {
  // Set before reading so the screen is the current instance even when the read throws.
  instance = game_BattleScreen__ref(this);
  ovix_DataReader& r = *reader;
  // Kept apart until the whole record is read: a damaged one changes no list.
  auto levelList = readIndexedList<game_PictureNode, game_PictureNode__array__ref>(
      r, strings::fieldBattleLevelCount, strings::fieldBattleLevel);
  auto upgradeList = readIndexedList<game_Upgrade, game_Upgrade__array__ref>(
      r, strings::fieldBattleUpgradeCount, strings::fieldBattleUpgrade);
  auto kindList = readIndexedList<game_KindDef, game_KindDef__array__ref>(
      r, strings::fieldBattleKindCount, strings::fieldBattleKind);
  levels = levelList;
  upgrades = upgradeList;
  kinds = kindList;
  // Both side records are new on each read, side 0 and side 1, and sides holds them in that order
  // so sides->data[s] is the record of side s.
  side0 = make<game_Player>();
  side0->side = 0;
  side1 = make<game_Player>();
  side1->side = 1;
  sides = make<game_Player__array>(2);
  sides->data[0] = side0;
  sides->data[1] = side1;
  // Seeds the screen's own generator from the clock, so each run of the program draws differently
  // unless a seed is set later.
  randomSeed = java_lang_System::currentTimeMillis();
}

// ---- The screen's slots ---------------------------------------------------------------

void game_BattleScreen::activate() { instance = game_BattleScreen__ref(this); }

void game_BattleScreen::showNotify() {
  refreshSnapshot();
  // Coming back from a menu restores the state that openMenu saved; a battle that was not paused
  // keeps its state.
  if (state == kPaused) state = savedState;
}

void game_BattleScreen::hideNotify() {
  refreshSnapshot();
  // Looping sounds stop whenever the battle is hidden, since setupBattle started them looping.
  for (jint entry : kLoopingSounds) game_Util::stopSound(entry);
  if (networked) {
    // A hidden networked battle counts as left: the remote side is handed to local control and the
    // peer link is dropped, so the match cannot continue against the peer.
    leftBattle = true;
    takeOverRemoteSide();
    dropPeerLink();
  }
}

void game_BattleScreen::onBack() {
  // After the end, back leaves the battle; before it, back opens the menu.
  if (state == kOver) {
    leaveAfterEnd();
  } else {
    openMenu();
  }
}

// ---- Kinds and symbols ------------------------------------------------------------------

jint game_BattleScreen::symbolOfKind(jint side, jint code) {
  // Codes outside 0..kKinds-1 have no symbol and give -1.
  if (code < 0 || code >= game_KindDef::kKinds) return -1;
  const jint symbol = kindSymbol->data[code];
  // Side 1's symbol for a code below 4 is the table's value plus 3, so the two sides get different
  // symbols for those codes.
  return side == 1 && code < 4 ? symbol + 3 : symbol;
}

namespace {

// The side's copy of the kind definition at an object-table entry.
game_KindDef__ref sideCopy(const game_KindDef__array__array__ref& sideKinds, jint side,
                           jint entry) {
  // Returns null for any missing table, out-of-range side or entry, or an entry that is not a kind
  // definition, so callers only test for null.
  if (!sideKinds || side < 0 || side >= sideKinds->length) return nullptr;
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  if (!table || entry < 0 || entry >= table->length) return nullptr;
  if (!isInstanceOf<game_KindDef>(table->data[entry])) return nullptr;
  // The table object's index is its place in the kinds list read by read, which is also the place
  // of its copy in each side's list made by setupSideKinds.
  const jint index = ref_cast<game_KindDef__ref>(table->data[entry])->index;
  const game_KindDef__array__ref& copies = sideKinds->data[side];
  if (index < 0 || index >= copies->length) return nullptr;
  return copies->data[index];
}

}  // namespace

game_KindDef__ref game_BattleScreen::sideItem(jint side, jint code, jint offset) const {
  if (code < 0 || code >= kindEntry->length) return nullptr;
  // The code picks an object-table entry from kindEntry, and offset moves forward from it; the
  // kind there is returned as this side's copy.
  return sideCopy(sideKinds, side, kindEntry->data[code] + offset);
}

game_KindDef__ref game_BattleScreen::sideAction(jint side, jint symbol, jint combo) const {
  if (symbol < 0 || symbol >= symbolKindEntry->length) return nullptr;
  // The same lookup by symbol, with combo counted from the symbol's first entry in
  // symbolKindEntry.
  return sideCopy(sideKinds, side, symbolKindEntry->data[symbol] + combo);
}

jint game_BattleScreen::random(jint n) noexcept {
  // The same draw as BattleRandom::random but on the screen's own seed: n = 5 gives a remainder in
  // 0..5 of the draw, and n = -1 gives the draw itself.
  return arith::rem(ovix_MathUtil::step(randomSeed), n + 1);
}

// ---- Starting -------------------------------------------------------------------------

bool game_BattleScreen::canStartOn(jint levelIndex) const {
  const game_PictureNode__array__ref& list = levels;
  // A screen whose read failed has no side records.
  if (!sides || !list || levelIndex < 0 || levelIndex >= list->length) return false;
  const ovix_Loadable__array__ref& pair = list->data[levelIndex]->layouts;
  // A level needs two board layouts, one per side, at places 0 and 1.
  return pair && pair->length >= 2 && isInstanceOf<game_BattleLayout>(pair->data[0]) &&
         isInstanceOf<game_BattleLayout>(pair->data[1]);
}

bool game_BattleScreen::start(jint battleMode, jint levelIndex) {
  // Every later step indexes levels, sides and the level's two layouts, so a battle that fails
  // this check changes nothing.
  if (!canStartOn(levelIndex)) return false;
  mode = battleMode;
  firstSide = 0;
  level = levels->data[levelIndex];
  // Entry 0 holds the computer player; data without one leaves the battle none.
  ovix_Loadable__ref entry = game_Util::objectAt(kComputerPlayerEntry);
  ai = isInstanceOf<game_AiDecision>(entry) ? ref_cast<game_AiDecision__ref>(entry) : nullptr;
  for (jint s = 0; s < 2; ++s) {
    const game_Player__ref& record = sides->data[s];
    record->jackpots = 0;
    record->reelGroup = 0;
    // Side 0, which moves first, starts with one item point and side 1 with none.
    record->itemPoints = s == 0 ? 1 : 0;
    record->resetSkillTimers();
  }
  setupBattle();
  // Warns in a campaign when side 0 is at level 4 or lower and below the opponent, and the
  // opponent has money; for example levels 3 against 5 with money 1 shows the warning.
  if (mode == kCampaignBattle && side0->level <= 4 && side1->money > 0 &&
      side0->level < side1->level) {
    showMessage(kCampaignWarningEntry);
  }
  if (mode == kTutorialBattle) {
    tutorialStep = 0;
    // Five points are given after setupBattle, which already priced the slots for the usual start.
    currentSide->itemPoints = 5;
    // The slots were set for the usual first point: they show what five buy.
    refreshAffordableItems();
  }
  return true;
}

void game_BattleScreen::setupBattle() {
  resetBattleState();
  // The parts every battle reuses, made for the first one.
  if (!entities) {
    entities = make<ovix_HandleTable>(kEntityCapacity);
    snapshot = newObjectArray(kEntityCapacity);
    collision = make<game_CollisionGrid>();
    if (ovix_Font__ref font = ovix_Font::get(kHudFont)) timerText = font->createTextSprite();
    if (kTimerAnimation < ovix_Animation::getCount()) {
      timerIcon = ovix_Animation::get(kTimerAnimation);
      const ovix_RectFP__ref bounds = timerIcon->getFrameBounds(0);
      // The bounds are in 16.16 fixed point, so the shift gives whole pixels: a width of
      // 0x00180000 becomes 24.
      timerIconWidth = bounds->getWidth() >> 16;
      timerIconHeight = bounds->getHeight() >> 16;
    }
  }
  // The menu button is the only touch area until the machine and the panels add theirs.
  menuIcon = ovix_Image::get(kMenuIconImage);
  hotspots->clear();
  hotspots->add(kMenuHotspot, 1);
  sideToMove = firstSide;
  currentSide = sides->data[firstSide];
  // The level's boards, emptied, are the ones the computer player reads.
  layouts = make<game_BattleLayout__array>(2);
  for (jint s = 0; s < 2; ++s) {
    layouts->data[s] = ref_cast<game_BattleLayout__ref>(level->layouts->data[s]);
    game_BattleLayout::clearOccupants(layouts->data[s]);
  }
  // The computer player gets the layouts and side records before anything is placed on them.
  game_AiDecision::beginBattle(layouts, sides);
  slotMachine->attach(hotspots);
  // A level whose scene is not a timeline runs with no scene.
  scene = isInstanceOf<game_Timeline>(level->scene) ? ref_cast<game_Timeline__ref>(level->scene)
                                                    : nullptr;
  if (scene) scene->start();
  background = level->getImage();
  // Panels, texts, each side's kinds at its level and its item slots, the avatars of a
  // peer battle, then everything laid out for the screen.
  createInfoLines();
  createFloatingTexts();
  // Side kinds must exist before setupItemSlots, which binds each slot to its side's copy of an
  // item kind through sideItem.
  setupSideKinds();
  setupItemSlots();
  // Slots are placed before refreshAffordableItems marks which ones the current points buy.
  placeItemSlots();
  refreshAffordableItems();
  createHudTexts();
  setupAvatars();
  layoutBattle();
  // The leaders on their positions, in the looks their sides chose.
  leader0 = createLeader(kLeaderEntry0, 0);
  leader1 = createLeader(kLeaderEntry1, 1);
  dressLeader(leader0, side0, game_Constants::leaderLooks0);
  dressLeader(leader1, side1, game_Constants::leaderLooks1);
  refreshHud();
  // The battle's sounds loop when they play.
  for (jint entry : kLoopingSounds) game_Util::loopSound(entry);
  // The first turn is prepared last, once every part it uses is set.
  prepareTurn();
}

void game_BattleScreen::resetBattleState() {
  game_BattleTrace::restart();
  frameCounter = 0;
  // The last battle's objects go back to their pools, and the lists that held them let go.
  if (entities) clearEntities();
  entitiesChanged = true;
  leader0 = leader1 = nullptr;
  pressedHotspot = 0;
  pressedUnit = nullptr;
  for (const java_lang_Object__array__ref& units : {actingUnits, otherUnits}) {
    for (jint i = 0; i < units->length; ++i) units->data[i] = nullptr;
  }
  // Only the first projectileCount places hold projectiles, so only they are cleared.
  for (jint i = 0; i < projectileCount; ++i) projectiles->data[i] = nullptr;
  projectileCount = 0;
  // The turn, from its state to what a symbol's action left for a later state.
  state = savedState = kPaused;
  turnCount = repeatTurns = 0;
  delay = 0;
  turnTimer = 0;
  timerShown = false;
  localLever = stopKept = false;
  reelIndex = 0;
  usedSymbols = 0;
  selectedSlot = pendingSlot = nullptr;
  doubleShot = 0;
  takeoverChance = 0;
  takeoverUnit = nullptr;
  takeoverEffect = nullptr;
  takeoverPosition = nullptr;
  sweepDamage = 0;
  sweepRepeat = false;
  tutorialStep = 0;
  result = -1;
  // All five link and leaving flags start false, so leaveAfterEnd reports nothing from the last
  // battle.
  leftBattle = linkLost = peerUnreadable = endedOnLinkLoss = peerRefused = false;
  // Nothing shows yet: no banner, popup, info lines or numbers of the last battle.
  bannerUntil = 0;
  endBanner->visible = false;
  infoPopup->active = false;
  if (infoLines) infoLines->setCount(0);
  for (jint i = 0; i < floatingCount; ++i) {
    // Each floating text is released before its place is cleared, and only the first floatingCount
    // places are used.
    floatingTexts->data[i]->release();
    floatingTexts->data[i] = nullptr;
  }
  floatingCount = 0;
  if (notice) {
    notice->riseSpeed = 0;
    notice->stop();
  }
  hp0Shown = hp1Shown = pointsShown = -1;
}

void game_BattleScreen::setupSideKinds() {
  const game_KindDef__array__ref& bases = kinds;
  // The per-side copies are made once, one fresh definition per base kind with the base's index;
  // each battle rewrites them.
  if (!sideKinds) {
    sideKinds = make<game_KindDef__array__array>(2);
    for (jint s = 0; s < 2; ++s) {
      auto copies = make<game_KindDef__array>(bases->length);
      for (jint i = 0; i < bases->length; ++i) {
        copies->data[i] = make<game_KindDef>();
        copies->data[i]->index = i;
      }
      sideKinds->data[s] = copies;
    }
  }
  for (jint s = 0; s < 2; ++s) {
    const game_Player__ref& record = sides->data[s];
    // Each side's copies are rebuilt from the bases with the upgrades up to that side's level.
    game_Upgrade::applyAll(sideKinds->data[s], bases, upgrades, record->level);
    if (game_KindDef__ref leader = sideItem(s, game_KindDef::kLeader, 0)) {
      // The leader kind carries the side record's name and its picture as the description.
      leader->name = record->name;
      leader->description = record->picture;
    }
  }
}

void game_BattleScreen::setupItemSlots() {
  // Slots are made once, kItemSlots per side; every battle rebinds them.
  if (!itemSlots) {
    itemSlots = make<game_ItemSlot__array__array>(2);
    for (jint s = 0; s < 2; ++s) {
      auto slots = make<game_ItemSlot__array>(kItemSlots);
      for (jint i = 0; i < kItemSlots; ++i) slots->data[i] = make<game_ItemSlot>();
      itemSlots->data[s] = slots;
    }
  }
  for (jint s = 0; s < 2; ++s) {
    for (jint i = 0; i < kItemSlots; ++i) {
      const game_ItemSlot__ref& slot = itemSlots->data[s]->data[i];
      slot->index = i;
      // Damaged data may lack the item's kind: the slot then offers nothing.
      if (game_KindDef__ref item = sideItem(s, itemKindsBySlot->data[i], 0)) {
        slot->bind(item, s);
      } else {
        slot->side = s;
        slot->cost = 0;
        slot->state = game_ItemSlot::kUnavailable;
      }
    }
  }
}

game_ItemSlot__array__ref game_BattleScreen::slotsOf(jint side) const {
  // Null before the first battle's setup or for a side other than 0 or 1.
  if (!itemSlots || side < 0 || side > 1) return nullptr;
  return itemSlots->data[side];
}

void game_BattleScreen::createInfoLines() {
  if (!infoLines) infoLines = make<game_InfoLinesPanel>(kInfoLines);
}

void game_BattleScreen::createFloatingTexts() {
  // Made once; the prototype gets the floating font and the notice, pinned and not rising, the
  // notice font, both from the hook.
  if (!floatingPrototype) {
    ovix_Font__ref floatingFont, noticeFont;
    game_Hooks::callBattleFonts(floatingFont, noticeFont);
    floatingPrototype = make<game_FloatingText>(floatingFont, 0);
    notice = make<game_FloatingText>(noticeFont, 1);
    notice->pinned = true;
    notice->riseSpeed = 0;
  }
}

void game_BattleScreen::createHudTexts() {
  // pointsText guards the whole block, so when the HUD font is missing the texts are tried again
  // at the next battle.
  if (!pointsText) {
    if (ovix_Font__ref font = ovix_Font::get(kHudFont)) {
      pointsText = font->createTextSprite();
      pointsText->setColorPremultiplied(kPointsColour, 0);
    }
    if (ovix_Font__ref font = ovix_Font::get(kHitPointFont)) {
      hp0Text = font->createTextSprite();
      hp1Text = font->createTextSprite();
      hp0Text->setColorPremultiplied(kHitPointColour, 0);
      hp1Text->setColorPremultiplied(kHitPointColour, 0);
    }
  }
}

void game_BattleScreen::setupAvatars() {
  // Only networked battles have avatars.
  if (!networked) return;
  if (!avatars) {
    avatars = make<game_AnimStateBehaviour__array>(2);
    for (jint s = 0; s < 2; ++s) {
      avatars->data[s] = make<game_AnimStateBehaviour>();
      // Side 0 faces 1 and side 1 faces -1, the two sides facing each other.
      avatars->data[s]->setSideAndFacing(s, s == 0 ? 1 : -1);
    }
  }
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  game_AnimStateSet__ref states;
  // Without an animation-state set at that entry, the avatars get null states.
  if (table && kAvatarStatesEntry < table->length &&
      isInstanceOf<game_AnimStateSet>(table->data[kAvatarStatesEntry])) {
    states = ref_cast<game_AnimStateSet__ref>(table->data[kAvatarStatesEntry]);
  }
  for (jint s = 0; s < 2; ++s) {
    const game_Player__ref& record = sides->data[s];
    // A side whose record has no avatar gets no entity and no touch area.
    if (!record->avatar) continue;
    const game_AnimStateBehaviour__ref& avatar = avatars->data[s];
    avatar->setStates(states);
    avatar->setState(kAvatarStartKey);
    addEntity(avatar);
    // Only a local side's avatar can be tapped.
    if (!record->remote) hotspots->add(s == 0 ? kAvatar0Hotspot : kAvatar1Hotspot, 1);
  }
  placeAvatars();
}

bool game_BattleScreen::showPages(jint entry) {
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  game_PageList__ref pages;
  if (table && entry >= 0 && entry < table->length &&
      isInstanceOf<game_PageList>(table->data[entry])) {
    pages = ref_cast<game_PageList__ref>(table->data[entry]);
  }
  // The popup is started even when the entry is not a page list, and its active flag tells whether
  // anything shows.
  infoPopup->start(pages);
  return infoPopup->active;
}

void game_BattleScreen::showMessage(jint entry) {
  // A list without pages leaves the popup closed: no area may then swallow the taps.
  if (showPages(entry)) {
    // The full-screen area goes first in the list, so it takes every tap while the message is
    // open.
    hotspots->insertFirst(kMessageHotspot, 0, 0, ovix_Display::virtualWidth,
                          ovix_Display::virtualHeight);
  }
}

void game_BattleScreen::showHint(jint entry) {
  for (size_t i = 0; i < std::size(kPracticeHints); ++i) {
    // Hint i is skipped once bit i of extraFlags1 is set; for the third listed hint that is bit 2,
    // value 4.
    if (kPracticeHints[i] == entry && (game_App::extraFlags1 & (1 << i)) != 0) return;
  }
  showMessage(entry);
}

void game_BattleScreen::noteMessageClosed() {
  const game_PageList__ref& closed = infoPopup->pageList;
  if (!closed) return;
  for (size_t i = 0; i < std::size(kPracticeHints); ++i) {
    if (game_Util::objectAt(kPracticeHints[i]).get() != closed.get()) continue;
    // Marks the closed hint as seen, the bit that showHint checks, and has the settings saved.
    game_App::extraFlags1 |= 1 << i;
    if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setSettingsDirty();
  }
}

// ---- Menus and leaving -------------------------------------------------------------------

void game_BattleScreen::switchTo(const ovix_Displayable__ref& screen) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (display && screen) display->setCurrent(screen);
}

void game_BattleScreen::openMenu() {
  // Any battle with a peer keeps running behind its menu: the battle menu would be a
  // child screen, whose switch hides the battle and so drops the peer.
  if (mode == kVersusBattle || networked) {
    game_Util::playClick();
    openPauseScreen();
    return;
  }
  if (!menuPanel) menuPanel = make<ovix_DialogScreen>(2, ovix_TextTable::getGroup(0));
  // A campaign battle past its first turn confirms leaving with the surrender text; any other
  // battle leaves at once with the plain leave text.
  if (mode == kCampaignBattle && turnCount >= 1) {
    menuScreen->setDialogs(strings::surrenderText, menuPanel);
  } else {
    menuScreen->setDialogs(strings::leaveBattleText, nullptr);
  }
  // The state is saved before pausing, so showNotify can restore it when the menu closes.
  savedState = state;
  state = kPaused;
  game_Util::playClick();
  if (ovix_Display__ref display = ovix_Display::instance) display->showChild(menuScreen);
}

void game_BattleScreen::openPauseScreen() {
  if (!pauseScreen) pauseScreen = make<game_PauseScreen>();
  pauseScreen->setActive(true);
  if (ovix_Display__ref display = ovix_Display::instance) display->setCurrentRaw(pauseScreen);
}

void game_BattleScreen::leaveAfterEnd() {
  if (mode == kCampaignBattle) {
    // A finished campaign reports its result with side 0's selected item and keeps the peer link
    // untouched.
    switchTo(game_Hooks::callCampaignFinished(result, false, side0->selectedItem));
    return;
  }
  // Every other ended battle drops its link before switching screens.
  dropPeerLink();
  if (mode == kVersusBattle) {
    // A match played on against the computer is no rated match.
    switchTo(game_Hooks::callVersusFinished(result, false, leftBattle,
                                            endedOnLinkLoss || peerRefused));
  } else {
    switchTo(game_Hooks::callPlayMenuScreen());
  }
}

void game_BattleScreen::leaveBattle() {
  if (networked) dropPeerLink();
  if (mode == kVersusBattle) {
    // Leaving early passes remoteSide as the versus result and true as the leave flag.
    switchTo(game_Hooks::callVersusFinished(remoteSide, true, false, false));
  } else if (mode == kCampaignBattle) {
    // An abandoned campaign reports result 1 with the leave flag true.
    switchTo(game_Hooks::callCampaignFinished(1, true, side0->selectedItem));
  } else {
    switchTo(game_Hooks::callPlayMenuScreen());
  }
}

void game_BattleScreen::dropPeerLink() {
  // The peer field is emptied first, so a second call finds no link and returns.
  ovix_net_Peer__ref link = std::move(peer);
  if (!link) return;
  // The screen stops listening before disconnecting, so the peer's events reach it no more.
  link->removeListener(ovix_EventListener__ref(this));
  link->disconnect();
}

