// The slot machine in the battle of the demo data: set-up attaches it to the battle's
// touch areas, the battle's layout places it by the demo's parts (again on a resize), the
// frame update moves it, and its callback reaches the battle once, 31 frames after the
// last reel stopped.
// The match chance over the leaders standing in the battle. Also the demo generator's
// check of the symbols and parts the machine draws by number.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/data/Sound.h"
#include "tests/game/core/battle/BattleFixture.h"
#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

class SlotMachineBattleTest : public BattleTest {
 protected:
  game_SlotMachine__ref machine() const { return battle->slotMachine; }

  struct Area {
    jint x, y, w, h;
    bool enabled;
    bool operator==(const Area&) const = default;
  };
  Area area(jint id) const {
    const game_HotspotList& list = *battle->hotspots;
    const jint at = list.indexOf(id) * game_HotspotList::kFields;
    const jshort* r = list.records->data + at;
    return {r[1], r[2], r[3], r[4], list.isEnabled(id)};
  }
};

TEST_F(SlotMachineBattleTest, SetUpAttachesAndLaysOutTheMachine) {
  startBattle(game_BattleScreen::kQuickBattle);
  const game_SlotMachine__ref m = machine();
  EXPECT_EQ(m->hotspots.get(), battle->hotspots.get());
  // The first turn's preparation slides it in.
  EXPECT_EQ(m->state, game_SlotMachine::kSlidingIn);
  for (jint id : {10, 11, 12, 13, 14, 15, 16, game_SlotMachine::kPromptHotspot}) {
    ASSERT_GE(battle->hotspots->indexOf(id), 0) << id;
    EXPECT_FALSE(battle->hotspots->isEnabled(id)) << id;
  }
  // The demo's parts: the cabinet from the origin, reel 1's window at (30, 30).
  EXPECT_EQ(m->xSide0, 10 << 16);
  EXPECT_EQ(m->xSide1, (display->width - demo::kMachineCabinet.width - 30) << 16);
  EXPECT_EQ(m->yHidden, -demo::kMachineCabinet.height << 16);
  EXPECT_EQ(m->yShown, 0);
  EXPECT_EQ(m->windowLeft, demo::kReelWindow.x + 4);
  EXPECT_EQ(m->windowTop, demo::kReelWindow.y + 12);
  EXPECT_EQ(m->windowHeight, demo::kReelWindow.height - 22);
  EXPECT_EQ(m->windowWidth,
            demo::kReelWindow.x + 2 * demo::kReelPitch + demo::kReelWindow.width - m->windowLeft);
  EXPECT_EQ(m->reelOriginX, (demo::kReelWindow.x * 2 + demo::kReelWindow.width) << 15);
  EXPECT_EQ(m->reelOriginY, (demo::kReelWindow.y * 2 + demo::kReelWindow.height) << 15);
  EXPECT_EQ(m->overlayX, (demo::kOverlayAnchor.x * 2 + demo::kOverlayAnchor.width) << 15);
}

