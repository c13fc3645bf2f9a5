// The versus screen singleton: made at class initialisation, built from the game data
// when the settings load, laid out on every size change; its scene, units, experience
// bar, statistics panel, search button and status overlay; its touches and keys.
#include "game/frontend/VersusScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/net/Session.h"
#include "engine/online/OnlineService.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/data/Upgrade.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/scene/Timeline.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/Arith.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

// Size zero for a missing image, so the layout arithmetic still runs.
jint versusImageWidth(const ovix_Image__ref& image) { return image ? image->getWidth() : 0; }
jint versusImageHeight(const ovix_Image__ref& image) { return image ? image->getHeight() : 0; }

// Null without a font, and every caller checks for null before use.
ovix_TextSprite__ref versusTextSprite(const ovix_Font__ref& font, jint argb) {
  if (!font) return nullptr;
  ovix_TextSprite__ref sprite = font->createTextSprite();
  sprite->setColorPremultiplied(argb, 0);
  return sprite;
}

// The frame-0 box of the search animation; an empty box without it.
ovix_RectFP__ref searchBox(const ovix_Animation__ref& animation) {
  // An empty box keeps the search icon and hotspot arithmetic working when the animation is
  // missing.
  ovix_RectFP__ref box = animation ? animation->getFrameBounds(0) : nullptr;
  return box ? box : make<ovix_RectFP>();
}

// The scene's board layout of a side; null when the game data holds something else.
game_BattleLayout__ref versusLayout(const game_PictureNode__ref& scene, jint side) {
  // Null when there is no scene, no layouts, the side is out of range, or the entry is not a
  // BattleLayout.
  if (!scene || !scene->layouts || side >= scene->layouts->length) return nullptr;
  const ovix_Loadable__ref& l = scene->layouts->data[side];
  return isInstanceOf<game_BattleLayout>(l) ? ref_cast<game_BattleLayout__ref>(l) : nullptr;
}

// The layouts' positions and the units standing on them hold each other.
void releaseVersusUnits(const game_PictureNode__ref& scene) {
  // Runs before a rebuild and in the destructor, so old units and layout positions stop holding
  // each other.
  for (jint side = 0; side < game_PictureNode::kLayouts; ++side) {
    if (auto l = versusLayout(scene, side)) game_BattleLayout::clearOccupants(l);
  }
}

// A unit cloned from its prototype, standing at its layout's leader position.
game_Unit__ref versusUnit(jint entry, const game_PictureNode__ref& scene, jint side) {
  // Works only for a Unit entry. It is placed and reset on a clone, not on the prototype in the
  // game data.
  ovix_Loadable__ref prototype = game_Util::objectAt(entry);
  if (!isInstanceOf<game_Unit>(prototype)) return nullptr;
  auto unit = ref_cast<game_Unit__ref>(prototype->clone());
  if (auto layout = versusLayout(scene, side)) {
    if (game_LayoutPosition__ref at = game_BattleLayout::leaderPosition(layout)) unit->placeAt(at, 1);
  }
  unit->resetToIdle();
  return unit;
}

// -1 for a missing table or an item out of range; dressUnits then leaves that unit as it is.
jint lookEntry(const StaticRef<short__array__ref>& looks, jint item) {
  const short__array__ref& table = looks.ref();
  return table && item >= 0 && item < table->length ? table->data[item] : -1;
}

}  // namespace

StaticRef<game_VersusScreen__ref> game_VersusScreen::instance;

// Making the object is enough: the constructor stores it in instance.
void game_VersusScreen::clinit() { make<game_VersusScreen>(); }

game_VersusScreen::game_VersusScreen()
    : hotspots(make<game_HotspotList>(16)), backgroundTransform(make<ovix_AffineFP>()) {
  instance = game_VersusScreen__ref(this);
}

// ---- Building and layout -------------------------------------------------------------------

game_VersusScreen::~game_VersusScreen() { releaseVersusUnits(scene); }

