// How the campaign map is shown and moved: scrolling and zooming in 16.16 fixed point,
// the level markers in two sprite batches, the selection mark and the labels, and the
// touches (hot spots, drags with inertia, taps, double taps, pinches).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/UIScreen.h"
#include "game/core/Util.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/scene/SpriteBatch.h"
#include "game/core/scene/Widget.h"
#include "game/frontend/CampaignScreen.h"
#include "runtime/Arith.h"

namespace {

jint clampTo(jint v, jint lo, jint hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Moves a velocity toward 0 by at most half a unit.
jint slowDown(jint v) {
  constexpr jint kStep = 0x8000;
  return v > 0 ? std::max(0, v - kStep) : std::min(0, v + kStep);
}

}  // namespace

// ---- Geometry ---------------------------------------------------------------------------

void game_CampaignScreen::updateViewLimits() {
  viewWidth = ovix_FP::div(arith::shl(screenWidth, 16), zoom);
  viewHeight = ovix_FP::div(arith::shl(screenHeight, 16), zoom);
  const jint a = ovix_FP::div(256 << 16, zoom);
  const jint b = ovix_FP::div(300 << 16, zoom);
  minScrollX = -(a / 4);
  maxScrollX = std::max(0, mapWidth + b - viewWidth);
  minScrollY = -a;
  maxScrollY = std::max(0, mapHeight + a / 2 - viewHeight);
}

jint game_CampaignScreen::clampScrollX(jint v) const { return clampTo(v, minScrollX, maxScrollX); }
jint game_CampaignScreen::clampScrollY(jint v) const { return clampTo(v, minScrollY, maxScrollY); }

void game_CampaignScreen::applyTransform() {
  mapTransform->setUniformScale(zoom);
  mapTransform->setTranslation(ovix_FP::mul(-scrollX, zoom), ovix_FP::mul(-scrollY, zoom));
}

void game_CampaignScreen::centreView() {
  scrollX = (mapWidth - viewWidth) / 2;
  scrollY = (mapHeight - viewHeight) / 2;
  applyTransform();
}

namespace {

// The scroll nearest `scroll` at which the view lies within the picture: a drag may pull
// the view past the picture's edges, but a view the game chooses, or one a zoom ends at,
// shows no bands beyond them. A picture smaller than the view sits in its middle.
jint scrollWithinPicture(jint scroll, jint viewSize, jint mapSize) {
  if (mapSize <= viewSize) return (mapSize - viewSize) / 2;
  return clampTo(scroll, 0, mapSize - viewSize);
}

// a + (b - a) * n / d without overflow: map points in 16.16 span more than 2^31 / d.
jint between(jint a, jint b, jint n, jint d) {
  return a + static_cast<jint>((static_cast<jlong>(b) - a) * n / d);
}

}  // namespace

void game_CampaignScreen::keepViewWithinPicture() {
  scrollX = clampScrollX(scrollWithinPicture(scrollX, viewWidth, mapWidth));
  scrollY = clampScrollY(scrollWithinPicture(scrollY, viewHeight, mapHeight));
  applyTransform();
}

void game_CampaignScreen::scrollToSelected() {
  if (selected < 0) return;
  scrollX = levelX->data[selected] - viewWidth / 2;
  scrollY = levelY->data[selected] - viewHeight / 2;
  keepViewWithinPicture();
}

// ---- Markers ------------------------------------------------------------------------------

jint game_CampaignScreen::markerColour(jint i) const {
  const game_TaggedTextNode& level = *levels->data[i];
  if (level.slotValue == kBonus || isCompleted(i)) return kWhite;
  if (level.firstValue >= levelCap) return kBeyondCapColour;
  const int__array__ref& colours = game_Constants::levelDistanceColours.ref();
  const jint distance = level.firstValue - (player ? player->level : 0);
  return colours->data[clampTo(distance, 0, colours->length - 1)];
}

void game_CampaignScreen::rebuildMarkers() {
  levelCap = levelCapFor();
  const jint n = levelCount();
  if (!openMarkers) openMarkers = make<game_SpriteBatch>();
  if (!doneMarkers) doneMarkers = make<game_SpriteBatch>();
  openMarkers->allocate(n);
  doneMarkers->allocate(n);
  if (ovix_Image__ref image = ovix_Image::get(kImageOpenMarker)) {
    openMarkers->setImage(image, image->getWidth(), image->getHeight());
  }
  if (ovix_Image__ref image = ovix_Image::get(kImageDoneMarker)) {
    doneMarkers->setImage(image, image->getWidth(), image->getHeight());
  }
  const bool finalsHidden = completedCount < n - 3;
  for (jint i = 0; i < n; ++i) {
    game_TaggedTextNode& level = *levels->data[i];
    level.marker = -1;
    if (finalsHidden && level.slotValue == kFinal) continue;
    const jint x = levelX->data[i] >> 16;
    const jint y = levelY->data[i] >> 16;
    const jint colour = ovix_Drawable::premultiply(markerColour(i), 0);
    level.marker = isCompleted(i) ? doneMarkers->add(x, y, colour) : openMarkers->add(x, y, colour);
  }
  openMarkers->upload();
  doneMarkers->upload();
}

void game_CampaignScreen::recolourMarkers() {
  levelCap = levelCapFor();
  for (jint i = 0; i < levelCount(); ++i) {
    if (levels->data[i]->marker < 0 || isCompleted(i)) continue;
    openMarkers->setColour(levels->data[i]->marker,
                           ovix_Drawable::premultiply(markerColour(i), 0));
  }
  openMarkers->upload();
}

void game_CampaignScreen::revealFinalLevels() {
  const int__array__ref& colours = game_Constants::levelDistanceColours.ref();
  for (jint i = 0; i < levelCount(); ++i) {
    game_TaggedTextNode& level = *levels->data[i];
    if (level.slotValue != kFinal || level.marker >= 0) continue;
    const jint distance = level.firstValue - (player ? player->level : 0);
    const jint colour = colours->data[clampTo(distance, 0, colours->length - 1)];
    level.marker = openMarkers->add(levelX->data[i] >> 16, levelY->data[i] >> 16,
                                    ovix_Drawable::premultiply(colour, 0));
  }
  openMarkers->upload();
}

void game_CampaignScreen::drawMarkers() {
  openMarkers->draw(mapTransform);
  doneMarkers->draw(mapTransform);
  if (selected < 0 || !selectionAnimation) return;
  jint pulse = kOne;
  if (pulseCurve && pulseCurve->getDuration() > 0) {
    pulse = pulseCurve->evaluate(arith::rem(frameCounter, pulseCurve->getDuration()))->data[0];
  }
  markerTransform->setUniformScale(ovix_FP::mul(ovix_FP::mul(kOne / 2, zoom), pulse));
  markerTransform->setTranslation(ovix_FP::mul(levelX->data[selected] - scrollX, zoom),
                                  ovix_FP::mul(levelY->data[selected] - scrollY, zoom));
  selectionAnimation->drawPart(0, 2, markerTransform);
}

void game_CampaignScreen::drawLabel(jint i) {
  const ovix_TextSprite__ref& text = labelTexts->data[i];
  const game_Widget__ref& child = labels->data[i]->getChild();
  if (!text || !child) return;
  const jint x = ovix_FP::mul(child->x - scrollX, zoom) >> 16;
  const jint y = (ovix_FP::mul(child->y - scrollY, zoom) >> 16) + ovix_FP::mul(20, zoom);
  text->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(x), static_cast<float>(y));
}

