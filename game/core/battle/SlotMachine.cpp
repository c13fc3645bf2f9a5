/*
 * Runs the three-reel machine as a state machine that update() advances once per battle frame:
 * hidden, sliding in, ready, spinning, stopping, sliding out. Reel positions are 16.16 fixed point
 * with one symbol per 0x10000, so masking off the low 16 bits gives a symbol boundary and the low
 * bits give the offset paint() draws between two symbols. A stop is planned all at once:
 * stopRandom() or stopOn() give each reel a target and a count of brake steps, then stopInTurn()
 * brakes the reels one after another while the later ones keep their speed, so each plan counts
 * the steps of the reels before it. layout() fills the window, anchor and slide positions that
 * placeHotspots() and paint() read.
 */
#include "game/core/battle/SlotMachine.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/MathUtil.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RectFP.h"
#include "engine/core/Display.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/Reel.h"
#include "game/core/data/Player.h"

namespace {

constexpr jint kOne = game_Reel::kOne;

// Ceiling of n / d for d > 0 (C++ division truncates, which is the ceiling below 0).
int64_t ceilDiv(int64_t n, int64_t d) { return n > 0 ? (n + d - 1) / d : n / d; }

// Saturates a 64-bit fixed-point value into jint, so a target computed near the top of the range
// cannot wrap to a negative number.
jint clampFixed(int64_t v) {
  return static_cast<jint>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Where the reel would rest after keeping its speed for waitFrames frames and then braking
// by 1024 per frame; 64 bits, as wait frames add up over three reels.
int64_t restPoint(const game_Reel__ref& r, jint waitFrames) {
  // Example: position P, speed 16384 and no wait give e = 16 braking frames and a rest at P +
  // 262144 - 131072 = P + 131072, two symbols on.
  const int64_t v = r->speed;
  const int64_t e = v / game_SlotMachine::kBraking;
  return r->position + v * (waitFrames + e) - 512 * e * e;
}

}  // namespace

// The array and the three named fields hold the same reels, so code may use either.
game_SlotMachine::game_SlotMachine()
    : machineTransform(make<ovix_AffineFP>()),
      symbolTransform(make<ovix_AffineFP>()),
      reel1(make<game_Reel>()),
      reel2(make<game_Reel>()),
      reel3(make<game_Reel>()),
      reels(make<game_Reel__array>(3)) {
  reels->data[0] = reel1;
  reels->data[1] = reel2;
  reels->data[2] = reel3;
}

ovix_Animation__ref game_SlotMachine::animation(jint n) {
  return n < ovix_Animation::getCount() ? ovix_Animation::get(n) : nullptr;
}

void game_SlotMachine::attach(const game_HotspotList__ref& list) {
  hotspots = list;
  // A second set-up over the same list keeps one record per id.
  const auto keepOne = [this](jint id) {
    // An existing record gets its rectangle and last flag zeroed; a missing one is added.
    if (hotspots->indexOf(id) >= 0) {
      hotspots->put(id, 0, 0, 0, 0, 0);
    } else {
      hotspots->add(id, 0);
    }
  };
  // Ids 10 to 16 are the lever, the three group plates and the three reels, in the order
  // placeHotspots() lays them out.
  for (jint id = kLeverHotspot; id <= kLastHotspot; ++id) keepOne(id);
  keepOne(kPromptHotspot);
  reels->data[0] = reel1;
  reels->data[1] = reel2;
  reels->data[2] = reel3;
  symbols = animation(kSymbolAnimation);
  parts = animation(kPartsAnimation);
  // Zero speeds make a stop planned before any spin leave each reel in place; fillStrips() below
  // then sets the positions.
  for (jint i = 0; i < 3; ++i) {
    const game_Reel__ref& r = reels->data[i];
    r->position = 0;
    r->speed = 0;
    r->spinSpeed = 0;
  }
  fillStrips(0);
  updateOverlay();
  state = kHidden;
}

// Example: group 0 on side 1 fills every strip with 9, 10, 11, 9, 10, 11 and so on; group 2 uses
// 3, 4, 5 and any other group 0, 1, 2. Neighbours on a strip always differ, so moving on one
// symbol changes the symbol shown.
void game_SlotMachine::fillStrips(jint g) {
  group = g;
  jint base = 0;
  if (g == 2) {
    base = 3;
  } else if (g == 0) {
    base = side ? 9 : 6;
  }
  for (jint i = 0; i < 3; ++i) {
    const game_Reel__ref& r = reels->data[i];
    for (jint k = 0; k < game_Reel::kStrip; ++k) r->strip->data[k] = base + k % 3;
    // Each reel starts one symbol further on than the one before, so the three windows show
    // different symbols when the machine comes in.
    r->position = i * kOne;
  }
}

game_Reel__ref game_SlotMachine::reel(jint i) const { return reels->data[i]; }

jint game_SlotMachine::reelSymbol(jint i) const { return reels->data[i]->symbol(); }

bool game_SlotMachine::isAtFullSpeed() const noexcept {
  // Only reel 3 is checked, against its own spin speed.
  return state == kSpinning && reel3->speed == reel3->spinSpeed;
}

bool game_SlotMachine::isLocalPerson() const {
  return player && !player->computer && !player->remote;
}

jint game_SlotMachine::originX() const { return machineTransform->tx; }
jint game_SlotMachine::originY() const { return machineTransform->ty; }
void game_SlotMachine::setOrigin(jint x, jint y) { machineTransform->setTranslation(x, y); }

void game_SlotMachine::start(const game_Player__ref& p) {
  // A call while ready is ignored, so it does not pull a ready machine back up to slide in again.
  if (state == kReady) return;
  setOrigin(side ? xSide1 : xSide0, yHidden);
  state = kSlidingIn;
  player = p;
  // Zero stopped reels hides the markers paint() blinks; fillStrips() resets the positions for the
  // new turn.
  stoppedReels = 0;
  fillStrips(group);
  updateOverlay();
}

void game_SlotMachine::retract() {
  state = kSlidingOut;
  disableHotspots();
  updateOverlay();
}

void game_SlotMachine::spin(jint chance) {
  if (state != kReady) return;
  // Spin speeds are fixed point per frame: reel 1 always 5461, the others varied around 13107 and
  // 16384; update() reaches them by at most kAcceleration a frame.
  reel1->spinSpeed = 5461;
  reel2->spinSpeed = ovix_MathUtil::randomVariance(13107, 20);
  reel3->spinSpeed = ovix_MathUtil::randomVariance(16384, 10);
  state = kSpinning;
  matchChance = chance;
  // The match is drawn once per spin, as a percent chance; planStop() then steers reels 2 and 3
  // toward reel 1's symbol. A chance of 0 or below never matches.
  matchDraw = chance > 0 && ovix_MathUtil::chance(chance);
  game_Util::playSound(kSpinSound);
  game_Util::playRandomSound(kFirstSpinStartSound, 2);
  disableHotspots();
  updateOverlay();
}

void game_SlotMachine::disableHotspots() {
  if (!hotspots) return;
  for (jint id = kLeverHotspot; id <= kLastHotspot; ++id) hotspots->setEnabled(id, false);
  hotspots->setEnabled(kPromptHotspot, false);
}

void game_SlotMachine::beginStop() {
  state = kStopping;
  stoppedReels = 0;
  // Each reel is wrapped before its stop is planned, so the target is measured from the position
  // the reel goes on moving from.
  for (jint i = 0; i < 3; ++i) reels->data[i]->wrap();
  updateOverlay();
}

void game_SlotMachine::stopRandom() {
  if (state != kSpinning) return;
  beginStop();
  // Reel 2 waits through reel 1's brake steps and reel 3 through both, matching stopInTurn(),
  // which keeps later reels at full speed while an earlier one brakes.
  planFirstStop(reel1);
  const jint s = reel1->stopSymbol();
  const jint n = reel1->brakeSteps;
  planStop(reel2, 1, s, n);
  planStop(reel3, 2, s, n + reel2->brakeSteps);
}

bool game_SlotMachine::stopOn(jint s1, jint s2, jint s3) {
  if (state != kSpinning) return false;
  // All three symbols are checked before beginStop(), so a false return leaves the reels spinning
  // untouched.
  if (reel1->findSymbol(s1, 0) == game_Reel::kNowhere ||
      reel2->findSymbol(s2, 0) == game_Reel::kNowhere ||
      reel3->findSymbol(s3, 0) == game_Reel::kNowhere) {
    return false;
  }
  beginStop();
  planStopOn(reel1, s1, 0);
  planStopOn(reel2, s2, reel1->brakeSteps);
  planStopOn(reel3, s3, reel1->brakeSteps + reel2->brakeSteps);
  return true;
}

void game_SlotMachine::planFirstStop(const game_Reel__ref& r) {
  // Rounds up to the next multiple of 0x10000. Example: position 0x28000 at speed 0x4000 gives
  // target 0x30000 and ceil(0x8000 / 0x4000) = 2 steps, counted at full speed with no braking
  // term; a position already on a boundary gives 0 steps.
  r->target = clampFixed((int64_t{r->position} + kOne - 1) & ~int64_t{0xFFFF});
  // A reel stopped before its first frame has no speed yet: it rests where it is.
  r->brakeSteps =
      r->speed > 0 ? static_cast<jint>(ceilDiv(int64_t{r->target} - r->position, r->speed)) : 0;
}

void game_SlotMachine::planStop(const game_Reel__ref& r, jint number, jint s, jint waitFrames) {
  const int64_t v = r->speed;
  if (v <= 0) {
    r->target = r->position;
    r->brakeSteps = 0;
    return;
  }
  const int64_t e = v / kBraking;
  const int64_t rest = restPoint(r, waitFrames);
  // Adding half a symbol before masking rounds to the nearest boundary: 0x18000 goes to 0x20000,
  // 0x17FFF to 0x10000.
  const int64_t rounded = (rest + kOne / 2) & ~int64_t{0xFFFF};
  // random(1) adds no symbol or one, so a lever stop lands on the predicted boundary or one past
  // it.
  int64_t g = rounded + int64_t{ovix_MathUtil::random(1)} * kOne;
  // On a won match the goal moves to where findSymbol() finds reel 1's symbol from g; if it is not
  // found, the random goal stays.
  if (matchDraw) {
    const jint found = r->findSymbol(s, clampFixed(g));
    if (found != game_Reel::kNowhere) g = found;
  } else if (number == 1 && matchChance < 0) {
    g = rounded;
    if (r->symbolAt(clampFixed(g)) == s) g += kOne;
  }
  // Braking frames plus the full-speed frames that close the gap from the predicted rest to the
  // goal. Example: speed 16384 gives e = 16; a goal 0x8000 past the rest adds ceil(32768 / 16384)
  // = 2, giving 18; a goal 0x8000 short of it adds -2, giving 14.
  r->brakeSteps = static_cast<jint>(e + ceilDiv(g - rest, v));
  r->target = clampFixed(g);
}

void game_SlotMachine::planStopOn(const game_Reel__ref& r, jint s, jint waitFrames) {
  const int64_t v = r->speed;
  // With no speed the reel's earlier target and steps are left as they were.
  if (v <= 0) return;
  const int64_t e = v / kBraking;
  const int64_t rest = restPoint(r, waitFrames);
  const int64_t rounded = (rest + kOne / 2) & ~int64_t{0xFFFF};
  // The search for the symbol starts from the boundary nearest the predicted rest.
  const int64_t g = r->findSymbol(s, clampFixed(rounded));
  r->brakeSteps = static_cast<jint>(e + ceilDiv(g - rest, v));
  r->target = static_cast<jint>(g);
}

bool game_SlotMachine::slideToward(jint to) {
  const jint y = originY();
  // The difference is taken in 64 bits, and the last step is shortened, so the origin lands on
  // `to` exactly. Example: 40 pixels away at 32 a frame, it arrives on the second frame.
  const int64_t step = std::clamp<int64_t>(int64_t{to} - y, -kSlideSpeed, kSlideSpeed);
  setOrigin(originX(), static_cast<jint>(y + step));
  return originY() == to;
}

void game_SlotMachine::update() {
  switch (state) {
    case kSlidingIn:
      if (slideToward(yShown)) {
        state = kReady;
        // Only a local person gets touch areas and the pull prompt on arrival.
        if (isLocalPerson()) {
          placeHotspots();
          updateOverlay();
        }
      }
      break;
    case kSlidingOut:
      if (slideToward(yHidden)) state = kHidden;
      break;
    case kSpinning:
      for (jint i = 0; i < 3; ++i) {
        const game_Reel__ref& r = reels->data[i];
        // Wrapping before and after the move keeps the position in the strip's range.
        r->wrap();
        r->position += r->speed;
        r->wrap();
        // Speed moves toward the spin speed by at most 2048 a frame either way. Example: reel 1
        // goes 2048, 4096, 5461 and then holds.
        r->speed += std::clamp(r->spinSpeed - r->speed, -kAcceleration, kAcceleration);
      }
      break;
    case kStopping:
      stopInTurn();
      break;
    default:
      break;
  }
}

void game_SlotMachine::stopInTurn() {
  switch (stoppedReels) {
    case 0:
      // While reel 1 brakes, reels 2 and 3 keep their speed; these are the wait frames the plans
      // counted.
      reel3->position += reel3->speed;
      reel2->position += reel2->speed;
      if (reel1->brake()) {
        game_Util::playRandomSound(kFirstStopSound, 3);
        stoppedReels = 1;
        // Sets the phase of the markers that paint() blinks over stopped reels.
        firstStopFrame = game_BattleScreen::frameCounter;
      }
      break;
    case 1:
      reel3->position += reel3->speed;
      if (reel2->brake()) {
        // The spin sound ends when reel 2 stops, so only reel 3's own stop sound follows.
        game_Util::stopSound(kSpinSound);
        game_Util::playRandomSound(kFirstStopSound, 3);
        stoppedReels = 2;
      }
      break;
    case 2:
      if (reel3->brake()) {
        game_Util::playRandomSound(kFirstStopSound, 3);
        stoppedReels = 3;
        // The counter runs down from kStopDelay to 0, and the frame after that turns the machine
        // ready and tells the battle, once per stop.
        stopDelay = kStopDelay;
      }
      break;
    default:
      if (stopDelay > 0) {
        --stopDelay;
      } else {
        state = kReady;
        if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->reelsStopped();
      }
      break;
  }
}

void game_SlotMachine::layout() {
  layoutWidth = ovix_Display::virtualWidth;
  layoutHeight = ovix_Display::virtualHeight;
  if (!parts) return;
  const ovix_RectFP__ref bounds = parts->getFrameBounds(0);
  const jint left = bounds->left;
  const jint top = bounds->top;
  const jint right = bounds->right;
  const jint bottom = bounds->bottom;
  // Side 0 puts the frame's left edge 10 pixels from the screen's left, side 1 puts its right edge
  // 30 pixels from the right. yHidden puts the frame's bottom at the top edge, out of sight;
  // yShown puts its top there.
  xSide0 = (10 << 16) - left;
  xSide1 = clampFixed((int64_t{layoutWidth} << 16) - right - (30 << 16));
  yHidden = -bottom;
  yShown = -top;
  // x follows the new width at once; y is kept, so a slide in progress carries on.
  setOrigin(side ? xSide1 : xSide0, originY());
  const ovix_RectFP__ref anchor = parts->getPartBounds(0, 1);
  overlayX = anchor->getCenterX();
  overlayY = anchor->getCenterY();
  const ovix_RectFP__ref window = parts->getPartBounds(0, 10);
  reelOriginX = window->getCenterX();
  reelOriginY = window->getCenterY();
  // The clip window in whole pixels: part 10 inset by 4 from the left and 12 from the top, 22
  // pixels shorter, reaching to part 12's right edge.
  windowLeft = (window->left >> 16) + 4;
  windowTop = (window->top >> 16) + 12;
  windowHeight = (window->getHeight() >> 16) - 22;
  const jint lastRight = parts->getPartBounds(0, 12)->right >> 16;
  windowWidth = lastRight - windowLeft;
  // Touch areas follow a resize only while the lever's area is enabled.
  if (hotspots && hotspots->isEnabled(kLeverHotspot)) placeHotspots();
}

void game_SlotMachine::placeHotspots() {
  if (!hotspots || !parts) return;
  // Parts for ids 10 to 16 in order: the lever, the three group plates with a 5-pixel margin on
  // every side, then the three reel windows.
  static constexpr jint kParts[] = {2, 5, 7, 9, 10, 11, 12};
  static constexpr jint kMargins[] = {0, 5, 5, 5, 0, 0, 0};
  const jint x0 = originX() >> 16;
  const jint y0 = originY() >> 16;
  for (jint i = 0; i < 7; ++i) {
    const ovix_RectFP__ref b = parts->getPartBounds(0, kParts[i]);
    const jint m = kMargins[i];
    hotspots->put(kLeverHotspot + i, x0 + (b->left >> 16) - m, y0 + (b->top >> 16) - m,
                  (b->getWidth() >> 16) + 2 * m, (b->getHeight() >> 16) + 2 * m, 1);
  }
  placePromptHotspot(x0, y0);
}

// The pull prompt's whole picture, as drawn at the overlay anchor; nothing when the
// prompt draws nothing.
void game_SlotMachine::placePromptHotspot(jint x0, jint y0) {
  const ovix_Animation__ref prompt = animation(kPullPromptAnimation);
  const ovix_RectFP__ref b = prompt ? prompt->getFrameBounds(0) : nullptr;
  if (!b || b->getWidth() <= 0 || b->getHeight() <= 0) {
    hotspots->put(kPromptHotspot, 0, 0, 0, 0, 0);
    return;
  }
  // The prompt's bounds are relative to the overlay anchor, so the anchor is added before the
  // shift to whole pixels.
  hotspots->put(kPromptHotspot, x0 + ((overlayX + b->left) >> 16), y0 + ((overlayY + b->top) >> 16),
                b->getWidth() >> 16, b->getHeight() >> 16, 1);
}

void game_SlotMachine::updateOverlay() {
  jint n = kPromptAnimation;
  if (player && !player->computer && !player->remote) {
    if (state == kReady) n = kPullPromptAnimation;
    if (state == kSpinning) n = kStopPromptAnimation;
  }
  overlay = animation(n);
}

void game_SlotMachine::paint() {
  if (state == kHidden) return;
  const jint x0 = originX();
  const jint y0 = originY();
  if (ovix_Animation__ref body = animation(kFirstBodyAnimation + group)) {
    body->drawFrame(0, machineTransform);
  }
  ovix_Graphics2D::setClip(windowLeft + (x0 >> 16), windowTop + (y0 >> 16), windowWidth,
                           windowHeight);
  if (symbols) {
    for (jint k = 0; k < 3; ++k) {
      const game_Reel__ref& r = reels->data[k];
      const jint x = x0 + reelOriginX + k * kReelSpacing;
      const jint y = y0 + reelOriginY;
      const jint p = r->position;
      const jint fraction = p & 0xFFFF;
      // Fraction times pitch is the fixed-point pixel offset between two symbols. Example:
      // fraction 0x8000 with pitch 88 moves the current symbol 44 pixels up, with the next one 88
      // pixels below it.
      const jint top = static_cast<jint>(y - ((int64_t{fraction} * kSymbolPitch)));
      symbolTransform->setIdentity();
      symbolTransform->setTranslation(x, top);
      symbols->drawPart(0, r->symbolAt(p), symbolTransform);
      // On an exact boundary one symbol fills the window alone.
      if (fraction != 0) {
        symbolTransform->setTranslation(x, top + (kSymbolPitch << 16));
        // Near the top of the jint range the next symbol is read five symbols back instead of one
        // on, so the sum stays in range.
        symbols->drawPart(0, r->symbolAt(static_cast<jint>(int64_t{p} + kOne > INT32_MAX
                                                               ? p - 5 * kOne
                                                               : p + kOne)),
                          symbolTransform);
      }
    }
  }
  ovix_Graphics2D::resetClip();
  if (ovix_Animation__ref glass = animation(kGlassAnimation)) glass->drawFrame(0, machineTransform);
  // Part 5, 7 or 9 for groups 0 to 2, the same parts that carry the group touch areas.
  if (parts) parts->drawPart(0, group * 2 + 5, machineTransform);
  const jint frame = game_BattleScreen::frameCounter;
  // Bit 8 of the frames since the first stop alternates every 8 frames: markers are off for frames
  // 0 to 7, on for 8 to 15, and so on.
  if (symbols && ((frame - firstStopFrame) & 8) != 0) {
    for (jint k = 0; k < stoppedReels; ++k) {
      symbolTransform->setIdentity();
      symbolTransform->setTranslation(x0 + reelOriginX + k * kReelSpacing, y0 + reelOriginY);
      symbols->drawPart(0, group + 12, symbolTransform);
    }
  }
  if (overlay && overlay->getFrameCount() > 0) {
    symbolTransform->setIdentity();
    symbolTransform->setTranslation(x0 + overlayX, y0 + overlayY);
    overlay->drawFrame(frame % overlay->getFrameCount(), symbolTransform);
  }
}
