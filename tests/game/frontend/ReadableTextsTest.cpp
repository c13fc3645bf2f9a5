// The texts a player must read, measured in the headless game's own pictures at 960 x
// 540: each one's ink against what lies round its letters, 4.5:1 or better (the measure
// of tests/support/TextContrast.h) on the first question, the menus, the settings, the
// map with its introduction and card, the result panel, the notices, the unlock list,
// the upgrades of the campaign and of the versus screen, and a battle's gain and
// notice; the focused menu entry through its whole pulse; and the result panel's texts
// on its pictures. Each screen is written as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/Object.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "game/core/pages/ClosingLine.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/Timeline.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/PanelText.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/UnlockListScreen.h"
#include "game/frontend/UpgradeRow.h"
#include "game/frontend/UpgradeScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/Natives.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TextContrast.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace demo = ovix_bundlegen;

const Rgba kWhite{255, 255, 255, 255};

// The opaque colour of an ARGB word (texts here are drawn opaque).
Rgba inkOf(jint argb) { return rgbaOf(static_cast<unsigned>(argb)); }

// A sprite's box with its top-left corner at (x, y).
TextBox boxAt(const ovix_TextSprite__ref& s, jint x, jint y) {
  return {x, y, x + s->getWidth(), y + s->getHeight()};
}

// A sprite's box centred horizontally on x, its top at y.
TextBox centredBox(const ovix_TextSprite__ref& s, jint x, jint y) {
  return boxAt(s, x - s->getWidth() / 2, y);
}

// Whether `c` is `base` mixed with at most `share` of `toward`, as a soft edge of ink
// over a flat ground is: one mix for every channel, give or take a rounding step.
bool blendedToward(const Rgba& c, const Rgba& base, const Rgba& toward, double share) {
  const int channels[3][3] = {{c.r, base.r, toward.r}, {c.g, base.g, toward.g}, {c.b, base.b, toward.b}};
  // The mix, read from the channel that the two colours set furthest apart.
  int widest = 0;
  for (int i = 1; i < 3; ++i) {
    if (std::abs(channels[i][2] - channels[i][1]) > std::abs(channels[widest][2] - channels[widest][1])) widest = i;
  }
  const int span = channels[widest][2] - channels[widest][1];
  if (span == 0) return near(c, base, 4);
  const double mix = static_cast<double>(channels[widest][0] - channels[widest][1]) / span;
  if (mix < 0 || mix > share) return false;
  for (const auto& channel : channels) {
    if (std::abs(channel[0] - (channel[1] + mix * (channel[2] - channel[1]))) > 4) return false;
  }
  return true;
}

// The frames of the titles' swell (the result's and the notices').
jint titlePulsePeriod() {
  ovix_Loadable__ref curve = game_Util::objectAt(game_PanelText::kPulseCurveEntry);
  return isInstanceOf<ovix_AnimCurve>(curve) ? static_cast<ovix_AnimCurve&>(*curve).getDuration() : 0;
}

class ReadableTextsTest : public testing::Test {
 protected:
  std::string fault(const std::string& name, const TextBox& box, const Rgba& ink) {
    return game.contrastFault(name, box, ink);
  }
  // The white line under a modal card that ends at `cardBottom`, which says how to close
  // the card.
  std::string closingLineFault(const std::string& name, const ovix_TextSprite__ref& line,
                               jint cardBottom) {
    if (!line) return name + ": no line says how to close it\n";
    return fault(name + " closing line",
                 centredBox(line, ovix_Display::virtualWidth / 2,
                            game_ClosingLine::top(line, cardBottom)),
                 kWhite);
  }
  std::function<Rgba(int, int)> at() {
    return [this](int x, int y) { return game.host.virtualPixel(x, y); };
  }
  // The current menu screen's labels, after a picture of it under the name.
  std::string screenFaults(const std::string& name) {
    game.frames(2);
    game.screenshot("readable-" + name);
    return game.labelContrastFaults(
        ref_cast<ovix_UIScreen__ref>(ovix_Display::instance->current)->getRoot());
  }