// ---- Keys ---------------------------------------------------------------------------------

namespace {

// Tab's stops past the levels, in the order it walks them.
constexpr jint kKeyControls[] = {game_CampaignScreen::kHotUnlocks,
                                 game_CampaignScreen::kHotUpgrades,
                                 game_CampaignScreen::kHotPageInfo, game_CampaignScreen::kHotZoom,
                                 game_CampaignScreen::kHotBack};
// A level among the stops: this plus its index (above every hot-spot id).
constexpr jint kLevelStop = 0x100;

}  // namespace

bool game_CampaignScreen::keysOnMap() const {
  return state == kIdle && !(infoPopup && infoPopup->active);
}

bool game_CampaignScreen::isOpenLevel(jint i) const {
  return i >= 0 && i < levelCount() && levels->data[i]->marker >= 0 && !isCompleted(i);
}

void game_CampaignScreen::moveKeys(jint step, bool withControls) {
  // The first key shows the keys on the selected level, and an arrow brings them back
  // there from a control.
  if ((keyFocus == kKeysNowhere || (keyFocus > 0 && !withControls)) && isOpenLevel(selected)) {
    keyFocus = kKeysOnLevel;
    if (!infoBoxVisible) selectLevel(selected);
    keepSelectedInView();
    return;
  }
  std::vector<jint> stops;
  jint before = 0;  // open levels before the selected one
  for (jint i = 0; i < levelCount(); ++i) {
    if (!isOpenLevel(i)) continue;
    stops.push_back(kLevelStop + i);
    if (i < selected) ++before;
  }
  if (withControls) {
    for (jint id : kKeyControls) {
      if (hotspots->isEnabled(id)) stops.push_back(id);
    }
  }
  if (stops.empty()) return;
  const auto n = static_cast<jint>(stops.size());
  jint at = -1;
  if (keyFocus > 0) {
    at = static_cast<jint>(std::find(stops.begin(), stops.end(), keyFocus) - stops.begin());
    if (at == n) at = step > 0 ? n - 1 : 0;  // a control that went away: from the end
  } else if (isOpenLevel(selected)) {
    at = before;
  } else {
    // From a level that is no stop (won, or none): the open level after it, or before.
    at = step > 0 ? before - 1 : before;
  }
  const jint next = stops[static_cast<size_t>(((at + step) % n + n) % n)];
  if (next >= kLevelStop) {
    keyFocus = kKeysOnLevel;
    selectLevel(next - kLevelStop);
    keepSelectedInView();
  } else {
    game_Util::playClick();
    keyFocus = next;
  }
}

