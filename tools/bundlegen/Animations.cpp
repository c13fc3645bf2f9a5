// The demo's animation bank: the item slots' icons, two characters built of parent and
// child parts (a knight that idles, walks and strikes, a mage whose orb glows), the
// battle's field effects (among them a spark, a ring and a puff of dust), the avatars'
// faces and their cell, the turn timer's icon and the slot machine (prompts, reel symbols
// and lamps, parts, glass and a body for each reel group), each at its number
// (DemoNumbers.h); numbers in between hold
// empty animations. Their pictures are drawn here from plain
// shapes and packed onto the bank's own sheet.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/bundle/AnimationBank.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::AnimationBankContent;
using ovix_bundle::AnimationChannel;
using ovix_bundle::AnimationKey;
using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;
using ovix_bundle::Bitmap;
using ovix_bundle::ChannelType;

// Sheet frames, in packing order.
enum SheetFrame {
  kTorso,
  kHead,
  kArm,
  kLeg,
  kSword,
  kRobe,
  kStaff,
  kOrb,
  kSpark,
  kRing,
  kPuff,
  kItemGuard,  // the five item slots' pictures, by item kind 10-14
  kItemSummon,
  kItemDouble,
  kItemHeal,
  kItemStrike,
  kAvatarFrame,  // the avatars' corner cell
  kFace,         // an avatar's face, tinted by each face animation
  kClock,        // the turn timer's dial and hand
  kClockHand,
  kCabinet,  // the slot machine: its cabinet (tinted by group), reel backing, lever, knob,
  kBacking,  // each group's button unlit and lit, win lamp (tinted), glass shine, the
  kLeverBar, // prompts' arrow
  kKnob,
  kButtonUnlit,
  kButtonLit = kButtonUnlit + 3,
  kLamp = kButtonLit + 3,
  kShine,
  kArrow,
  kPullText,  // the prompts' words and the plate under them
  kStopText,
  kPromptPlate,
  kSymbol0,  // the atlas's four reel symbols
  kBody = kSymbol0 + 4,  // a unit's body, white under its design's tint
  kBolt,      // a missile
  kBeamStrip, // a beam, stretched to 256 pixels
  kChevron,   // one stripe of a rank badge
  kHudFrame,  // the campaign's HUD with its money plate and start button's place
  kHudPlate,
  kHudButton,
  kPictures
};

int32_t fixed(double v) { return static_cast<int32_t>(std::lround(v * kOne)); }

// An ellipse inside the picture's box with a darker rim; `alphaFalloff` fades it toward
// the edge for soft glows and smoke.
Bitmap ellipse(int w, int h, uint32_t rgb, uint32_t rim, bool alphaFalloff = false) {
  Bitmap b(w, h);
  const double rx = w / 2.0, ry = h / 2.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) continue;
      if (alphaFalloff) {
        const auto alpha = static_cast<uint32_t>(std::lround(255 * (1.0 - d * d)));
        b.setPixel(x, y, (alpha << 24) | rgb);
      } else {
        b.setPixel(x, y, 0xFF000000u | (d > 0.8 ? rim : rgb));
      }
    }
  }
  return b;
}

// A box with a one-pixel darker outline.
Bitmap box(int w, int h, uint32_t rgb, uint32_t outline) {
  Bitmap b(w, h);
  b.fill(0, 0, w, h, 0xFF000000u | outline);
  b.fill(1, 1, w - 2, h - 2, 0xFF000000u | rgb);
  return b;
}

Bitmap ring() {
  Bitmap b(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
      if (d <= 15 && d >= 11) b.setPixel(x, y, 0xFFFFE080);
    }
  }
  return b;
}

Bitmap spark() {
  Bitmap b(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double dx = std::abs(x + 0.5 - 8), dy = std::abs(y + 0.5 - 8);
      if (dx * dy <= 3.0 && dx + dy <= 8) b.setPixel(x, y, 0xFFFFF0C0);
    }
  }
  return b;
}

// A square outline: the avatars' corner cell.
Bitmap frameOutline(int size) {
  Bitmap b(size, size);
  b.fill(0, 0, size, size, 0xFFD0D0D0);
  b.fill(3, 3, size - 6, size - 6, 0x00000000);
  return b;
}

// A white disc with two dark eyes and a mouth, tinted by the animation that shows it.
Bitmap face(int size) {
  Bitmap b = ellipse(size, size, 0xFFFFFF, 0xD0D0D0);
  const int eye = size / 10;
  b.fill(size * 3 / 10, size * 3 / 10, eye, eye, 0xFF202020);
  b.fill(size * 6 / 10, size * 3 / 10, eye, eye, 0xFF202020);
  b.fill(size * 3 / 10, size * 7 / 10, size * 4 / 10, eye / 2 + 1, 0xFF202020);
  return b;
}

// A white ring kLampSize across and kLampRing wide, tinted by each group's lamp.
Bitmap lampRing() {
  Bitmap b(kLampSize, kLampSize);
  const double outer = kLampSize / 2.0, inner = outer - kLampRing;
  for (int y = 0; y < kLampSize; ++y) {
    for (int x = 0; x < kLampSize; ++x) {
      const double d = std::hypot(x + 0.5 - outer, y + 0.5 - outer);
      if (d <= outer && d >= inner) b.setPixel(x, y, 0xFFFFFFFF);
    }
  }
  return b;
}

// A white triangle pointing right: the prompt to pull the lever.
Bitmap arrow(int size) {
  Bitmap b(size, size);
  for (int y = 0; y < size; ++y) {
    const int half = std::min(y, size - 1 - y);
    b.fill(0, y, half * 2 + 1, 1, 0xFFFFFFFF);
  }
  return b;
}

// The pull prompt's words and arrow side by side.
int pullPromptWidth(const std::vector<Bitmap>& frames) {
  return frames[kPullText].width + 6 + kOverlayAnchor.width;
}

// A white plate with rounded corners around content w by h, tinted dark by the prompts.
Bitmap promptPlate(int w, int h) {
  const int pw = w + 2 * kPromptPlatePadding, ph = h + kPromptPlatePadding;
  Bitmap b(pw, ph);
  ovix_bundle::paintShape(b, 0xFFFFFFFF, ovix_bundle::roundedRect(0, 0, pw, ph, ph / 3.0));
  return b;
}

