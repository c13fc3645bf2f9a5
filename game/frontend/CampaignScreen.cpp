/*
 * Runs the campaign map screen. read takes the background picture id and the map group from the
 * data stream; build then checks that group, loads the map picture, makes the player, the opponent
 * and the panels, and collects levels and labels from the group's members. layout places the
 * hotspots from the virtual screen size and the HUD animation's bounds, and activate refreshes the
 * texts and shows any notice that is waiting. Key presses and hotspot ids lead to onCommand, which
 * zooms, opens child screens, pages popups, starts a battle or steps the result. The methods share
 * selected, state, resultStep, money and player; paint layers everything in a fixed order.
 */
#include "game/frontend/CampaignScreen.h"

#include <algorithm>

#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/StringUtil.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/UIScreen.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/SpriteBatch.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/PanelText.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/Strings.h"
#include "game/frontend/UnlockListScreen.h"
#include "game/frontend/UpgradeScreen.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

// Set in read to the screen being read.
StaticRef<game_CampaignScreen__ref> game_CampaignScreen::instance;

namespace {

// Room for the six hotspots initHotspots adds plus the result and popup hotspots inserted later.
constexpr jint kHotspotCapacity = 16;
constexpr jint kBackgroundSpeed = 0x4000;
constexpr jint kHudMargin = 30;
constexpr jint kButtonMargin = 20;
constexpr jint kXpPanelX = 25;
constexpr jint kXpPanelY = 10;
constexpr jint kXpLevelColour = static_cast<jint>(0xFF37DFFF);
constexpr jint kXpProgressColour = static_cast<jint>(0xFF000000);
// From this player level on, the XP progress text is left empty.
constexpr jint kMaxPlayerLevelShown = 30;

// Null for an index outside the animation list; every caller here checks for null.
ovix_Animation__ref campaignAnimation(jint n) {
  return n >= 0 && n < ovix_Animation::getCount() ? ovix_Animation::get(n) : nullptr;
}

// The page list at an entry of the game data; null when the entry holds another class.
game_PageList__ref pageListAt(jint entry) {
  ovix_Loadable__ref object = game_Util::objectAt(entry);
  return isInstanceOf<game_PageList>(object) ? ref_cast<game_PageList__ref>(object) : nullptr;
}

// A missing image counts as zero size, so layout and placement still work without it.
jint imageWidth(const ovix_Image__ref& image) { return image ? image->getWidth() : 0; }
jint imageHeight(const ovix_Image__ref& image) { return image ? image->getHeight() : 0; }

// The map picture is a named node that is neither a level nor a label; loadMap uses the first such
// member.
bool isPictureNode(const ovix_Loadable__ref& o) {
  return isInstanceOf<game_NamedNode>(o) && !isInstanceOf<game_TaggedNode>(o) &&
         !isInstanceOf<game_TaggedTextNode>(o);
}

// The map group's faults that would make the screen reach outside its arrays or draw
// nothing at all; refused with the field named.
void checkCampaignMap(const game_NamedGroup& group) {
  jint levelTotal = 0;
  bool picture = false;
  const jint n = group.members ? group.members->length : 0;
  for (jint i = 0; i < n; ++i) {
    const ovix_Loadable__ref& member = group.members->data[i];
    if (isInstanceOf<game_TaggedTextNode>(member)) ++levelTotal;
    if (isPictureNode(member)) picture = true;
  }
  // Fewer than one or more than kMaxLevels levels is refused before any array is sized from the
  // count.
  if (levelTotal < 1 || levelTotal > game_CampaignScreen::kMaxLevels) {
    throwNew<java_lang_IllegalArgumentException>(strings::campaignMapLevelCount.ref());
  }
  if (!picture) throwNew<java_lang_IllegalArgumentException>(strings::campaignMapNoPicture.ref());
}

}  // namespace

// Only the helpers that read already needs are made here; read calls background->init.
// completionOrder stays empty until loadLevels sizes it.
game_CampaignScreen::game_CampaignScreen() {
  mapTransform = make<ovix_AffineFP>();
  hotspots = make<game_HotspotList>(kHotspotCapacity);
  background = make<game_ScrollingBackground>();
  hudTransform = make<ovix_AffineFP>();
  markerTransform = make<ovix_AffineFP>();
  completionOrder = newByteArray(0);
}

