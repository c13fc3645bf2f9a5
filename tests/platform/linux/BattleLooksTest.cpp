// What a player sees of a battle on the demo content, through the program's own frames on
// the headless host, at the smallest render size the demo supports, at 1024 x 576 and at
// the largest: the hit-point numbers inside their bars, the hit-point labels and the
// damage texts of a turn apart from one another, a unit's card, each reel group's list
// on the light card, each card's closing line between it and the item row, and the end
// banner's text inside its box. Each is written as a PNG for
// a person to look at, and checked at its pixels or by the rectangles the texts take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/DialogScreen.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/pages/ClosingLine.h"
#include "platform/linux/GameView.h"
#include "platform/linux/KeyInput.h"
#include "runtime/Array.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CoreScreensOnly.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TextContrast.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace keys = ovix_platform::keys;
namespace demo = ovix_bundlegen;

struct Size {
  int width, height;
};

// A rectangle of the virtual screen.
struct Box {
  int left, top, right, bottom;
  bool contains(const Box& o) const {
    return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
  }
};

// Where a floating text stands: its sprite's size centred on its position, and a few
// pixels at each side, which texts side by side need to read as two.
Box boxOf(const game_FloatingText& t) {
  const int x = t.pinned ? t.x : t.x >> 16;
  const int y = t.pinned ? t.y : t.y >> 16;
  const int w = t.textSprite->getWidth(), h = t.textSprite->getHeight();
  return {x - w / 2 - 2, y - h / 2, x - w / 2 + w + 2, y - h / 2 + h};
}

// Every two live floating texts apart; the names of those that are not.
std::string overlappingTexts(const game_BattleScreen& battle) {
  std::string out;
  for (jint i = 0; i < battle.floatingCount; ++i) {
    for (jint j = i + 1; j < battle.floatingCount; ++j) {
      const Box a = boxOf(*battle.floatingTexts->data[i]);
      const Box b = boxOf(*battle.floatingTexts->data[j]);
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        out += " " + std::to_string(i) + "/" + std::to_string(j);
      }
    }
  }
  return out;
}

int brightness(const Rgba& c) { return c.r + c.g + c.b; }

