// The campaign map as a player meets it by keys alone and by quick clicks, on the
// headless host with real GLES: from the main menu to level 2's battle by Tab, the
// arrows and Return, the keys' frame seen at pixels; a click that meets a notice opening
// by itself, after which the start button still starts only the level whose card shows;
// the levels of the demo map clear of the map's controls and of each other's cards in
// every view the map opens at; and the view within the map picture when a zoom by the
// button, a double click or a pinch ends, when a drag lets go, and when the player comes
// back to the map.
// Bounded in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/UIScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/Widget.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/UnlockListScreen.h"
#include "platform/linux/GameView.h"
#include "platform/linux/KeyInput.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

namespace keys = ovix_platform::keys;

struct ControlBox {
  std::string what;
  jint x, y, w, h;
};

std::ostream& operator<<(std::ostream& out, const ControlBox& b) {
  return out << b.what << " (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// The map's controls in the current layout: the buttons' touch areas (those shown at
// times too), the HUD, and the upgrade button as drawn beside the experience panel.
std::vector<ControlBox> controlBoxes(const game_CampaignScreen& map) {
  std::vector<ControlBox> controls;
  for (jint id : {game_CampaignScreen::kHotBack, game_CampaignScreen::kHotZoom, game_CampaignScreen::kHotPageInfo,
                  game_CampaignScreen::kHotStart, game_CampaignScreen::kHotUnlocks, game_CampaignScreen::kHotUpgrades}) {
    const jint at = map.hotspots->indexOf(id);
    EXPECT_GE(at, 0);
    if (at < 0) continue;
    const jshort* r = map.hotspots->records->data + at * game_HotspotList::kFields;
    controls.push_back({"button " + std::to_string(id), r[1], r[2], r[3], r[4]});
  }
  const ovix_RectFP__ref hud = map.hudAnimation->getFrameBounds(0);
  const jint hudLeft = map.hudTransform->tx >> 16;
  controls.push_back({"the HUD", hudLeft + (hud->left >> 16), 0, hud->getWidth() >> 16, hud->getHeight() >> 16});
  const ovix_Image__ref panel = ovix_Image::get(game_CampaignScreen::kImageXpPanel);
  const ovix_Image__ref upgrade = ovix_Image::get(game_CampaignScreen::kImageUpgradePoints);
  controls.push_back({"the upgrade button", panel->getWidth() + 25, 10, upgrade->getWidth(), upgrade->getHeight()});
  return controls;
}

// Where drawLabel puts label l's words in the current view: centred on the label's x,
// below its y.
ControlBox labelBox(const game_CampaignScreen& map, jint l) {
  const game_Widget__ref& child = map.labels->data[l]->getChild();
  const ovix_TextSprite__ref& text = map.labelTexts->data[l];
  const jint w = text->getWidth(), h = text->getHeight();
  return {"label " + std::to_string(l), (ovix_FP::mul(child->x - map.scrollX, map.zoom) >> 16) - w / 2,
          (ovix_FP::mul(child->y - map.scrollY, map.zoom) >> 16) + ovix_FP::mul(20, map.zoom), w, h};
}

class CampaignKeysJourneyTest : public testing::Test {
 protected:
  void press(int key) { game.host.pressKey(key); }
  // The box the keys' frame goes round when they are on the selected level: its marker.
  static std::pair<jint, jint> levelFrame(const game_CampaignScreen& map, jint& half) {
    const ovix_Image__ref marker = ovix_Image::get(game_CampaignScreen::kImageOpenMarker);
    half = (ovix_FP::mul(marker->getWidth() << 15, map.zoom) >> 16) + 1;
    const auto [x, y] = GameHost::levelPoint(map, map.selected);
    return {x - half, y - half};
  }
  static std::string name(const game_CampaignScreen& map, jint level) {
    return javaStringToPlatformString(map.levels->data[level]->getName());
  }
  // From the main menu to the map by keys alone, the introduction paged by Return.
  game_CampaignScreen__ref mapByKeys() {
    if (!game.bootToMainMenu()) return nullptr;
    game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    game.app()->setSetting(game_App::kTutorialDue, false);
    if (!game.keysTo(game_MainMenuScreen::kPlay)) return nullptr;
    press(keys::kFire);
    if (!game.settleOn<game_PlayMenuScreen>()) return nullptr;
    if (!game.keysTo(game_PlayMenuScreen::kDataScreen)) return nullptr;
    press(keys::kFire);
    if (!game.settleOn<game_CampaignScreen>()) return nullptr;
    game_CampaignScreen__ref map = game.current<game_CampaignScreen>();
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
    return map->infoPopup->active ? nullptr : map;
  }
  // Shift+Tab through the window's keys, Tab's release in the order a hand may let go:
  // before Shift (released as Shift+Tab) or after it (Tab alone by then).
  void shiftTab(bool shiftLetGoFirst) {
    constexpr int32_t kTabKey = '\t';
    game.host.keyboardKey(kTabKey, keys::kPrevious, true);
    game.host.framesWithoutPictures(1);
    game.host.keyboardKey(kTabKey, shiftLetGoFirst ? keys::kNext : keys::kPrevious, false);
    game.host.frames(1);
  }
  // Where the keys are, as a name: a level's or a control's hot-spot id.
  static std::string keyStop(const game_CampaignScreen& map) {
    if (map.keyFocus == game_CampaignScreen::kKeysOnLevel) return "level " + std::to_string(map.selected);
    return "control " + std::to_string(map.keyFocus);
  }

  // Near-black pixels along the screen's four edges, beyond the controls and the card:
  // a band where the view shows nothing past the map picture's edge.
  int bandPixels(const game_CampaignScreen& map) {
    if (!game.host.capture()) return -1;
    std::vector<ControlBox> covers = controlBoxes(map);
    if (map.infoBoxVisible) {
      jint x = 0, y = 0;
      map.infoBoxPlace(x, y);
      covers.push_back({"the card", x, y, map.infoBox->width, map.infoBox->getHeight()});
    }
    const jint w = map.screenWidth, h = map.screenHeight;
    int band = 0;
    const auto look = [&](jint x, jint y) {
      for (const ControlBox& c : covers) {
        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) return;
      }
      const Rgba p = game.host.virtualPixel(x, y);
      if (p.r < 12 && p.g < 12 && p.b < 12) ++band;
    };
    for (jint x = 0; x < w; x += 4) {
      look(x, 1);
      look(x, h - 2);
    }
    for (jint y = 0; y < h; y += 4) {
      look(1, y);
      look(w - 2, y);
    }
    return band;
  }

  TempDir documents;
  GameHost game{documents.path()};
};

