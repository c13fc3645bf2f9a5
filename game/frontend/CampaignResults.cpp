// The campaign's battles as seen from the map: paying for and starting a level, taking
// the battle's result back (money, streak, score, counters, completion, experience,
// notices), the result and notice panels that follow it, and the experience that then
// flows into the player a little every frame.
#include <algorithm>
#include <cstdint>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/online/OnlineService.h"
#include "engine/ui/GameCenterScreen.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "game/core/pages/PageList.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

constexpr jint kLossSound = 174;
constexpr jint kWinSound = 176;
constexpr jint kLevelUpSound = 179;
constexpr jint kOpponentWeightsEntry = 98;
constexpr jint kBeginnerHintEntry = 203;
constexpr jint kSkillPointNoticeEntry = 101;
constexpr jint kLevelUpNoticeEntry = 102;
constexpr jint kHintedLosses = 2;
constexpr jint kStreakCap = 10;  // wins in a row count up to here
// A 64th of the level's span reaches the player each frame.
constexpr jint kXpSteps = 64;

jint tableAt(const int__array__ref& table, jint i) {
  return table->data[std::clamp(i, 0, table->length - 1)];
}

game_PageList__ref campaignPageList(const ovix_Loadable__ref& object) {
  return isInstanceOf<game_PageList>(object) ? ref_cast<game_PageList__ref>(object) : nullptr;
}

// The total with the gain added, capped at the largest int rather than wrapped: the block
// the money and the score are saved in refuses a value below 0.
jint cappedSum(jint total, jint gain) {
  return static_cast<jint>(std::min<int64_t>(int64_t{total} + gain, INT32_MAX));
}

void saveCampaignSettings() {
  if (game_App__ref app = game_App::instance) app->saveSettings();
}

}  // namespace

// ---- Starting ------------------------------------------------------------------------------

void game_CampaignScreen::startBattle() {
  if (pendingXp > 0) return;
  // A start is always of the level whose card is shown: without a card (after a result,
  // say) the press shows the selected level's card first.
  if (!infoBoxVisible) {
    if (selected >= 0) {
      selectLevel(selected);
      keepSelectedInView();
    }
    return;
  }
  if (!isSelectedPlayable()) {
    if (const jint missing = shortfall(); missing > 0) showShortfall(missing);
    return;
  }
  game_TaggedTextNode& level = *levels->data[selected];
  const jint cost = level.secondValue;
  if (money < cost) return;
  jint board = level.byteValue;
  if (level.slotValue == kBonus) {
    level.firstValue = player->level + 1;
    board = ovix_MathUtil::random(2);
  } else if (level.slotValue == kFinal) {
    board = ovix_MathUtil::random(2);
  }
  const jint moneyBefore = money;
  const jint amountBefore = player->money;
  money -= cost;
  player->money = money;
  opponent->name = level.getName();
  opponent->money = cost;
  opponent->level = level.firstValue;
  opponent->picture = level.text;
  opponent->selectedItem = level.option;
  ovix_Loadable__ref weights = game_Util::objectAt(kOpponentWeightsEntry);
  if (isInstanceOf<game_WeightTable>(weights)) {
    static_cast<game_WeightTable*>(weights.get())->distribute(level.firstValue, opponent->skillLevels);
  }
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance.ref();
  // The fee is only kept once the battle has taken the level.
  if (!battle || !display || !battle->startCampaignBattle(board, player, opponent)) {
    money = moneyBefore;
    player->money = amountBefore;
    nativeLog(strings::campaignStartRefused->concat(
        java_lang_String::valueOf(java_lang_Object__ref(level.getName()))));
    return;
  }
  game_Util::playClick();
  battle->parent = ovix_Displayable__ref(this);
  display->setCurrent(battle);
  state = kIdle;
  saveCampaignSettings();
}

void game_CampaignScreen::showShortfall(jint missing) {
  game_Util::playClick();
  java_lang_String__ref body = ovix_StringUtil::replaceAll(
      translate(strings::campaignShortfallText), translate(strings::campaignShortfallPlaceholder),
      java_lang_String::valueOfInt(missing));
  noticePanel->show(kShortfallNotice, game_Constants::campaignText.ref(),
                    translate(strings::campaignShortfallTitle), body);
  state = kResult;
  resultStep = kShortfallStep;
  hotspots->remove(kHotResult);
  hotspots->insertFirst(kHotResult, 0, 0, screenWidth, screenHeight);
}

// ---- The result ----------------------------------------------------------------------------

