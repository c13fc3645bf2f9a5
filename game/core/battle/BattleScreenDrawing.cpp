// The battle screen's drawing (scene, background, the eight draw layers, machine, HUD,
// texts and panels, in that order) and its layout for the logical screen size.
#include <algorithm>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Strings.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/Timeline.h"
#include "game/core/scene/Widget.h"
#include "runtime/Arith.h"

namespace {

// paint rebuilds the per-layer widget lists each frame: clearLayers empties them, the level and
// the snapshot of behaviours are drawn, and whatever addToLayer linked in meanwhile is painted
// layer by layer. resize and layoutBattle recompute the background transform, positions and
// hotspot rectangles from the virtual display size, then pass the old and new sizes to each
// behaviour. The hit-point bars take 16.16 fractions, where 0x10000 is full. The local player's
// side is derived from the sides' remote flags and chooses the player label, the banner line and
// the result text.
constexpr jint kCentre = ovix_Drawable::kHCenter | ovix_Drawable::kVCenter;
// The menu icon's bottom-left corner stands on its point.
constexpr jint kBottomLeft = 9;
// Item slots: five cells of 58 pixels at the bottom centre.
constexpr jint kSlotCell = 58;
// With five cells the row is 290 pixels wide, centred by placeItemSlots.
constexpr jint kSlotRow = kSlotCell * game_BattleScreen::kItemSlots;
// The hit-point bars stand this far either side of the centre.
constexpr jint kBarOffset = 145;
constexpr jint kMenuButton = 88;
// The opening banner's plate: black at 160 of 255, under white letters at least 6:1 on
// any board; its margin round the text.
constexpr jint kPlateColour = static_cast<jint>(0xA0000000u);
constexpr jint kPlatePadding = 24;

// A null drawable is skipped; integer coordinates are passed as floats.
void drawAnchored(const ovix_Drawable__ref& d, jint anchor, jint x, jint y) {
  if (d) d->drawAnchored(anchor, static_cast<float>(x), static_cast<float>(y));
}

// A missing image measures 0, so layouts still compute.
jint widthOf(const ovix_Image__ref& image) { return image ? image->getWidth() : 0; }
jint heightOf(const ovix_Image__ref& image) { return image ? image->getHeight() : 0; }

}  // namespace

// ---- Paint ---------------------------------------------------------------------------

void game_BattleScreen::paint() {
  // A screen that was never set up draws nothing.
  if (!entities) return;
  // The scene moves whenever the battle is painted, also while a message freezes it.
  if (scene) {
    scene->update();
    scene->paintChildren();
  }
  if (background) {
    background->setColor(-1);
    background->drawWithTransform(backgroundTransform);
  }
  paintLayers();
  slotMachine->paint();
  paintHud();
  paintFloatingTexts();
  infoLines->paint();
  paintOpeningBanner();
  // The open popup hides the end banner; at most one of the two is painted.
  if (infoPopup->active) {
    infoPopup->paint();
  } else if (endBanner->visible) {
    endBanner->paint();
  }
}

void game_BattleScreen::addToLayer(const game_Widget__ref& widget, jint layer) {
  // A null widget or a layer outside 0 to kLayers minus 1 is ignored.
  if (!widget || layer < 0 || layer >= kLayers) return;
  game_Widget__ref& head = layerHeads->data[layer];
  // Pushed at the head, so the widget added last in a layer is painted first.
  widget->nextInLayer = head;
  head = widget;
}

void game_BattleScreen::clearLayers() {
  for (jint layer = 0; layer < kLayers; ++layer) {
    // Moving the head out leaves the layer empty before the old chain is taken apart.
    game_Widget__ref w = std::move(layerHeads->data[layer]);
    // Unlinked one by one, so that no widget keeps the rest of an old list alive.
    while (w) {
      game_Widget__ref next = std::move(w->nextInLayer);
      w = std::move(next);
    }
  }
}

void game_BattleScreen::paintLayers() {
  clearLayers();
  if (level) level->draw();
  refreshSnapshot();
  // The snapshot is drawn from its last entry to its first, skipping objects whose drawId is 0.
  for (jint i = snapshotCount - 1; i >= 0; --i) {
    auto object = ref_cast<game_Behaviour__ref>(snapshot->data[i]);
    if (object->drawId != 0) object->draw();
  }
  paintLayerLists();
}