TEST_F(CampaignKeysJourneyTest, LevelTwoStartsByKeysAloneFromTheMainMenu) {
  game_CampaignScreen__ref map = mapByKeys();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->selected, 1);
  ASSERT_TRUE(map->infoBoxVisible);

  // The first Tab shows the keys on level 1, the next takes them to level 2 with its
  // card; an arrow to level 3 (too strong yet) and back.
  press(keys::kNext);
  EXPECT_EQ(map->keyFocus, game_CampaignScreen::kKeysOnLevel);
  EXPECT_EQ(map->selected, 1);
  press(keys::kNext);
  ASSERT_EQ(map->selected, 2);
  press(keys::kRight);
  EXPECT_EQ(map->selected, 3);
  EXPECT_FALSE(map->selectedPlayable);
  EXPECT_NE(javaStringToPlatformString(map->closedReason()).find("opens when"), std::string::npos);
  game.frames(2);
  game.screenshot("campaign-keys-level-3-closed");
  press(keys::kLeft);
  ASSERT_EQ(map->selected, 2);
  ASSERT_TRUE(map->infoBoxVisible);
  ASSERT_TRUE(map->selectedPlayable);
  game.frames(2);
  game.screenshot("campaign-keys-level-2");

  // The frame round level 2's marker, white between dark lines;
  // the card beside it; the start button ready.
  jint half = 0;
  const auto [left, top] = levelFrame(*map, half);
  EXPECT_GT(game.focusFrameWhite(left, top, 2 * half), 2 * half * 3 / 4) << "the keys' frame";
  jint cardX = 0, cardY = 0;
  map->infoBoxPlace(cardX, cardY);
  EXPECT_GT(game.pixelsNear(game_InfoBox::kTitleColour, 40, cardX + 1, cardY + 1, cardX + map->infoBox->width - 1,
                            cardY + map->infoBox->getHeight() - 1),
            40)
      << "level 2's card";
  EXPECT_EQ(map->startButtonAnimation.get(), ovix_Animation::get(game_CampaignScreen::kAnimationStartReady).get());

  // Return starts level 2's battle.
  const jint money = map->money;
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  game_BattleScreen__ref battle = game.current<game_BattleScreen>();
  EXPECT_EQ(battle->mode, game_BattleScreen::kCampaignBattle);
  ASSERT_TRUE(battle->sides && battle->sides->length == 2);
  EXPECT_EQ(javaStringToPlatformString(battle->sides->data[1]->name), name(*map, 2));
  EXPECT_EQ(map->money, money - map->levels->data[2]->secondValue);
}