// Rebuilds everything taken from the game data. shownXp of -1 makes the next refreshExperience
// redraw its texts, and layout at the end gives every new part its position.
void game_VersusScreen::buildScreen() {
  releaseVersusUnits(scene);
  backIcon = ovix_Image::get(kImageBack);
  searchIcon = kSearchAnimation < ovix_Animation::getCount() ? ovix_Animation::get(kSearchAnimation)
                                                             : nullptr;
  ovix_Font__ref font0 = ovix_Font::get(0);
  levelText = versusTextSprite(font0, kLevelTextColour);
  xpText = versusTextSprite(font0, kXpTextColour);
  shownXp = -1;
  statusText = versusTextSprite(ovix_UITheme::messageFont.ref(), -1);
  statusClosing = versusTextSprite(ovix_UITheme::messageFont.ref(), -1);
  statsPanel = make<game_StatsPanel>();
  ovix_Loadable__ref object = game_Util::objectAt(kSceneEntry);
  scene = isInstanceOf<game_PictureNode>(object) ? ref_cast<game_PictureNode__ref>(object) : nullptr;
  timeline = scene && isInstanceOf<game_Timeline>(scene->scene)
                 ? ref_cast<game_Timeline__ref>(scene->scene)
                 : nullptr;
  if (timeline) timeline->start();
  background = scene ? scene->getImage() : nullptr;
  buildPanels();
  // The upgrade screen gets the timeline's first child as its backdrop, or null without a
  // timeline.
  upgradeScreen->setPlayer(timeline ? timeline->getChild(0) : nullptr, ownPlayer);
  hotspots->clear();
  // The records keep this order, which is the order the arrow keys walk in nextKeyStop.
  for (jint id : {kHotBack, kHotSearch, kHotUpgrade, 12, 13, kHotLeaderboard}) hotspots->add(id, 1);
  ownUnit = versusUnit(kOwnUnitEntry, scene, 0);
  opponentUnit = versusUnit(kOpponentUnitEntry, scene, 1);
  if (ownUnit) ownUnit->level = ownPlayer->level;
  // Both units take the own player's level.
  if (opponentUnit) opponentUnit->level = ownPlayer->level;
  dressUnits();
  screenBuilt = true;
  layout();
}

// Each panel is made once and survives later rebuilds; showResult, showLevelUpNotice and showPopup
// call this so the panels exist even before the screen is built.
void game_VersusScreen::buildPanels() {
  if (!resultPanel) resultPanel = make<game_ResultPanel>(translate(strings::versusRatingChange.ref()));
  if (!noticePanel) noticePanel = make<game_NoticePanel>();
  if (!popup) popup = make<game_InfoPopup>();
  if (!upgradeScreen) upgradeScreen = make<game_UpgradeScreen>();
  if (!leaderboard) {
    leaderboard = make<ovix_CustomLeaderboardScreen>();
    leaderboard->setSource(translate(strings::versusLeaderboardTitle.ref()), kLeaderboardBoard,
                           kLeaderboardList, kLeaderboardRows);
  }
}