TEST_F(SlotMachineBattleTest, TheFrameSlidesItInAndTheCallbackStopsTheNoticeOnce) {
  startBattle(game_BattleScreen::kQuickBattle);
  const game_SlotMachine__ref m = machine();
  m->setSide(1);
  m->setMode(2);
  m->start(battle->side1);
  EXPECT_EQ(m->machineTransform->tx, m->xSide1);
  // 240 pixels at 32 a frame.
  EXPECT_EQ(framesUntil([&] { return m->state == game_SlotMachine::kReady; }), 8);
  EXPECT_EQ(m->machineTransform->ty, m->yShown);
  // A person's machine offers its lever, buttons and reels where they stand.
  const jint x0 = m->xSide1 >> 16;
  EXPECT_EQ(area(10), (Area{x0 + demo::kLever.x, demo::kLever.y, demo::kLever.width,
                            demo::kLever.height, true}));
  EXPECT_EQ(area(13), (Area{x0 + demo::kGroupButton.x + 2 * demo::kReelPitch - 5,
                            demo::kGroupButton.y - 5, demo::kGroupButton.width + 10,
                            demo::kGroupButton.height + 10, true}));
  EXPECT_EQ(area(15), (Area{x0 + demo::kReelWindow.x + demo::kReelPitch, demo::kReelWindow.y,
                            demo::kReelWindow.width, demo::kReelWindow.height, true}));
  // The pull prompt's picture, centred on the overlay anchor, pulls the lever too.
  const Area prompt = area(game_SlotMachine::kPromptHotspot);
  EXPECT_TRUE(prompt.enabled);
  EXPECT_NEAR(prompt.x + prompt.w / 2.0, x0 + demo::kOverlayAnchor.x + demo::kOverlayAnchor.width / 2.0, 1);
  EXPECT_NEAR(prompt.y + prompt.h / 2.0, demo::kOverlayAnchor.y + demo::kOverlayAnchor.height / 2.0, 1);
  EXPECT_GT(prompt.w, demo::kOverlayAnchor.width);

  // A wider screen moves the machine of side 1, and its areas, right; not down.
  const Area lever = area(10), window3 = area(16);
  resizeTo(display->width + 200, display->height, false);
  EXPECT_EQ(m->machineTransform->tx, m->xSide1);
  EXPECT_EQ(m->machineTransform->ty, m->yShown);
  EXPECT_EQ(area(10), (Area{lever.x + 200, lever.y, lever.w, lever.h, true}));
  EXPECT_EQ(area(16), (Area{window3.x + 200, window3.y, window3.w, window3.h, true}));
  EXPECT_EQ(area(game_SlotMachine::kPromptHotspot),
            (Area{prompt.x + 200, prompt.y, prompt.w, prompt.h, true}));

  m->spin(battle->matchChance());
  EXPECT_FALSE(battle->hotspots->isEnabled(10));
  EXPECT_FALSE(battle->hotspots->isEnabled(game_SlotMachine::kPromptHotspot));
  ASSERT_GT(framesUntil([&] { return m->isAtFullSpeed(); }), 0);
  m->stopRandom();
  ASSERT_GT(framesUntil([&] { return m->stoppedReels == 3; }), 0);
  battle->showNotice(strings::surrenderText, 1000);
  frames(30);
  EXPECT_TRUE(battle->notice->isFresh()) << "30 frames after the last stop";
  EXPECT_EQ(m->state, game_SlotMachine::kStopping);
  frames(1);
  EXPECT_EQ(m->state, game_SlotMachine::kReady);
  EXPECT_FALSE(battle->notice->isFresh()) << "the callback stops the notice";
  // The machine stays ready and calls no more.
  battle->showNotice(strings::surrenderText, 1000);
  frames(60);
  EXPECT_TRUE(battle->notice->isFresh());
  for (jint k = 0; k < 3; ++k) {
    EXPECT_GE(m->reelSymbol(k), 3);
    EXPECT_LE(m->reelSymbol(k), 5);
  }

  m->retract();
  EXPECT_EQ(framesUntil([&] { return m->state == game_SlotMachine::kHidden; }), 8);
  EXPECT_EQ(m->machineTransform->ty, m->yHidden);
  for (jint id : {10, 11, 12, 13, 14, 15, 16, game_SlotMachine::kPromptHotspot}) {
    EXPECT_FALSE(battle->hotspots->isEnabled(id)) << id;
  }
}

// The spin plays the looping spin sound and one of its two starts; each stop one of three
// stop sounds, and reel 2's stop ends the spin sound. The battle's generator, which peers
// share, is left alone.
TEST_F(SlotMachineBattleTest, TheSpinAndTheStopsSoundAndDrawNothingFromTheBattlesGenerator) {
  startBattle(game_BattleScreen::kQuickBattle);
  const game_SlotMachine__ref m = machine();
  m->setSide(0);
  m->setMode(1);
  m->start(battle->side0);
  ASSERT_GT(framesUntil([&] { return m->state == game_SlotMachine::kReady; }), 0);
  const jint savedFrame = ovix_Display::frameCount;
  const jlong seed = game_BattleScreen::randomSeed;
  const auto started = [](jint entry) { return game_Util::soundAt(entry)->lastStartFrame; };
  ovix_Display::frameCount = 1000;
  m->spin(50);
  EXPECT_EQ(started(game_SlotMachine::kSpinSound), 1000);
  EXPECT_TRUE((started(184) == 1000) != (started(185) == 1000)) << "one start sound";
  ASSERT_GT(framesUntil([&] { return m->isAtFullSpeed(); }), 0);
  m->stopRandom();
  jint stopFrame = 2000;
  for (jint reels = 1; reels <= 3; ++reels, stopFrame += 1000) {
    ovix_Display::frameCount = stopFrame;
    ASSERT_GT(framesUntil([&] { return m->stoppedReels == reels; }), 0) << reels;
    int stopSounds = 0;
    for (jint entry = 171; entry <= 173; ++entry) stopSounds += started(entry) == stopFrame;
    EXPECT_EQ(stopSounds, 1) << "reel " << reels;
    EXPECT_EQ(started(game_SlotMachine::kSpinSound), reels < 2 ? 1000 : 0) << "reel " << reels;
  }
  ovix_Display::frameCount = savedFrame;
  EXPECT_EQ(game_BattleScreen::randomSeed, seed);
}