  // Each skill selected in turn: the points, every row's name and level, the selected
  // skill's description and the upgrade button, in the skill's colour.
  void expectUpgradesRead(const std::string& name, const game_UpgradeScreen__ref& screen) {
    for (jint position = 0; position < 9; ++position) {
      SCOPED_TRACE(name + " " + std::to_string(position));
      screen->onButton(2 + (position << 8), nullptr);
      std::string faults = screenFaults(name);
      faults += fault("points", centredBox(screen->pointsText, ovix_Display::virtualWidth / 2, 24),
                      kWhite);
      for (jint i = 0; i < 9; ++i) {
        const game_UpgradeRow& row = *screen->rows->data[i];
        const jint midY = row.getY() + row.getHeight() / 2;
        const Rgba ink = inkOf(row.skill->colour);
        faults += fault("row name",
                        boxAt(row.nameText, row.getX() + game_UpgradeRow::nameX,
                              midY - row.nameText->getHeight() / 2),
                        ink);
        faults += fault(
            "row level",
            boxAt(row.levelText, row.getX() + game_UpgradeRow::levelX - row.levelText->getWidth(),
                  midY - row.levelText->getHeight() / 2),
            ink);
      }
      EXPECT_EQ(faults, "");
    }
  }

  // Small letters render their thin strokes up to a tenth short of their colour (the
  // card's cost and the result's labels were measured so): a colour chosen for them
  // reads on the ground round them even at that.
  std::string thinStrokeFault(const std::string& name, const TextBox& box, const Rgba& ink) {
    if (!game.host.capture()) return name + ": no picture\n";
    const TextContrast m = measureTextContrast(at(), box, ink);
    if (m.groundPixels == 0) return name + ": no ground measured\n";
    const Rgba thin{static_cast<uint8_t>(ink.r * 9 / 10), static_cast<uint8_t>(ink.g * 9 / 10),
                    static_cast<uint8_t>(ink.b * 9 / 10), 255};
    const double ratio = contrastRatio(thin, m.ground);
    if (ratio >= kReadableContrast) return "";
    return name + ": thin strokes " + toString(thin) + " on " + toString(m.ground) + " at " +
           std::to_string(ratio) + ":1\n";
  }

  GameHost game;
};