game_CampaignScreen::~game_CampaignScreen() = default;

// ---- Reading and building ------------------------------------------------------------------

void game_CampaignScreen::read(const ovix_DataReader__ref& reader) {
  instance = game_CampaignScreen__ref(this);
  // The stream holds the background picture as a short first, then the map group as a reference.
  backgroundPicture = reader->readShort();
  background->init(backgroundPicture, kBackgroundSpeed);
  ovix_Loadable__ref group = reader->readRef();
  if (!isInstanceOf<game_NamedGroup>(group)) {
    throwNew<java_lang_IllegalArgumentException>(strings::campaignMapNotAGroup.ref());
  }
  map = ref_cast<game_NamedGroup__ref>(group);
  // A group of a lower entry is read already; a later one is checked when it is built.
  if (map->members) checkCampaignMap(*map);
}

void game_CampaignScreen::build() {
  // Refused the same way read refuses a reference of another class.
  if (!map) throwNew<java_lang_IllegalArgumentException>(strings::campaignMapNotAGroup.ref());
  checkCampaignMap(*map);
  loadMap();
  // The player is side 0 and the opponent side 1; the result code compares the battle's winner
  // side with player->side.
  player = make<game_Player>();
  player->side = 0;
  player->name = translate(strings::campaignPlayerName);
  player->picture = translate(strings::campaignPlayerDescription);
  opponent = make<game_Player>();
  opponent->side = 1;
  opponent->computer = true;
  infoBox = make<game_InfoBox>();
  resultPanel = make<game_ResultPanel>(translate(strings::campaignScoreCaption));
  noticePanel = make<game_NoticePanel>();
  infoPopup = make<game_InfoPopup>();
  // Needs background and the new player; a rebuild hands the fresh player to existing child
  // screens.
  bindChildScreens();
  zoomInImage = ovix_Image::get(kImageZoomIn);
  zoomOutImage = ovix_Image::get(kImageZoomOut);
  backImage = ovix_Image::get(kImageBack);
  infoImage = ovix_Image::get(kImageInfo);
  hudAnimation = campaignAnimation(kAnimationHud);
  moneyText = game_PanelText::sprite(3, -1);
  xpLevelText = game_PanelText::sprite(0, kXpLevelColour);
  xpProgressText = game_PanelText::sprite(0, kXpProgressColour);
  // Differs from the value the bar is expected to show, so the first refreshXpBar builds its
  // texts.
  lastShownXp = -1;
  zoom = kOne;
  // -1 means no level is selected; most methods return early on it.
  selected = -1;
  state = kIdle;
  pendingXp = resultStep = shownMoney = hintCount = 0;
  pendingNotice = nullptr;
  score = streak = money = 0;
  carriedValue = 0;
  wins = winLevelSum = quitLosses = quitLossLevelSum = losses = lossLevelSum = 0;
  // Hotspots must exist before layout, because setRect only places entries that are already in the
  // list.
  initHotspots();
  loadLevels();
  layout();
}

void game_CampaignScreen::bindChildScreens() {
  if (!upgradeScreen) upgradeScreen = make<game_UpgradeScreen>();
  upgradeScreen->setPlayer(game_Widget__ref(background), player);
  // Each child screen is made once, but background and player are bound again on every call
  // because build makes a new player each time.
  if (!unlockScreen) {
    unlockScreen = make<game_UnlockListScreen>(game_Widget__ref(background), player,
                                               game_UnlockListScreen::kCampaignMode);
  }
  unlockScreen->background = game_Widget__ref(background);
  unlockScreen->player = player;
}