// Tab walks the open levels and the controls, each level in a view that ends at the map
// picture's edges; Shift+Tab walks back, in the reverse of Tab's order, round the end,
// with the keys' frame where the keys are, however the hand lets go of Shift and Tab.
TEST_F(CampaignKeysJourneyTest, TabShowsEachLevelWithinThePictureAndShiftTabWalksBack) {
  game_CampaignScreen__ref map = mapByKeys();
  ASSERT_TRUE(map);
  press(keys::kNext);  // the first shows the keys on the selected level
  ASSERT_EQ(map->keyFocus, game_CampaignScreen::kKeysOnLevel);
  const std::string start = keyStop(*map);
  std::vector<std::string> forward{start};
  for (int i = 0; i < 40; ++i) {
    // Each view the keys bring a level into ends at the map picture's edges.
    if (map->keyFocus == game_CampaignScreen::kKeysOnLevel) {
      EXPECT_EQ(bandPixels(*map), 0) << "a band past the picture's edge at " << keyStop(*map);
    }
    press(keys::kNext);
    if (keyStop(*map) == start) break;
    forward.push_back(keyStop(*map));
  }
  ASSERT_EQ(keyStop(*map), start) << "Tab did not come round";
  ASSERT_GE(forward.size(), 6u) << "too few stops to walk";

  std::vector<std::string> back{start};
  for (size_t i = 1; i < forward.size(); ++i) {
    shiftTab(i % 2 == 1);
    back.push_back(keyStop(*map));
    if (i == 1 || i == forward.size() - 1) {
      game.frames(2);
      game.screenshot(i == 1 ? "campaign-keys-back-to-a-control" : "campaign-keys-back-to-a-level");
      jint x = 0, y = 0, w = 0;
      if (map->keyFocus == game_CampaignScreen::kKeysOnLevel) {
        jint half = 0;
        std::tie(x, y) = levelFrame(*map, half);
        w = 2 * half;
      } else {
        const jint at = map->hotspots->indexOf(map->keyFocus);
        ASSERT_GE(at, 0);
        const jshort* r = map->hotspots->records->data + at * game_HotspotList::kFields;
        x = r[1], y = r[2], w = r[3];
      }
      EXPECT_GT(game.focusFrameWhite(x, y, w), w / 2) << "no keys' frame at " << keyStop(*map);
    }
  }
  shiftTab(true);
  back.push_back(keyStop(*map));
  std::vector<std::string> expected{start};
  expected.insert(expected.end(), forward.rbegin(), forward.rend());
  EXPECT_EQ(back, expected);
}