// The measure itself, on pictures made here: white bars (letters' strokes) on the pale
// yellow the map's coin count stood on, alone, with a one-pixel dark rim and in a wide
// black halo; dark red bars with the rim on white; and white bars on black with a ground
// near the ink's colour, or a grey, under some of them.
TEST(TextContrastTest, TheMeasureReadsTheInkAgainstWhatLiesRoundItsLetters) {
  const Rgba paleYellow{0xF0, 0xE0, 0xA0, 255}, darkRed{0xC8, 0, 0, 255},
      rim{0x3C, 0x38, 0x30, 255};
  // Bars 3 pixels wide every 8, 20 high, from x 10: rim and halo are `edge` wide.
  const auto picture = [](Rgba ink, Rgba ground, Rgba edgeColour, int edge) {
    return [=](int x, int y) {
      const int bar = ((x - 10) % 8 + 8) % 8;
      const bool inBars = x >= 10 && x < 90 && y >= 10 && y < 30;
      if (inBars && bar < 3) return ink;
      const bool nearBars = x >= 10 - edge && x < 90 + edge && y >= 10 - edge && y < 30 + edge;
      const int gap = std::min(std::abs(bar - 3) + 1, std::abs(8 - bar));
      if (nearBars && (gap <= edge || y < 10 || y >= 30)) return edgeColour;
      return ground;
    };
  };
  const TextBox box{6, 6, 94, 34};
  const Rgba black{0, 0, 0, 255}, pale{225, 225, 225, 255}, grey{150, 150, 150, 255};
  // White bars on black with `under` wherever `where` holds.
  const auto withGround = [&](Rgba under, std::function<bool(int, int)> where) {
    const auto bars = picture(kWhite, black, black, 0);
    return [=](int x, int y) {
      const Rgba p = bars(x, y);
      return p == black && where(x, y) ? under : p;
    };
  };
  const struct {
    const char* what;
    std::function<Rgba(int, int)> at;
    Rgba ink;
    double least, most;
  } cases[] = {
      {"white on pale yellow", picture(kWhite, paleYellow, paleYellow, 0), kWhite, 1.30, 1.34},
      {"a thin rim is part of the letter", picture(kWhite, paleYellow, rim, 1), kWhite, 1.30, 1.34},
      {"a wide halo is the ground", picture(kWhite, paleYellow, Rgba{0, 0, 0, 255}, 4), kWhite,
       20.9, 21.0},
      {"dark red on white", picture(darkRed, kWhite, rim, 1), darkRed, 6.0, 6.2},
      // A ground within the ink's tolerance beyond the box is ground, not ink: under half
      // the letters, or under all of them.
      {"the left half of the ground pale", withGround(pale, [](int x, int) { return x < 50; }),
       kWhite, 1.30, 1.33},
      {"the ground all pale", picture(kWhite, pale, pale, 0), kWhite, 1.30, 1.33},
      // One letter in ten on a grey of 2.96:1: the worst ground under any letter counts.
      {"one letter in ten on grey", withGround(grey, [](int x, int) { return x >= 47 && x < 56; }),
       kWhite, 2.9, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TextContrast m = measureTextContrast(c.at, box, c.ink);
    EXPECT_GE(m.ratio, c.least);
    EXPECT_LE(m.ratio, c.most);
    EXPECT_EQ(m.ink, c.ink);
  }
  EXPECT_NE(contrastFault(cases[0].at, box, kWhite), "");
  EXPECT_EQ(contrastFault(cases[2].at, box, kWhite), "");
  EXPECT_NE(contrastFault(cases[0].at, box, darkRed).find("no ink"), std::string::npos);
  const std::string allPale = contrastFault(cases[5].at, box, kWhite);
  EXPECT_NE(allPale.find("1.31:1: ink rgba(255, 255, 255, 255) on rgba(225, 225, 225, 255)"),
            std::string::npos)
      << allPale;
  EXPECT_NEAR(contrastRatio(kWhite, Rgba{0, 0, 0, 255}), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(Rgba{0, 0x78, 0xC8, 255}, Rgba{0, 0, 0, 255}), 4.52, 0.01);
}

TEST_F(ReadableTextsTest, TheFirstQuestionTheMenusAndTheSettingsRead) {
  ASSERT_TRUE(game.boot());
  ASSERT_GE(game.framesUntil([] { return GameHost::showing<ovix_DialogScreen>(); }, 400), 0);
  ASSERT_TRUE(game.settle());
  EXPECT_EQ(screenFaults("first-question"), "");
  ovix_WidgetRoot__ref root = GameHost::current<ovix_DialogScreen>()->getRoot();
  game.tap(root->getChild(root->getChildCount() - 1));
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(screenFaults("main-menu"), "");

  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  EXPECT_EQ(screenFaults("settings"), "");
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  GameHost::app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  EXPECT_EQ(screenFaults("play-menu"), "");
}

// The entry the keys are on fades and comes back; at every frame of the pulse its
// caption reads on the band behind the list.
TEST_F(ReadableTextsTest, TheFocusedMenuEntryReadsThroughItsPulse) {
  ASSERT_TRUE(game.bootToMainMenu());
  game.host.pressKey(ovix_platform::keys::kDown);
  auto menu = GameHost::current<game_MainMenuScreen>();
  const jint selected = menu->selectedItemIndex();
  ASSERT_GE(selected, 0);
  const auto entry = ref_cast<ovix_Container__ref>(menu->itemContainer->getChild(selected));
  const ovix_Widget__ref caption = entry->getChild(0);
  ASSERT_TRUE(isInstanceOf<ovix_Label>(caption));
  const auto& label = static_cast<const ovix_Label&>(*caption);
  ASSERT_EQ(label.anchor, ovix_Drawable::kRight | ovix_Drawable::kVCenter) << "the skin's entries";
  ovix_Loadable__ref curve = game_Util::objectAt(52);
  ASSERT_TRUE(isInstanceOf<ovix_AnimCurve>(curve));
  const jint period = static_cast<ovix_AnimCurve&>(*curve).getDuration();
  ASSERT_GT(period, 0);
  int faintest = 256;
  std::string faults;
  for (jint frame = 0; frame <= period; ++frame) {
    game.frames(1);
    ASSERT_TRUE(game.host.capture());
    // Its letters are white laid over the band at the pulse's alpha: the ink is the
    // lightest of them.
    const TextBox box{label.getX() + label.getWidth() - label.getStyle()->paddingRight -
                          label.textSprite->getWidth(),
                      label.getY() + label.getHeight() / 2 - label.textSprite->getHeight() / 2,
                      label.getX() + label.getWidth() - label.getStyle()->paddingRight,
                      label.getY() + label.getHeight() / 2 + label.textSprite->getHeight() / 2};
    Rgba ink{0, 0, 0, 255};
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const Rgba p = game.host.virtualPixel(x, y);
        if (p.r + p.g + p.b > ink.r + ink.g + ink.b) ink = p;
      }
    }
    const int alpha = static_cast<uint32_t>(label.color) >> 24;
    if (alpha < faintest) {
      faintest = alpha;
      game.screenshot("readable-focused-entry");
    }
    faults +=
        fault("frame " + std::to_string(frame) + " at alpha " + std::to_string(alpha), box, ink);
  }
  EXPECT_LT(faintest, 255) << "the caption pulsed";
  EXPECT_EQ(faults, "");
}