void game_VersusScreen::layout() {
  // Always reads the virtual display size; the size passed to resize is not used.
  width = ovix_Display::virtualWidth;
  height = ovix_Display::virtualHeight;
  const jint panelHeight = statsPanel ? statsPanel->getHeight() : 0;
  statsX = (width - game_StatsPanel::kWidth) / 2;
  statsY = (height - panelHeight) / 2;
  backgroundTransform->setIdentity();
  if (background && background->getWidth() > 0) {
    // 16.16 fixed point: x is scaled to fill the width and y by the screen height over the design
    // height. Example: width 960 and an image 480 wide give an x scale of 0x20000, which is 2.0.
    backgroundTransform->setScale(
        static_cast<jint>((int64_t{width} << 16) / background->getWidth()),
        static_cast<jint>((int64_t{height} << 16) / game_BattleLayout::kDesignHeight));
    // Together with the next line, this moves the image's bottom edge to the screen's bottom.
    backgroundTransform->translate(0, arith::shl(-background->getHeight(), 16));
    backgroundTransform->addTranslation(0, arith::shl(height, 16));
  }
  if (timeline) timeline->rescaleChildren();
  const ovix_RectFP__ref box = searchBox(searchIcon);
  // Puts the box's left edge 32 px from the right and its top 6 px from the top; positions stay
  // fixed point until the hotspot shifts them by 16.
  searchIconX = box->left + arith::shl(width - 32, 16);
  searchIconY = arith::shl(6, 16) - box->top;
  for (jint side = 0; side < game_PictureNode::kLayouts; ++side) {
    if (auto l = versusLayout(scene, side)) game_BattleLayout::placeOnScreen(l);
  }
  for (const game_Unit__ref& unit : {ownUnit, opponentUnit}) {
    if (unit) unit->sizeChanged(width, height, width, height);
  }
  const jint w42 = versusImageWidth(backIcon);
  const jint h42 = versusImageHeight(backIcon);
  // The back icon is drawn 20 px in from the bottom-left, so its hotspot adds 20 px on each side.
  hotspots->setRect(kHotBack, 0, height - (h42 + 40), w42 + 40, h42 + 40);
  // The search box padded by 20 px on each side, converted from fixed point to pixels.
  hotspots->setRect(kHotSearch, ((box->left + searchIconX) >> 16) - 20, ((box->top + searchIconY) >> 16) - 20,
                    (box->getWidth() >> 16) + 40, (box->getHeight() >> 16) + 40);
  const ovix_Image__ref panel = ovix_Image::get(kImageXpPanel);
  // The upgrade hotspot sits to the right of the experience panel, matching where paint draws the
  // upgrade icon.
  hotspots->setRect(kHotUpgrade, versusImageWidth(panel) + 50, 0,
                    versusImageWidth(ovix_Image::get(kImageUpgradePoints)), versusImageHeight(panel) + 20);
  for (const auto& [id, unit] : {std::pair{kHotOwnUnit, ownUnit}, std::pair{kHotOpponentUnit, opponentUnit}}) {
    ovix_RectFP__ref body = unit ? unit->getBodyRect() : nullptr;
    if (body) hotspots->setRect(id, body->left >> 16, body->top >> 16, body->getWidth() >> 16, body->getHeight() >> 16);
  }
  hotspots->setRect(kHotLeaderboard, statsX, statsY, game_StatsPanel::kWidth, panelHeight);
  if (popup) popup->layout();
  // The whole-screen hotspots follow the new size; nextKeyStop leaves them out.
  for (jint id : {kHotStatus, kHotContinue, kHotPopup}) hotspots->setRect(id, 0, 0, width, height);
}

// Both units are dressed from the own player's selected item, each through its own look table.
void game_VersusScreen::dressUnits() {
  const jint item = ownPlayer ? ownPlayer->selectedItem : 0;
  const jint own = lookEntry(game_Constants::leaderLooks0, item);
  const jint other = lookEntry(game_Constants::leaderLooks1, item);
  if (ownUnit && own >= 0) ownUnit->initFromType(own);
  if (opponentUnit && other >= 0) opponentUnit->initFromType(other);
}

void game_VersusScreen::resize(jint, jint) {
  if (ovix_Display__ref display = ovix_Display::instance) display->setupScreen();
  layout();
}

// ---- Entering and leaving ------------------------------------------------------------------

void game_VersusScreen::activate() {
  // Defaults are made if no profile was ever read, and the screen is built once. The status is
  // hidden before checkAccount may show a new one.
  if (!ownPlayer) readProfile(nullptr, kItemVersion);
  if (!screenBuilt) buildScreen();
  hideStatus();
  checkAccount();
  refreshExperience();
}

// Nothing from the service, session or peer reaches this screen while another one shows.
void game_VersusScreen::deactivate() { stopListening(); }

// ---- Frames ---------------------------------------------------------------------------------

void game_VersusScreen::update() {
  if (ownUnit) ownUnit->update();
  if (opponentUnit) opponentUnit->update();
  // Counts pending experience into the player a step each frame.
  creditExperience();
}