// The level-up notice opens by itself while the won experience flows in, and says that
// new opponents join the map. The weakest of them is selected and brought into view; a
// click meant for a marker in the notice's first moments leaves it open to be read; and
// whatever the clicks, the start button starts only the level whose card is shown.
TEST_F(CampaignKeysJourneyTest, AClickAsANoticeOpensStartsOnlyTheLevelWhoseCardIsShown) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
    game.host.tap(480, 300);
    game.frames(10);
  }
  ASSERT_FALSE(map->infoPopup->active);
  // At level 1, short of level 2 by less than a loss brings: level 1 lost, the result's
  // panels and the beginner's hint clicked away at once; then the experience flows in.
  game_Player& player = *map->player;
  player.addXp(game_Player::xpTable->data[2] - 250 - player.xp);
  ASSERT_EQ(player.level, 1);
  map->recolourMarkers();
  map->refreshXpBar();
  map->selectLevel(1);
  const auto [x6, y6] = GameHost::levelPoint(*map, 6);
  ASSERT_GT(x6, map->screenWidth) << "level 6 lies off the screen";
  map->battleFinished(1, false, 0);
  ASSERT_EQ(map->state, game_CampaignScreen::kResult);
  for (int tap = 0; tap < 12 && (map->state == game_CampaignScreen::kResult || map->infoPopup->active); ++tap) {
    game.host.tap(480, 300);
  }
  ASSERT_EQ(map->state, game_CampaignScreen::kIdle);
  ASSERT_FALSE(map->infoPopup->active);
  ASSERT_EQ(player.level, 1) << "the level-up came too soon for this test";
  EXPECT_FALSE(map->infoBoxVisible) << "the card went with the result";
  ASSERT_GE(game.framesUntil([&] { return map->infoPopup->active; }, 200), 0) << "no level-up notice";
  EXPECT_EQ(player.level, 2);

  // The weakest new opponent, level 6, selected with its card and in view.
  EXPECT_EQ(map->selected, 6);
  EXPECT_TRUE(map->infoBoxVisible);
  const auto [x, y] = GameHost::levelPoint(*map, 6);
  EXPECT_GE(x, game_CampaignScreen::kKeyViewMargin);
  EXPECT_LE(x, map->screenWidth - game_CampaignScreen::kKeyViewMargin);
  EXPECT_GE(y, game_CampaignScreen::kKeyViewMargin);
  EXPECT_LE(y, map->screenHeight - game_CampaignScreen::kKeyViewMargin);

  // A click on another marker in view as the notice opens: the notice stays.
  jint other = -1;
  for (jint i = 0; i < map->levelCount() && other < 0; ++i) {
    const auto [xi, yi] = GameHost::levelPoint(*map, i);
    if (i != 6 && map->levels->data[i]->marker >= 0 && xi > 100 && xi < map->screenWidth - 100 && yi > 100 &&
        yi < map->screenHeight - 100) {
      other = i;
    }
  }
  ASSERT_GE(other, 0);
  const auto [xo, yo] = GameHost::levelPoint(*map, other);
  game.host.tap(xo, yo);
  EXPECT_TRUE(map->infoPopup->active) << "closed unread by a click meant for the map";
  game.frames(10);
  game.screenshot("campaign-new-opponents");
  // Read, then closed by a click.
  if (map->infoPopup->active) game.host.tap(480, 300);
  EXPECT_FALSE(map->infoPopup->active);
  game.frames(2);
  game.screenshot("campaign-new-opponent-card");
  ASSERT_GE(game.framesUntil([&] { return map->pendingXp == 0; }, 400), 0);

  // The start button starts what the card shows; with no card it shows one first.
  for (int press = 0; press < 3 && GameHost::showing<game_CampaignScreen>(); ++press) {
    SCOPED_TRACE(press);
    const jint cardLevel = map->infoBoxVisible ? map->selected : -1;
    const jint money = map->money;
    game.frames(12);
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
    if (game.settleOn<game_BattleScreen>(60)) {
      ASSERT_GE(cardLevel, 0) << "a battle started with no card shown";
      EXPECT_EQ(javaStringToPlatformString(game.current<game_BattleScreen>()->sides->data[1]->name),
                name(*map, cardLevel));
      EXPECT_EQ(map->money, money - map->levels->data[cardLevel]->secondValue);
      return;
    }
    EXPECT_TRUE(map->infoBoxVisible) << "a press without a card shows it";
  }
  ADD_FAILURE() << "no battle started";
}

// On the card, the level's number stands clear of the coin before the cost, at pixels:
// level 7's "8", its coin and its "40".
TEST_F(CampaignKeysJourneyTest, TheCardsLevelNumberStandsClearOfTheCoin) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
  tapLevel(game, *map, 7);
  ASSERT_EQ(map->selected, 7);
  ASSERT_TRUE(map->infoBoxVisible);
  ASSERT_GE(game.framesUntil([&] { return map->state == game_CampaignScreen::kIdle; }, 30), 0);
  game.frames(2);
  game.screenshot("campaign-card-level-and-cost");
  ASSERT_TRUE(game.host.capture());
  jint cx = 0, cy = 0;
  map->infoBoxPlace(cx, cy);
  const jint top = cy + 12, bottom = top + map->infoBox->titleText->getHeight();
  const auto columnHas = [&](jint x, const auto& wanted) {
    for (jint y = top; y < bottom; ++y) {
      if (wanted(game.host.virtualPixel(x, y))) return true;
    }
    return false;
  };
  const auto coin = [](const Rgba& p) {
    return near(p, rgbaOf(ovix_bundlegen::kCoinPicture.centre), 12) || near(p, rgbaOf(ovix_bundlegen::kCoinPicture.rim), 12);
  };
  // Ink of any kind: far lighter than the dark card.
  const auto ink = [](const Rgba& p) { return p.r + p.g + p.b > 150; };
  jint coinLeft = -1;
  for (jint x = cx + map->infoBox->width / 2; x < cx + map->infoBox->width && coinLeft < 0; ++x) {
    if (columnHas(x, coin)) coinLeft = x;
  }
  ASSERT_GE(coinLeft, 0) << "no coin on the card";
  jint digitRight = -1;
  for (jint x = coinLeft - 1; x > cx + map->infoBox->width / 2 && digitRight < 0; --x) {
    if (columnHas(x, ink)) digitRight = x;
  }
  ASSERT_GE(digitRight, 0) << "no level number before the coin";
  EXPECT_GE(coinLeft - digitRight - 1, 5) << "the level's number touches the coin";
}