TEST_F(ReadableTextsTest, TheMapsIntroductionHudLabelsAndLevelCardRead) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  // The introduction's first page, over the map.
  ASSERT_TRUE(map->infoPopup->active);
  ASSERT_GT(map->infoPopup->pageView->getChildCount(), 1) << "a title and a text";
  game.frames(2);
  game.screenshot("readable-introduction");
  EXPECT_EQ(game.labelContrastFaults(map->infoPopup->pageView), "");
  EXPECT_EQ(closingLineFault("introduction", map->infoPopup->closingLine,
                             (ovix_Display::virtualHeight + map->infoPopup->height) / 2),
            "");
  tapThroughPanels(game, *map);
  map->player->level = 2;
  map->player->xp = game_Player::xpTable->data[2] + 10;
  map->activate();
  map->selectLevel(1);
  game.frames(3);
  game.screenshot("readable-map");
  std::string faults;
  const ovix_TextSprite__ref& money = map->moneyText;
  faults +=
      fault("coins",
            {map->moneyTextX - money->getWidth() / 2, map->moneyTextY - money->getHeight() / 2,
             map->moneyTextX + money->getWidth() / 2, map->moneyTextY + money->getHeight() / 2},
            kWhite);
  const jint panelX = 25, panelCentre = demo::kXpPanelPicture.width / 2 + panelX;
  faults += fault("experience level",
                  centredBox(map->xpLevelText, panelCentre, demo::kXpPanelPicture.height + 12),
                  inkOf(map->xpLevelText->color));
  faults += fault(
      "experience",
      centredBox(map->xpProgressText, panelCentre,
                 demo::kXpPanelPicture.height / 2 + 12 - map->xpProgressText->getHeight() / 2),
      inkOf(map->xpProgressText->color));
  for (jint i = 0; i < map->labels->length; ++i) {
    const game_Widget__ref& child = map->labels->data[i]->getChild();
    const jint x = ovix_FP::mul(child->x - map->scrollX, map->zoom) >> 16;
    const jint y =
        (ovix_FP::mul(child->y - map->scrollY, map->zoom) >> 16) + ovix_FP::mul(20, map->zoom);
    if (x < 0 || x >= ovix_Display::virtualWidth || y < 0 || y >= ovix_Display::virtualHeight)
      continue;
    faults +=
        fault("map label " + std::to_string(i), centredBox(map->labelTexts->data[i], x, y), kWhite);
  }
  // The card beside the selected level, its cost a price the player has the coins for,
  // then a warning when the coins are short.
  ASSERT_TRUE(map->infoBoxVisible);
  const game_InfoBox& card = *map->infoBox;
  for (const jint costColour : {game_InfoBox::kCostColour, game_InfoBox::kShortCostColour}) {
    if (costColour == game_InfoBox::kShortCostColour) {
      map->money = 0;
      map->refreshMoneyText();
      map->showLevelInfo();
      game.frames(2);
      game.screenshot("readable-map-short");
    }
    jint cx = 0, cy = 0;
    map->infoBoxPlace(cx, cy);
    const jint titleHeight = card.titleText->getHeight();
    faults += fault("card title", boxAt(card.titleText, cx + 6, cy + 12),
                    inkOf(game_InfoBox::kTitleColour));
    faults += fault("card text", boxAt(card.bodyText, cx + 12, cy + titleHeight + 24),
                    inkOf(game_InfoBox::kBodyColour));
    const jint right = cx + card.width - 12;
    const TextBox costBox = boxAt(card.costText, right - card.costText->getWidth(), cy + 12);
    faults += fault("card cost", costBox, inkOf(costColour));
    faults += thinStrokeFault("card cost", costBox, inkOf(costColour));
  }
  EXPECT_EQ(faults, "");
}