// Words of a caption centred in the box (x, y, w, h) of the picture; they must fit.
void drawCaption(Bitmap& b, const Bitmap& words, int x, int y, int w, int h, const std::string& what) {
  if (words.width > w || words.height > h + 2) {
    throw std::invalid_argument(what + " does not fit its picture");
  }
  b.drawOver(words, x + (w - words.width) / 2, y + (h - words.height) / 2);
}

// A group's button, the name of its symbols' kind on it: light on the unlit button, dark
// on the lit one.
Bitmap groupButton(const std::vector<uint8_t>& bold, int group, bool lit) {
  const int w = kGroupButton.width, h = kGroupButton.height;
  Bitmap b = box(w, h, (lit ? kButtonLitColour : kButtonUnlitColour) & 0xFFFFFF, 0x202020);
  const Bitmap words = ovix_bundle::renderText(
      bold, kGroupCaptions[group], kGroupCaptionHeight,
      lit ? kButtonLitTextColour : kButtonUnlitTextColour);
  drawCaption(b, words, 2, 0, w - 4, h, std::string("group caption ") + kGroupCaptions[group]);
  return b;
}

// An item's picture in the top part of its slot, drawn in its own colours.
void paintItemPicture(Bitmap& b, int item) {
  using ovix_bundle::paintShape;
  switch (item) {
    case 1:  // summon: a figure
      paintShape(b, 0xFF8CC8FF, ovix_bundle::disc(27, 10, 5));
      paintShape(b, 0xFF8CC8FF, ovix_bundle::polygon({{18, 31}, {36, 31}, {33, 18}, {21, 18}}));
      break;
    case 2:  // double shot: two arrows
      for (double y : {12.0, 25.0}) {
        paintShape(b, 0xFFFFB050, ovix_bundle::stroke(13, y, 34, y, 3));
        paintShape(b, 0xFFFFB050, ovix_bundle::polygon({{33, y - 6}, {42, y}, {33, y + 6}}));
      }
      break;
    case 3:  // heal: a cross
      paintShape(b, 0xFF60E070, ovix_bundle::anyOf({ovix_bundle::rect(22, 6, 32, 32),
                                                     ovix_bundle::rect(14, 14, 40, 24)}));
      break;
    case 4:  // strike: a lightning bolt
      paintShape(b, 0xFFFFE040, ovix_bundle::polygon({{31, 4}, {17, 21}, {26, 21}, {22, 34},
                                                      {38, 15}, {29, 15}, {35, 4}}));
      break;
    default:  // the listing: its middle holds the battle's count of item points
      break;
  }
}

// Item slot `item` (kind 10 + item): a dark plate with a white rim, the item's picture
// and its price, or "points" on the listing slot; each state's tint colours rim and words.
Bitmap itemSlot(const std::vector<uint8_t>& bold, int item) {
  const int s = kItemSlotPicture;
  Bitmap b(s, s);
  ovix_bundle::paintShape(b, 0xFFFFFFFF, ovix_bundle::roundedRect(0, 0, s, s, 8));
  ovix_bundle::paintShape(b, kItemPlateColour, ovix_bundle::roundedRect(2, 2, s - 2, s - 2, 6));
  paintItemPicture(b, item);
  const std::string caption =
      item == 0 ? std::string(kItemPointsCaption) : std::to_string(kItemPrices[item]) + " pts";
  const Bitmap words = ovix_bundle::renderText(bold, caption, kItemCaptionTextHeight, 0xFFFFFFFF);
  drawCaption(b, words, 3, kItemCaptionTop, s - 6, kItemCaptionHeight, "item caption " + caption);
  return b;
}

std::vector<Bitmap> pictures() {
  std::vector<Bitmap> p(kPictures);
  p[kTorso] = box(20, 28, 0x8A9AB0, 0x3A4050);
  p[kHead] = ellipse(18, 18, 0xF0C8A0, 0x805030);
  p[kArm] = box(7, 18, 0x8A9AB0, 0x3A4050);
  p[kLeg] = box(8, 20, 0x505868, 0x20242C);
  p[kSword] = box(5, 34, 0xE0E4EC, 0x606878);
  p[kRobe] = box(24, 40, 0x5030A0, 0x281850);
  p[kStaff] = box(4, 46, 0x8A5A2A, 0x40280C);
  p[kOrb] = ellipse(16, 16, 0x80C0FF, 0, true);
  p[kSpark] = spark();
  p[kRing] = ring();
  p[kPuff] = ellipse(24, 24, 0xC8B898, 0, true);
  const std::vector<uint8_t> bold = ovix_bundle::readFileBytes(kDejaVuSansBoldFile);
  for (int item = 0; item < 5; ++item) p[kItemGuard + item] = itemSlot(bold, item);
  p[kAvatarFrame] = frameOutline(kAvatarFrameSize);
  p[kFace] = face(kAvatarFaceSize);
  p[kClock] = ellipse(28, 28, 0xF0F0F0, 0x303030);
  p[kClockHand] = box(2, 11, 0x202020, 0x202020);
  p[kCabinet] = box(kMachineCabinet.width, kMachineCabinet.height, 0xFFFFFF, 0x606060);
  p[kBacking] = box(kReelWindow.width, kReelWindow.height, kReelBackingColour & 0xFFFFFF, 0x303030);
  p[kLeverBar] = Bitmap(kLever.width, kLever.height);
  p[kLeverBar].blit(box(kLeverShaftWidth, kLever.height - kLeverKnob.height / 2, 0xC0C0C8, 0x404048),
                    (kLever.width - kLeverShaftWidth) / 2, kLeverKnob.height / 2);
  p[kKnob] = ellipse(kLeverKnob.width, kLeverKnob.height, 0xE03030, 0x801818);
  for (int g = 0; g < 3; ++g) {
    p[kButtonUnlit + g] = groupButton(bold, g, false);
    p[kButtonLit + g] = groupButton(bold, g, true);
  }
  p[kLamp] = lampRing();
  p[kShine] = Bitmap(kGlassShine.width, kGlassShine.height);
  p[kShine].fill(0, 0, kGlassShine.width, kGlassShine.height, kGlassColour);
  p[kArrow] = arrow(kOverlayAnchor.width);
  const std::vector<uint8_t> typeface = ovix_bundle::readFileBytes(kDejaVuSansFile);
  p[kPullText] = ovix_bundle::renderText(typeface, kPullPromptText, kPromptTextHeight, 0xFFFFFFFF);
  p[kStopText] = ovix_bundle::renderText(typeface, kStopPromptText, kPromptTextHeight, 0xFFFFFFFF);
  p[kPromptPlate] = promptPlate(std::max(pullPromptWidth(p), p[kStopText].width),
                                p[kStopText].height);
  const std::vector<Bitmap> symbols = reelSymbolPictures();
  for (size_t i = 0; i < symbols.size(); ++i) p[kSymbol0 + i] = symbols[i];
  p[kBody] = box(20, 28, 0xFFFFFF, 0x606060);
  p[kBolt] = ellipse(18, 8, 0xFFFFFF, 0xC0C0C0);
  p[kBeamStrip] = box(64, 6, 0xFFFFFF, 0xA0E0FF);
  p[kChevron] = box(14, 4, 0xFFFFFF, 0x404040);
  p[kHudFrame] = box(kHudWidth, kHudHeight, kHudColour & 0xFFFFFF, 0xC0C8D0);
  for (const HudBox& b : {kHudMoneyPlate, kHudStartButton}) {
    p[kHudFrame].fill(b.x, b.y, b.width, b.height, b.colour);
  }
  p[kHudPlate] = box(kHudMoneyPlate.width, kHudMoneyPlate.height, 0xFFFFFF, 0x404040);
  p[kHudButton] = box(kHudStartButton.width, kHudStartButton.height, 0xFFFFFF, 0x404040);
  return p;
}