void game_BattleScreen::paintLayerLists() {
  for (jint layer = 0; layer < kLayers; ++layer) {
    // Raw pointers walk the lists; the heads in layerHeads keep every widget alive while it is
    // painted.
    for (game_Widget* w = layerHeads->data[layer].get(); w; w = w->nextInLayer.get()) w->paint();
  }
}

void game_BattleScreen::paintHud() {
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  const jint m = game_Hooks::callBottomInset();
  // Only the item slots of the side to move are drawn, with the points text centred on the middle
  // slot at index 2.
  if (const game_ItemSlot__array__ref slots = slotsOf(sideToMove)) {
    for (jint i = 0; i < slots->length; ++i) slots->data[i]->draw();
    const game_ItemSlot__ref& middle = slots->data[2];
    drawAnchored(pointsText, kCentre, middle->x, middle->y);
  }
  const ovix_Image__ref frame = ovix_Image::get(kBarFrame0);
  const jint iw = widthOf(frame);
  const jint ih = heightOf(frame);
  // The bars sit 10 pixels above the bottom inset; the left bar ends kBarOffset pixels left of the
  // centre and the right one starts kBarOffset pixels right of it.
  const jint y = h - ih - m - 10;
  const jint x0 = w / 2 - iw - kBarOffset;
  drawBar(kBarFrame0, kBarFill0, hp0Shown, x0, y);
  drawAnchored(hp0Text, kCentre, x0 + iw / 2, y + ih / 2);
  const jint x1 = w / 2 + kBarOffset;
  drawBar(kBarFrame1, kBarFill1, hp1Shown, x1, y);
  drawAnchored(hp1Text, kCentre, x1 + iw / 2, y + ih / 2);
  // The label stands over the local player's bar.
  paintPlayerLabel(playerSide() == 1 ? x1 : x0, y, iw);
  if (menuIcon) menuIcon->setColor(-1);
  drawAnchored(menuIcon, kBottomLeft, 16, h - 16);
  // The timer sits 10 pixels above the bars.
  if (timerShown) drawTurnTimer(w / 2, y - 10);
}

void game_BattleScreen::paintFloatingTexts() {
  for (jint i = 0; i < floatingCount; ++i) floatingTexts->data[i]->paint();
  // The notice is painted only while it is fresh.
  if (notice->isFresh()) notice->paint();
}

void game_BattleScreen::drawBar(jint frameImage, jint fillImage, jint fraction, jint x, jint y) {
  const ovix_Image__ref frame = ovix_Image::get(frameImage);
  if (frame) {
    frame->setColor(-1);
    drawAnchored(frame, 0, x, y);
  }
  const ovix_Image__ref fill = ovix_Image::get(fillImage);
  if (!fill) return;
  // Fraction 0x8000 on a 100-pixel fill gives 3276800, so 50 pixels are drawn; anything under one
  // whole pixel draws no fill at all.
  const int64_t f = std::clamp<int64_t>(fraction, 0, 0x10000);
  const int64_t filled = f * fill->getWidth();
  if (filled <= 0xFFFF) return;
  fill->setColor(-1);
  // The fill is centred inside the frame and cut from its left edge.
  fill->drawRegion(0, 0, static_cast<jint>(filled >> 16), fill->getHeight(),
                   x + (widthOf(frame) - fill->getWidth()) / 2,
                   y + (heightOf(frame) - fill->getHeight()) / 2);
}

void game_BattleScreen::drawTurnTimer(jint x, jint y) {
  // A negative timer draws neither icon nor text.
  if (turnTimer < 0) return;
  if (timerIcon && timerIcon->getFrameCount() > 0) {
    const ovix_AffineFP__ref& t = game_Util::sharedTransformA;
    t->setIdentity();
    t->setTranslation(arith::shl(x, 16), arith::shl(y - timerIconHeight, 16));
    // The icon's frame cycles with the timer value.
    timerIcon->drawFrame(turnTimer % timerIcon->getFrameCount(), t);
  }
  // Below kTimerBlinkFrames the text shows only while bit 8 is set: 8 frames on, then 8 off.
  if (turnTimer >= kTimerBlinkFrames || (turnTimer & 8) != 0) {
    drawAnchored(timerText, ovix_Drawable::kVCenter, x + timerIconWidth, y - timerIconHeight + 2);
  }
}

