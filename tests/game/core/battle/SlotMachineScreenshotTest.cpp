// The slot machine of the demo bundle drawn on real GLES 3 through the headless platform
// host, slid in over side 0 showing reel group 1, also written as PNG files: ready (the
// body in the group's colour, the group's button lit, the reels' symbols, the prompt to
// pull), mid-spin (nothing of the reels outside the reel window, the prompt to stop),
// stopped (the win lamps on, and off eight frames later) and with its reels just below
// the limit of their 16.16 positions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/ScreenshotHost.h"
#include "tests/game/core/battle/BattleShots.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr jint kGroup = 1;

// A quick battle of the demo bundle on level 0: side 0 a person on this device.
ovix_Displayable__ref makeBattle() {
  loadBundleContent(ovix_build::bundleDir);
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  if (!battle) throwNew<java_lang_IllegalStateException>();
  battle->side1->computer = true;
  if (!battle->start(game_BattleScreen::kQuickBattle, 0)) {
    throwNew<java_lang_IllegalStateException>();
  }
  battle->setActive(true);
  return battle;
}

class SlotMachineScreenshotTest : public testing::Test {
 protected:
  static game_SlotMachine__ref machine() {
    return game_BattleScreen::instance.ref()->slotMachine;
  }

  // The machine's corner on the screen: side 0's place, shown.
  static int left() { return machine()->machineTransform->tx >> 16; }
  static int top() { return machine()->machineTransform->ty >> 16; }
  // The centre of reel k's symbol on the line, on the screen.
  static int reelX(int k) {
    return left() + demo::kReelWindow.x + demo::kReelWindow.width / 2 + k * demo::kReelPitch;
  }
  static int reelY() { return top() + demo::kReelWindow.y + demo::kReelWindow.height / 2; }

  // The flat point of symbol s drawn on reel k, dy pixels below the line.
  static Probe symbolProbe(int k, jint s, int dy = 0) {
    const demo::SymbolProbe& p = demo::kSymbolProbes[s % 4];
    return {"reel " + std::to_string(k) + "'s symbol " + std::to_string(s), reelX(k) + p.dx,
            reelY() + dy + p.dy, tinted(p.colour, demo::kSymbolTints[s / 4]), 3};
  }
  // The flat point of the symbol that reel k shows.
  static Probe symbolProbe(int k) { return symbolProbe(k, machine()->reelSymbol(k)); }

