// A versus battle of the demo bundle drawn on real GLES 3 through the headless platform
// host, at 1024 x 600 and on a wide 1300 x 600 screen, also written as PNG files for a
// person to look at: both avatars (their sides show one; the battle is networked with
// no peer) and one card line in the info panel. Chosen pixels show the level scene's
// sky, the level's ground,
// the hit-point bars' frames, the menu icon, an item slot, the avatars and the panel
// where the layout puts them. Other pictures show a battle against a peer played on
// side 1: its opening, its bar marked as the player's, and its end banners, won and lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/PauseScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/Widget.h"
#include "engine/text/TextSprite.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tests/game/core/battle/BattleShots.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GlyphProbe.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

struct Screen {
  int width, height;
  bool wide;
};

// The screen the next battle application lays out.
Screen g_screen{1024, 600, false};

java_lang_String__ref jstring(std::u16string_view v) {
  auto chars = newCharArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) chars->data[i] = v[i];
  return make<java_lang_String>(chars, 0, chars->length);
}

// The game's loading steps in brief, then a versus battle on level 0 whose two sides show
// their avatars, with one card line in the panel.
ovix_Displayable__ref makeBattleScreen() {
  game_App::wideScreen = g_screen.wide;
  loadBundleContent(ovix_build::bundleDir);
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  if (!battle) throwNew<java_lang_IllegalStateException>();
  battle->side0->name = jstring(u"Ann");
  battle->side1->name = jstring(u"Bo");
  battle->side0->avatar = battle->side1->avatar = 1;
  battle->side1->remote = true;
  battle->networked = true;
  if (!battle->start(game_BattleScreen::kVersusBattle, 0)) {
    throwNew<java_lang_IllegalStateException>();
  }
  battle->infoLines->itemAt(0)->set(1, jstring(u"Archer"), jstring(u"Shoots twice a turn"), 1, 40, 2,
                                    9);
  battle->infoLines->setCount(1);
  battle->setActive(true);
  return battle;
}

ovix_Displayable__ref makePeerBattle();

// Level 0's ground: 150 rows from 0x304468 at the top to 0x141E34 at the bottom, its
// bottom edge on the screen's, scaled by the screen's height over 600.
Rgba ground(int y, int height) {
  const double row = (y + 0.5 - (height - 150.0 * height / 600)) * 600 / height - 0.5;
  const double t = row / 149;
  const auto mix = [t](uint32_t a, uint32_t b) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
  };
  return {mix(0x30, 0x14), mix(0x44, 0x1E), mix(0x68, 0x34), 0xFF};
}

// Level 0's night sky, behind the board.
constexpr uint32_t kNightSky = 0x0A1224;

class BattleScreenshotTest : public testing::TestWithParam<Screen> {
 protected:
  void SetUp() override { g_screen = GetParam(); }

  std::string name(const std::string& what) const {
    return what + "-" + std::to_string(g_screen.width) + "x" + std::to_string(g_screen.height);
  }

  static game_BattleScreen__ref battle() { return game_BattleScreen::instance.ref(); }
};