AnimationChannel keys(ChannelType type, std::vector<AnimationKey> k) {
  return AnimationChannel{type, std::move(k)};
}

AnimationRecord loop(int frames, std::vector<AnimationPart> parts, int count = 0) {
  return AnimationRecord{0, frames - 1, count, frames, std::move(parts)};
}

// The knight's parts: a torso with the head, both arms and both legs hanging from it and
// the sword in the right hand. Part numbers are the same in each of its animations.
enum KnightPart {
  kKnightTorso,
  kKnightLegL,
  kKnightLegR,
  kKnightArmL,
  kKnightHead,
  kKnightArmR,
  kKnightSword
};

// A leg and an arm of the body part `parent`: the knight and the unit figures share
// their limbs.
AnimationPart leg(int parent, int x) {
  return {.parent = parent, .sheetFrame = kLeg, .pivotX = 4, .pivotY = 2, .depth = -1, .x = fixed(x)};
}

AnimationPart arm(int parent, int x, int depth) {
  return {.parent = parent,
          .sheetFrame = kArm,
          .pivotX = 3,
          .pivotY = 2,
          .depth = depth,
          .x = fixed(x),
          .y = fixed(-26)};
}

std::vector<AnimationPart> knight() {
  std::vector<AnimationPart> k(7);
  k[kKnightTorso] = {.sheetFrame = kTorso, .pivotX = 10, .pivotY = 28, .y = fixed(-20)};
  k[kKnightLegL] = leg(kKnightTorso, -5);
  k[kKnightLegR] = leg(kKnightTorso, 5);
  k[kKnightArmL] = arm(kKnightTorso, -11, -2);
  // The head keeps upright however the torso leans.
  k[kKnightHead] = {.parent = kKnightTorso,
                    .flags = ovix_bundle::kPartNoInheritedRotation,
                    .sheetFrame = kHead,
                    .pivotX = 9,
                    .pivotY = 16,
                    .depth = 1,
                    .y = fixed(-27)};
  k[kKnightArmR] = arm(kKnightTorso, 11, 2);
  k[kKnightSword] = {.parent = kKnightArmR,
                     .sheetFrame = kSword,
                     .pivotX = 2,
                     .pivotY = 4,
                     .depth = 1,
                     .rotation = fixed(-100),
                     .y = fixed(16)};
  return k;
}

AnimationRecord knightIdle() {
  auto k = knight();
  k[kKnightTorso].channels = {
      keys(ChannelType::Y, {{0, fixed(-20)}, {4, fixed(-21)}, {8, fixed(-20)}})};
  k[kKnightArmR].channels = {keys(ChannelType::Rotation, {{0, 0}, {4, fixed(-6)}, {8, 0}})};
  return loop(8, std::move(k));
}

AnimationRecord knightWalk() {
  auto k = knight();
  const std::vector<AnimationKey> swing{{0, fixed(25)}, {6, fixed(-25)}, {12, fixed(25)}};
  const std::vector<AnimationKey> counter{{0, fixed(-25)}, {6, fixed(25)}, {12, fixed(-25)}};
  k[kKnightLegL].channels = {keys(ChannelType::Rotation, swing)};
  k[kKnightLegR].channels = {keys(ChannelType::Rotation, counter)};
  k[kKnightArmL].channels = {keys(ChannelType::Rotation, counter)};
  k[kKnightArmR].channels = {keys(ChannelType::Rotation, swing)};
  k[kKnightTorso].channels = {
      keys(ChannelType::Y,
           {{0, fixed(-20)}, {3, fixed(-22)}, {6, fixed(-20)}, {9, fixed(-22)}, {12, fixed(-20)}})};
  return loop(13, std::move(k));
}

AnimationRecord knightStrike() {
  auto k = knight();
  k[kKnightArmR].channels = {
      keys(ChannelType::Rotation, {{0, 0}, {3, fixed(160)}, {6, fixed(-40)}, {9, 0}})};
  k[kKnightTorso].channels = {
      keys(ChannelType::Rotation, {{0, 0}, {3, fixed(8)}, {6, fixed(-10)}, {9, 0}})};
  return loop(10, std::move(k), 1);
}