// A won and a lost result over the map: the title on the banner's middle (nothing of it
// above the frame), the name under the banner on the frame, the rows on the frame, each
// reading there.
TEST_F(ReadableTextsTest, TheResultPanelLaysItsTextsOnItsPicturesWhereTheyRead) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  tapThroughPanels(game, *map);
  map->selectLevel(1);
  const jint w = ovix_Display::virtualWidth, cx = w / 2;
  const jint top = (ovix_Display::virtualHeight - demo::kPopupFrameHeight) / 2;
  const jint frameLeft = (w - demo::kPopupFrameWidth) / 2;
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    game_Hooks::callCampaignFinished(won ? 0 : 1, false, 0);
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    ASSERT_EQ(map->resultStep, 1);
    game.frames(3);
    const game_ResultPanel& panel = *map->resultPanel;
    const demo::NamedPicture& banner = won ? demo::kWinSide0 : demo::kWinSide1;
    const TextBox bannerBox{cx - banner.width / 2, top, cx + banner.width / 2, top + banner.height};
    // The title's letters: white, in the banner's flat middle between its emblems, and
    // none on the dimmed map above the frame.
    const ovix_TextSprite__ref& title = panel.titleText;
    const TextBox titleBox{
        cx - title->getWidth() * 9 / 16, top + banner.height / 2 - title->getHeight() * 9 / 16,
        cx + title->getWidth() * 9 / 16, top + banner.height / 2 + title->getHeight() * 9 / 16};
    EXPECT_GE(titleBox.left, bannerBox.left + demo::kResultEmblemInset + banner.height * 72 / 100);
    EXPECT_LE(titleBox.right,
              bannerBox.right - demo::kResultEmblemInset - banner.height * 72 / 100);
    EXPECT_GE(titleBox.top, bannerBox.top);
    EXPECT_LE(titleBox.bottom, bannerBox.bottom);
    // The title swells and shrinks by the frame count, whatever it was when the panel
    // opened: it reads, on the banner, at every frame of one whole swell.
    std::string faults;
    double worst = 1e9;
    for (jint frame = 0; frame <= titlePulsePeriod(); ++frame) {
      game.frames(1);
      ASSERT_TRUE(game.host.capture());
      const std::string when = "frame " + std::to_string(frame) + ": ";
      EXPECT_GT(game.host.pixelsNear(kWhite, 8, titleBox.left, titleBox.top, titleBox.right,
                                     titleBox.bottom),
                100)
          << when;
      EXPECT_EQ(game.host.pixelsNear(kWhite, 60, frameLeft, top - 60,
                                     frameLeft + demo::kPopupFrameWidth, top),
                0)
          << when << "nothing floats above the frame";
      faults += fault(when + "title", titleBox, kWhite);
      const TextContrast onBanner = measureTextContrast(at(), titleBox, kWhite);
      // The ground between the letters is the banner's, at most lightened a little by the
      // soft edges of letters drawn scaled.
      EXPECT_TRUE(blendedToward(onBanner.ground, rgbaOf(banner.centre), kWhite, 0.2))
          << when << toString(onBanner.ground);
      // The picture for a person to look at: the title where it reads least.
      if (onBanner.ratio < worst) {
        worst = onBanner.ratio;
        game.screenshot(won ? "readable-result-won" : "readable-result-lost");
      }
    }
    // The name under the banner, on the frame's card.
    const ovix_TextSprite__ref& name = panel.nameText;
    const jint nameTop = top + banner.height + game_ResultPanel::kNameGap;
    EXPECT_GE(nameTop, bannerBox.bottom);
    faults += fault("name", centredBox(name, cx, nameTop), inkOf(game_ResultPanel::kNameColour));
    const TextContrast onCard = measureTextContrast(at(), centredBox(name, cx, nameTop),
                                                    inkOf(game_ResultPanel::kNameColour));
    EXPECT_TRUE(near(onCard.ground, rgbaOf(demo::kPopupFrameCard), 8)) << toString(onCard.ground);
    // The rows, labels at the left and values ending at the value column.
    jint y = nameTop + name->getHeight() + 8;
    const auto row = [&](const char* what, const ovix_TextSprite__ref& label,
                         const ovix_TextSprite__ref& value, jint labelColour, jint valueColour) {
      faults += fault(std::string(what) + " label",
                      boxAt(label, frameLeft + game_ResultPanel::kLabelX, y), inkOf(labelColour));
      faults += fault(std::string(what) + " value",
                      boxAt(value, frameLeft + game_ResultPanel::kValueX - value->getWidth(), y),
                      inkOf(valueColour));
      y += label->getHeight() + 8;
    };
    if (panel.changeShown) {
      row("change", panel.changeLabel, panel.changeValue, game_ResultPanel::kChangeColour,
          game_ResultPanel::kChangeColour);
    }
    if (panel.amountShown) {
      // A gap between the value and its coin: none of the coin in the value's last
      // pixels nor just past them.
      const ovix_TextSprite__ref& value = panel.amountValue;
      const jint valueRight = frameLeft + game_ResultPanel::kValueX;
      for (const unsigned coin : {demo::kCoinPicture.centre, demo::kCoinPicture.rim}) {
        EXPECT_EQ(game.host.pixelsNear(rgbaOf(coin), 24, valueRight - 2, y, valueRight + 3,
                                       y + value->getHeight()),
                  0)
            << "the coin touches the value";
      }
      row("amount", panel.amountLabel, value, game_ResultPanel::kAmountColour,
          game_ResultPanel::kAmountColour);
    }
    ASSERT_TRUE(panel.experienceShown);
    const jint experienceTop = y;
    row("experience", panel.experienceLabel, panel.experienceValue,
        game_ResultPanel::kExperienceLabelColour, game_ResultPanel::kExperienceColour);
    faults += thinStrokeFault(
        "experience label",
        boxAt(panel.experienceLabel, frameLeft + game_ResultPanel::kLabelX, experienceTop),
        inkOf(game_ResultPanel::kExperienceLabelColour));
    faults += closingLineFault("result", panel.closingLine, top + panel.height);
    EXPECT_EQ(faults, "");
    tapThroughPanels(game, *map);
  }
}