void game_CampaignScreen::loadMap() {
  // Loads only once; a later build keeps the picture already loaded.
  if (mapImage) return;
  background->start();
  for (jint i = 0; i < map->members->length; ++i) {
    const ovix_Loadable__ref& member = map->members->data[i];
    if (!isPictureNode(member)) continue;
    const game_Widget__ref& child = static_cast<game_NamedNode*>(member.get())->getChild();
    // A picture that cannot be decoded draws nothing; the map keeps working.
    if (isInstanceOf<game_ResourceWidget>(child)) {
      mapImage = ovix_Resources::loadImage(static_cast<game_ResourceWidget*>(child.get())->imageId);
    }
    // Only the first picture node is tried, whether or not it yields an image.
    break;
  }
  // Sizes are kept in 16.16 fixed point and are 0 when there is no image.
  mapWidth = arith::shl(imageWidth(mapImage), 16);
  mapHeight = arith::shl(imageHeight(mapImage), 16);
}

void game_CampaignScreen::initHotspots() {
  // Cleared first so a second build does not add each hotspot twice.
  hotspots->clear();
  // kHotPageInfo and kHotUpgrades are added with 0 and the others with 1; activate later sets the
  // upgrades entry from hasUpgrades.
  hotspots->add(kHotBack, 1);
  hotspots->add(kHotZoom, 1);
  hotspots->add(kHotPageInfo, 0);
  hotspots->add(kHotStart, 1);
  hotspots->add(kHotUnlocks, 1);
  hotspots->add(kHotUpgrades, 0);
}

void game_CampaignScreen::loadLevels() {
  selectionAnimation = campaignAnimation(kAnimationSelection);
  ovix_Loadable__ref curve = game_Util::objectAt(kPulseCurveEntry);
  pulseCurve = isInstanceOf<ovix_AnimCurve>(curve) ? ref_cast<ovix_AnimCurve__ref>(curve) : nullptr;
  // Two passes: the first counts levels and labels so the second can fill arrays of exactly that
  // size.
  const jint n = map->members->length;
  jint levelTotal = 0;
  jint labelTotal = 0;
  for (jint i = 0; i < n; ++i) {
    const ovix_Loadable__ref& member = map->members->data[i];
    if (isInstanceOf<game_TaggedTextNode>(member)) ++levelTotal;
    if (isInstanceOf<game_TaggedNode>(member)) ++labelTotal;
  }
  levels = make<game_TaggedTextNode__array>(levelTotal);
  levelX = newIntArray(levelTotal);
  levelY = newIntArray(levelTotal);
  labels = make<game_TaggedNode__array>(labelTotal);
  labelTexts = make<ovix_TextSprite__array>(labelTotal);
  jint l = 0;
  jint t = 0;
  for (jint i = 0; i < n; ++i) {
    const ovix_Loadable__ref& member = map->members->data[i];
    if (isInstanceOf<game_TaggedTextNode>(member)) {
      auto level = ref_cast<game_TaggedTextNode__ref>(member);
      if (const game_Widget__ref& child = level->getChild()) {
        levelX->data[l] = child->x;
        levelY->data[l] = child->y;
      }
      // A level with cost 0 is a bonus. Otherwise the last two members of the group, by member
      // index and not level index, are finals. With 20 members, levels at indices 18 and 19 are
      // finals.
      level->slotValue = level->secondValue == 0 ? kBonus : (i >= n - 2 ? kFinal : kRegular);
      // Starts at -1.
      level->marker = -1;
      levels->data[l++] = level;
    } else if (isInstanceOf<game_TaggedNode>(member)) {
      auto label = ref_cast<game_TaggedNode__ref>(member);
      labels->data[t] = label;
      ovix_TextSprite__ref text = game_PanelText::sprite(0, -1);
      // A label without a name keeps an empty sprite, so labelTexts stays index-aligned with
      // labels.
      if (text && label->getName()) text->setCharsFromString(label->getName(), ovix_Drawable::kHCenter);
      labelTexts->data[t++] = text;
    }
  }
  // One byte per level; applyWin writes the running completion count into the won level's slot.
  completionOrder = newByteArray(levelTotal);
}

// ---- Layout ----------------------------------------------------------------------------------