void game_CampaignScreen::keepSelectedInView() {
  if (selected < 0) return;
  const jint x = ovix_FP::mul(levelX->data[selected] - scrollX, zoom) >> 16;
  const jint y = ovix_FP::mul(levelY->data[selected] - scrollY, zoom) >> 16;
  if (x >= kKeyViewMargin && x <= screenWidth - kKeyViewMargin && y >= kKeyViewMargin &&
      y <= screenHeight - kKeyViewMargin) {
    return;
  }
  velocityX = velocityY = 0;
  scrollToSelected();
}

void game_CampaignScreen::drawKeyFocus() {
  if (!keysOnMap()) return;
  if (keyFocus == kKeysOnLevel) {
    if (selected < 0) return;
    const jint x = ovix_FP::mul(levelX->data[selected] - scrollX, zoom) >> 16;
    const jint y = ovix_FP::mul(levelY->data[selected] - scrollY, zoom) >> 16;
    // Close round the marker, so that the card beside it stays clear.
    const ovix_Image__ref marker = ovix_Image::get(kImageOpenMarker);
    const jint size = marker ? std::max(marker->getWidth(), marker->getHeight()) : 0;
    const jint half = (ovix_FP::mul(arith::shl(size, 15), zoom) >> 16) + 1;
    ovix_UIScreen::paintFocusFrame(x - half, y - half, 2 * half, 2 * half);
    return;
  }
  const jint at = hotspots->indexOf(keyFocus);
  if (at < 0 || !hotspots->isEnabled(keyFocus)) return;
  const jshort* r = hotspots->records->data + at * game_HotspotList::kFields;
  ovix_UIScreen::paintFocusFrame(r[1], r[2], r[3], r[4]);
}