AnimationRecord mageIdle() {
  std::vector<AnimationPart> m(4);
  m[0] = {.sheetFrame = kRobe, .pivotX = 12, .pivotY = 40};
  m[1] = {.parent = 0, .sheetFrame = kHead, .pivotX = 9, .pivotY = 16, .depth = 1, .y = fixed(-38)};
  m[2] = {.parent = 0, .sheetFrame = kStaff, .pivotX = 2, .pivotY = 44, .depth = 2, .x = fixed(14)};
  // The orb glows additively on the staff's tip; its size is its own.
  m[3] = {.parent = 2,
          .flags = ovix_bundle::kPartAdditive | ovix_bundle::kPartNoInheritedScale,
          .sheetFrame = kOrb,
          .pivotX = 8,
          .pivotY = 8,
          .depth = 3,
          .y = fixed(-46)};
  m[2].channels = {keys(ChannelType::Rotation, {{0, fixed(-4)}, {8, fixed(4)}, {16, fixed(-4)}})};
  m[3].channels = {keys(ChannelType::Alpha, {{0, fixed(0.6)}, {8, kOne}, {16, fixed(0.6)}}),
                   keys(ChannelType::ScaleX, {{0, kOne}, {8, fixed(1.3)}, {16, kOne}}),
                   keys(ChannelType::ScaleY, {{0, kOne}, {8, fixed(1.3)}, {16, kOne}})};
  return loop(16, std::move(m));
}

AnimationRecord hitSpark() {
  AnimationPart p{
      .flags = ovix_bundle::kPartAdditive, .sheetFrame = kSpark, .pivotX = 8, .pivotY = 8};
  p.channels = {keys(ChannelType::ScaleX, {{0, fixed(0.5)}, {5, fixed(2)}}),
                keys(ChannelType::ScaleY, {{0, fixed(0.5)}, {5, fixed(2)}}),
                keys(ChannelType::Rotation, {{0, 0}, {5, fixed(90)}}),
                keys(ChannelType::Alpha, {{0, kOne}, {5, 0}})};
  return loop(6, {p}, 1);
}

AnimationRecord ringBurst() {
  AnimationPart p{
      .flags = ovix_bundle::kPartAdditive, .sheetFrame = kRing, .pivotX = 16, .pivotY = 16};
  p.channels = {keys(ChannelType::ScaleX, {{0, fixed(0.3)}, {7, fixed(2.5)}}),
                keys(ChannelType::ScaleY, {{0, fixed(0.3)}, {7, fixed(2.5)}}),
                keys(ChannelType::Alpha, {{0, kOne}, {4, fixed(0.8)}, {7, 0}}),
                keys(ChannelType::Blue, {{0, kOne}, {7, fixed(0.3)}})};
  return loop(8, {p}, 1);
}

AnimationRecord dustPuff() {
  std::vector<AnimationPart> puffs;
  const double xs[] = {-10, 0, 10};
  for (int i = 0; i < 3; ++i) {
    AnimationPart p{
        .sheetFrame = kPuff, .pivotX = 12, .pivotY = 12, .depth = i - 1, .x = fixed(xs[i])};
    p.channels = {keys(ChannelType::Y, {{0, 0}, {9, fixed(-18 - 4 * i)}}),
                  keys(ChannelType::X, {{0, fixed(xs[i])}, {9, fixed(xs[i] * 1.8)}}),
                  keys(ChannelType::Alpha, {{0, fixed(0.9)}, {i + 2, fixed(0.9)}, {9, 0}})};
    puffs.push_back(std::move(p));
  }
  return loop(10, std::move(puffs), 1);
}

// A battle effect: one picture (centred) that grows from `from` to `to` times its size
// and fades out over `frames` frames, tinted; played once.
AnimationRecord burst(int picture, int half, double from, double to, int frames, uint32_t tint) {
  AnimationPart p{.flags = ovix_bundle::kPartAdditive,
                  .sheetFrame = picture,
                  .pivotX = half,
                  .pivotY = half,
                  .colour = tint};
  const int last = frames - 1;
  p.channels = {keys(ChannelType::ScaleX, {{0, fixed(from)}, {last, fixed(to)}}),
                keys(ChannelType::ScaleY, {{0, fixed(from)}, {last, fixed(to)}}),
                keys(ChannelType::Alpha, {{0, kOne}, {last / 2, fixed(0.9)}, {last, 0}})};
  return loop(frames, {p}, 1);
}

// An item slot's icon: six quads of frame 0 in drawing order, the item's picture tinted
// for unavailable, available and selected, first for side 0, then for side 1.
AnimationRecord itemIcon(int picture, const Bitmap& bitmap) {
  std::vector<AnimationPart> quads;
  for (uint32_t tint : kItemSlotTints) {
    quads.push_back({.sheetFrame = picture,
                     .pivotX = bitmap.width / 2,
                     .pivotY = bitmap.height / 2,
                     .colour = tint});
  }
  return loop(1, std::move(quads));
}

// The avatars' cell: its frame 0 spans kAvatarFrameSize pixels centred on the origin.
AnimationRecord avatarFrame() {
  const int half = kAvatarFrameSize / 2;
  return loop(1, {{.sheetFrame = kAvatarFrame, .pivotX = half, .pivotY = half}});
}

// A face that bobs by two pixels; its centre keeps its colour on every frame.
AnimationRecord avatarFace(uint32_t colour) {
  const int half = kAvatarFaceSize / 2;
  AnimationPart p{.sheetFrame = kFace, .pivotX = half, .pivotY = half, .colour = colour};
  p.channels = {keys(ChannelType::Y, {{0, 0}, {6, fixed(-2)}, {12, 0}})};
  return loop(13, {p});
}

// The turn timer's icon: a dial whose hand goes round once in 16 frames.
AnimationRecord timerIcon() {
  AnimationPart dial{.sheetFrame = kClock, .pivotX = 0, .pivotY = 0};
  AnimationPart hand{
      .parent = 0, .sheetFrame = kClockHand, .pivotX = 1, .pivotY = 10, .depth = 1,
      .x = fixed(14), .y = fixed(14)};
  hand.channels = {keys(ChannelType::Rotation, {{0, 0}, {16, fixed(360)}})};
  return loop(16, {dial, hand});
}