// In a 4:3 window (640 x 480 as 960 x 720, which the game makes of every 4:3 window and
// draws here unscaled), in the view the map opens at on each level (as after a load or
// a level-up), the map's labels on the screen read whole, clear of the controls drawn
// over them: as much of each label's white shows as in the view that shows the most.
TEST_F(CampaignKeysJourneyTest, InAFourByThreeWindowTheLabelsShowClearOfTheControls) {
  game.host.config.windowWidth = 960;
  game.host.config.windowHeight = 720;
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  ASSERT_EQ(ovix_Display::virtualHeight, 720);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
  struct Shown {
    jint level, label, white;
  };
  std::vector<Shown> shown;
  std::vector<int> most(static_cast<size_t>(map->labels->length), 0);
  for (jint level = 0; level < map->levelCount(); ++level) {
    map->selectLevel(level);
    map->scrollToSelected();
    game.frames(2);
    game.screenshot("campaign-4x3-level-" + std::to_string(level));
    ASSERT_TRUE(game.host.capture());
    jint cardX = 0, cardY = 0;
    map->infoBoxPlace(cardX, cardY);
    for (jint l = 0; l < map->labels->length; ++l) {
      const ControlBox box = labelBox(*map, l);
      const jint left = box.x, top = box.y, w = box.w, h = box.h;
      if (left < 0 || top < 0 || left + w > map->screenWidth || top + h > map->screenHeight) continue;
      // Under the card is another matter: the card is glass over the map.
      if (left < cardX + map->infoBox->width && cardX < left + w && top < cardY + map->infoBox->getHeight() &&
          cardY < top + h) {
        continue;
      }
      int white = 0;
      for (jint y = top; y < top + h; ++y) {
        for (jint x = left; x < left + w; ++x) white += near(game.host.virtualPixel(x, y), Rgba{255, 255, 255, 255}, 40);
      }
      shown.push_back({level, l, white});
      most[static_cast<size_t>(l)] = std::max(most[static_cast<size_t>(l)], white);
    }
  }
  ASSERT_FALSE(shown.empty());
  for (const Shown& s : shown) {
    EXPECT_GE(s.white * 10, most[static_cast<size_t>(s.label)] * 9)
        << "label " << s.label << " partly hidden in the view of level " << s.level;
  }
}

// ---- Zooms end within the picture -------------------------------------------------

// Empty when the view lies within the map picture, or is centred on a picture smaller
// than it; else where it does not.
std::string viewOutsidePicture(const game_CampaignScreen& map) {
  std::string out;
  const auto check = [&](const char* axis, jint scroll, jint view, jint picture) {
    const bool within = picture <= view ? scroll == (picture - view) / 2 : scroll >= 0 && scroll + view <= picture;
    if (!within) {
      out += std::string(axis) + ": view " + std::to_string(scroll >> 16) + " + " + std::to_string(view >> 16) +
             " over a picture of " + std::to_string(picture >> 16) + "; ";
    }
  };
  check("x", map.scrollX, map.viewWidth, map.mapWidth);
  check("y", map.scrollY, map.viewHeight, map.mapHeight);
  return out;
}

// The frames until a zoom's animation is over.
void zoomEnds(GameHost& game, const game_CampaignScreen& map) {
  EXPECT_GE(game.framesUntil([&] { return map.state == game_CampaignScreen::kIdle; }, 40), 0) << "the zoom runs on";
}

void pressZoom(GameHost& game, const game_CampaignScreen& map) {
  tapHotspot(game, *map.hotspots, game_CampaignScreen::kHotZoom);
  zoomEnds(game, map);
}