void game_CampaignScreen::layout() {
  screenWidth = ovix_Display::virtualWidth;
  screenHeight = ovix_Display::virtualHeight;
  const jint density = ovix_Display::pixelsPerInch;
  // Density is clamped to 100–250 and shifted to 0–150 before interpolating between 4 and 8, so
  // any density below 100 acts like 100.
  dragThreshold =
      ovix_MathUtil::interpolate(4, 8, std::clamp(density, 100, 250) - 100, 150);
  if (hudAnimation) {
    ovix_RectFP__ref frame = hudAnimation->getFrameBounds(0);
    // Right-aligns the HUD: its frame's right edge ends kHudMargin from the screen edge. With
    // width 800 and a frame reaching 200, x0 is 800 - 200 - 30 = 570. Translating by -top moves
    // the frame's top to y 0.
    const jint x0 = screenWidth - (frame->right >> 16) - kHudMargin;
    const jint top = frame->top;
    hudTransform->setIdentity();
    hudTransform->setTranslation(arith::shl(x0, 16), -top);
    // Part 2 of frame 0 places the money text and part 3 the start button. Centres go from 16.16
    // to pixels, measured from the frame's top.
    ovix_RectFP__ref money = hudAnimation->getPartBounds(0, 2);
    moneyTextX = x0 + (money->getCenterX() >> 16);
    moneyTextY = (money->getCenterY() - top) >> 16;
    ovix_RectFP__ref start = hudAnimation->getPartBounds(0, 3);
    startButtonX = x0 + (start->getCenterX() >> 16);
    startButtonY = (start->getCenterY() - top) >> 16;
    hotspots->setRect(kHotStart, x0 + (start->left >> 16), (start->top - top) >> 16,
                      start->getWidth() >> 16, start->getHeight() >> 16);
  }
  if (background) background->rebuildGeometry();
  if (infoPopup) infoPopup->layout();
  // The back image plus a 40-pixel margin gives one size for the back, zoom and page-info
  // hotspots, placed bottom-left, bottom-right and bottom-centre.
  const jint w = imageWidth(backImage) + 40;
  const jint h = imageHeight(backImage) + 40;
  hotspots->setRect(kHotBack, 0, screenHeight - h, w, h);
  hotspots->setRect(kHotZoom, screenWidth - w, screenHeight - h, w, h);
  hotspots->setRect(kHotPageInfo, (screenWidth - w) / 2, screenHeight - h, w, h);
  hotspots->setRect(kHotPopup, 0, 0, screenWidth, screenHeight);
  const ovix_Image__ref panel = ovix_Image::get(kImageXpPanel);
  // The unlocks hotspot covers the XP panel and a margin; the upgrades hotspot starts just right
  // of it, as wide as the upgrade-points image.
  hotspots->setRect(kHotUnlocks, 0, 0, imageWidth(panel) + 50, imageHeight(panel) + 20);
  hotspots->setRect(kHotUpgrades, imageWidth(panel) + 50, 0,
                    imageWidth(ovix_Image::get(kImageUpgradePoints)), imageHeight(panel) + 20);
  // Runs last, once screen and map sizes are known.
  updateViewLimits();
}

void game_CampaignScreen::resize(jint width, jint height) {
  ovix_Displayable::resize(width, height);
  layout();
}

// ---- Entering ----------------------------------------------------------------------------------

void game_CampaignScreen::activate() {
  // A view left past the picture's edges (a glide cut short by leaving) is not kept for
  // the player's return.
  keepViewWithinPicture();
  // The upgrades button only works once the player has a level or unspent points.
  hotspots->setEnabled(kHotUpgrades, hasUpgrades());
  refreshXpBar();
  refreshMoneyText();
  selectedPlayable = isSelectedPlayable();
  chooseStartAnimation();
  // The intro notice comes first; a final notice set at the same time waits for the next activate.
  if (introNotice) {
    introNotice = false;
    showInfoPopup(pageListAt(kIntroNoticeEntry));
  } else if (finalNotice) {
    finalNotice = false;
    showInfoPopup(pageListAt(kFinalNoticeEntry));
  }
}

bool game_CampaignScreen::hasUpgrades() const {
  return player && (player->level > 0 || player->points > 0);
}

