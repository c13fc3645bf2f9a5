// The practice's hints, headless on real GLES from an empty documents folder: each says
// under its card how to close it, and a newcomer closes the first by Return and the
// second by a click, then leaves the practice through its menu. The next quick battle
// (the same battle again) shows neither, and neither does one after the game has ended
// and started again over the same folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/pages/ClosingLine.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

namespace keys = ovix_platform::keys;
constexpr int kTurnFrames = 600;

// The object-table entry of the hint the battle shows, -1 when none is shown.
jint hintShown(const game_BattleScreen& battle) {
  if (!battle.infoPopup->active) return -1;
  for (const jint entry : game_BattleScreen::kPracticeHints) {
    if (ovix_Loadable::get(entry).get() == battle.infoPopup->pageList.get()) return entry;
  }
  return -2;
}

// Frames until `done`, noting every hint shown on the way.
bool runNoting(GameHost& game, const std::function<bool()>& done, std::vector<jint>& shown) {
  return game.framesUntil([&] {
    const jint hint = hintShown(*game_BattleScreen::instance.get());
    if (hint != -1 && (shown.empty() || shown.back() != hint)) shown.push_back(hint);
    return done();
  }, kTurnFrames) >= 0;
}

// Side 0's first turn by Return alone: the spin, and the stop once the reels run at full
// speed; true once the reels have stopped and the machine slides out, or a hint stands
// in the way.
bool spinAndStopByKeys(GameHost& game, game_BattleScreen& battle, std::vector<jint>& shown) {
  if (!runNoting(game, [&] { return battle.state == game_BattleScreen::kLeverWait; }, shown) ||
      battle.infoPopup->active) {
    return false;
  }
  game.host.pressKey(keys::kFire);
  if (!runNoting(game, [&] { return battle.slotMachine->isAtFullSpeed(); }, shown)) return false;
  game.host.pressKey(keys::kFire);
  return runNoting(game, [&] {
    return battle.infoPopup->active || battle.state == game_BattleScreen::kSlidingOut;
  }, shown);
}

// The quick battle from the settled play menu.
game_BattleScreen* startQuickBattle(GameHost& game) {
  game.tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList,
                                 game_PlayMenuScreen::kQuickBattle));
  if (!game.settleOn<game_BattleScreen>()) return nullptr;
  return game_BattleScreen::instance.get();
}

TEST(PracticeHintsJourneyTest, AHintClosedInThePracticeDoesNotComeBackInTheNextQuickBattle) {
  TempDir documents;
  {
    GameHost game(documents.path());
    ASSERT_TRUE(game.bootToMainMenu());
    game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_BattleScreen>()) << "Play starts the practice";
    game_BattleScreen& practice = *game_BattleScreen::instance.get();
    ASSERT_EQ(practice.mode, game_BattleScreen::kTutorialBattle);

    // The first hint, with its line under the card: white letters where the line stands.
    std::vector<jint> shown;
    ASSERT_TRUE(runNoting(game, [&] { return practice.infoPopup->active; }, shown));
    ASSERT_EQ(hintShown(practice), game_BattleScreen::kHintFirstTurn);
    game.frames(2);
    game.screenshot("practice-hint");
    EXPECT_EQ(game.popupClosingLineFault(*practice.infoPopup), "");

    // Closed by Return; the reels spun and stopped by Return too bring the second, closed
    // by a click.
    game.host.pressKey(keys::kFire);
    ASSERT_FALSE(practice.infoPopup->active) << "Return closes the hint";
    ASSERT_TRUE(spinAndStopByKeys(game, practice, shown));
    ASSERT_EQ(hintShown(practice), game_BattleScreen::kHintReelsStopped);
    game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    ASSERT_FALSE(practice.infoPopup->active) << "a click closes the hint";
    ASSERT_TRUE(leaveBattleThroughMenu(game));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());

    // The quick battle: the same battle, without the two hints.
    game_BattleScreen* quick = startQuickBattle(game);
    ASSERT_TRUE(quick);
    ASSERT_EQ(quick->mode, game_BattleScreen::kTutorialBattle);
    shown.clear();
    EXPECT_TRUE(spinAndStopByKeys(game, *quick, shown));
    EXPECT_TRUE(shown.empty()) << "hint " << shown.front() << " came again";
    ASSERT_TRUE(leaveBattleThroughMenu(game));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  }

  // The game ended and started again over the same folder: still closed.
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>()) << "the practice is no longer due";
  game_BattleScreen* quick = startQuickBattle(game);
  ASSERT_TRUE(quick);
  std::vector<jint> shown;
  EXPECT_TRUE(spinAndStopByKeys(game, *quick, shown));
  EXPECT_TRUE(shown.empty()) << "hint " << shown.front() << " came again after a restart";
}

}  // namespace
}  // namespace ovix_test