// --- The campaign map ------------------------------------------------------------------
// The HUD: only its frame is drawn; parts 2 and 3 give the money text's and the start
// button's places, which the frame's picture shows.
AnimationRecord campaignHud() {
  const auto at = [](int picture, const HudBox& b) {
    return AnimationPart{.sheetFrame = picture, .x = fixed(b.x), .y = fixed(b.y)};
  };
  return loop(1, {AnimationPart{.sheetFrame = kHudFrame}, at(kHudPlate, kHudMoneyPlate),
                  at(kHudPlate, kHudMoneyPlate), at(kHudButton, kHudStartButton)});
}

// The selection mark is part 2: a ring twice the marker's size at scale 1.
AnimationRecord campaignSelection() {
  std::vector<AnimationPart> parts;
  for (int q = 0; q < 3; ++q) {
    parts.push_back({.sheetFrame = kRing, .pivotX = 16, .pivotY = 16,
                     .colour = q == 2 ? 0xFFFFE040u : 0xFF808080u,
                     .scaleX = fixed(q == 2 ? 3.0 : 0.5), .scaleY = fixed(q == 2 ? 3.0 : 0.5)});
  }
  return loop(1, std::move(parts));
}

// --- The slot machine ------------------------------------------------------------------
// Every part of the symbols and of the machine's parts is visible, at depth 0, without a
// parent or channels: the machine draws part q as the frame's quad q and reads each
// part's place from its own position.

// A part with its top-left corner at the box's, moved right by dx.
AnimationPart placed(int picture, const MachineBox& b, int dx = 0, uint32_t colour = 0xFFFFFFFF) {
  return {.sheetFrame = picture, .colour = colour, .x = fixed(b.x + dx), .y = fixed(b.y)};
}

// Symbols 0-11, then the lamps of groups 0-2, all centred on the origin.
AnimationRecord reelSymbols() {
  std::vector<AnimationPart> parts;
  const int half = kSymbolSize / 2;
  for (int s = 0; s < kReelSymbols; ++s) {
    parts.push_back({.sheetFrame = kSymbol0 + s % 4,
                     .pivotX = half,
                     .pivotY = half,
                     .colour = kSymbolTints[s / 4]});
  }
  for (uint32_t colour : kLampColours) {
    parts.push_back(
        {.sheetFrame = kLamp, .pivotX = kLampSize / 2, .pivotY = kLampSize / 2, .colour = colour});
  }
  return loop(1, std::move(parts));
}

// ---- Unit figures and the battle's effects ---------------------------------------

enum FigurePart { kFigBody, kFigHead, kFigLegL, kFigLegR, kFigArmL, kFigArmR, kFigWeapon, kFigOrb };

// A design's figure facing right: the body and the head are root parts (the battle
// measures them); limbs and weapon hang from the body.
std::vector<AnimationPart> figure(int design) {
  const bool staff = design == 5 || design == 6;
  std::vector<AnimationPart> f(staff && design == 6 ? 8 : 7);
  f[kFigBody] = {.sheetFrame = kBody,
                 .pivotX = 10,
                 .pivotY = 28,
                 .colour = kFigureColours[design],
                 .y = fixed(-20)};
  f[kFigHead] = {.sheetFrame = kHead,
                 .pivotX = 9,
                 .pivotY = 9,
                 .depth = 1,
                 .x = fixed(kFigureHeadX),
                 .y = fixed(-kFigureHeadCentreY)};
  f[kFigLegL] = leg(kFigBody, -5);
  f[kFigLegR] = leg(kFigBody, 5);
  f[kFigArmL] = arm(kFigBody, -11, -2);
  f[kFigArmR] = arm(kFigBody, 11, 2);
  if (staff) {
    f[kFigWeapon] = {.parent = kFigArmR,
                     .sheetFrame = kStaff,
                     .pivotX = 2,
                     .pivotY = 30,
                     .depth = 1,
                     .y = fixed(16)};
  } else {
    f[kFigWeapon] = {.parent = kFigArmR,
                     .sheetFrame = kSword,
                     .pivotX = 2,
                     .pivotY = 4,
                     .depth = 1,
                     .rotation = fixed(-100),
                     .y = fixed(16)};
  }
  if (f.size() > kFigOrb) {
    f[kFigOrb] = {.parent = kFigWeapon,
                  .flags = ovix_bundle::kPartAdditive | ovix_bundle::kPartNoInheritedScale,
                  .sheetFrame = kOrb,
                  .pivotX = 8,
                  .pivotY = 8,
                  .depth = 3,
                  .y = fixed(-30)};
  }
  return f;
}

AnimationRecord once(int frames, std::vector<AnimationPart> parts) {
  return loop(frames, std::move(parts), 1);
}

// The figure's six animations, in FigureAnimation order.
std::vector<AnimationRecord> figureAnimations(int design) {
  std::vector<AnimationRecord> out;
  {  // the stand: a slow breath
    auto f = figure(design);
    f[kFigBody].channels = {keys(ChannelType::Y, {{0, fixed(-20)}, {4, fixed(-21)}, {8, fixed(-20)}})};
    f[kFigHead].channels = {keys(ChannelType::Y, {{0, fixed(-kFigureHeadCentreY)},
                                                  {4, fixed(-kFigureHeadCentreY - 1)},
                                                  {8, fixed(-kFigureHeadCentreY)}})};
    out.push_back(loop(9, std::move(f)));
  }
  {  // the idle variant: a wave of the weapon arm
    auto f = figure(design);
    f[kFigArmR].channels = {keys(ChannelType::Rotation, {{0, 0}, {6, fixed(-50)}, {12, 0}})};
    out.push_back(loop(13, std::move(f)));
  }
  {  // hurt: a recoil, the body blanching to red
    auto f = figure(design);
    f[kFigBody].channels = {keys(ChannelType::Rotation, {{0, 0}, {2, fixed(-12)}, {8, 0}}),
                            keys(ChannelType::Green, {{0, fixed(0.4)}, {8, kOne}}),
                            keys(ChannelType::Blue, {{0, fixed(0.4)}, {8, kOne}})};
    out.push_back(once(9, std::move(f)));
  }
  {  // attack: a swing
    auto f = figure(design);
    f[kFigArmR].channels = {
        keys(ChannelType::Rotation, {{0, 0}, {3, fixed(160)}, {6, fixed(-40)}, {9, 0}})};
    f[kFigBody].channels = {
        keys(ChannelType::Rotation, {{0, 0}, {3, fixed(8)}, {6, fixed(-10)}, {9, 0}})};
    out.push_back(once(10, std::move(f)));
  }
  {  // distress: a darkened shiver, for as long as it lasts
    auto f = figure(design);
    f[kFigBody].channels = {
        keys(ChannelType::Rotation, {{0, fixed(-4)}, {2, fixed(4)}, {4, fixed(-4)}}),
        keys(ChannelType::Red, {{0, fixed(0.6)}, {4, fixed(0.6)}}),
        keys(ChannelType::Green, {{0, fixed(0.6)}, {4, fixed(0.6)}}),
        keys(ChannelType::Blue, {{0, fixed(0.6)}, {4, fixed(0.6)}})};
    out.push_back(loop(5, std::move(f)));
  }
  {  // death: a fall that fades out
    auto f = figure(design);
    for (AnimationPart& p : f) p.channels = {keys(ChannelType::Alpha, {{0, kOne}, {11, 0}})};
    f[kFigBody].channels.push_back(keys(ChannelType::Rotation, {{0, 0}, {11, fixed(80)}}));
    f[kFigHead].channels.push_back(keys(
        ChannelType::Y, {{0, fixed(-kFigureHeadCentreY)}, {11, fixed(-12)}}));
    out.push_back(once(12, std::move(f)));
  }
  return out;
}