// ---- Commands ----------------------------------------------------------------------------------

void game_CampaignScreen::keyPressed(jint keyCode) {
  // This key acts on what is in front, in order: the open popup, a focused enabled control, the
  // start command, then the next result step.
  if (keyCode == 7) {
    if (infoPopup && infoPopup->active) {
      onCommand(kHotPopup);
    } else if (state == kIdle && keyFocus > 0) {
      if (hotspots->isEnabled(keyFocus)) onCommand(keyFocus);
    } else if (state == kIdle) {
      // With a level selected, the key focus moves onto the level before the start runs.
      if (selected >= 0) keyFocus = kKeysOnLevel;
      onCommand(kHotStart);
    } else if (state == kResult) {
      game_Util::playClick();
      advanceResult();
    }
    return;
  }
  const bool tab = keyCode == ovix_UIScreen::kKeyNext || keyCode == ovix_UIScreen::kKeyPrevious;
  const bool forward =
      keyCode == kKeyDown || keyCode == kKeyRight || keyCode == ovix_UIScreen::kKeyNext;
  const bool arrow =
      keyCode == kKeyUp || keyCode == kKeyDown || keyCode == kKeyLeft || keyCode == kKeyRight;
  // Down, right and next move forward, the others back; tab keys are flagged apart from arrows.
  if ((tab || arrow) && keysOnMap()) moveKeys(forward ? 1 : -1, tab);
}

void game_CampaignScreen::onCommand(jint id) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  switch (id) {
    case kHotBack:
      onBack();
      break;
    case kHotZoom:
      game_Util::playClick();
      if (selected >= 0) {
        // Zooms on the selected marker's screen position: its offset from the scroll origin times
        // zoom, shifted from 16.16 to pixels.
        zoomInAt(ovix_FP::mul(levelX->data[selected] - scrollX, zoom) >> 16,
                 ovix_FP::mul(levelY->data[selected] - scrollY, zoom) >> 16);
      } else {
        zoomInAt(screenWidth / 2, screenHeight / 2);
      }
      break;
    case kHotPageInfo:
      // Only a level whose extra object is a page list has information to show.
      if (selected >= 0 && isInstanceOf<game_PageList>(levels->data[selected]->extra)) {
        showInfoPopup(ref_cast<game_PageList__ref>(levels->data[selected]->extra));
      }
      break;
    case kHotStart:
      startBattle();
      break;
    case kHotResult:
      game_Util::playClick();
      advanceResult();
      break;
    case kHotUnlocks:
      game_Util::playClick();
      if (display) display->showChild(unlockScreen);
      break;
    case kHotUpgrades:
      game_Util::playClick();
      if (display) display->showChild(upgradeScreen);
      break;
    case kHotPopup:
      // Taps are ignored until frameCounter reaches noticeHeldUntil, which onLevelUp sets when it
      // shows a popup unasked.
      if (frameCounter < noticeHeldUntil) break;
      game_Util::playClick();
      // After the last page the full-screen hotspot is removed, so the other hotspots receive
      // input again.
      if (!infoPopup->nextPage()) hotspots->remove(kHotPopup);
      break;
    default:
      break;
  }
}

void game_CampaignScreen::showInfoPopup(const game_PageList__ref& list) {
  infoPopup->start(list);
  // A list that leaves the popup inactive, such as a null one from pageListAt, adds no hotspot.
  if (!infoPopup->active) return;
  hotspots->remove(kHotPopup);
  hotspots->insertFirst(kHotPopup, 0, 0, screenWidth, screenHeight);
}

void game_CampaignScreen::showLevelInfo() {
  if (selected < 0) return;
  game_TaggedTextNode& level = *levels->data[selected];
  // A bonus level is always one above the player.
  if (level.slotValue == kBonus && selected > 0) level.firstValue = player->level + 1;
  // A level that cannot start says why under its own text.
  java_lang_String__ref text = level.text;
  if (java_lang_String__ref reason = closedReason()) {
    // Without level text the reason stands alone; otherwise the two are joined by
    // campaignCardBreak.
    text = text ? text->concat(strings::campaignCardBreak.ref())->concat(reason) : reason;
  }
  infoBox->setContent(level.getName(), text, level.firstValue, level.secondValue);
  // The card marks the cost as affordable or not from the current money.
  infoBox->setCostAffordable(money >= level.secondValue);
  infoBoxVisible = true;
}