TEST_P(BattleScreenshotTest, TheBoardShowsItsGroundHudAvatarsAndPanel) {
  ScreenshotHost shot(&makeBattleScreen, g_screen.width, g_screen.height);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  ASSERT_TRUE(battle());
  ASSERT_EQ(ovix_Display::instance->getCurrentScreen().get(), battle().get());
  ASSERT_TRUE(shot.runUntil([] { return game_BattleScreen::frameCounter >= 10; }, 20))
      << "the battle runs";
  ASSERT_TRUE(shot.capture(name("battle")));

  const int w = g_screen.width, h = g_screen.height;
  const int m = game_Hooks::callBottomInset();
  const int barY = h - demo::kBarFrameSide0.height - m - 10;
  const int inset = g_screen.wide ? 20 : 0;
  const int r = demo::kAvatarFrameSize / 2;
  const int slotX = (w - 290) / 2 + 29;
  const int panelTop = (h - demo::kPopupFrameHeight) / 2;
  const int bandLeft = (w - demo::kCardBand.width) / 2;
  const uint32_t face = demo::kAvatarFaceColours[game_BattleScreen::kAvatarStartKey % 4];
  expectProbes(shot, {
      {"the level scene's sky behind the board", 200, 300, opaque(kNightSky), 2},
      {"the level's ground", w / 2, 470, ground(470, h), 3},
      {"the ground near the bottom", 8, h - 4, ground(h - 4, h), 3},
      // The leaders at full health fill their bars; their numbers sit at the bars' middle.
      {"side 0's full bar", w / 2 - 365 + 30, barY + 15, opaque(demo::kBarFillSide0.centre), 2},
      {"side 1's full bar", w / 2 + 145 + 30, barY + 15, opaque(demo::kBarFillSide1.centre), 2},
      {"the menu icon", 16 + demo::kFlatInset, h - 16 - demo::kMenuIcon.height + demo::kFlatInset,
       opaque(demo::kMenuIcon.centre), 2},
      // Slot 0 offers the double shot that side 0 cannot pay yet: its plate, left of the
      // picture, in the unavailable state's grey.
      {"item slot 0", slotX - demo::kItemSlotPicture / 2 + 6, h - m - 33,
       tinted(demo::kItemPlateColour, demo::kItemSlotTints[game_ItemSlot::kUnavailable]), 3},
      // Side 0's avatar is under the machine, which slides in for side 0's first turn.
      {"side 1's avatar", w - inset - r, r, opaque(face), 3},
      {"the panel's rim", (w - demo::kPopupFrameWidth) / 2 + 1, panelTop + 128, opaque(demo::kPopupFrameRim & 0xFFFFFF), 2},
      {"the panel's card", w / 2, panelTop + 240, opaque(demo::kPopupFrameCard & 0xFFFFFF), 2},
      {"the card line's band", bandLeft + 300, panelTop + 8 + 36, opaque(demo::kCardBand.centre), 2},
  });
  // The menu icon's bars.
  EXPECT_EQ(glyphFault([&](int x, int y) { return shot.at(x, y); }, 16,
                       h - 16 - demo::kMenuIcon.height, demo::kMenuIcon),
            "")
      << "see " << shot.png;
}