// ---- Layout --------------------------------------------------------------------------

void game_BattleScreen::resize(jint, jint) {
  // A screen never set up has nothing to lay out.
  if (!entities) return;
  // The screen is set up before the virtual size is read, and the old size is saved before
  // layoutBattle overwrites it.
  if (ovix_Display__ref display = ovix_Display::instance) display->setupScreen();
  const jint oldWidth = screenWidth;
  const jint oldHeight = screenHeight;
  layoutBattle();
  refreshSnapshot();
  for (jint i = 0; i < snapshotCount; ++i) {
    auto object = ref_cast<game_Behaviour__ref>(snapshot->data[i]);
    object->sizeChanged(oldWidth, oldHeight, ovix_Display::virtualWidth,
                        ovix_Display::virtualHeight);
  }
}

void game_BattleScreen::layoutBattle() {
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  screenWidth = w;
  screenHeight = h;
  // The background's bottom edge on the screen's, its width filling the screen, its
  // height scaled with the screen's height over the design screen's.
  backgroundTransform->setIdentity();
  if (background && background->getWidth() > 0) {
    // The scales are 16.16: a 480-pixel screen over a 960-pixel background gives 0x8000, half
    // size.
    backgroundTransform->setScale(
        static_cast<jint>((int64_t{w} << 16) / background->getWidth()),
        static_cast<jint>((int64_t{h} << 16) / game_BattleLayout::kDesignHeight));
    backgroundTransform->translate(0, arith::shl(-background->getHeight(), 16));
    backgroundTransform->addTranslation(0, arith::shl(h, 16));
  }
  if (scene) scene->rescaleChildren();
  placeAvatars();
  placeItemSlots();
  notice->x = w / 2;
  notice->y = h - 80;
  // Areas 3 and 5 exist only while the battle waits for a tap; a whole-screen area left
  // by a layout would take the next tap.
  hotspots->setRect(kMenuHotspot, 0, h - kMenuButton, kMenuButton, kMenuButton);
  hotspots->setRect(kContinueHotspot, 0, 0, w, h);
  hotspots->setRect(kMessageHotspot, 0, 0, w, h);
  slotMachine->layout();
  if (layouts) {
    // Each side's layout is placed again for the new size.
    for (jint s = 0; s < layouts->length; ++s) game_BattleLayout::placeOnScreen(layouts->data[s]);
  }
  infoPopup->layout();
  const ovix_Image__ref panel = ovix_Image::get(kInfoPanelImage);
  const jint pw = widthOf(panel);
  const jint ph = heightOf(panel);
  // The info area covers the panel centred on the screen, or nothing when the panel image is
  // missing.
  hotspots->setRect(kInfoHotspot, (w - pw) / 2, (h - ph) / 2, pw, ph);
}

void game_BattleScreen::placeAvatars() {
  if (!avatars) return;
  jint r = 0;
  if (kAvatarFrameAnimation < ovix_Animation::getCount()) {
    // r is the right edge, in whole pixels, of the avatar frame's first frame, or 0 when the
    // animation does not exist.
    r = ovix_Animation::get(kAvatarFrameAnimation)->getFrameBounds(0)->right >> 16;
  }
  const jint inset = game_App::wideScreen ? 20 : 0;
  const jint w = ovix_Display::virtualWidth;
  // Each avatar's point is r from the top and r plus the inset from its side, and its tap area is
  // a square of 2r widened by the inset.
  avatars->data[0]->setPosition(inset + r, r);
  avatars->data[1]->setPosition(w - inset - r, r);
  hotspots->setRect(kAvatar0Hotspot, 0, 0, inset + 2 * r, 2 * r);
  hotspots->setRect(kAvatar1Hotspot, w - inset - 2 * r, 0, inset + 2 * r, 2 * r);
}