class BattleLooksTest : public testing::TestWithParam<Size> {
 protected:
  static game_App__ref app() { return game_App::instance.ref(); }
  template <class Screen>
  static bool showing() {
    ovix_Display__ref display = app();
    return display && isInstanceOf<Screen>(display->current);
  }
  std::string shotName(const std::string& what) const {
    return "battle-look-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
  // Written for a person, and read back for the checks that follow.
  void shot(const std::string& what) {
    host.screenshot(ovix_build::screenshotDir, shotName(what));
    host.capture();
  }
  // Dark pixels (the black numbers, darker than the night's ground round the bars) in a
  // rectangle of the virtual screen, counted by render pixel.
  int darkPixels(const Box& b) {
    int dark = 0;
    for (int y = b.top; y < b.bottom; ++y) {
      for (int x = b.left; x < b.right; ++x) dark += brightness(host.virtualPixel(x, y)) < 60;
    }
    return dark;
  }
  void tapHotspot(jint id) {
    const game_HotspotList& list = *battle().hotspots;
    const jint i = list.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = list.records->data + i * game_HotspotList::kFields;
    host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
  }
  static game_BattleScreen& battle() { return *game_BattleScreen::instance.get(); }

  // The card's lines as they stand on the picture last read: the name, count and value on
  // each line's band and its description under it, each against what lies round it.
  // Measured where the picture is not stretched to the window: a stretch by a fraction
  // blurs thin digits into their ground.
  std::string cardContrastFaults(int top, int width) {
    if (GetParam().width > 1024) return "";
    const game_InfoLinesPanel& panel = *battle().infoLines;
    const int x = (width - demo::kCardBand.width) / 2;
    const auto at = [this](int px, int py) { return host.virtualPixel(px, py); };
    std::string out;
    int y = top + game_InfoLinesPanel::kTopInset;
    for (jint i = 0; i < panel.count; ++i) {
      const game_RewardLine& line = *panel.lines->data[i];
      const int hy = y + (demo::kCardBand.height - line.nameSprite->getHeight() + 1) / 2;
      const auto check = [&](const char* what, const ovix_TextSprite__ref& text, int left, int textTop) {
        if (!text || text->getWidth() == 0) return;
        const std::string fault = contrastFault(
            at, {left, textTop, left + text->getWidth(), textTop + text->getHeight()},
            rgbaOf(static_cast<uint32_t>(text->color)));
        if (!fault.empty()) out += "line " + std::to_string(i) + " " + what + ": " + fault + "\n";
      };
      // The name follows the rank icon when there is one: its box runs from the band's
      // inset to the count's column, and only the name's colour counts as its ink.
      check("name", line.nameSprite, x + 8, hy);
      check("count", line.countSprite, x + game_RewardLine::kCountX, hy);
      check("value", line.valueSprite, x + game_RewardLine::kValueX, hy);
      check("description", line.descriptionSprite, x + 8, y + demo::kCardBand.height + 8);
      y += line.height + 16;
    }
    return out;
  }

  // The line under the card that says how to close it: between the card and the item
  // row, its white letters there.
  std::string closingLineFault(int itemRowTop) {
    const game_InfoLinesPanel& panel = *battle().infoLines;
    if (!panel.closingLine) return "no closing line";
    const int cardBottom = panel.cardTop() + panel.height;
    const int w = panel.closingLine->getWidth(), h = panel.closingLine->getHeight();
    const int top = game_ClosingLine::top(panel.closingLine, cardBottom);
    const int left = (ovix_Display::virtualWidth - w) / 2;
    std::string out;
    if (top < cardBottom) out += "the closing line over the card; ";
    if (top + h > itemRowTop) out += "the closing line over the item row; ";
    int white = 0;
    for (int y = top; y < top + h; ++y) {
      for (int x = left; x < left + w; ++x) white += brightness(host.virtualPixel(x, y)) > 650;
    }
    if (white < 50) out += "no closing line drawn (" + std::to_string(white) + " white pixels); ";
    return out;
  }

  void SetUp() override {
    game_App::useSeed(11);
    host.defaultApplication = true;
    host.config.windowWidth = GetParam().width;
    host.config.windowHeight = GetParam().height;
    ASSERT_TRUE(host.boot());
    ASSERT_GE(host.framesUntil([] { return showing<ovix_DialogScreen>(); }, 400), 0);
    host.frames(20);
    host.pressKey(keys::kFire);
    ASSERT_GE(host.framesUntil([] { return showingPlaceholderScreen(); }, 60), 0);
    host.frames(20);
    host.pressKey(keys::kFire);  // turns key navigation on; the focus is on the battle
    host.pressKey(keys::kFire);
    ASSERT_GE(host.framesUntil([] { return showing<game_BattleScreen>(); }, 60), 0);
    ASSERT_GE(host.framesUntil([] { return battle().state == game_BattleScreen::kLeverWait; }, 300), 0);
  }
  void TearDown() override { game_App::resetState(); }

  // The game core's own first screen, whose entries this plays.
  CoreScreensOnly coreScreens;
  PlatformHost host;
};

TEST_P(BattleLooksTest, TextsAndBoxesKeepApart) {
  game_BattleScreen& b = battle();
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;

  // The first turn: the hit-point numbers inside their bars, and the prompt in words.
  host.frames(2);
  shot("start");
  const int iw = demo::kBarFrameSide0.width, ih = demo::kBarFrameSide0.height;
  const int barY = h - ih - 10;
  for (int x0 : {w / 2 - iw - 145, w / 2 + 145}) {
    SCOPED_TRACE(x0);
    const Box bar{x0, barY, x0 + iw, barY + ih};
    EXPECT_GT(darkPixels({bar.left + 4, bar.top + 4, bar.right - 4, bar.bottom - 4}), 30)
        << "the numbers in the bar";
    EXPECT_EQ(darkPixels({bar.left, bar.top - 12, bar.right, bar.top - 1}), 0) << "above it";
    EXPECT_EQ(darkPixels({bar.left + 30, bar.bottom + 1, bar.right - 30, std::min(h, bar.bottom + 9)}), 0)
        << "below it";
  }

  // A turn by keys: while its shots land, the damage texts never cover one another.
  // Two turns of each side, so that units stand on the board for what follows.
  int most = 0;
  bool shown = false;
  for (int turn = 0; turn < 2; ++turn) {
    host.pressKey(keys::kFire);
    ASSERT_GE(host.framesUntil([&] { return b.slotMachine->isAtFullSpeed(); }, 200), 0);
    host.pressKey(keys::kFire);
    host.frames(2);
    for (int frame = 0;
         frame < 1200 && !(b.state == game_BattleScreen::kLeverWait && b.sideToMove == 0); ++frame) {
      host.framesWithoutPictures(1);
      ASSERT_EQ(overlappingTexts(b), "") << "frame " << frame;
      if (b.floatingCount > most) most = b.floatingCount;
      if (!shown && b.floatingCount >= 2) {
        shown = true;
        host.frames(1);  // one that draws its picture
        ASSERT_EQ(overlappingTexts(b), "") << "the pictured frame";
        shot("texts");
      }
    }
    ASSERT_EQ(b.state, game_BattleScreen::kLeverWait);
  }
  EXPECT_GT(most, 0) << "some text flew";

  // A tap on open ground: every unit's hit points, each label clear of the others.
  host.tap(w / 2, h / 3 - 40);
  host.frames(3);
  EXPECT_GT(b.floatingCount, 1);
  EXPECT_EQ(overlappingTexts(b), "");
  shot("labels");
  host.frames(40);

  // A unit's card, then the list of reel 1's group on the card.
  game_Unit__ref unit = b.leader1;
  b.refreshSnapshot();
  for (jint i = 0; i < b.snapshotCount && unit == b.leader1; ++i) {
    if (isInstanceOf<game_Unit>(b.snapshot->data[i]) &&
        ref_cast<game_Unit__ref>(b.snapshot->data[i])->type != 0) {
      unit = ref_cast<game_Unit__ref>(b.snapshot->data[i]);
    }
  }
  ASSERT_NE(unit, b.leader1) << "a unit besides the leaders";
  ovix_RectFP__ref body = unit->getBodyRect();
  host.tap(body->getCenterX() >> 16, body->getCenterY() >> 16);
  host.frames(2);
  ASSERT_EQ(b.infoLines->count, 1);
  shot("card");
  const int itemRowTop = h - game_Hooks::callBottomInset() - 33 - demo::kItemSlotPicture / 2;
  EXPECT_EQ(closingLineFault(itemRowTop), "");
  host.tap(w / 2, 4);  // closes the card
  host.frames(2);
  // Each reel group's lists, one for each reel's symbol: the troops, the tactics and the
  // attacks.
  const uint32_t c = demo::kPopupFrameCard;
  const int card = brightness(Rgba{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c), 0xFF});
  for (const char* group : {"units", "tactics", "attacks"}) {
    if (group[0] != 'u') {
      tapHotspot(game_BattleScreen::kGroupAction0 + (group[0] == 't' ? 1 : 2));
      host.frames(2);
    }
    for (jint reel = 0; reel < 3; ++reel) {
      SCOPED_TRACE(std::string(group) + " reel " + std::to_string(reel));
      tapHotspot(game_BattleScreen::kReelAction0 + reel);
      host.frames(2);
      ASSERT_EQ(b.infoLines->count, 3);
      shot(std::string("group-list-") + group + "-" + std::to_string(reel));
      const int top = b.infoLines->cardTop();
      // The descriptions stand on the card's black, lighter by far than it.
      const game_RewardLine& first = *b.infoLines->lines->data[0];
      const int descriptionY = top + game_InfoLinesPanel::kTopInset + demo::kCardBand.height + 8;
      const int x = (w - demo::kCardBand.width) / 2 + 8;
      int lightest = 0;
      for (int y = descriptionY; y < descriptionY + first.descriptionSprite->getHeight(); ++y) {
        for (int dx = 0; dx < first.descriptionSprite->getWidth(); ++dx) {
          lightest = std::max(lightest, brightness(host.virtualPixel(x + dx, y)));
        }
      }
      EXPECT_GT(lightest, card + 150) << "the description stands out on the card";
      EXPECT_EQ(cardContrastFaults(top, w), "");
      // Every text within its band's width, and the card, stretched to its lines, clear
      // of the item row.
      for (jint i = 0; i < 3; ++i) {
        const game_RewardLine& line = *b.infoLines->lines->data[i];
        EXPECT_LE(line.descriptionSprite->getWidth(), demo::kCardBand.width - 16) << i;
        EXPECT_LE(line.nameSprite->getWidth(), game_RewardLine::kCountX - 40) << i;
      }
      EXPECT_LE(top + b.infoLines->height, itemRowTop) << "the card's bottom";
      EXPECT_EQ(closingLineFault(itemRowTop), "");
      host.tap(w / 2, 4);
      host.frames(2);
    }
  }