// The bar fills in proportion within the current level. Example: levelXp 1000, nextLevelXp 1500,
// xp 1250 and a 224 px bar give 224 * 250 / 500 + 12 = 124. Equal bounds give 12.
void game_VersusScreen::refreshExperience() {
  if (!ownPlayer) return;
  const jint current = ownPlayer->levelXp;
  const jint next = std::max(current, ownPlayer->nextLevelXp);
  const jint e = std::clamp(ownPlayer->xp, current, next);
  // An unchanged value skips rebuilding both texts.
  if (e == shownXp) return;
  shownXp = e;
  const jint barWidth = versusImageWidth(ovix_Image::get(kImageXpPanel)) - 24;
  xpFill = next == current ? 12 : arith::div(barWidth * (e - current), next - current) + 12;
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  if (ownPlayer->level > 0) {
    text->appendString(translate(strings::versusLevelLabel.ref()))->appendChar(u' ')->appendInt(ownPlayer->level);
  }
  if (levelText) levelText->setCharsFromBuffer(text, ovix_Drawable::kHCenter);
  text->clear();
  // At the top level the experience text is left empty.
  if (ownPlayer->level < game_Player::kMaxLevel) {
    text->appendInt(e - current)
        ->appendChar(u'/')
        ->appendInt(next - current)
        ->appendChar(u' ')
        ->appendString(translate(strings::campaignXpUnit.ref()));
  }
  if (xpText) xpText->setCharsFromBuffer(text, ovix_Drawable::kHCenter);
}

// Later layers paint over earlier ones: scene, background, units, back icon, experience panel,
// upgrade and search icons, statistics, result or notice, popup, status veil, then the focus
// frame.
void game_VersusScreen::paint() {
  if (timeline) {
    timeline->update();
    timeline->paintChildren();
  }
  if (background) {
    background->setColor(-1);
    background->drawWithTransform(backgroundTransform);
  }
  if (ownUnit) ownUnit->paintSprite();
  if (opponentUnit) opponentUnit->paintSprite();
  if (backIcon) {
    backIcon->setColor(-1);
    backIcon->drawAnchored(ovix_Drawable::kBottom, 20, static_cast<float>(height - 20));
  }
  const ovix_Image__ref panel = ovix_Image::get(kImageXpPanel);
  const jint w70 = versusImageWidth(panel);
  const jint h70 = versusImageHeight(panel);
  if (panel) {
    panel->setColor(-1);
    panel->drawAnchored(0, 25, 10);
    const ovix_Image__ref bar = ovix_Image::get(kImageXpBar);
    if (bar && xpFill > 0) {
      bar->setColor(-1);
      bar->drawRegion(0, 0, xpFill, h70, 25, 10);
    }
  }
  const jint centred = ovix_Drawable::kHCenter | ovix_Drawable::kVCenter;
  if (xpText) xpText->drawAnchored(centred, static_cast<float>(w70 / 2 + 25), static_cast<float>(h70 / 2 + 12));
  if (levelText) levelText->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w70 / 2 + 25), static_cast<float>(h70 + 12));
  const bool points = ownPlayer && ownPlayer->points > 0;
  if (ovix_Image__ref upgrade = ovix_Image::get(points ? kImageUpgradePoints : kImageUpgrade)) {
    upgrade->setColor(-1);
    upgrade->drawAnchored(0, static_cast<float>(w70 + 25), 10);
    // With points to spend, the icon is drawn a second time during 16 of every 32 frames.
    if (points && (ovix_Display::frameCount & 16) != 0) {
      upgrade->setColor(0x00FFFFFF);
      upgrade->drawAnchored(0, static_cast<float>(w70 + 25), 10);
    }
  }
  if (searchIcon) {
    const ovix_AffineFP__ref& t = game_Util::sharedTransformA.ref();
    t->setIdentity();
    t->setTranslation(searchIconX, searchIconY);
    // The search animation loops over getAttribute2() + 1 frames driven by the display's frame
    // counter.
    searchIcon->drawFrame(arith::rem(ovix_Display::frameCount, searchIcon->getAttribute2() + 1), t);
  }
  // Statistics show only once checkAccount has left kFresh.
  if (state > kFresh && statsPanel) statsPanel->paint(statsX, statsY);
  if (state == kResult) {
    if (resultStep == kResultShown) {
      if (resultPanel) resultPanel->paint();
    } else if (noticePanel) {
      noticePanel->paint();
    }
  }
  if (popup && popup->active) popup->paint();
  if (statusShown) {
    ovix_Graphics2D::fillRect(kStatusColour, 0, 0, static_cast<float>(width), static_cast<float>(height));
    jint x = 0, y = 0, w = 0, h = 0;
    statusFrame(x, y, w, h);
    // The statistics panel's rows would still show through the veil across the letters.
    ovix_Graphics2D::fillRect(kStatusCardColour, static_cast<float>(x), static_cast<float>(y),
                              static_cast<float>(w), static_cast<float>(h));
    if (statusText) statusText->drawAnchored(centred, static_cast<float>(width / 2), static_cast<float>(height / 2));
    ovix_MessageOverlay::paintClosingLine(statusClosing, statusText ? statusText->getHeight() : 0);
    // The status card has its own focus frame when the keys are on it and no popup is open.
    if (keyFocusId == kHotStatus && statusText && !(popup && popup->active)) {
      ovix_UIScreen::paintFocusFrame(x, y, w, h);
    }
  }
  // Record fields 1 to 4 are the hotspot's x, y, width and height; the frame shows only while the
  // keys move between controls.
  if (const jint at = hotspots->indexOf(keyFocusId); keyFocusId > 0 && at >= 0 && keysOnControls()) {
    const jshort* r = hotspots->records->data + at * game_HotspotList::kFields;
    ovix_UIScreen::paintFocusFrame(r[1], r[2], r[3], r[4]);
  }
}