// Two fingers pressed at (x - from, y) and (x + from, y), brought to `to` from the point
// in four frames, and lifted.
void pinch(GameHost& game, jint x, jint y, jint from, jint to) {
  const float scale = static_cast<float>(ovix_platform::GameView::facts.renderWidth) /
                      static_cast<float>(ovix_Display::virtualWidth) / ovix_platform::GameView::facts.contentScale;
  constexpr uint64_t kFingers[] = {401, 402};
  for (int step = 0; step <= 4; ++step) {
    const jint spread = from + (to - from) * step / 4;
    game.host.touch(kFingers[0], static_cast<float>(x - spread) * scale, static_cast<float>(y) * scale, 1);
    game.host.touch(kFingers[1], static_cast<float>(x + spread) * scale, static_cast<float>(y) * scale, 1);
    game.frames(1);
  }
  game.host.touch(kFingers[1], static_cast<float>(x + to) * scale, static_cast<float>(y) * scale, 0);
  game.host.touch(kFingers[0], static_cast<float>(x - to) * scale, static_cast<float>(y) * scale, 0);
  game.frames(1);
}

// A window size and the zooms a player makes in it, from the map as it opens.
struct ZoomCase {
  std::string name;
  int width, height;
  std::function<void(GameHost&, game_CampaignScreen&)> zoom;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class CampaignZoomJourneyTest : public CampaignKeysJourneyTest, public testing::WithParamInterface<ZoomCase> {};

// However a zoom ends, the view lies within the map picture, with no band past its edges
// on the screen; and so it is when the player leaves the map and comes back.
TEST_P(CampaignZoomJourneyTest, AZoomEndsWithTheViewWithinThePicture) {
  game.host.config.windowWidth = GetParam().width;
  game.host.config.windowHeight = GetParam().height;
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
  ASSERT_FALSE(map->infoPopup->active);
  GetParam().zoom(game, *map);
  ASSERT_FALSE(HasFailure());
  zoomEnds(game, *map);
  EXPECT_EQ(viewOutsidePicture(*map), "");
  game.frames(2);
  game.screenshot("campaign-zoom-" + GetParam().name);
  EXPECT_EQ(bandPixels(*map), 0) << "a band past the picture's edge";

  tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotBack);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  game.tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList, game_PlayMenuScreen::kDataScreen));
  ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
  game.frames(2);
  EXPECT_EQ(viewOutsidePicture(*map), "") << "back on the map";
  EXPECT_EQ(bandPixels(*map), 0) << "a band past the picture's edge, back on the map";
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, CampaignZoomJourneyTest,
    testing::Values(
        // Zoomed in by the button, Tab to level 5 (which the view follows), out again.
        ZoomCase{"button-tab-button-1024x576", 1024, 576,
                 [](GameHost& game, game_CampaignScreen& map) {
                   pressZoom(game, map);
                   ASSERT_EQ(map.zoom, game_CampaignScreen::kMaxZoom);
                   for (int i = 0; i < 20 && !(map.keyFocus == game_CampaignScreen::kKeysOnLevel && map.selected == 5);
                        ++i) {
                     game.host.pressKey(keys::kNext);
                   }
                   ASSERT_EQ(map.selected, 5);
                   pressZoom(game, map);
                   EXPECT_EQ(map.zoom, game_CampaignScreen::kOne);
                 }},
        // Level 6 chosen, the button zooms in on it and out again.
        ZoomCase{"level-6-in-out-1920x1080", 1920, 1080,
                 [](GameHost& game, game_CampaignScreen& map) {
                   tapLevel(game, map, 6);
                   ASSERT_EQ(map.selected, 6);
                   pressZoom(game, map);
                   EXPECT_EQ(viewOutsidePicture(map), "") << "zoomed in";
                   pressZoom(game, map);
                   EXPECT_EQ(map.zoom, game_CampaignScreen::kOne);
                 }},
        // Zoomed in on level 4 by the button, out by a double click away from it.
        ZoomCase{"level-4-double-click-1024x576", 1024, 576,
                 [](GameHost& game, game_CampaignScreen& map) {
                   tapLevel(game, map, 4);
                   ASSERT_EQ(map.selected, 4);
                   pressZoom(game, map);
                   ASSERT_EQ(map.zoom, game_CampaignScreen::kMaxZoom);
                   game.host.tap(500, 400);
                   game.host.tap(500, 400);
                   ASSERT_EQ(map.state, game_CampaignScreen::kZooming) << "a double click";
                   zoomEnds(game, map);
                   EXPECT_EQ(map.zoom, game_CampaignScreen::kOne);
                 }},
        // Fingers pinched together near the top left corner, out past the picture's edge.
        ZoomCase{"pinch-960x540", 960, 540,
                 [](GameHost& game, game_CampaignScreen& map) {
                   pinch(game, 200, 150, 100, 20);
                   EXPECT_LT(map.zoom, game_CampaignScreen::kOne);
                 }}),
    [](const testing::TestParamInfo<ZoomCase>& info) {
      std::string name;
      for (char c : info.param.name) name += c == '-' ? '_' : c;
      return name;
    });