  // The item list, from the slot that shows the item points: one line for each item.
  for (jint i = 0; i < game_BattleScreen::kItemSlots; ++i) {
    if (b.itemSlots->data[0]->data[i]->kind == game_BattleScreen::kListingKind) {
      tapHotspot(game_BattleScreen::kItemHotspot + 256 * i);
    }
  }
  host.frames(2);
  ASSERT_EQ(b.infoLines->count, 4);
  shot("item-list");
  const int top = b.infoLines->cardTop();
  EXPECT_EQ(cardContrastFaults(top, w), "");
  for (jint i = 0; i < 4; ++i) {
    const game_RewardLine& line = *b.infoLines->lines->data[i];
    EXPECT_LE(line.descriptionSprite->getWidth(), demo::kCardBand.width - 16) << i;
  }
  EXPECT_LE(top + b.infoLines->height, itemRowTop) << "the item list's bottom";
  EXPECT_EQ(closingLineFault(itemRowTop), "");
  host.tap(w / 2, 4);
  host.frames(2);

  // The end: the result's words inside the winner's picture.
  b.leader1->takeDamage(b.leader1->hp);
  ASSERT_GE(host.framesUntil([&] { return b.endBanner->visible && b.endBanner->frameCount > 25; }, 400), 0);
  host.frames(1);  // one that draws its picture
  shot("end");
  const int bw = demo::kWinSide0.width, bh = demo::kWinSide0.height;
  const Box box{w / 2 - bw / 2, h / 2 - bh / 2, w / 2 - bw / 2 + bw, h / 2 - bh / 2 + bh};
  const int tw = b.endBanner->textSprite->getWidth(), th = b.endBanner->textSprite->getHeight();
  EXPECT_TRUE(box.contains({w / 2 - tw / 2, h / 2 - th / 2, w / 2 + tw / 2, h / 2 + th / 2}));
  // Its white letters stand inside the box, and nothing white outside it but the line
  // that says how to go on, which stands apart below it.
  const int hintTop = b.endBanner->hintTop(h);
  ASSERT_GT(hintTop, box.bottom);
  int inside = 0, outside = 0;
  for (int y = box.top - 30; y < hintTop; ++y) {
    for (int x2 = box.left; x2 < box.right; ++x2) {
      const bool white = brightness(host.virtualPixel(x2, y)) > 650;
      (y >= box.top && y < box.bottom ? inside : outside) += white;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(host.runFailure().empty()) << host.runFailure();
}

// The smallest and largest render sizes of the demo's screen profiles, and the window's
// own default.
INSTANTIATE_TEST_SUITE_P(Sizes, BattleLooksTest,
                         testing::Values(Size{960, 540}, Size{1024, 576}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.width) + "x" +
                                  std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace ovix_test