// The panels after a won level (its level-up, the level's upgrade, the skill point) and
// the notice of a start that lacks coins: header, title and body.
TEST_F(ReadableTextsTest, TheNoticesRead) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  tapThroughPanels(game, *map);
  map->selectLevel(1);
  game_Hooks::callCampaignFinished(0, false, 0);
  const jint w = ovix_Display::virtualWidth, cx = w / 2;
  const jint top = (ovix_Display::virtualHeight - demo::kPopupFrameHeight) / 2;
  std::string faults;
  const auto noticeFaults = [&](const std::string& name) {
    game.frames(3);
    game.screenshot("readable-notice-" + name);
    const game_NoticePanel& notice = *map->noticePanel;
    const jint iconHeight = notice.icon ? notice.icon->getHeight() : 0;
    const ovix_TextSprite__ref& header = notice.headerText;
    faults +=
        fault(name + " header", centredBox(header, cx, top - header->getHeight() * 3 / 2), kWhite);
    faults += fault(name + " title", centredBox(notice.titleText, cx, top + iconHeight),
                    inkOf(static_cast<jint>(notice.titleText->color | 0xFF000000)));
    faults += fault(
        name + " body",
        centredBox(notice.bodyText, cx, top + iconHeight + notice.titleText->getHeight() + 20),
        inkOf(static_cast<jint>(notice.bodyText->color | 0xFF000000)));
    faults += closingLineFault(name, notice.closingLine, top + notice.height);
  };
  for (const char* name : {"level-up", "upgrade", "point"}) {
    game.host.tap(cx, 270);
    ASSERT_EQ(map->state, game_CampaignScreen::kResult) << name;
    noticeFaults(name);
  }
  tapThroughPanels(game, *map);
  map->money = 0;
  map->refreshMoneyText();
  map->selectLevel(2);  // level 1 is won

  game.frames(12);
  tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
  ASSERT_EQ(map->resultStep, game_CampaignScreen::kShortfallStep);
  noticeFaults("shortfall");
  EXPECT_EQ(faults, "");
}