// The drag's wider limits hold while the finger is down: let go, the view glides back
// within the picture, after a drag held still as after a fling; and so it is when the
// player comes back to the map.
TEST_F(CampaignKeysJourneyTest, LetGoTheViewGlidesBackWithinThePicture) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
  for (const bool fling : {false, true}) {
    SCOPED_TRACE(fling ? "a fling" : "a drag held still");
    ASSERT_GE(map->scrollX, 0);
    bool pastTheEdge = false;
    dragMap(game, 300, 300, 300 + 400, 300, !fling, [&] { pastTheEdge = map->scrollX < 0; });
    EXPECT_TRUE(pastTheEdge) << "the view did not follow the finger past the picture's left edge";
    ASSERT_GE(game.framesUntil([&] {
      return map->state == game_CampaignScreen::kIdle && map->velocityX == 0 && map->velocityY == 0;
    }, 200), 0);
    EXPECT_EQ(viewOutsidePicture(*map), "");
    game.frames(1);
    EXPECT_EQ(bandPixels(*map), 0) << "a band past the picture's edge";
  }
  tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotUnlocks);
  ASSERT_TRUE(game.settleOn<game_UnlockListScreen>());
  ASSERT_TRUE(game.backToMap());
  game.frames(2);
  EXPECT_EQ(viewOutsidePicture(*map), "");
  EXPECT_EQ(bandPixels(*map), 0) << "a band past the picture's edge";
}

// The views the map opens at: scrolled to each level (as after a load, or when the keys
// or a level-up bring a level into view), on screens from 4:3 to 19.5:9 at the least
// height. `check`(view) runs in each; the screen's size is put back at the end.
template <class Check>
void forEachOpeningView(game_CampaignScreen& map, const Check& check) {
  const jint savedWidth = ovix_Display::virtualWidth;
  const jint savedHeight = ovix_Display::virtualHeight;
  const bool savedWide = game_App::wideScreen;
  // 4:3 windows (640 x 480 among them) give the game 960 x 720.
  for (const auto& [width, height] : {std::pair{800, 600}, {960, 600}, {1066, 600}, {1300, 600}, {960, 720}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    ovix_Display::virtualWidth = width;
    ovix_Display::virtualHeight = height;
    game_App::wideScreen = width * 100 / height >= game_App::kWideRatioPercent;
    map.layout();
    for (jint view = 0; view < map.levelCount(); ++view) {
      SCOPED_TRACE("scrolled to level " + std::to_string(view));
      map.setSelected(view);
      map.scrollToSelected();
      check(view);
    }
  }
  ovix_Display::virtualWidth = savedWidth;
  ovix_Display::virtualHeight = savedHeight;
  game_App::wideScreen = savedWide;
  map.layout();
}

// In every view the map opens at, no marker lies under the map's controls, where a tap
// would reach the control, and no label, whose words they would hide.
TEST_F(CampaignKeysJourneyTest, NoMarkerOrLabelLiesUnderAControlInTheViewsTheMapOpensAt) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  const ovix_Image__ref marker = ovix_Image::get(game_CampaignScreen::kImageOpenMarker);
  ASSERT_TRUE(marker);
  const jint half = std::max(marker->getWidth(), marker->getHeight()) / 2;
  forEachOpeningView(*map, [&](jint) {
    const std::vector<ControlBox> controls = controlBoxes(*map);
    for (jint i = 0; i < map->levelCount(); ++i) {
      const auto [x, y] = GameHost::levelPoint(*map, i);
      for (const ControlBox& c : controls) {
        EXPECT_FALSE(x + half > c.x && x - half < c.x + c.w && y + half > c.y && y - half < c.y + c.h)
            << "level " << i << " at (" << x << ", " << y << ") under " << c;
      }
    }
    for (jint i = 0; i < map->labels->length; ++i) {
      const ControlBox b = labelBox(*map, i);
      for (const ControlBox& c : controls) {
        EXPECT_FALSE(b.x + b.w > c.x && b.x < c.x + c.w && b.y + b.h > c.y && b.y < c.y + c.h) << b << " under " << c;
      }
    }
  });
}

