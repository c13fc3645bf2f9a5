// The practice's hints, headless on real GLES from an empty documents folder: each says
// under its card how to close it, and a newcomer closes the first by Return and the
// second by a click, then leaves the practice through its menu. The next quick battle
// (the same battle again) shows neither, and neither does one after the game has ended
// and started again over the same folder. The battle's cards, of a reel's symbols and of
// a unit, say under them how they close too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "engine/graphics/RectFP.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/Unit.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/pages/ClosingLine.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/String.h"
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

// The line under a card that ends at `cardBottom`, in the words every card closes with,
// below the card, on the screen and readable.
void expectClosingLineReads(GameHost& game, const ovix_TextSprite__ref& line, jint cardBottom,
                            const std::string& card) {
  SCOPED_TRACE(card);
  if (!line) {
    ADD_FAILURE() << "no line says how to close the card";
    return;
  }
  // The words every card closes with, laid out as the line's are.
  const ovix_TextSprite__ref words = ovix_Font::get(game_ClosingLine::kFont)->createTextSprite();
  words->setCharsFromString(jstr(u"Click or press Return to continue"), ovix_Drawable::kHCenter);
  EXPECT_EQ(line->getWidth(), words->getWidth()) << "the line's words";
  EXPECT_EQ(line->getHeight(), words->getHeight()) << "the line's words";
  EXPECT_EQ(game.closingLineFault(line, cardBottom), "");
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

// Before the first spin, a reel's symbols (the click on the reel) and the other side's
// leader (a click on it) open their cards over the battle, each with the line under it;
// Return closes the first, a click the second.
TEST(PracticeHintsJourneyTest, TheBattlesCardsSayHowTheyClose) {
  GameHost game;
  ASSERT_TRUE(game.bootToMainMenu());
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_BattleScreen>()) << "Play starts the practice";
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  std::vector<jint> shown;
  ASSERT_TRUE(runNoting(game, [&] { return battle.infoPopup->active; }, shown));
  game.host.pressKey(keys::kFire);
  ASSERT_FALSE(battle.infoPopup->active);
  ASSERT_EQ(battle.state, game_BattleScreen::kLeverWait);
  const game_InfoLinesPanel& card = *battle.infoLines;

  tapHotspot(game, *battle.hotspots, game_BattleScreen::kReelAction0);
  game.frames(2);
  ASSERT_EQ(card.count, 3) << "the reel's symbols";
  game.screenshot("battle-card-symbols");
  expectClosingLineReads(game, card.closingLine, card.cardTop() + card.height, "the symbols' card");
  game.host.pressKey(keys::kFire);
  EXPECT_EQ(card.count, 0) << "Return closes the card";
  EXPECT_EQ(battle.state, game_BattleScreen::kLeverWait) << "and spins nothing";

  const ovix_RectFP__ref body = battle.leader1->getBodyRect();
  game.host.tap(body->getCenterX() >> 16, body->getCenterY() >> 16);
  game.frames(2);
  ASSERT_EQ(card.count, 1) << "the other leader's card";
  game.screenshot("battle-card-unit");
  expectClosingLineReads(game, card.closingLine, card.cardTop() + card.height, "the unit's card");
  game.host.tap(ovix_Display::virtualWidth / 2, 4);
  EXPECT_EQ(card.count, 0) << "a click closes the card";
}

}  // namespace
}  // namespace ovix_test
