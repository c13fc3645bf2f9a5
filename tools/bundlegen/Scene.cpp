// The demo's scene: keyframe curves, the menu scene's timeline and a group of named
// nodes. The timeline, a calm backdrop behind the menus, shows one child of each kind the
// scene has (a scrolling background behind everything, a tinted picture of the atlas
// that slides a little way into place, a knight that sways, the game's title decoded by
// name, an additive light, a half-faded square, a square that blinks out and a ring of
// dust puffs adding their light) and drives them with tracks of every kind at different
// speeds and loop counts; by frame 20 every track holds a still value, which the
// screenshot tests read back.
#include <cmath>
#include <string>
#include <vector>

#include "tools/bundle/Bitmap.h"
#include "tools/bundle/BitmapFont.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::CurveRecord;
using ovix_bundle::NamedGroupRecord;
using ovix_bundle::NamedNodeRecord;
using ovix_bundle::RadialElement;
using ovix_bundle::RadialShapeRecord;
using ovix_bundle::SceneRef;
using ovix_bundle::TimelineRecord;
using ovix_bundle::TrackRecord;
using ovix_bundle::WidgetRecord;

int32_t fixed(int v) { return v * kOne; }

// The screen the scene's places are given on.
constexpr int kDesignWidth = 1024;

WidgetRecord image(int picture, int scale, int x, int y, uint32_t colour) {
  return WidgetRecord{.typeId = ovix_bundle::kImageWidgetTypeId,
                      .scaleX = fixed(scale),
                      .scaleY = fixed(scale),
                      .x = fixed(x),
                      .y = fixed(y),
                      .colour = colour,
                      .id = picture};
}

}  // namespace

ovix_bundle::Bitmap titlePicture() {
  const std::vector<uint8_t> bold = ovix_bundle::readFileBytes(kDejaVuSansBoldFile);
  ovix_bundle::Bitmap word = ovix_bundle::renderText(bold, kTitleText, 72.0f, kTitleColour);
  // Two pixels of rim: one round the letters, one round that.
  for (int i = 0; i < 2; ++i) word = ovix_bundle::withRim(word, 0xFF1A1208);
  return word;
}

void addScenePictures(Content& content) {
  writeBundleFile(content, kTitlePicture, ovix_bundle::encodePremultipliedPng(titlePicture()));
  content.addName(kTitlePicture);
}