void game_BattleScreen::placeItemSlots() {
  if (!itemSlots) return;
  const jint h = ovix_Display::virtualHeight;
  const jint m = game_Hooks::callBottomInset();
  jint x = (ovix_Display::virtualWidth - kSlotRow) / 2;
  for (jint i = 0; i < kItemSlots; ++i) {
    // Both sides' slots share the same positions; paintHud draws only the mover's.
    for (jint s = 0; s < 2; ++s) {
      const game_ItemSlot__ref& slot = itemSlots->data[s]->data[i];
      slot->x = x + kSlotCell / 2;
      // The slot's point is 29 pixels below itemRowTop, the middle of a 58-pixel cell.
      slot->y = h - m - 33;
    }
    // Hotspot ids step by 256 from kItemHotspot, one per cell.
    hotspots->put(kItemHotspot + 256 * i, x, itemRowTop(), kSlotCell, kSlotCell, 1);
    x += kSlotCell;
  }
}

jint game_BattleScreen::itemRowTop() {
  return ovix_Display::virtualHeight - game_Hooks::callBottomInset() - 62;
}

void game_BattleScreen::showOpeningBanner() {
  if (!bannerText) {
    // The sprite is made once; without the font there is no sprite and the banner is never
    // painted.
    if (ovix_Font__ref font = ovix_Font::get(kBannerFont)) bannerText = font->createTextSprite();
  }
  bannerNames->data[0] = side0->name;
  bannerNames->data[1] = side1->name;
  const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
  buffer->clear();
  // The names line exists only in versus battles; otherwise the buffer holds at most the side
  // line.
  if (mode == kVersusBattle) {
    java_lang_Object__array__ref args = newObjectArray(2);
    args->data[0] = bannerNames->data[0];
    args->data[1] = bannerNames->data[1];
    buffer->appendTemplate(strings::openingBannerText, args);
  }
  // Both devices draw side 0 on the left: the player of side 1 learns it is the right.
  if (const jint side = playerSide(); side >= 0) {
    if (buffer->length() > 0) buffer->appendChar(u'\n');
    buffer->appendString(
        translate(side == 0 ? strings::playingLeftText : strings::playingRightText));
  }
  if (bannerText) bannerText->setCharsFromBuffer(buffer, ovix_Drawable::kHCenter);
  // The banner is painted while frameCounter is below this value.
  bannerUntil = kBannerFrames;
}

void game_BattleScreen::paintOpeningBanner() {
  if (frameCounter >= bannerUntil || !bannerText) return;
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  // On a dark plate: the board behind the light letters may be as light as they are.
  const jint pw = bannerText->getWidth() + 2 * kPlatePadding;
  const jint ph = bannerText->getHeight() + kPlatePadding;
  ovix_Graphics2D::fillRect(kPlateColour, static_cast<float>((w - pw) / 2),
                            static_cast<float>((h - ph) / 2), static_cast<float>(pw),
                            static_cast<float>(ph));
  drawAnchored(bannerText, kCentre, w / 2, h / 2);
}

void game_BattleScreen::paintPlayerLabel(jint x, jint y, jint width) {
  if (playerSide() < 0) return;
  // The label sprite is made once, on the first paint that has a font.
  if (!playerLabel) {
    ovix_Font__ref font = ovix_Font::get(kHudFont);
    if (!font) return;
    playerLabel = font->createTextSprite();
    playerLabel->setCharsFromString(translate(strings::playerLabelText), ovix_Drawable::kHCenter);
  }
  drawAnchored(playerLabel, ovix_Drawable::kHCenter | ovix_Drawable::kBottom, x + width / 2, y - 4);
}

jint game_BattleScreen::playerSide() const {
  // -1 when a side is missing or both sides share one remote flag; otherwise the side that is not
  // remote belongs to the local player.
  if (!side0 || !side1 || side0->remote == side1->remote) return -1;
  return side0->remote ? 1 : 0;
}

jint game_BattleScreen::resultForPlayer(jint winner) const {
  // Any winner other than 1 counts as side 0; the result is 0 when the winner is the local
  // player's side, or side 0 when no side is local, and 1 otherwise.
  const jint side = winner == 1 ? 1 : 0;
  return playerSide() == 1 ? 1 - side : side;
}

java_lang_String__ref game_BattleScreen::resultText(jint winner) const {
  if (mode != kVersusBattle) return game_Constants::resultTexts->data[resultForPlayer(winner)];
  const java_lang_String__ref& name = sides->data[winner == 1 ? 1 : 0]->name;
  // The winner's name replaces the placeholder, or an empty string when the name is null.
  return ovix_StringUtil::replaceAll(game_Constants::versusResultText, strings::winnerPlaceholder,
                                     name ? name : strings::emptyString.ref());
}