// ---- Touches, keys and commands ----------------------------------------------------------------

void game_VersusScreen::pointerPressed(jint x, jint y) {
  const jint id = hotspots->hitTest(x, y);
  // Only a press on a hotspot is remembered.
  if (id > 0) pressedId = id;
}

void game_VersusScreen::pointerReleased(jint x, jint y) {
  const jint id = hotspots->hitTest(x, y);
  const jint pressed = pressedId;
  pressedId = 0;
  // A command fires only when press and release land on the same hotspot; sliding off cancels it.
  if (id > 0 && id == pressed) onCommand(id);
}

void game_VersusScreen::keyPressed(jint keyCode) {
  // The status over the screen is the one stop the keys have then: they show it, and
  // Return does what a tap on it does.
  const bool onStatus = statusShown && !(popup && popup->active);
  // Besides Return only arrow and next/previous keys count. With the status shown they can only
  // focus the status card.
  if (keyCode != kConfirmKey) {
    const bool forward = keyCode == kKeyDown || keyCode == kKeyRight || keyCode == ovix_UIScreen::kKeyNext;
    const bool back = keyCode == kKeyUp || keyCode == kKeyLeft || keyCode == ovix_UIScreen::kKeyPrevious;
    if (!forward && !back) return;
    if (onStatus) {
      keyFocusId = kHotStatus;
      return;
    }
    if (!keysOnControls()) return;
    const jint next = nextKeyStop(keyFocusId, forward ? 1 : -1);
    if (next != keyFocusId) game_Util::playClick();
    keyFocusId = next;
    return;
  }
  // Return acts on the first that applies: popup, status, result, focused enabled control, and the
  // search when the screen is ready.
  if (popup && popup->active) {
    onCommand(kHotPopup);
  } else if (onStatus) {
    onCommand(kHotStatus);
  } else if (state == kResult) {
    game_Util::playClick();
    continueResult();
  } else if (keyFocusId > 0 && hotspots->isEnabled(keyFocusId) && keysOnControls()) {
    onCommand(keyFocusId);
  } else if (state == kReady) {
    onCommand(kHotSearch);
  }
}

bool game_VersusScreen::keysOnControls() const {
  return !statusShown && !(popup && popup->active) && state != kResult;
}