// The same animation facing the other way.
AnimationRecord mirrored(AnimationRecord a, const std::vector<Bitmap>& frames) {
  for (AnimationPart& p : a.parts) {
    p.x = -p.x;
    p.rotation = -p.rotation;
    p.pivotX = frames[static_cast<size_t>(p.sheetFrame)].width - p.pivotX;
    for (AnimationChannel& c : p.channels) {
      if (c.type != ChannelType::X && c.type != ChannelType::Rotation) continue;
      for (AnimationKey& k : c.keys) k.value = -k.value;
    }
  }
  return a;
}

// A puff that rises and fades, once.
AnimationRecord risingPuff(uint32_t colour, int rise) {
  AnimationPart p{.sheetFrame = kPuff, .pivotX = 12, .pivotY = 12, .colour = colour};
  p.channels = {keys(ChannelType::Y, {{0, 0}, {9, fixed(-rise)}}),
                keys(ChannelType::Alpha, {{0, fixed(0.9)}, {9, 0}})};
  return once(10, {p});
}

// The strike: a ring that widens over the whole side while a spark spins at its heart.
AnimationRecord strike() {
  AnimationPart ringPart{
      .flags = ovix_bundle::kPartAdditive, .sheetFrame = kRing, .pivotX = 16, .pivotY = 16};
  const int last = kStrikeFrames - 1;
  ringPart.channels = {keys(ChannelType::ScaleX, {{0, fixed(0.5)}, {last, fixed(9)}}),
                       keys(ChannelType::ScaleY, {{0, fixed(0.5)}, {last, fixed(4)}}),
                       keys(ChannelType::Alpha, {{0, kOne}, {60, fixed(0.8)}, {last, 0}})};
  AnimationPart sparkPart{
      .flags = ovix_bundle::kPartAdditive, .sheetFrame = kSpark, .pivotX = 8, .pivotY = 8};
  sparkPart.channels = {keys(ChannelType::Rotation, {{0, 0}, {last, fixed(720)}}),
                        keys(ChannelType::ScaleX, {{0, fixed(2)}, {last, fixed(5)}}),
                        keys(ChannelType::ScaleY, {{0, fixed(2)}, {last, fixed(5)}}),
                        keys(ChannelType::Alpha, {{0, kOne}, {last, 0}})};
  return once(kStrikeFrames, {ringPart, sparkPart});
}

// A rank badge: `stripes` chevrons in the side's colour, shown for as long as the rank.
AnimationRecord badge(int stripes, uint32_t colour) {
  std::vector<AnimationPart> parts;
  for (int i = 0; i < stripes; ++i) {
    parts.push_back({.sheetFrame = kChevron,
                     .pivotX = 7,
                     .pivotY = 2,
                     .colour = colour,
                     .y = fixed(-22 - 5 * i)});
  }
  return loop(1, std::move(parts));
}

// 0 the cabinet, 1 the overlay anchor, 2 the lever, 3 its knob, 4-9 each group button
// unlit and lit, 10-12 the reel windows.
AnimationRecord machineParts() {
  std::vector<AnimationPart> parts{placed(kCabinet, kMachineCabinet),
                                   placed(kArrow, kOverlayAnchor), placed(kLeverBar, kLever),
                                   placed(kKnob, kLeverKnob)};
  for (int k = 0; k < 3; ++k) {
    parts.push_back(placed(kButtonUnlit + k, kGroupButton, k * kReelPitch));
    parts.push_back(placed(kButtonLit + k, kGroupButton, k * kReelPitch));
  }
  for (int k = 0; k < 3; ++k) parts.push_back(placed(kBacking, kReelWindow, k * kReelPitch));
  return loop(1, std::move(parts));
}

// The body of a group: the cabinet in the group's colour, the reels' backing, the unlit
// buttons and the lever.
AnimationRecord machineBody(int group) {
  std::vector<AnimationPart> parts{placed(kCabinet, kMachineCabinet, 0, kMachineColours[group])};
  for (int k = 0; k < 3; ++k) parts.push_back(placed(kBacking, kReelWindow, k * kReelPitch));
  for (int k = 0; k < 3; ++k) {
    parts.push_back(placed(kButtonUnlit + k, kGroupButton, k * kReelPitch));
  }
  parts.push_back(placed(kLeverBar, kLever));
  parts.push_back(placed(kKnob, kLeverKnob));
  return loop(1, std::move(parts));
}

// The prompts, centred on the overlay anchor: a grey glow that breathes while the
// computer or the peer spins, a blinking arrow toward the lever, a red light that pulses
// to stop.
AnimationRecord spinPrompt() {
  AnimationPart p{.sheetFrame = kOrb, .pivotX = 8, .pivotY = 8, .colour = 0xFFC0C0C0};
  p.channels = {keys(ChannelType::Alpha, {{0, fixed(0.4)}, {8, kOne}, {16, fixed(0.4)}})};
  return loop(16, {p});
}