// The end of a battle against a peer played here on side 1, won and lost: the board dims
// under the player's result in its picture, and once dimmed a line below it says how to
// go on, light on the dimmed board.
TEST_P(BattleScreenshotTest, TheEndBannerShowsThePlayersResultAndHowToGoOn) {
  const struct {
    const char* what;
    jint fallen;  // the side whose leader falls
    demo::NamedPicture picture;
  } cases[] = {{"won", 0, demo::kWinSide0}, {"lost", 1, demo::kWinSide1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenshotHost shot(&makePeerBattle, g_screen.width, g_screen.height);
    BattleRelease release;
    ASSERT_TRUE(shot.boot());
    ASSERT_TRUE(battle());
    ASSERT_EQ(battle()->playerSide(), 1);
    ASSERT_TRUE(shot.runUntil([] { return game_BattleScreen::frameCounter >= 2; }, 10));
    // The fallen leader's strike plays out, then the battle ends.
    (c.fallen == 0 ? battle()->leader0 : battle()->leader1)->takeDamage(1000000);
    ASSERT_TRUE(shot.runUntil([] { return battle()->state == game_BattleScreen::kOver; }, 400));
    EXPECT_EQ(battle()->result, 1 - c.fallen);
    const game_BattleEndBanner& banner = *battle()->endBanner;
    ASSERT_TRUE(shot.runUntil([&] { return banner.frameCount >= 25; }, 40));
    ASSERT_TRUE(shot.capture(name(std::string("battle-end-") + c.what)));
    const int w = g_screen.width, h = g_screen.height;
    const auto dimmed = [](Rgba p) {
      const auto d = [](uint8_t v) { return static_cast<uint8_t>(v * (255 - 153) / 255); };
      return Rgba{d(p.r), d(p.g), d(p.b), 0xFF};
    };
    expectProbes(shot, {
        {"the result's picture above its text", w / 2, h / 2 - c.picture.height / 2 + 12,
         opaque(c.picture.centre), 2},
        {"the dimmed ground", w / 2 + 200, 470, dimmed(ground(470, h)), 3},
        {"the dimmed menu icon", 16 + demo::kFlatInset, h - 16 - demo::kMenuIcon.height + demo::kFlatInset,
         dimmed(opaque(demo::kMenuIcon.centre)), 3},
    });
    // The result's text stands on the centre line, inside the picture: light pixels there.
    EXPECT_LE(banner.textSprite->getWidth(), c.picture.width) << "see " << shot.png;
    int light = 0;
    for (int y = h / 2 - 20; y < h / 2 + 20; ++y) {
      for (int x = w / 2 - 150; x < w / 2 + 150; ++x) {
        const Rgba p = shot.at(x, y);
        light += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
      }
    }
    EXPECT_GT(light, 100) << "see " << shot.png;
    // The line below the picture: its letters' light cores against the lightest of the
    // dimmed board just around it.
    ASSERT_TRUE(banner.hintSprite);
    const int lw = banner.hintSprite->getWidth(), lh = banner.hintSprite->getHeight();
    const int top = banner.hintTop(h), left = (w - lw) / 2;
    EXPECT_GT(top, h / 2 + c.picture.height / 2) << "below the picture";
    EXPECT_LT(top + lh, h) << "on the screen";
    const Rgba letters = lightest(shot, left, top, left + lw, top + lh);
    const Rgba board = lightest(shot, left - 20, top + lh + 2, left + lw + 20, top + lh + 12);
    EXPECT_GE(contrastRatio(letters, board), 4.5)
        << toString(letters) << " on " << toString(board) << " (see " << shot.png << ")";
    EXPECT_GT(luminance(letters), 0.8) << toString(letters) << " (see " << shot.png << ")";
  }
}

// The opening of a battle against a peer played here on side 1 says so on a dark plate,
// and "You" marks side 1's bar, on the right, for the whole battle.
TEST_P(BattleScreenshotTest, AgainstAPeerTheOpeningAndTheBarSayWhichSideIsThePlayers) {
  ScreenshotHost shot(&makePeerBattle, g_screen.width, g_screen.height);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  ASSERT_TRUE(battle());
  ASSERT_TRUE(shot.runUntil(
      [] { return battle()->bannerUntil > 0 && game_BattleScreen::frameCounter >= 10; }, 200));
  ASSERT_LT(game_BattleScreen::frameCounter, battle()->bannerUntil);
  ASSERT_TRUE(shot.capture(name("battle-peer-opening")));
  const int w = g_screen.width, h = g_screen.height;
  const ovix_TextSprite__ref& text = battle()->bannerText;
  ASSERT_TRUE(text);
  const int tw = text->getWidth(), th = text->getHeight();
  const int left = (w - tw) / 2, top = (h - th) / 2;
  // The plate's corner, left of the text, and the letters' light cores.
  const Rgba plate = shot.at(left - 12, top + th / 2);
  const Rgba letters = lightest(shot, left, top, left + tw, top + th);
  EXPECT_GE(contrastRatio(letters, plate), 4.5)
      << toString(letters) << " on " << toString(plate) << " (see " << shot.png << ")";
  EXPECT_GT(luminance(letters), 0.8) << toString(letters) << " (see " << shot.png << ")";
  // "You" in light letters above the right bar, nothing light above the left one.
  const int m = game_Hooks::callBottomInset();
  const int barY = h - demo::kBarFrameSide0.height - m - 10;
  const auto lightAbove = [&](int barLeft) {
    int n = 0;
    for (int y = barY - 30; y < barY - 2; ++y) {
      for (int x = barLeft; x < barLeft + demo::kBarFrameSide0.width; ++x) {
        n += luminance(shot.at(x, y)) > 0.7 ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_GT(lightAbove(w / 2 + 145), 20) << "see " << shot.png;
  EXPECT_EQ(lightAbove(w / 2 - 145 - demo::kBarFrameSide0.width), 0) << "see " << shot.png;
}

// The boot theme and the text table, as the game's loading steps give the menus.
void loadMenuContent() {
  ovix_TextTable::load();
  game_Hooks::callCreateTheme();
  game_Hooks::callInitTheme();
}

// A quick battle on level 0 against the computer, without the versus battle's extras.
ovix_Displayable__ref makeQuickBattle() {
  game_App::wideScreen = g_screen.wide;
  loadBundleContent(ovix_build::bundleDir);
  loadMenuContent();
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  if (!battle || !battle->startQuickBattle(0, 0, true)) throwNew<java_lang_IllegalStateException>();
  battle->setActive(true);
  return battle;
}

ovix_Displayable__ref makeNetworkBattle() {
  ovix_Displayable__ref battle = makeBattleScreen();
  loadMenuContent();
  return battle;
}

// A custom battle on level 0 against a peer that plays side 0: the player of this device
// plays side 1. No link: the peer's first turn waits.
ovix_Displayable__ref makePeerBattle() {
  game_App::wideScreen = g_screen.wide;
  loadBundleContent(ovix_build::bundleDir);
  loadMenuContent();
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  if (!battle) throwNew<java_lang_IllegalStateException>();
  for (jint s = 0; s < 2; ++s) {
    game_Player& side = *battle->sides->data[s];
    side.name = jstring(s == 0 ? u"Blue" : u"Red");
    side.avatar = 0;
    side.computer = false;
    side.remote = s == 0;
  }
  if (!battle->start(game_BattleScreen::kQuickBattle, 0)) throwNew<java_lang_IllegalStateException>();
  battle->setActive(true);
  return battle;
}

// Pixels in a rectangle of the captured picture that stand out from `ground` by more
// than 60 in some channel.
int markedPixels(const ScreenshotHost& shot, int x0, int y0, int x1, int y1, Rgba ground) {
  int marked = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgba p = shot.at(x, y);
      marked += std::abs(p.r - ground.r) > 60 || std::abs(p.g - ground.g) > 60 ||
                        std::abs(p.b - ground.b) > 60
                    ? 1
                    : 0;
    }
  }
  return marked;
}

TEST_P(BattleScreenshotTest, TheBattleMenuOfAQuickBattleListsItsEntries) {
  ScreenshotHost shot(&makeQuickBattle, g_screen.width, g_screen.height);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  ASSERT_TRUE(battle());
  game_BattleMenuScreen__ref menu = battle()->menuScreen;
  battle()->openMenu();
  ASSERT_TRUE(shot.runUntil(
      [&] { return ovix_Display::instance->current.get() == menu.get() && menu->itemList; }, 60));
  // Its labels are laid out by queued tasks of the next frames.
  shot.host.frames(3);
  ASSERT_TRUE(shot.capture(name("battle-menu")));
  const int w = g_screen.width, h = g_screen.height;
  EXPECT_EQ(battle()->state, game_BattleScreen::kPaused);
  expectProbes(shot, {
      {"the theme's background, top left", 8, 8, opaque(0x1C2A3A), 2},
      {"the theme's background, bottom right", w - 8, h - 8, opaque(0x1C2A3A), 2},
  });
  // The three entries' texts, one above the other in the middle.
  ASSERT_EQ(menu->itemList->getChildCount(), 3);
  for (jint i = 0; i < 3; ++i) {
    const ovix_Widget__ref entry = menu->itemList->getChild(i);
    const int x = entry->getX(), y = entry->getY();
    EXPECT_GT(markedPixels(shot, x, y, x + entry->getWidth(), y + entry->getHeight(),
                           opaque(0x1C2A3A)),
              20)
        << "entry " << i << " at " << x << ", " << y << " (see " << shot.png << ")";
  }
  menu->parent = nullptr;
}

TEST_P(BattleScreenshotTest, ThePauseScreenDimsTheRunningNetworkBattle) {
  ScreenshotHost shot(&makeNetworkBattle, g_screen.width, g_screen.height);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  ASSERT_TRUE(battle());
  battle()->infoLines->setCount(0);
  ASSERT_TRUE(shot.runUntil([] { return game_BattleScreen::frameCounter >= 5; }, 20));
  battle()->openMenu();
  game_PauseScreen__ref pause = battle()->pauseScreen;
  ASSERT_TRUE(pause);
  ASSERT_EQ(ovix_Display::instance->getCurrentScreen().get(), pause.get());
  const jint frame = game_BattleScreen::frameCounter;
  shot.host.frames(5);
  EXPECT_GE(game_BattleScreen::frameCounter, frame + 5) << "the battle runs behind";
  ASSERT_TRUE(shot.capture(name("battle-paused")));
  const int w = g_screen.width, h = g_screen.height;
  // 0xA0000000 over an opaque colour leaves 95/255 of it.
  const auto dimmed = [](Rgba c) {
    const auto d = [](uint8_t v) { return static_cast<uint8_t>(std::lround(v * 95 / 255.0)); };
    return Rgba{d(c.r), d(c.g), d(c.b), 0xFF};
  };
  expectProbes(shot, {
      // Clear of the machine that slid in over side 0's corner.
      {"the dimmed sky", w / 2 + 190, 150, dimmed(opaque(kNightSky)), 3},
      {"the dimmed ground", w / 2 + 200, 470, dimmed(ground(470, h)), 3},
  });
  // The question's lines, light over the dimmed battle, across the middle.
  EXPECT_GT(markedPixels(shot, 0, h / 2 - 80, w, h / 2 + 80, dimmed(opaque(kNightSky))), 100)
      << "see " << shot.png;
  pause->parent = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleScreenshotTest,
                         testing::Values(Screen{1024, 600, false}, Screen{1280, 600, true}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ovix_test