// Stops are enabled records (bit 0 of field 5) with a non-empty rectangle that do not cover the
// whole screen. An unknown start gives the first or last stop, and the walk wraps: with 3 stops,
// index 2 plus 1 gives (2 + 1 + 3) % 3 = 0.
jint game_VersusScreen::nextKeyStop(jint from, jint step) const {
  std::vector<jint> stops;
  for (jint i = 0; i < hotspots->count; ++i) {
    const jshort* r = hotspots->records->data + i * game_HotspotList::kFields;
    const bool wholeScreen = r[1] <= 0 && r[2] <= 0 && r[1] + r[3] >= width && r[2] + r[4] >= height;
    if ((r[5] & 1) != 0 && r[3] > 0 && r[4] > 0 && !wholeScreen) stops.push_back(r[0]);
  }
  if (stops.empty()) return 0;
  const auto at = std::find(stops.begin(), stops.end(), from);
  if (at == stops.end()) return step > 0 ? stops.front() : stops.back();
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  return stops[static_cast<size_t>((at - stops.begin() + step + count) % count)];
}

void game_VersusScreen::onCommand(jint id) {
  switch (id) {
    case kHotBack:
      onBack();
      break;
    case kHotSearch:
      // Same guard as startSearch: no click and no search while experience is still being
      // credited.
      if (pendingXp != 0) return;
      game_Util::playClick();
      startSearch();
      break;
    case kHotUpgrade:
      game_Util::playClick();
      if (ovix_Display__ref display = ovix_Display::instance; display && upgradeScreen) {
        display->showChild(upgradeScreen);
      }
      break;
    case kHotContinue:
      game_Util::playClick();
      continueResult();
      break;
    case kHotPopup:
      game_Util::playClick();
      // Each tap turns a page; after the last page the popup's hotspot goes.
      if (!popup || !popup->nextPage()) hotspots->remove(kHotPopup);
      break;
    case kHotLeaderboard:
      game_Util::playClick();
      if (ovix_Display__ref display = ovix_Display::instance; display && leaderboard) {
        display->showChild(leaderboard);
      }
      break;
    case kHotStatus:
      hideStatus();
      // Before the account is ready, closing the status leaves the screen; afterwards it stops a
      // running search.
      if (state == kFresh) {
        onBack();
        return;
      }
      game_Util::playClick();
      if (session && session->isSearching()) session->stop();
      break;
    case kHotOwnUnit:
    case kHotOpponentUnit:
      // Tapping either unit moves the own player to the next item, saves it and redresses both
      // units.
      if (ownPlayer && ownPlayer->selectNextItem()) {
        game_Util::playClick();
        if (ovix_Display__ref display = ovix_Display::instance) display->setSettingsDirty();
        dressUnits();
      }
      break;
    default:
      break;
  }
}

// ---- Panels and the popup --------------------------------------------------------------------

void game_VersusScreen::showResult() {
  buildPanels();
  resultPanel->setResult(lastWon, ownPlayer->name, ownPlayer->level, 0, lastXp, lastChange);
}

void game_VersusScreen::showLevelUpNotice() {
  buildPanels();
  ovix_Loadable__ref object = game_Util::objectAt(kLevelUpNoticeEntry);
  // When the entry is missing or of another type, the notice is only logged.
  if (!isInstanceOf<game_Upgrade>(object)) {
    nativeLog(strings::versusNoLevelUpNotice);
    return;
  }
  auto notice = ref_cast<game_Upgrade__ref>(object);
  java_lang_String__ref body = notice->description;
  noticePanel->show(notice->tag, game_Constants::campaignText.ref(), notice->title, body);
}

void game_VersusScreen::showSessionError() {
  ovix_Loadable__ref object = game_Util::objectAt(kErrorPagesEntry);
  if (!isInstanceOf<game_PageList>(object)) {
    // Without the pages the overlay still says the search ended.
    nativeLog(strings::versusNoErrorPages);
    // Without the pages, the status overlay still says the search ended.
    showStatus(translate(strings::versusStatusNoSession.ref()));
    return;
  }
  showPopup(ref_cast<game_PageList__ref>(object));
}

void game_VersusScreen::showPopup(const game_PageList__ref& list) {
  buildPanels();
  popup->start(list);
  hotspots->remove(kHotPopup);
  // The popup's hotspot returns only if start left the popup active.
  if (popup->active) hotspots->insertFirst(kHotPopup, 0, 0, width, height);
}