// The words of a prompt, their centre dx pixels right of the anchor.
AnimationPart promptWords(int picture, const Bitmap& words, uint32_t colour, int dx = 0) {
  return AnimationPart{.sheetFrame = picture, .pivotX = words.width / 2,
                       .pivotY = words.height / 2, .colour = colour, .x = fixed(dx)};
}

// The dark plate under a prompt, centred on the anchor.
AnimationPart promptPlatePart(const std::vector<Bitmap>& frames) {
  const Bitmap& plate = frames[kPromptPlate];
  return AnimationPart{.sheetFrame = kPromptPlate, .pivotX = plate.width / 2,
                       .pivotY = plate.height / 2, .colour = kPromptPlateColour};
}

AnimationRecord pullPrompt(const std::vector<Bitmap>& frames) {
  const int half = kOverlayAnchor.width / 2;
  const Bitmap& words = frames[kPullText];
  const int left = -pullPromptWidth(frames) / 2;
  // The arrow blinks after the words, toward the lever at the cabinet's right.
  AnimationPart arrowPart{.sheetFrame = kArrow, .pivotX = half, .pivotY = half,
                          .colour = kButtonLitColour,
                          .x = fixed(left + words.width + 6 + half)};
  arrowPart.channels = {keys(ChannelType::Alpha, {{0, kOne}, {7, kOne}, {8, 0}, {15, 0}})};
  return loop(16, {promptPlatePart(frames),
                   promptWords(kPullText, words, kButtonLitColour, left + words.width / 2),
                   arrowPart});
}

AnimationRecord stopPrompt(const std::vector<Bitmap>& frames) {
  AnimationPart words = promptWords(kStopText, frames[kStopText], kStopPromptColour);
  words.channels = {keys(ChannelType::Alpha, {{0, kOne}, {6, fixed(0.6)}, {12, kOne}})};
  return loop(12, {promptPlatePart(frames), words});
}

void addBattleAnimations(AnimationBankContent& bank, const std::vector<Bitmap>& frames) {
  for (int side = 0; side < 2; ++side) {
    for (int design = 0; design < kFigureDesigns; ++design) {
      if (design == kSecondUnitDesign && side == 1) continue;
      const bool left = side == 1 || design == kSecondUnitDesign;
      std::vector<AnimationRecord> set = figureAnimations(design);
      for (int which = 0; which < kFigureAnimations; ++which) {
        AnimationRecord a = set[static_cast<size_t>(which)];
        bank.animations[figureAnimation(design, side, which)] =
            left ? mirrored(std::move(a), frames) : std::move(a);
      }
    }
  }
  // The effects the battle names: level-up, strike, timed action, a beam's harmless
  // pulse, healing, the damaged unit's smoke and arrival.
  bank.animations[31] = burst(kRing, 16, 0.3, 2.5, 12, 0xFFFFD040);
  bank.animations[32] = strike();
  {
    AnimationPart glow{.flags = ovix_bundle::kPartAdditive,
                       .sheetFrame = kRing,
                       .pivotX = 16,
                       .pivotY = 16,
                       .colour = 0xFF60E0FF};
    glow.channels = {keys(ChannelType::Rotation, {{0, 0}, {15, fixed(337.5)}}),
                     keys(ChannelType::Alpha, {{0, fixed(0.5)}, {8, kOne}, {15, fixed(0.5)}})};
    bank.animations[34] = loop(16, {glow});
  }
  bank.animations[35] = burst(kSpark, 8, 0.5, 2.0, 8, 0xFF80C0FF);
  bank.animations[37] = risingPuff(0xFF60F060, 24);
  bank.animations[39] = risingPuff(0xFF404040, 18);
  bank.animations[42] = dustPuff();
  // The rank badges of levels 1-3, side 0 then side 1.
  const int badges[2][3] = {{99, 100, 101}, {140, 141, 142}};
  for (int side = 0; side < 2; ++side) {
    for (int level = 1; level <= 3; ++level) {
      bank.animations[badges[side][level - 1]] = badge(level, side == 0 ? 0xFF60A0FF : 0xFFFF6060);
    }
  }
  {
    AnimationPart bolt{.sheetFrame = kBolt, .pivotX = 9, .pivotY = 4, .colour = 0xFFFFF0A0};
    bolt.channels = {keys(ChannelType::ScaleY, {{0, kOne}, {2, fixed(1.3)}, {4, kOne}})};
    bank.animations[kAnimMissile] = loop(5, {bolt});
  }
  {
    AnimationPart beam{.flags = ovix_bundle::kPartAdditive,
                       .sheetFrame = kBeamStrip,
                       .pivotX = 0,
                       .pivotY = 3,
                       .colour = 0xFF80E0FF,
                       .scaleX = 4 * kOne};
    beam.channels = {keys(ChannelType::Alpha, {{0, fixed(0.7)}, {3, kOne}, {6, fixed(0.7)}})};
    bank.animations[kAnimBeam] = loop(7, {beam});
  }
  {
    AnimationPart glow{.flags = ovix_bundle::kPartAdditive,
                       .sheetFrame = kOrb,
                       .pivotX = 8,
                       .pivotY = 8,
                       .colour = 0xFF80E0FF};
    glow.channels = {keys(ChannelType::ScaleX, {{0, kOne}, {4, fixed(1.6)}, {8, kOne}}),
                     keys(ChannelType::ScaleY, {{0, kOne}, {4, fixed(1.6)}, {8, kOne}})};
    bank.animations[kAnimBeamGlow] = loop(9, {glow});
  }
}

}  // namespace