  // The prompt at the overlay anchor: its dark plate above the words, and the words,
  // light, on the plate.
  static void expectPrompt(const ScreenshotHost& shot) {
    const int cx = left() + demo::kOverlayAnchor.x + demo::kOverlayAnchor.width / 2;
    const int cy = top() + demo::kOverlayAnchor.y + demo::kOverlayAnchor.height / 2;
    expectProbes(shot, {{"the prompt's plate", cx, cy - 11, opaque(demo::kPromptPlateColour), 3}});
    int light = 0;
    for (int y = cy - 9; y < cy + 9; ++y) {
      for (int x = cx - 34; x < cx + 34; ++x) light += shot.at(x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 40) << "the prompt's words (see " << shot.png << ")";
  }

  static std::vector<Probe> lampProbes(bool on) {
    std::vector<Probe> probes;
    const int ring = demo::kLampSize / 2 - demo::kLampRing / 2;
    for (int k = 0; k < 3; ++k) {
      probes.push_back({"reel " + std::to_string(k) + (on ? "'s lamp" : "'s backing, lamp off"),
                        reelX(k) + ring, reelY(),
                        opaque(on ? demo::kLampColours[kGroup] : demo::kReelBackingColour), 3});
    }
    return probes;
  }
};

TEST_F(SlotMachineScreenshotTest, SlidInSpinningAndStoppedOnSideZero) {
  ScreenshotHost shot(&makeBattle, kWidth, kHeight);
  BattleRelease release;
  ASSERT_TRUE(shot.boot());
  ASSERT_TRUE(game_BattleScreen::instance);
  const game_SlotMachine__ref m = machine();
  m->setSide(0);
  m->setMode(kGroup);
  m->start(game_BattleScreen::instance->side0);
  ASSERT_TRUE(shot.runUntil([&] { return m->state == game_SlotMachine::kReady; }, 40))
      << "the machine slides in";
  ASSERT_TRUE(shot.capture("machine-ready"));
  EXPECT_EQ(left(), 10) << "ten pixels from the screen's left edge";
  EXPECT_EQ(top(), 0) << "its top on the screen's";

  // Inside each button's outline, left of its caption.
  const auto button = [](int k) { return left() + demo::kGroupButton.x + 3 + k * demo::kReelPitch; };
  const int buttonY = top() + demo::kGroupButton.y + demo::kGroupButton.height / 2;
  std::vector<Probe> ready{
      {"the cabinet in group 1's colour", left() + 15, top() + 120,
       opaque(demo::kMachineColours[kGroup]), 2},
      {"the cabinet below the buttons", left() + 60, top() + 230,
       opaque(demo::kMachineColours[kGroup]), 2},
      {"group 1's button lit", button(1), buttonY, opaque(demo::kButtonLitColour), 2},
      {"group 0's button unlit", button(0), buttonY, opaque(demo::kButtonUnlitColour), 2},
      {"group 2's button unlit", button(2), buttonY, opaque(demo::kButtonUnlitColour), 2},
      {"the reels' backing", reelX(0) - 40, reelY(), opaque(demo::kReelBackingColour), 2},
  };
  for (int k = 0; k < 3; ++k) ready.push_back(symbolProbe(k));
  expectProbes(shot, ready);
  expectPrompt(shot);

  // Mid-spin: the reels move between symbols, and every symbol is cut at the window.
  m->spin(0);
  int spun = 0;
  ASSERT_TRUE(shot.runUntil(
      [&] { return ++spun > 12 && (m->reel(0)->position & 0xFFFF) > 0x4000; }, 60));
  ASSERT_EQ(m->state, game_SlotMachine::kSpinning);
  ASSERT_TRUE(shot.capture("machine-spinning"));
  expectPrompt(shot);
  const Rgba backing = opaque(demo::kReelBackingColour);
  const int windowTop = top() + demo::kReelWindow.y + 12;
  const int windowBottom = top() + demo::kReelWindow.y + demo::kReelWindow.height - 10;
  const int shineBottom = top() + demo::kGlassShine.y + demo::kGlassShine.height;
  for (int k = 0; k < 3; ++k) {
    const int x0 = left() + demo::kReelWindow.x + k * demo::kReelPitch + 1;
    const int x1 = x0 + demo::kReelWindow.width - 2;
    int outside = 0, symbol = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = top() + demo::kReelWindow.y + 1; y < windowTop; ++y) {
        outside += near(shot.at(x, y), backing, 2) ? 0 : 1;
      }
      for (int y = windowBottom; y < top() + demo::kReelWindow.y + demo::kReelWindow.height - 1;
           ++y) {
        outside += near(shot.at(x, y), backing, 2) ? 0 : 1;
      }
      // Below the glass's shine, what is not backing is a symbol.
      for (int y = shineBottom; y < windowBottom; ++y) {
        symbol += near(shot.at(x, y), backing, 2) ? 0 : 1;
      }
    }
    EXPECT_EQ(outside, 0) << "reel " << k << " drawn outside the window (see " << shot.png << ")";
    EXPECT_GT(symbol, 500) << "reel " << k << " shows its symbols (see " << shot.png << ")";
  }

  // Stopped: the lamps blink, 8 frames on and 8 off.
  m->stopRandom();
  ASSERT_TRUE(shot.runUntil([&] { return m->stoppedReels == 3; }, 200)) << "the reels stop";
  const auto lampsOn = [&] {
    return ((game_BattleScreen::frameCounter - m->firstStopFrame) & 8) != 0;
  };
  ASSERT_TRUE(shot.runUntil(lampsOn, 16));
  ASSERT_TRUE(shot.capture("machine-lamps-on"));
  std::vector<Probe> stopped = lampProbes(true);
  for (int k = 0; k < 3; ++k) stopped.push_back(symbolProbe(k));
  expectProbes(shot, stopped);
  shot.host.frames(8);
  EXPECT_FALSE(lampsOn());
  ASSERT_TRUE(shot.capture("machine-lamps-off"));
  expectProbes(shot, lampProbes(false));

  // Positions just below the 16.16 limit draw as their place on the strip: at 32767.25
  // symbols, strip entry 1 (32767 mod 6) a quarter symbol above the line and its follower
  // cut by the window.
  ASSERT_TRUE(shot.runUntil([&] { return m->state == game_SlotMachine::kReady; }, 40));
  for (int k = 0; k < 3; ++k) m->reel(k)->position = (32767 << 16) + 0x4000;
  shot.host.frames(1);
  ASSERT_TRUE(shot.capture("machine-near-limit"));
  std::vector<Probe> nearLimit;
  for (int k = 0; k < 3; ++k) {
    nearLimit.push_back(symbolProbe(k, m->reel(k)->strip->data[1], -game_SlotMachine::kSymbolPitch / 4));
  }
  expectProbes(shot, nearLimit);
}

}  // namespace
}  // namespace ovix_test