// Reasons in order: already won, then locked by level cap, then money short. A bonus level that is
// not won never gets a reason.
java_lang_String__ref game_CampaignScreen::closedReason() const {
  if (selected < 0) return nullptr;
  if (isCompleted(selected)) return translate(strings::campaignCardWon);
  const game_TaggedTextNode& level = *levels->data[selected];
  if (level.slotValue == kBonus) return nullptr;
  const auto withNumber = [](const StaticRef<java_lang_String__ref>& text, jint n) {
    return ovix_StringUtil::replaceAll(translate(text),
                                       translate(strings::campaignShortfallPlaceholder),
                                       java_lang_String::valueOfInt(n));
  };
  // A level number at or above levelCapFor is locked, and the text names the player level from
  // openingLevel.
  if (level.firstValue >= levelCapFor()) {
    return withNumber(strings::campaignCardLocked, openingLevel(level.firstValue));
  }
  if (const jint missing = shortfall(); missing > 0) {
    return withNumber(strings::campaignShortfallText, missing);
  }
  return nullptr;
}

jint game_CampaignScreen::openingLevel(jint number) const {
  // The caps grow with the player's level; past the table nothing is capped.
  const int__array__ref& caps = game_Constants::levelSteps.ref();
  jint level = 0;
  while (level < caps->length && caps->data[level] <= number) ++level;
  return level;
}

void game_CampaignScreen::chooseStartAnimation() {
  // Ready only beside the card of the level it would start.
  startButtonAnimation = campaignAnimation(
      selectedPlayable && infoBoxVisible ? kAnimationStartReady : kAnimationStartIdle);
}

// True only when every level holding this page list is completed; null gives false, and a list no
// level holds gives true.
bool game_CampaignScreen::isObjectEarned(const ovix_Loadable__ref& pageList) const {
  if (!pageList) return false;
  for (jint i = 0; i < levelCount(); ++i) {
    if (levels->data[i]->extra.get() == pageList.get() && !isCompleted(i)) return false;
  }
  return true;
}

void game_CampaignScreen::refreshMoneyText() {
  if (!moneyText) return;
  // The shared builder is cleared before use; the sprite takes its characters at
  // setCharsFromBuffer.
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  text->appendInt(money);
  moneyText->setCharsFromBuffer(text, ovix_Drawable::kHCenter);
}

void game_CampaignScreen::refreshXpBar() {
  if (!player) return;
  const jint c = player->levelXp;
  const jint n = player->nextLevelXp;
  // x is clamped into [c, max(c, n)], so the bar never runs outside the level's span even when n
  // is below c.
  const jint x = std::clamp(player->xp, c, std::max(c, n));
  // Unchanged experience skips rebuilding both texts.
  if (x == lastShownXp) return;
  lastShownXp = x;
  const jint barWidth = imageWidth(ovix_Image::get(kImageXpPanel)) - 24;
  // 12 pixels of fill are always shown. Panel 224 wide gives a 200-pixel bar; with c 1000, n 2000
  // and x 1500 the fill is 100 + 12 = 112. An empty span shows just 12.
  xpBarWidth = n == c ? 12 : arith::div(barWidth * (x - c), n - c) + 12;
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  // At level 0 the level text is empty.
  if (player->level > 0) {
    text->appendString(translate(strings::campaignXpLevel))->appendChar(u' ')->appendInt(player->level);
  }
  if (xpLevelText) xpLevelText->setCharsFromBuffer(text, ovix_Drawable::kHCenter);
  text->clear();
  if (player->level < kMaxPlayerLevelShown) {
    text->appendInt(x - c)
        ->appendString(strings::campaignXpSeparator.ref())
        ->appendInt(n - c)
        ->appendChar(u' ')
        ->appendString(translate(strings::campaignXpUnit));
  }
  if (xpProgressText) xpProgressText->setCharsFromBuffer(text, ovix_Drawable::kHCenter);
}