void addSceneData(ovix_bundle::GameTable& table, const std::vector<std::string>& names) {
  // Curves: a short slide to (kSlideToX, kSlideY) that holds from time 10, a steady
  // scale of 8, a sway that settles upright from time 6, a fade to alpha 0x80 from time
  // 8, and a blink that hides from time 5.
  const int slide = table.allocate(CurveRecord{.times = {0, 10, 20},
                                               .values = {fixed(kSlideFromX), fixed(kSlideY),
                                                          fixed(kSlideToX), fixed(kSlideY),
                                                          fixed(kSlideToX), fixed(kSlideY)},
                                               .components = 2,
                                               .type = 0},
                                   "menu scene's slide");
  const int scale = table.allocate(CurveRecord{.times = {0, 10},
                                               .values = {fixed(8), fixed(8), fixed(8), fixed(8)},
                                               .components = 2,
                                               .type = 3},
                                   "menu scene's scale");
  const int sway = table.allocate(
      CurveRecord{.times = {0, 4, 6, 8}, .values = {0, fixed(10), 0, 0}, .components = 1, .type = 0},
      "menu scene's sway");
  const int fade = table.allocate(
      CurveRecord{.times = {0, 8, 12}, .values = {0xFF, 0x80, 0x80}, .components = 1, .type = 4},
      "menu scene's fade");
  const int blink = table.allocate(
      CurveRecord{.times = {0, 5, 10}, .values = {1, 0, 0}, .components = 1, .type = 3},
      "menu scene's blink");

  // The timeline's children, at their places on the 1024 x 600 design screen.
  const int mover = table.allocate(
      image(kImageWhite, kSlidSize / 8, kSlideFromX, kSlideY, kSlidColour), "sliding square");
  const int knight = table.allocate(WidgetRecord{.typeId = ovix_bundle::kAnimSpriteTypeId,
                                                 .scaleX = fixed(2),
                                                 .scaleY = fixed(2),
                                                 .x = fixed(200),
                                                 .y = fixed(450),
                                                 .id = kAnimKnightIdle},
                                    "swaying knight");
  const int title = table.allocate(
      WidgetRecord{.typeId = ovix_bundle::kResourceWidgetTypeId,
                   .x = fixed((kDesignWidth - titlePicture().width) / 2),
                   .y = fixed(kTitleY),
                   .id = nameIndex(names, kTitlePicture)},
      "title");
  WidgetRecord light = image(kImageWhite, 4, kLightX, kLightY, kLightColour);
  light.additive = 1;
  const int glow = table.allocate(light, "additive light");
  const int faded = table.allocate(image(kImageWhite, 6, kFadedX, kFadedY, kFadedColour), "fading square");
  const int hidden = table.allocate(image(kImageWhite, 6, kBlinkX, kBlinkY, kBlinkColour), "blinking square");

  const int background = table.allocate(WidgetRecord{.typeId = ovix_bundle::kScrollingBackgroundTypeId,
                                                     .id = kMenuBackgroundPicture,
                                                     .speed = kOne / 4},
                                        "scrolling background");
  // Six puffs of the dust animation's three parts in a ring around the effect, turned in
  // steps of 60 degrees.
  RadialShapeRecord ring{.animation = kAnimDustPuff};
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.14159265358979 / 3;
    ring.elements.push_back(RadialElement{.x = static_cast<int>(std::lround(kRingRadius * std::cos(a))),
                                          .y = static_cast<int>(std::lround(kRingRadius * std::sin(a))),
                                          .angle = (i * 60 + 60) % 180 - 60,
                                          .scale = 150,
                                          .part = (i + 1) % 3});
  }
  const int shape = table.allocate(ring, "ring of puffs");
  const int puffs = table.allocate(WidgetRecord{.typeId = ovix_bundle::kRadialEffectTypeId,
                                                .x = fixed(kRingX),
                                                .y = fixed(kRingY),
                                                .colour = kRingColour,
                                                .id = shape},
                                   "ring of light");

  const int timeline = kMenuSceneEntry;
  table.place(
      timeline,
      TimelineRecord{
          .repeats = 0,
          .loopLength = 240,
          .children = {SceneRef::to(background), SceneRef::to(mover), SceneRef::to(knight),
                       SceneRef::to(title), SceneRef::to(glow), SceneRef::to(faded),
                       SceneRef::to(hidden), SceneRef::to(puffs)},
          .tracks = {TrackRecord{.child = 1, .curve = slide, .loops = 1, .speed = kOne, .kind = 2},
                     TrackRecord{.child = 1, .curve = scale, .loops = 0, .speed = 2 * kOne, .kind = 0},
                     TrackRecord{.child = 2, .curve = sway, .loops = 2, .speed = kOne / 2, .kind = 1},
                     TrackRecord{.child = 5, .curve = fade, .loops = 3, .speed = kOne * 3 / 2, .kind = 3},
                     TrackRecord{.child = 6, .curve = blink, .loops = 1, .speed = kOne, .kind = 4}}},
      "menu scene");

  // Named nodes: a plain one, a tagged one over an entry of its own, and two tagged
  // text nodes, one with both optional fields.
  const int mage = table.allocate(WidgetRecord{.typeId = ovix_bundle::kAnimSpriteTypeId,
                                               .x = fixed(820),
                                               .y = fixed(420),
                                               .id = kAnimMageIdle},
                                  "mage");
  const int coinNode = table.allocate(
      NamedNodeRecord{.name = "node.coin",
                      .child = SceneRef::inlined(image(kImageCoin, 1, 60, 60, 0xFFFFFFFF))},
      "coin node");
  const int mageNode = table.allocate(NamedNodeRecord{.typeId = ovix_bundle::kTaggedNodeTypeId,
                                                      .name = "node.mage",
                                                      .child = SceneRef::to(mage)},
                                      "mage node");
  const int signNode = table.allocate(
      NamedNodeRecord{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                      .name = "node.sign",
                      .child = SceneRef::inlined(image(kImageStar, 1, 400, 520, 0xFFFFFFFF)),
                      .firstValue = 3,
                      .secondValue = -7,
                      .byteValue = 5,
                      .text = "Sign",
                      .extra = slide,
                      .option = 2},
      "sign node");
  const int plainNode = table.allocate(
      NamedNodeRecord{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                      .name = "node.plain",
                      .child = SceneRef::inlined(image(kImageCherry, 1, 480, 520, 0xFFFFFFFF)),
                      .text = "Plain"},
      "plain node");
  table.allocate(NamedGroupRecord{.name = "scene.nodes",
                                  .members = {SceneRef::to(coinNode), SceneRef::to(mageNode),
                                              SceneRef::to(signNode), SceneRef::to(plainNode),
                                              SceneRef::to(timeline)}},
                 "scene's nodes");
}

}  // namespace ovix_bundlegen