std::string machineAnimationFault(const AnimationBankContent& bank) {
  const std::pair<int, int> needs[] = {{kReelSymbolAnimation, kReelSymbolParts},
                                       {kMachinePartsAnimation, kMachineParts}};
  for (const auto& [id, count] : needs) {
    const std::string at = "animation " + std::to_string(id) + ": ";
    if (static_cast<int>(bank.animations.size()) <= id) return at + "missing";
    const AnimationRecord& a = bank.animations[static_cast<size_t>(id)];
    if (a.frameCount < 1) return at + "no frame";
    if (static_cast<int>(a.parts.size()) < count) {
      return at + std::to_string(a.parts.size()) + " parts, not " + std::to_string(count);
    }
    for (size_t q = 0; q < a.parts.size(); ++q) {
      const AnimationPart& p = a.parts[q];
      const std::string part = at + "part " + std::to_string(q) + " ";
      if ((p.flags & ovix_bundle::kPartHidden) || (p.colour >> 24) == 0 || p.scaleX == 0 ||
          p.scaleY == 0) {
        return part + "draws nothing";
      }
      if (p.depth != 0 || p.parent != -1) return part + "is not a depth-0 part without a parent";
      if (!p.channels.empty()) return part + "moves";
    }
  }
  return "";
}

AnimationBankContent demoAnimationBank() {
  const std::vector<Bitmap> frames = pictures();
  AnimationBankContent bank;
  bank.animations.assign(kAnimationCount, loop(1, {}));
  const int itemPictures[] = {kItemGuard, kItemSummon, kItemDouble, kItemHeal, kItemStrike};
  for (size_t i = 0; i < std::size(itemPictures); ++i) {
    bank.animations[kItemIconAnimations[i]] = itemIcon(itemPictures[i], frames[itemPictures[i]]);
  }
  bank.animations[kAnimKnightIdle] = knightIdle();
  bank.animations[kAnimKnightWalk] = knightWalk();
  bank.animations[kAnimKnightStrike] = knightStrike();
  bank.animations[kAnimMageIdle] = mageIdle();
  bank.animations[kAnimHitSpark] = hitSpark();
  bank.animations[kAnimRingBurst] = ringBurst();
  bank.animations[kAnimDustPuff] = dustPuff();
  bank.animations[kAvatarFrameAnimation] = avatarFrame();
  bank.animations[kTimerAnimation] = timerIcon();
  bank.animations[kCampaignHudAnimation] = campaignHud();
  bank.animations[kCampaignSelectionAnimation] = campaignSelection();
  for (int i = 0; i < 4; ++i) bank.animations[kAnimAvatarCalm + i] = avatarFace(kAvatarFaceColours[i]);
  // The battle's effects on the field beside the spark, ring and puff at 11-13: the
  // enemies' attack loss, the take-over's failure, success and marker, the strike's and
  // the double shot's markers.
  bank.animations[10] = burst(kRing, 16, 2.0, 0.4, 10, 0xFFFF6040);
  bank.animations[18] = burst(kPuff, 12, 1.0, 3.0, 14, 0xFF909090);
  bank.animations[19] = burst(kRing, 16, 0.4, 3.0, 14, 0xFF60FF60);
  bank.animations[20] = burst(kRing, 16, 1.5, 1.0, 24, 0xFFE0A0FF);
  bank.animations[33] = burst(kSpark, 8, 1.0, 5.0, 20, 0xFFFFFFC0);
  bank.animations[36] = burst(kRing, 16, 0.5, 2.0, 12, 0xFFFFE040);
  bank.animations[kPromptAnimations[0]] = spinPrompt();
  bank.animations[kPromptAnimations[1]] = pullPrompt(frames);
  bank.animations[kPromptAnimations[2]] = stopPrompt(frames);
  bank.animations[kReelSymbolAnimation] = reelSymbols();
  bank.animations[kMachinePartsAnimation] = machineParts();
  bank.animations[kMachineGlassAnimation] = loop(1, {placed(kShine, kGlassShine)});
  for (int g = 0; g < 3; ++g) bank.animations[kMachineBodyAnimation + g] = machineBody(g);
  addBattleAnimations(bank, frames);
  // The icons, the knight, the mage, the effects (empty fillers join the group before).
  bank.groups = {kAnimKnightIdle, kAnimMageIdle - kAnimKnightIdle, kAnimHitSpark - kAnimMageIdle,
                 kAnimationCount - kAnimHitSpark};
  return bank;
}

std::vector<int> demoAnimationPartCounts() {
  std::vector<int> counts;
  for (const AnimationRecord& a : demoAnimationBank().animations) {
    counts.push_back(static_cast<int>(a.parts.size()));
  }
  return counts;
}

int figureHeadPart() { return kHead; }
int figureBodyPart() { return kBody; }

std::vector<ovix_bundle::GameTableLimits::AnimationFacts> demoAnimationFacts() {
  std::vector<ovix_bundle::GameTableLimits::AnimationFacts> facts;
  for (const AnimationRecord& a : demoAnimationBank().animations) {
    ovix_bundle::GameTableLimits::AnimationFacts f{.frameCount = a.loopLast - a.loopFirst + 1,
                                                   .loopCount = a.loopCount};
    for (const AnimationPart& p : a.parts) {
      f.partFrames.push_back(p.sheetFrame);
      f.partParents.push_back(p.parent);
    }
    facts.push_back(std::move(f));
  }
  return facts;
}

void addAnimations(Content& content) {
  const std::vector<Bitmap> frames = pictures();
  // The engine finds the sheet, and opens the bank, by its animation constants.
  const ovix_bundle::PackedSheet sheet = ovix_bundle::packSheet(frames, 1024);
  // Each animation draws from one page, so the whole bank keeps to one.
  for (const ovix_bundle::SheetFrame& f : sheet.frames) {
    if (f.page != 0) throw std::invalid_argument("animation pictures overflow one page");
  }
  content.addSheet("animations", sheet);
  const AnimationBankContent bank = demoAnimationBank();
  const std::string fault =
      ovix_bundle::validateAnimationBank(bank, static_cast<int>(frames.size()));
  if (!fault.empty()) throw std::invalid_argument(fault);
  // An endless one would stay on the field, and in the battle's objects, to the end.
  for (int id : kFiniteEffectAnimations) {
    const AnimationRecord& a = bank.animations.at(id);
    if (a.loopCount < 1 || a.parts.empty()) {
      throw std::invalid_argument("effect animation " + std::to_string(id) +
                                  " must draw and end");
    }
  }
  if (const std::string machine = machineAnimationFault(bank); !machine.empty()) {
    throw std::invalid_argument(machine);
  }
  ovix_bundle::writeResource(content.folder, "animations", ovix_bundle::writeAnimationBank(bank));
}

}  // namespace ovix_bundlegen