// ---- Painting ----------------------------------------------------------------------------------

void game_CampaignScreen::paint() {
  // Nothing is drawn before build has made a player.
  if (!player) return;
  const jint centred = ovix_Drawable::kHCenter | ovix_Drawable::kVCenter;
  background->paint();
  if (mapImage) {
    mapImage->setColor(0x00FFFFFF);
    mapImage->drawWithTransform(mapTransform);
  }
  drawMarkers();
  for (jint i = 0; i < labels->length; ++i) drawLabel(i);
  // The level's frame under the card beside it, a control's over the buttons.
  if (keyFocus == kKeysOnLevel) drawKeyFocus();

  if (hudAnimation) hudAnimation->drawPart(0, 0, hudTransform);
  if (startButtonAnimation) {
    // The button loops through attribute2 + 1 frames, picked by the display's frame count.
    const jint frames = startButtonAnimation->getAttribute2() + 1;
    const ovix_AffineFP__ref& t = game_Util::sharedTransformA.ref();
    t->setIdentity();
    t->setTranslation(arith::shl(startButtonX, 16), arith::shl(startButtonY, 16));
    startButtonAnimation->drawFrame(arith::rem(ovix_Display::frameCount, frames), t);
  }
  if (moneyText) {
    moneyText->drawAnchored(centred, static_cast<float>(moneyTextX), static_cast<float>(moneyTextY));
  }

  const ovix_Image__ref panel = ovix_Image::get(kImageXpPanel);
  if (panel) {
    panel->setColor(-1);
    panel->drawAnchored(0, kXpPanelX, kXpPanelY);
    const ovix_Image__ref bar = ovix_Image::get(kImageXpBar);
    // The bar is cropped from its left edge to xpBarWidth and drawn over the panel.
    if (bar && xpBarWidth >= 1) {
      bar->setColor(-1);
      bar->drawRegion(0, 0, xpBarWidth, panel->getHeight(), kXpPanelX, kXpPanelY);
    }
    const float cx = static_cast<float>(panel->getWidth() / 2 + kXpPanelX);
    if (xpProgressText) {
      xpProgressText->drawAnchored(centred, cx, static_cast<float>(panel->getHeight() / 2 + 12));
    }
    if (xpLevelText) {
      xpLevelText->drawAnchored(ovix_Drawable::kHCenter, cx,
                                static_cast<float>(panel->getHeight() + 12));
    }
    if (hasUpgrades()) {
      const ovix_Image__ref button =
          ovix_Image::get(player->points > 0 ? kImageUpgradePoints : kImageUpgrade);
      if (button) {
        const float bx = static_cast<float>(panel->getWidth() + kXpPanelX);
        button->setColor(-1);
        button->drawAnchored(0, bx, kXpPanelY);
        // Bit 16 of the frame count is set for 16 frames of every 32, so the second draw blinks
        // while points are unspent.
        if (player->points > 0 && (ovix_Display::frameCount & 16) != 0) {
          button->setColor(0x00FFFFFF);
          button->drawAnchored(0, bx, kXpPanelY);
        }
      }
    }
  }

  if (infoBoxVisible) drawInfoBox();
  const float bottom = static_cast<float>(screenHeight - kButtonMargin);
  if (backImage) {
    backImage->setColor(-1);
    backImage->drawAnchored(ovix_Drawable::kBottom, kButtonMargin, bottom);
  }
  // The zoom-in image shows until zoom reaches kMaxZoom, then the zoom-out image.
  const ovix_Image__ref& zoomButton = zoom < kMaxZoom ? zoomInImage : zoomOutImage;
  if (zoomButton) {
    zoomButton->setColor(-1);
    zoomButton->drawAnchored(ovix_Drawable::kBottom | ovix_Drawable::kRight,
                             static_cast<float>(screenWidth - kButtonMargin), bottom);
  }
  // The info image appears only while the page-info hotspot is enabled.
  if (infoImage && hotspots->isEnabled(kHotPageInfo)) {
    infoImage->setColor(-1);
    infoImage->drawAnchored(ovix_Drawable::kBottom | ovix_Drawable::kHCenter,
                            static_cast<float>(screenWidth / 2), bottom);
  }
  if (keyFocus > 0) drawKeyFocus();
  // Step 1 shows the result panel; every other step, the shortfall step included, shows the notice
  // panel.
  if (state == kResult) {
    if (resultStep == 1) {
      resultPanel->paint();
    } else {
      noticePanel->paint();
    }
  }
  // The popup is drawn last, over everything.
  if (infoPopup->active) infoPopup->paint();
}