TEST_F(ReadableTextsTest, TheUnlockListAndTheUpgradesRead) {
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  tapThroughPanels(game, *map);
  map->player->level = 2;
  map->player->points = 2;
  // Skills at levels 1 to 9, so that every row shows a number.
  for (jint i = 0; i < map->player->skillLevels->length; ++i)
    map->player->skillLevels->data[i] = static_cast<jbyte>(i % 9 + 1);
  map->activate();
  map->onCommand(game_CampaignScreen::kHotUnlocks);
  ASSERT_TRUE(game.settleOn<game_UnlockListScreen>());
  EXPECT_EQ(screenFaults("unlock-list"), "");
  ASSERT_TRUE(game.backToMap());

  map->onCommand(game_CampaignScreen::kHotUpgrades);
  ASSERT_TRUE(game.settleOn<game_UpgradeScreen>());
  expectUpgradesRead("upgrades", GameHost::current<game_UpgradeScreen>());
  ASSERT_TRUE(game.backToMap());

  // The versus screen's upgrades stand on its scene's sky.
  ovix_Loadable__ref node = ovix_Loadable::get(demo::kVersusSceneEntry);
  ASSERT_TRUE(isInstanceOf<game_PictureNode>(node));
  const ovix_Loadable__ref& scene = static_cast<game_PictureNode&>(*node).scene;
  ASSERT_TRUE(isInstanceOf<game_Timeline>(scene));
  auto& sky = static_cast<game_Timeline&>(*scene);
  sky.start();
  auto versusUpgrades = make<game_UpgradeScreen>();
  versusUpgrades->setPlayer(sky.getChild(0), map->player);
  ovix_Display::instance->showChild(versusUpgrades);
  ASSERT_TRUE(game.settleOn<game_UpgradeScreen>());
  expectUpgradesRead("versus-upgrades", versusUpgrades);
}

// A battle's floating gain over a unit and its notice line, "Level up!", at the bottom.
TEST_F(ReadableTextsTest, ABattlesGainsAndNoticeRead) {
  ASSERT_TRUE(game.bootToMainMenu());
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  ASSERT_GE(game.framesUntil([&] { return battle.state == game_BattleScreen::kLeverWait; }, 400),
            0);
  // The practice's first hint taken away.
  for (int tap = 0; tap < 5 && battle.infoPopup && battle.infoPopup->active; ++tap) {
    game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    game.frames(3);
  }
  ASSERT_FALSE(battle.infoPopup && battle.infoPopup->active);
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  text->clear();
  text->appendString(platformStringToJavaString("+12 XP"));
  game_FloatingText__ref gain = battle.leader0->showFloatingText(text, game_Unit::kGainColour);
  ASSERT_TRUE(gain);
  battle.showNotice(ovix_Object::translate(strings::levelUpText), 30);
  game.frames(1);
  game.screenshot("readable-battle");
  std::string faults;
  for (const game_FloatingText* t : {gain.get(), battle.notice.get()}) {
    const jint x = t->pinned ? t->x : t->x >> 16, y = t->pinned ? t->y : t->y >> 16;
    const TextBox box =
        boxAt(t->textSprite, x - t->textSprite->getWidth() / 2, y - t->textSprite->getHeight() / 2);
    faults += fault(t == gain.get() ? "gain" : "notice", box,
                    inkOf(static_cast<jint>(t->colour | 0xFF000000)));
  }
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace ovix_test
