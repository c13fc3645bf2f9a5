// Floating texts: the hold, the eight fading frames and the rise of one text; the notice
// line pinned in place; and the battle's list of eight: updated each frame, packed in
// order as texts expire, a ninth dropped, texts back in their pool.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StringBuilder.h"
#include "engine/graphics/Drawable.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/FloatingText.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

using FloatingTextTest = BattleTest;

const ovix_StringBuilder__ref& textOfLength(jint n) {
  const ovix_StringBuilder__ref& b = game_Util::sharedText;
  b->clear();
  for (jint i = 0; i < n; ++i) b->appendChar(u'a');
  return b;
}

jint alphaOf(const game_FloatingText& t) {
  return static_cast<jint>(static_cast<uint32_t>(t.textSprite->color) >> 24);
}

TEST_F(FloatingTextTest, AFloatingTextHoldsThenFadesOverEightFramesWhileRising) {
  startBattle(1);
  auto t = make<game_FloatingText>(ovix_Font::get(0), 0);
  // Any alpha in the colour passed is ignored; red, green and blue are kept.
  t->set(textOfLength(3), static_cast<jint>(0x7F102030u), 100 << 16, 200 << 16, 2);
  EXPECT_EQ(t->riseSpeed, 4 << 16);
  t->start();
  EXPECT_EQ(static_cast<uint32_t>(t->textSprite->color), 0xFF102030u);
  std::vector<jint> alphas;
  std::vector<jint> ys;
  while (t->isFresh() && alphas.size() < 20) {
    ++game_BattleScreen::frameCounter;
    t->update();
    alphas.push_back(alphaOf(*t));
    ys.push_back(t->y);
  }
  EXPECT_EQ(alphas, (std::vector<jint>{255, 255, 224, 192, 160, 128, 96, 64, 32, 0}));
  for (size_t i = 0; i < ys.size(); ++i) {
    EXPECT_EQ(ys[i], (200 << 16) - static_cast<jint>(i + 1) * (4 << 16)) << i;
  }
  // Premultiplied: the colour dims with the alpha.
  EXPECT_EQ(static_cast<uint32_t>(t->textSprite->color), 0u);

  // Held 0 frames it fades from its start; after stop it is gone whatever its hold.
  t->holdFrames = 0;
  t->start();
  EXPECT_TRUE(t->isFresh());
  game_BattleScreen::frameCounter += 8;
  EXPECT_FALSE(t->isFresh());
  t->set(textOfLength(1), 0xFFFFFF, 0, 0, 500);
  t->start();
  t->stop();
  EXPECT_FALSE(t->isFresh());
  EXPECT_EQ(alphaOf(*t), 255);
}

TEST_F(FloatingTextTest, ThePinnedNoticeStaysInPlaceAndAddsItsLight) {
  startBattle(1);
  const game_FloatingText__ref& notice = battle->notice;
  EXPECT_TRUE(notice->pinned);
  EXPECT_EQ(notice->additive, 1);
  battle->showNotice(strings::surrenderText, 3);
  EXPECT_EQ(notice->x, 512);
  EXPECT_EQ(notice->y, 500);
  EXPECT_EQ(textOf(notice->textSprite), "Surrender");
  EXPECT_EQ(static_cast<uint32_t>(notice->textSprite->color), 0x00FFFFFFu) << "added on";
  for (int i = 0; i < 6; ++i) battle->update();
  EXPECT_EQ(notice->x, 512);
  EXPECT_EQ(notice->y, 500);
  EXPECT_EQ(static_cast<uint32_t>(notice->textSprite->color), 0x00A0A0A0u) << "t = 3: 160";
  draws->clear();
  battle->paintFloatingTexts();
  ASSERT_EQ(drawnNames(), (std::vector<std::string>{"Surrender"}));
  EXPECT_EQ(draws->calls[0].x, 512.0f - 45.0f) << "centred on its whole-pixel point";
  EXPECT_EQ(draws->calls[0].y, 500.0f - 10.0f);
  for (int i = 0; i < 5; ++i) battle->update();
  EXPECT_FALSE(notice->isFresh());
  draws->clear();
  battle->paintFloatingTexts();
  EXPECT_TRUE(drawnNames().empty());
}

TEST_F(FloatingTextTest, AdvanceMovesATextDownByItsLines) {
  startBattle(1);
  auto t = battle->showFloatingText(10 << 16, 50 << 16, textOfLength(2), -1, 4);
  const jint fadeStart = t->fadeStart;
  t->advance(1);
  EXPECT_EQ(t->y, (50 + FakeFont::kLineHeight) << 16);
  EXPECT_EQ(t->fadeStart, fadeStart);
}

TEST_F(FloatingTextTest, TheBattleKeepsEightLiveTextsInOrderAndDropsTheNinth) {
  startBattle(1);
  // Holds 1, 9, 1, 9, ...: the short ones expire first.
  std::vector<game_FloatingText*> shown;
  for (jint i = 0; i < 9; ++i) {
    auto t = battle->showFloatingText(i << 16, 0, textOfLength(i + 1), -1, i % 2 == 0 ? 1 : 9);
    shown.push_back(t.get());
  }
  EXPECT_EQ(battle->floatingCount, 8);
  for (jint i = 0; i < 8; ++i) EXPECT_EQ(battle->floatingTexts->data[i].get(), shown[i]);
  draws->clear();
  battle->paintFloatingTexts();
  EXPECT_EQ(drawnNames().size(), 8u) << "the ninth is not shown";

  // Frames 1 and 2 hold the short texts; by frame 9 they have faded out.
  for (int frame = 1; frame <= 9; ++frame) battle->update();
  ASSERT_EQ(battle->floatingCount, 4);
  for (jint i = 0; i < 4; ++i) {
    EXPECT_EQ(battle->floatingTexts->data[i].get(), shown[2 * i + 1]) << "packed in order";
  }
  for (jint i = 4; i < 8; ++i) EXPECT_FALSE(battle->floatingTexts->data[i]);
  // Texts come back from the prototype's pool.
  auto again = battle->showFloatingText(0, 0, textOfLength(1), -1, 1);
  bool reused = false;
  for (game_FloatingText* t : shown) reused = reused || t == again.get();
  EXPECT_TRUE(reused);
  EXPECT_EQ(battle->floatingCount, 5);
}

}  // namespace
}  // namespace ovix_test