ovix_Displayable__ref game_CampaignScreen::battleFinished(jint winnerSide, bool playerLeft,
                                                          jint selectedItem) {
  takeResult(winnerSide, playerLeft, selectedItem);
  refreshMoneyText();
  return ovix_Displayable__ref(this);
}

void game_CampaignScreen::takeResult(jint winnerSide, bool playerLeft, jint selectedItem) {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  const bool won = winnerSide == player->side;
  const bool abandoned = playerLeft && (!battle || battle->turnCount == 0);
  pendingNotice = nullptr;
  // Stored as the battle reports it, a look past the last would make the saved block
  // unreadable at the next start: such an item falls back to the default look.
  player->selectedItem = selectedItem >= 0 && selectedItem <= kMaxItem ? selectedItem : 0;
  if (selected < 0) {
    state = kIdle;
    saveCampaignSettings();
    return;
  }
  game_TaggedTextNode& level = *levels->data[selected];
  const jint number = level.firstValue;
  const jint cost = level.secondValue;
  jint moneyChange = 0;
  jint xp = 0;
  jint scoreGain = 0;
  if (level.slotValue == kBonus) {
    if (!won) {
      money = cappedSum(money, cost);
      state = kIdle;
      saveCampaignSettings();
      return;
    }
    moneyChange = tableAt(game_Constants::moneyTableC.ref(), number);
    money = cappedSum(money, moneyChange);
  } else if (!won) {
    if (abandoned) {
      money = cappedSum(money, cost);
      state = kIdle;
      saveCampaignSettings();
      return;
    }
    game_Util::playSound(kLossSound);
    infoBoxVisible = false;
    moneyChange = -cost;
    streak = streak > 2 ? streak - 2 : 0;
    jint base;
    if (playerLeft) {
      ++quitLosses;
      quitLossLevelSum += number;
      base = 100;
    } else {
      ++losses;
      lossLevelSum += number;
      base = 300;
    }
    xp = player->level >= game_Player::kMaxLevel ? 0 : player->level * 20 + base;
    if (player->level <= 2 && hintCount <= kHintedLosses) {
      ++hintCount;
      pendingNotice = campaignPageList(game_Util::objectAt(kBeginnerHintEntry));
    }
  } else {
    applyWin(level, moneyChange, xp, scoreGain);
  }
  resultPanel->setResult(won, level.getName(), number, moneyChange, xp, scoreGain);
  state = kResult;
  resultStep = 1;
  shownMoney = moneyChange;
  pendingXp = xp;
  hotspots->remove(kHotResult);
  hotspots->insertFirst(kHotResult, 0, 0, screenWidth, screenHeight);
  // The card went with the result, and a won level cannot start again.
  selectedPlayable = isSelectedPlayable();
  chooseStartAnimation();
  saveCampaignSettings();
}

void game_CampaignScreen::applyWin(game_TaggedTextNode& level, jint& moneyChange, jint& xp,
                                   jint& scoreGain) {
  const jint number = level.firstValue;
  const bool final = level.slotValue == kFinal;
  ++wins;
  winLevelSum += number;
  game_Util::playSound(kWinSound);
  infoBoxVisible = false;
  const jint prize = final ? 0 : tableAt(game_Constants::moneyTableB.ref(), number);
  const jint l = std::clamp(number - player->level, 1, 10);
  scoreGain = final ? std::clamp(number - 30, 2, 30) * 1000 : l * 100 + streak * l * 100;
  if (!final) {
    ++completedCount;
    completionOrder->data[selected] = static_cast<jbyte>(completedCount);
    rebuildMarkers();
  }
  money = cappedSum(money, level.secondValue + prize);
  moneyChange = prize;
  streak = std::min(streak, kStreakCap - 1) + 1;
  score = cappedSum(score, scoreGain);
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance) service->raiseStatistic(0, score);
  ovix_GameCenterScreen::submitScore(0, score);
  if (!final) {
    if (game_PageList__ref pages = campaignPageList(level.extra)) {
      if (isObjectEarned(level.extra)) pendingNotice = pages;
      if (pages->achievementId != -1) achievementMask |= 1 << (pages->achievementId & 31);
    }
    if (completedCount >= levelCount() - 3) {
      pendingNotice = campaignPageList(game_Util::objectAt(kFinalNoticeEntry));
      revealFinalLevels();
      setSelected(completedCount + 1);
      selectedPlayable = isSelectedPlayable();
      chooseStartAnimation();
      if (selected >= 0) {
        showLevelInfo();
        scrollToSelected();
      }
    }
  }
  xp = winXp(number, player->level);
}