void game_CampaignScreen::drawInfoBox() {
  // No card is placed without a selected level; infoBoxPlace indexes levelX by selected.
  if (selected < 0) return;
  jint x = 0;
  jint y = 0;
  infoBoxPlace(x, y);
  infoBox->paint(x, y);
}

void game_CampaignScreen::infoBoxPlace(jint& x, jint& y) const {
  const jint markerX = ovix_FP::mul(levelX->data[selected] - scrollX, zoom) >> 16;
  const jint markerY = ovix_FP::mul(levelY->data[selected] - scrollY, zoom) >> 16;
  const jint gap = ovix_FP::mul(20 << 16, zoom) >> 16;
  const jint w = infoBox->width;
  const jint h = infoBox->getHeight();
  // Beside the marker, on its left where the right would run off the screen; and always
  // whole on the screen, even over the marker, where neither side has the room.
  x = markerX + gap;
  // With screen 800, card 300, marker at 600 and gap 20, x would be 620, whose right edge 920 runs
  // off, so the card moves left to 600 - 20 - 300 = 280.
  if (x + w > screenWidth) x = markerX - gap - w;
  x = std::max(0, std::min(x, screenWidth - w));
  // Below the controls along the top and above those along the bottom that share its
  // columns, so that it hides none of them; where the screen is too low for that, whole
  // on the screen.
  jint top = 0;
  jint bottom = screenHeight;
  const auto keepClearOf = [&](jint cx, jint cy, jint cw, jint ch) {
    // Only controls whose columns overlap the card's matter. A control centred in the upper half
    // pushes top below it; one in the lower half pulls bottom above it.
    if (cw <= 0 || ch <= 0 || cx >= x + w || cx + cw <= x) return;
    if (cy + ch / 2 < screenHeight / 2) {
      top = std::max(top, cy + ch);
    } else {
      bottom = std::min(bottom, cy);
    }
  };
  for (jint id : {kHotBack, kHotZoom, kHotPageInfo, kHotStart, kHotUnlocks, kHotUpgrades}) {
    const jint at = hotspots->indexOf(id);
    if (at < 0) continue;
    // Each hotspot takes kFields shorts in records; fields 1 to 4 are read as x, y, width and
    // height.
    const jshort* r = hotspots->records->data + at * game_HotspotList::kFields;
    keepClearOf(r[1], r[2], r[3], r[4]);
  }
  if (hudAnimation) {
    ovix_RectFP__ref frame = hudAnimation->getFrameBounds(0);
    // The HUD's left edge comes from its transform's translation plus the frame's left, shifted to
    // pixels; it starts at y 0 because layout moved its top there.
    keepClearOf((hudTransform->tx + frame->left) >> 16, 0, frame->getWidth() >> 16, frame->getHeight() >> 16);
  }
  // The upgrade button as drawn reaches a little past its touch area.
  const ovix_Image__ref panel = ovix_Image::get(kImageXpPanel);
  const ovix_Image__ref button = ovix_Image::get(kImageUpgradePoints);
  keepClearOf(imageWidth(panel) + kXpPanelX, kXpPanelY, imageWidth(button), imageHeight(button));
  // When the free band is lower than the card, the whole screen height is used instead.
  if (bottom - top < h) {
    top = 0;
    bottom = screenHeight;
  }
  // Centred on the marker, then held inside the band. With band 60–440, height 200 and marker at
  // 400, y is min(300, 240) = 240.
  y = std::max(top, std::min(markerY - h / 2, bottom - h));
}