// The match chance of the battle reads the leaders standing on the layouts' leader
// positions: their hit points against their maxima, for the side to move.
TEST_F(SlotMachineBattleTest, TheMatchChanceReadsTheLeadersHitPoints) {
  battle->side0->level = battle->side1->level = 3;
  battle->side1->computer = true;
  startBattle(game_BattleScreen::kQuickBattle);
  // Leaders of different maxima (their first stat) on both leader positions.
  const jint max[] = {300, 35};
  game_Unit__ref leaders[2];
  for (jint s = 0; s < 2; ++s) {
    leaders[s] = make<game_Unit>();
    leaders[s]->stats = make<game_KindDef>();
    leaders[s]->stats->stat0 = max[s];
    game_BattleLayout::leaderPosition(battle->layouts->data[s])->occupant = leaders[s];
  }
  const struct {
    const char* what;
    jint side;           // the side to move
    jint percent0, percent1;  // each leader's hit points in percent of its maximum
    jint expected;
  } cases[] = {
      {"the person far behind", 0, 10, 100, 25},
      {"the person behind by half", 0, 50, 100, 8},
      {"the person ahead", 0, 100, 40, 2},
      {"the computer far behind", 1, 100, 10, 12},
      {"the computer ahead", 1, 30, 100, 0},
      {"both leaders beaten", 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    leaders[0]->hp = static_cast<jint>(int64_t{max[0]} * c.percent0 / 100);
    leaders[1]->hp = static_cast<jint>(int64_t{max[1]} * c.percent1 / 100);
    battle->sideToMove = c.side;
    battle->currentSide = battle->sides->data[c.side];
    EXPECT_EQ(battle->matchChance(), c.expected) << c.what;
  }
  // Without a leader on its position a side counts as without hit points.
  leaders[0]->hp = max[0] / 10;
  leaders[1]->hp = max[1];
  battle->sideToMove = 0;
  battle->currentSide = battle->side0;
  game_BattleLayout::leaderPosition(battle->layouts->data[1])->clear();
  EXPECT_EQ(battle->matchChance(), 2);
  battle->side0->remote = true;
  EXPECT_EQ(battle->matchChance(), 0) << "a remote side";
}

TEST(MachineAnimationCheckTest, TheDemoBankPassesAndEachFlawIsNamed) {
  using ovix_bundle::AnimationBankContent;
  EXPECT_EQ(ovix_bundlegen::machineAnimationFault(ovix_bundlegen::demoAnimationBank()), "");
  const auto part = [](AnimationBankContent& b, int id, size_t q) -> ovix_bundle::AnimationPart& {
    return b.animations[static_cast<size_t>(id)].parts[q];
  };
  const struct {
    const char* fault;
    std::function<void(AnimationBankContent&)> spoil;
  } cases[] = {
      {"animation 180: missing", [](AnimationBankContent& b) { b.animations.resize(180); }},
      {"animation 181: no frame", [](AnimationBankContent& b) { b.animations[181].frameCount = 0; }},
      {"animation 180: 14 parts, not 15",
       [](AnimationBankContent& b) { b.animations[180].parts.pop_back(); }},
      {"animation 181: 12 parts, not 13",
       [](AnimationBankContent& b) { b.animations[181].parts.resize(12); }},
      {"animation 181: part 3 draws nothing",
       [&](AnimationBankContent& b) { part(b, 181, 3).flags |= ovix_bundle::kPartHidden; }},
      {"animation 180: part 13 draws nothing",
       [&](AnimationBankContent& b) { part(b, 180, 13).colour = 0x00FFFFFF; }},
      {"animation 181: part 10 draws nothing",
       [&](AnimationBankContent& b) { part(b, 181, 10).scaleY = 0; }},
      {"animation 180: part 4 is not a depth-0 part without a parent",
       [&](AnimationBankContent& b) { part(b, 180, 4).depth = 1; }},
      {"animation 181: part 11 is not a depth-0 part without a parent",
       [&](AnimationBankContent& b) { part(b, 181, 11).parent = 0; }},
      {"animation 181: part 2 moves",
       [&](AnimationBankContent& b) {
         part(b, 181, 2).channels = {{ovix_bundle::ChannelType::X, {{0, 0}, {4, 1 << 16}}}};
       }},
  };
  for (const auto& c : cases) {
    AnimationBankContent bank = ovix_bundlegen::demoAnimationBank();
    c.spoil(bank);
    EXPECT_EQ(ovix_bundlegen::machineAnimationFault(bank), c.fault);
  }
}

}  // namespace
}  // namespace ovix_test