void game_CampaignScreen::showOpenedLevel(jint capBefore) {
  if (infoBoxVisible) return;
  // The weakest of the opponents that just joined; the first on the map of equals.
  jint found = -1;
  for (jint i = 0; i < levelCount(); ++i) {
    const game_TaggedTextNode& level = *levels->data[i];
    if (level.slotValue == kBonus || !isOpenLevel(i)) continue;
    if (level.firstValue < capBefore || level.firstValue >= levelCap) continue;
    if (found < 0 || level.firstValue < levels->data[found]->firstValue) found = i;
  }
  if (found < 0) return;
  selectLevel(found);
  keepSelectedInView();
}

// ---- Per frame -----------------------------------------------------------------------------

void game_CampaignScreen::update() {
  ++frameCounter;
  if (state == kZooming) stepZoomAnimation();
  if (velocityX != 0 || velocityY != 0) {
    scrollX = clampScrollX(scrollX - velocityX);
    scrollY = clampScrollY(scrollY - velocityY);
    applyTransform();
    velocityX = slowDown(velocityX);
    velocityY = slowDown(velocityY);
    if (velocityX == 0 && velocityY == 0 && state == kIdle) glideWithinPicture();
  }
  addPendingXp();
}

// ---- Touches ------------------------------------------------------------------------------

void game_CampaignScreen::pointerPressed(jint x, jint y) {
  // A touch takes over from the keys: their frame goes until the next key.
  keyFocus = kKeysNowhere;
  const jint h = hotspots->hitTest(x, y);
  if (h > 0) {
    pressedHotspot = h;
    return;
  }
  // A touch takes over from the view's glide back within the picture.
  const bool gliding = state == kZooming && zoomFrom == zoomTo;
  if (gliding) state = kIdle;
  if (state != kIdle) return;
  state = kPressed;
  glideOnRelease = gliding || velocityX != 0 || velocityY != 0;
  velocityX = velocityY = 0;
  lastPointerX = x;
  lastPointerY = y;
  flingX = flingY = 0;
}

void game_CampaignScreen::pointerDragged(jint x, jint y) {
  if (pressedHotspot != 0) return;
  const jint dx = x - lastPointerX;
  const jint dy = y - lastPointerY;
  lastDragFrame = frameCounter;
  flingX = dx * kFlingShare;
  flingY = dy * kFlingShare;
  if (state == kDragging) {
    lastPointerX = x;
    lastPointerY = y;
    scrollX = clampScrollX(scrollX - ovix_FP::div(arith::shl(dx, 16), zoom));
    scrollY = clampScrollY(scrollY - ovix_FP::div(arith::shl(dy, 16), zoom));
    applyTransform();
  } else if (state == kPressed && std::abs(dx) > dragThreshold) {
    state = kDragging;
  }
}

void game_CampaignScreen::pointerReleased(jint x, jint y) {
  const jint h = hotspots->hitTest(x, y);
  const jint p = pressedHotspot;
  pressedHotspot = 0;
  if (p != 0) {
    if (h == p) onCommand(h);
    return;
  }
  if (state == kDragging) {
    state = kIdle;
    if (frameCounter - lastDragFrame <= 1) {
      velocityX = ovix_FP::div(flingX, zoom);
      velocityY = ovix_FP::div(flingY, zoom);
    }
    // The drag's wider limits hold while the finger is down: let go, the view glides
    // back within the picture, now or where a fling runs out (update).
    if (velocityX == 0 && velocityY == 0) glideWithinPicture();
  } else if (state == kPressed) {
    const jint t = ovix_Display::frameCount;
    if (t - lastTapFrame <= kDoubleTapFrames) {
      lastTapFrame = t;
      zoomInAt(x, y);
    } else {
      lastTapFrame = t;
      state = kIdle;
      selectLevel(pickLevel(x, y));
      // A tap that stopped a glide or a fling lets the view go on back within the picture.
      if (glideOnRelease) glideWithinPicture();
    }
  }
}