jint game_CampaignScreen::winXp(jint number, jint level) {
  const jint base = level >= game_Player::kMaxLevel ? 0 : number * 100 + level * 10 + 700;
  return (base * 170 / 100) & ~1;
}

jint game_CampaignScreen::mostStoredXp() {
  // Experience stops at the last level; the battle before it adds at most a win of the
  // highest level number there can be (the numbers are 16 bits). A loss brings less.
  return game_Player::xpTable->data[game_Player::kMaxLevel] - 1 +
         winXp(INT16_MAX, game_Player::kMaxLevel - 1);
}

// ---- After the result ----------------------------------------------------------------------

jint game_CampaignScreen::levelsGainedBy(jint n) const {
  if (!player) return 0;
  const int__array__ref& table = game_Player::xpTable.ref();
  const jint total = player->xp + n;
  jint gained = 0;
  for (jint l = player->level + 1; l <= game_Player::kMaxLevel && l < table->length; ++l) {
    if (total >= table->data[l]) ++gained;
  }
  return gained;
}

jint game_CampaignScreen::ungrantedPoints() const {
  // Step 3 of the sequence grants the points; until it ran they are still owed.
  return state == kResult && resultStep >= 1 && resultStep <= 3 ? levelsGainedBy(pendingXp) : 0;
}

void game_CampaignScreen::showNotice(const game_Upgrade__ref& notice) {
  java_lang_String__ref body = notice->description;
  noticePanel->show(notice->tag, game_Constants::campaignText.ref(), notice->title, body);
}

void game_CampaignScreen::advanceResult() {
  if (resultStep == kShortfallStep || !player->wouldLevelUp(pendingXp)) {
    endResult();
    return;
  }
  const jint step = resultStep++;
  switch (step) {
    case 1: {
      game_Util::playSound(kLevelUpSound);
      ovix_Loadable__ref notice = game_Util::objectAt(kLevelUpNoticeEntry);
      if (isInstanceOf<game_Upgrade>(notice)) showNotice(ref_cast<game_Upgrade__ref>(notice));
      break;
    }
    case 2: {
      const game_Upgrade__array__ref& list = game_BattleScreen::upgrades.ref();
      const jint at = player->level;
      if (list && at >= 0 && at < list->length && list->data[at]) {
        showNotice(list->data[at]);
        break;
      }
      // A list without the player's level has nothing to say: on to the points.
      ++resultStep;
      grantLevelUpPoints();
      break;
    }
    case 3:
      grantLevelUpPoints();
      break;
    case 4:
      endResult();
      break;
    default:
      break;
  }
}

void game_CampaignScreen::grantLevelUpPoints() {
  // One point for each level the pending experience crosses.
  player->points += std::max(1, levelsGainedBy(pendingXp));
  hotspots->setEnabled(kHotUpgrades, true);
  if (ovix_Display__ref display = ovix_Display::instance) display->setSettingsDirty();
  ovix_Loadable__ref notice = game_Util::objectAt(kSkillPointNoticeEntry);
  if (isInstanceOf<game_Upgrade>(notice)) showNotice(ref_cast<game_Upgrade__ref>(notice));
}

void game_CampaignScreen::endResult() {
  state = kIdle;
  resultStep = 0;
  hotspots->remove(kHotResult);
  if (pendingNotice) {
    game_PageList__ref notice = pendingNotice;
    pendingNotice = nullptr;
    showInfoPopup(notice);
  }
}

void game_CampaignScreen::addPendingXp() {
  if (state == kResult || pendingXp < 1 || !player) return;
  const jint span = player->nextLevelXp - player->levelXp;
  // At least one point a frame, so that a level without a span still drains.
  const jint amount = std::min(pendingXp, std::max(1, span / kXpSteps));
  pendingXp -= amount;
  if (player->addXp(amount)) onLevelUp();
  refreshXpBar();
  if (ovix_Display__ref display = ovix_Display::instance) display->setSettingsDirty();
}

void game_CampaignScreen::onLevelUp() {
  const jint before = levelCap;
  recolourMarkers();
  if (levelCap == before) return;
  showOpenedLevel(before);
  const short__array__ref& notices = game_Constants::levelUpNotices.ref();
  const jint at = player->level;
  if (at < 0 || at >= notices->length || notices->data[at] < 0) return;
  showInfoPopup(campaignPageList(game_Util::objectAt(notices->data[at])));
  noticeHeldUntil = frameCounter + kUnbiddenNoticeFrames;
}