// The card is a dark glass: a light marker or label under it shows through and its
// words over them no longer read; and over a control it hides what the control shows.
// In every view the map opens at, the card of each level with a marker on the screen (as
// a tap or the keys select it there) covers no other marker and no label on the screen
// and none of the map's controls: for a new player, for one who has won every level,
// and for a strong player without coins, whose cards carry their longest texts.
TEST_F(CampaignKeysJourneyTest, NoLevelsCardCoversAnotherMarkerOrAControlInTheViewsTheMapOpensAt) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) press(keys::kFire);
  ASSERT_FALSE(map->infoPopup->active);
  const ovix_Image__ref marker = ovix_Image::get(game_CampaignScreen::kImageOpenMarker);
  ASSERT_TRUE(marker);
  const jint half = std::max(marker->getWidth(), marker->getHeight()) / 2;
  const auto onScreen = [&](jint i) {
    const auto [x, y] = GameHost::levelPoint(*map, i);
    return map->levels->data[i]->marker >= 0 && x >= 0 && x < map->screenWidth && y >= 0 && y < map->screenHeight;
  };
  const auto noCardCoversAMarker = [&](const char* player) {
    SCOPED_TRACE(player);
    forEachOpeningView(*map, [&](jint view) {
      const jint scrollX = map->scrollX, scrollY = map->scrollY;
      for (jint i = 0; i < map->levelCount(); ++i) {
        if (!onScreen(i)) continue;
        map->selectLevel(i);
        ASSERT_EQ(map->scrollX, scrollX) << "a selection scrolled the map";
        ASSERT_EQ(map->scrollY, scrollY) << "a selection scrolled the map";
        jint cardX = 0, cardY = 0;
        map->infoBoxPlace(cardX, cardY);
        const jint cardW = map->infoBox->width, cardH = map->infoBox->getHeight();
        for (const ControlBox& c : controlBoxes(*map)) {
          EXPECT_FALSE(c.x < cardX + cardW && c.x + c.w > cardX && c.y < cardY + cardH && c.y + c.h > cardY)
              << "level " << i << "'s card (" << cardX << ", " << cardY << ", " << cardW << ", " << cardH
              << ") covers " << c;
        }
        for (jint j = 0; j < map->levelCount(); ++j) {
          if (j == i || !onScreen(j)) continue;
          const auto [x, y] = GameHost::levelPoint(*map, j);
          EXPECT_FALSE(x + half > cardX && x - half < cardX + cardW && y + half > cardY && y - half < cardY + cardH)
              << "level " << i << "'s card (" << cardX << ", " << cardY << ", " << cardW << ", " << cardH
              << ") covers level " << j << " at (" << x << ", " << y << ")";
        }
        for (jint l = 0; l < map->labels->length; ++l) {
          const ControlBox b = labelBox(*map, l);
          EXPECT_FALSE(b.x < cardX + cardW && b.x + b.w > cardX && b.y < cardY + cardH && b.y + b.h > cardY)
              << "level " << i << "'s card (" << cardX << ", " << cardY << ", " << cardW << ", " << cardH
              << ") covers " << b;
        }
      }
      map->selectLevel(view);
    });
  };
  noCardCoversAMarker("a new player");

  map->player->level = game_Player::kMaxLevel;
  map->money = 0;
  map->rebuildMarkers();
  map->revealFinalLevels();
  noCardCoversAMarker("a strong player without coins, at the campaign's end");

  // A bonus level is never won.
  for (jint i = 0; i < map->levelCount(); ++i) {
    if (map->levels->data[i]->slotValue != game_CampaignScreen::kBonus) {
      map->completionOrder->data[i] = static_cast<jbyte>(++map->completedCount);
    }
  }
  map->rebuildMarkers();
  noCardCoversAMarker("a player who has won every level");
}

}  // namespace
}  // namespace ovix_test