jint game_CampaignScreen::pickLevel(jint x, jint y) const {
  const jint r = ovix_FP::mul(40, zoom);
  jint best = -1;
  jlong bestDistance = static_cast<jlong>(r) * r;
  for (jint i = 0; i < levelCount(); ++i) {
    if (levels->data[i]->marker < 0) continue;
    const jint sx = ovix_FP::mul(levelX->data[i] - scrollX, zoom) >> 16;
    const jint sy = ovix_FP::mul(levelY->data[i] - scrollY, zoom) >> 16;
    if (!game_Util::pointInRect(sx, sy, 0, 0, screenWidth, screenHeight)) continue;
    const jlong d = static_cast<jlong>(sx - x) * (sx - x) + static_cast<jlong>(sy - y) * (sy - y);
    if (d <= bestDistance && (best < 0 || d < bestDistance)) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void game_CampaignScreen::selectLevel(jint i) {
  if (i < 0) {
    selected = -1;
    infoBoxVisible = false;
    selectedPlayable = false;
    hotspots->setEnabled(kHotPageInfo, false);
    chooseStartAnimation();
    return;
  }
  game_Util::playClick();
  setSelected(i);
  selectedPlayable = isSelectedPlayable();
  showLevelInfo();
  chooseStartAnimation();
  hotspots->setEnabled(kHotPageInfo, selected >= 0 && isObjectEarned(levels->data[selected]->extra));
}

// ---- Zoom ---------------------------------------------------------------------------------

void game_CampaignScreen::zoomInAt(jint x, jint y) {
  beginZoom(zoom < kMaxZoom ? kMaxZoom : kOne, arith::shl(x, 16), arith::shl(y, 16),
            scrollX + ovix_FP::div(arith::shl(x, 16), zoom),
            scrollY + ovix_FP::div(arith::shl(y, 16), zoom));
}

void game_CampaignScreen::startZoomTo(jint delta) {
  const jint z = clampTo(zoom + delta, kMinZoom, kMaxZoom);
  if (z == zoom) return;
  beginZoom(z, arith::shl(screenWidth / 2, 16), arith::shl(screenHeight / 2, 16),
            scrollX + viewWidth / 2, scrollY + viewHeight / 2);
}

void game_CampaignScreen::beginZoom(jint z, jint screenX, jint screenY, jint mapX, jint mapY) {
  zoomFocusScreenX = screenX;
  zoomFocusScreenY = screenY;
  zoomFocusMapX = mapX;
  zoomFocusMapY = mapY;
  zoomFrom = zoom;
  zoomTo = z;
  state = kZooming;
  zoomStartFrame = ovix_Display::frameCount;
  // The zoom ends with the view within the picture: the focus stays under its screen point
  // as far as the picture allows, and the view moves there along with the zoom rather
  // than jumping after it.
  const jint endX = ovix_FP::div(screenX, z);
  const jint endY = ovix_FP::div(screenY, z);
  zoomEndMapX = scrollWithinPicture(mapX - endX, ovix_FP::div(arith::shl(screenWidth, 16), z),
                                    mapWidth) + endX;
  zoomEndMapY = scrollWithinPicture(mapY - endY, ovix_FP::div(arith::shl(screenHeight, 16), z),
                                    mapHeight) + endY;
}

void game_CampaignScreen::glideWithinPicture() {
  const jint x = arith::shl(screenWidth / 2, 16);
  const jint y = arith::shl(screenHeight / 2, 16);
  beginZoom(zoom, x, y, scrollX + ovix_FP::div(x, zoom), scrollY + ovix_FP::div(y, zoom));
  if (zoomEndMapX == zoomFocusMapX && zoomEndMapY == zoomFocusMapY) state = kIdle;
}

void game_CampaignScreen::stepZoomAnimation() {
  const jint n = ovix_Display::frameCount - zoomStartFrame;
  // Frames the screen missed must not leave the interpolation running past its end.
  if (n >= kZoomFrames) {
    setZoomAround(zoomTo, zoomFocusScreenX, zoomFocusScreenY, zoomEndMapX, zoomEndMapY);
    state = kIdle;
    return;
  }
  const jint z = ovix_MathUtil::interpolate(zoomFrom, zoomTo, n, kZoomFrames);
  setZoomAround(z, zoomFocusScreenX, zoomFocusScreenY, between(zoomFocusMapX, zoomEndMapX, n, kZoomFrames),
                between(zoomFocusMapY, zoomEndMapY, n, kZoomFrames));
}

void game_CampaignScreen::setZoomAround(jint z, jint screenX, jint screenY, jint mapX, jint mapY) {
  zoom = z;
  updateViewLimits();
  scrollX = clampScrollX(mapX - ovix_FP::div(screenX, z));
  scrollY = clampScrollY(mapY - ovix_FP::div(screenY, z));
  applyTransform();
}

void game_CampaignScreen::onPinch(jint factor) {
  startZoomTo(factor <= kOne ? -zoom / 2 : zoom / 2);
}

void game_CampaignScreen::onPan(jint dx, jint dy) {
  if (state != kIdle) return;
  velocityX = ovix_FP::div(dx * -kFlingShare, zoom);
  velocityY = ovix_FP::div(dy * -kFlingShare, zoom);
}

jint game_CampaignScreen::handleTouches(jint oldMask, jint newMask, const int__array__ref& xs,
                                        const int__array__ref& ys) {
  const auto at = [](const int__array__ref& a, jint i) {
    return a && i < a->length ? a->data[i] : 0;
  };
  // Virtual pixels of a render-pixel coordinate or distance.
  const auto virtualX = [](jint v) { return ovix_FP::mul(v, ovix_Display::touchScaleX); };
  const auto virtualY = [](jint v) { return ovix_FP::mul(v, ovix_Display::touchScaleY); };
  const auto span = [&] {
    return ovix_FP::hypot(virtualX(at(xs, 1) - at(xs, 0)), virtualY(at(ys, 1) - at(ys, 0)));
  };
  if (!pinchActive) {
    const bool twoInvolved = std::popcount(static_cast<uint32_t>(oldMask | newMask)) >= 2;
    if (!twoInvolved || newMask != 3 ||
        (state != kIdle && state != kDragging && state != kPressed)) {
      return 0;
    }
    pinchStartSpan = std::max(1, span());
    pinchCentreX = (virtualX(at(xs, 0)) + virtualX(at(xs, 1))) / 2;
    pinchCentreY = (virtualY(at(ys, 0)) + virtualY(at(ys, 1))) / 2;
    pinchStartZoom = zoom;
    pinchActive = true;
    return 0;  // the press is dispatched too
  }
  if (newMask == 0) {
    pinchActive = false;
    state = kIdle;
    // The fingers may have pulled the view past the picture's edges: it glides back.
    glideWithinPicture();
  } else if (newMask == 3) {
    const jint ratio = static_cast<jint>((static_cast<jlong>(span()) << 16) / pinchStartSpan);
    const jint damped = kOne + (ratio - kOne) / 2;
    const jint z = clampTo(ovix_FP::mul(damped, pinchStartZoom), kMinZoom, kMaxZoom);
    const jint cx = arith::shl(pinchCentreX, 16);
    const jint cy = arith::shl(pinchCentreY, 16);
    setZoomAround(z, cx, cy, scrollX + ovix_FP::div(cx, zoom), scrollY + ovix_FP::div(cy, zoom));
  }
  return 1;
}
