// The campaign's lasting progress: its block in settings record 0, a new game, which
// levels count as completed and which can be started, the completion percentage and the
// Game Center reports.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/System.h"
#include "engine/online/GameCenterService.h"
#include "game/core/Util.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/pages/PageList.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

// The block as stored, read whole before any of it is taken.
struct StoredCampaignBlock {
  jint score = 0;
  jint streak = 0;
  jint money = 0;
  jlong carriedValue = 0;
  jint xp = 0;
  jint points = 0;
  byte__array__ref skills;
  bool hasItem = false;
  jint selectedItem = 0;
  byte__array__ref completion;
  jint wins = 0;
  jint winLevelSum = 0;
  jint losses = 0;
  jint lossLevelSum = 0;
  jint quitLosses = 0;
  jint quitLossLevelSum = 0;
};

constexpr jint kMaxStreak = 10;
constexpr jint kMaxSkillLevel = 10;

// A value no save holds: the block is refused, and the log says which field.
bool refuseCampaignField(const StaticRef<java_lang_String__ref>& field) {
  nativeLog(strings::campaignBlockRefused->concat(field.ref()));
  return false;
}

// False when the block holds a value no save writes. The checks run once it is read
// whole, so that the reader then stands where the profile begins.
bool readCampaignBlock(ovix_DataBuffer& in, jint version, StoredCampaignBlock& b) {
  b.score = in.readInt();
  b.streak = in.readByte();
  b.money = in.readInt();
  b.carriedValue = in.readLong();
  b.xp = in.readInt();
  b.points = in.readShort();
  b.skills = in.readByteArray();
  b.hasItem = version >= game_CampaignScreen::kItemVersion;
  if (b.hasItem) b.selectedItem = in.readByte();
  b.completion = in.readByteArray();
  b.wins = in.readShort();
  b.winLevelSum = in.readShort();
  b.losses = in.readShort();
  b.lossLevelSum = in.readShort();
  b.quitLosses = in.readShort();
  b.quitLossLevelSum = in.readShort();
  if (version >= game_CampaignScreen::kItemVersion) in.readShort();  // the item mask: dropped

  // Each value as far as play can take it: the score and the money only grow from 0 and
  // 50 (a level is entered only with its cost in hand), the counters count up, and the
  // carried value is written back as it was read, from 0.
  if (b.score < 0) return refuseCampaignField(strings::campaignFieldScore);
  if (b.streak < 0 || b.streak > kMaxStreak) {
    return refuseCampaignField(strings::campaignFieldStreak);
  }
  if (b.money < 0) return refuseCampaignField(strings::campaignFieldMoney);
  if (b.carriedValue < 0) return refuseCampaignField(strings::campaignFieldCarried);
  if (b.xp < 0 || b.xp > game_CampaignScreen::mostStoredXp()) {
    return refuseCampaignField(strings::campaignFieldXp);
  }
  if (b.points < 0) return refuseCampaignField(strings::campaignFieldPoints);
  for (jint i = 0; i < b.skills->length; ++i) {
    if (b.skills->data[i] < 0 || b.skills->data[i] > kMaxSkillLevel) {
      return refuseCampaignField(strings::campaignFieldSkills);
    }
  }
  if (b.selectedItem < 0 || b.selectedItem > game_CampaignScreen::kMaxItem) {
    return refuseCampaignField(strings::campaignFieldItem);
  }
  // Ranks count the completed levels, so none passes the number of levels stored.
  for (jint i = 0; i < b.completion->length; ++i) {
    const jint rank = b.completion->data[i];
    if (rank < 0 || rank > b.completion->length) {
      return refuseCampaignField(strings::campaignFieldCompletion);
    }
  }
  // The level sums may have wrapped in saves of old: they are kept as they are.
  if (b.wins < 0 || b.losses < 0 || b.quitLosses < 0) {
    return refuseCampaignField(strings::campaignFieldCounters);
  }
  return true;
}

// A counter as its 16 bits hold it: held at the top rather than wrapped to below 0,
// which no save holds.
jint storedCount(jint count) { return std::min<jint>(count, INT16_MAX); }

// Ranks of the levels that stayed when stored levels were dropped, renumbered 1, 2, ... in
// their order (equal ranks stay equal): no rank may pass the levels a later save stores.
void closeRanks(const byte__array__ref& order) {
  std::vector<jbyte> ranks;
  for (jint i = 0; i < order->length; ++i) {
    if (order->data[i] != 0) ranks.push_back(order->data[i]);
  }
  std::sort(ranks.begin(), ranks.end());
  ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
  for (jint i = 0; i < order->length; ++i) {
    if (order->data[i] == 0) continue;
    const auto at = std::lower_bound(ranks.begin(), ranks.end(), order->data[i]) - ranks.begin();
    order->data[i] = static_cast<jbyte>(at + 1);
  }
}

}  // namespace

// ---- The stored block ------------------------------------------------------------------

void game_CampaignScreen::saveProgress(const ovix_DataBuffer__ref& writer) {
  if (!player) loadProgress(nullptr, kItemVersion);
  ovix_DataBuffer& out = *writer;
  out.writeInt(score);
  out.writeByte(streak);
  out.writeInt(money);
  out.writeLong(carriedValue);
  // Won experience still on its way, and the points its level-ups bring, are saved as
  // if they had arrived: closing the program during the result loses nothing.
  out.writeInt(player->xp + pendingXp);
  out.writeShort(storedCount(player->points + ungrantedPoints()));
  out.writeByteArray(player->skillLevels);
  out.writeByte(player->selectedItem);
  out.writeByteArray(completionOrder);
  // Losses to the opponent before the quit losses, the reverse of the fields' order.
  out.writeShort(storedCount(wins));
  out.writeShort(winLevelSum);
  out.writeShort(storedCount(losses));
  out.writeShort(lossLevelSum);
  out.writeShort(storedCount(quitLosses));
  out.writeShort(quitLossLevelSum);
  out.writeShort(-1);
}

bool game_CampaignScreen::loadProgress(const ovix_DataBuffer__ref& reader, jint version) {
  build();
  // Before the block: the new game that follows a damaged one gives the same looks.
  player->unlockMask = itemMask;
  if (reader) {
    // Whole or nothing: a refusal or a throw leaves the freshly built state for newGame.
    StoredCampaignBlock b;
    if (!readCampaignBlock(*reader, version, b)) return false;
    score = b.score;
    streak = b.streak;
    money = b.money;
    carriedValue = b.carriedValue;
    player->addXp(b.xp);
    player->points = b.points;
    player->setSkillLevels(b.skills);
    if (b.hasItem) player->selectedItem = b.selectedItem;
    std::copy_n(b.completion->data, std::min(b.completion->length, completionOrder->length),
                completionOrder->data);
    if (b.completion->length > completionOrder->length) closeRanks(completionOrder);
    wins = b.wins;
    winLevelSum = b.winLevelSum;
    losses = b.losses;
    lossLevelSum = b.lossLevelSum;
    quitLosses = b.quitLosses;
    quitLossLevelSum = b.quitLossLevelSum;
  } else {
    money = kNewGameMoney;
  }
  achievementMask = -1;
  restoreCompletion();
  return true;
}

// ---- New game and completion ------------------------------------------------------------

void game_CampaignScreen::newGame() {
  if (!player) {
    loadProgress(nullptr, kItemVersion);
    return;
  }
  money = kNewGameMoney;
  score = 0;
  streak = 0;
  wins = winLevelSum = quitLosses = quitLossLevelSum = losses = lossLevelSum = 0;
  std::fill_n(completionOrder->data, completionOrder->length, jbyte{0});
  completionOrder->data[0] = 1;
  completedCount = 1;
  // Nothing of the old game's after-battle sequence may flow into the new one.
  pendingXp = 0;
  resultStep = 0;
  pendingNotice = nullptr;
  hotspots->remove(kHotResult);
  zoom = kOne;
  updateViewLimits();
  setSelected(1);
  scrollToSelected();
  player->resetProgress();
  rebuildMarkers();
  introNotice = true;
  finalNotice = false;
  state = kIdle;
  hotspots->setEnabled(kHotPageInfo, false);
  hotspots->setEnabled(kHotUpgrades, hasUpgrades());
  if (selected >= 0) showLevelInfo();
  selectedPlayable = isSelectedPlayable();
  chooseStartAnimation();
}

void game_CampaignScreen::restoreCompletion() {
  const jint n = levelCount();
  jint count = 0;
  jint largest = 0;
  for (jint i = 0; i < completionOrder->length; ++i) {
    const jint rank = completionOrder->data[i];
    if (rank == 0) continue;
    ++count;
    if (rank > largest) {
      largest = rank;
      setSelected(i);
    }
  }
  if (count == 0) {
    completionOrder->data[0] = 1;
    count = 1;
  }
  completedCount = count;
  introNotice = count == 1;
  finalNotice = count >= n - 3;
  if (count == 1) {
    setSelected(1);
  } else if (count >= n - 3) {
    setSelected(count + 1);
  }
  infoBoxVisible = false;
  if (selected >= 0) showLevelInfo();
  hotspots->setEnabled(kHotPageInfo, selected >= 0 && isObjectEarned(levels->data[selected]->extra));
  rebuildMarkers();
  centreView();
  if (selected >= 0) scrollToSelected();
  state = kIdle;
  pressedHotspot = 0;
  velocityX = velocityY = 0;
  selectedPlayable = isSelectedPlayable();
  chooseStartAnimation();
}

java_lang_String__ref game_CampaignScreen::completionText() const {
  const jint n = levelCount();
  const jint v = n <= 3 ? 0 : std::clamp(completedCount * 1000 / (n - 3), 0, 1000);
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  text->appendInt(v / 10);
  if (v % 10 > 0) text->appendChar(u'.')->appendInt(v % 10);
  return text->toString();
}

jint game_CampaignScreen::levelCount() const { return levels ? levels->length : 0; }

bool game_CampaignScreen::isCompleted(jint i) const {
  return i >= 0 && i < completionOrder->length && completionOrder->data[i] != 0;
}

void game_CampaignScreen::setSelected(jint i) { selected = i >= 0 && i < levelCount() ? i : -1; }

jint game_CampaignScreen::levelCapFor() const {
  const int__array__ref& caps = game_Constants::levelSteps.ref();
  const jint level = player ? player->level : 0;
  return level >= 0 && level < caps->length ? caps->data[level] : 2147483647;
}

bool game_CampaignScreen::isSelectedPlayable() const {
  if (selected < 0 || isCompleted(selected)) return false;
  const game_TaggedTextNode& level = *levels->data[selected];
  if (level.slotValue == kBonus) return true;
  return level.firstValue < levelCapFor() && shortfall() == 0;
}

jint game_CampaignScreen::shortfall() const {
  if (selected < 0 || isCompleted(selected)) return 0;
  const game_TaggedTextNode& level = *levels->data[selected];
  if (level.slotValue == kBonus || level.firstValue >= levelCapFor()) return 0;
  return std::max(0, level.secondValue - money);
}

// ---- Game Center -------------------------------------------------------------------------

namespace {

ovix_GameCenterService__ref campaignGameCenter() {
  ovix_EventSource__ref service = ovix_System::getGameCenter();
  return isInstanceOf<ovix_GameCenterService>(service)
             ? ref_cast<ovix_GameCenterService__ref>(service)
             : nullptr;
}

}  // namespace

jint game_CampaignScreen::achievementPercent(const ovix_Loadable__ref& pageList) const {
  jint holding = 0;
  jint done = 0;
  for (jint i = 0; i < levelCount(); ++i) {
    if (levels->data[i]->extra.get() != pageList.get()) continue;
    ++holding;
    if (isCompleted(i)) ++done;
  }
  return holding == 0 ? 0 : 100 * done / holding;
}

bool game_CampaignScreen::reportAchievements(jint mask) {
  ovix_GameCenterService__ref gc = campaignGameCenter();
  if (!gc || !gc->isAuthenticated() || !gc->isFeatureEnabled(3)) return false;
  for (jint i = 0; i < levelCount() && mask != 0; ++i) {
    const ovix_Loadable__ref& extra = levels->data[i]->extra;
    if (!isInstanceOf<game_PageList>(extra)) continue;
    const jint c = static_cast<game_PageList*>(extra.get())->achievementId;
    const jint bit = 1 << (c & 31);
    if (c == -1 || (mask & bit) == 0) continue;
    const jint p = achievementPercent(extra);
    if (p > 0) gc->reportAchievement(c, p);
    mask &= ~bit;
  }
  return true;
}

void game_CampaignScreen::transitionDone() {
  if (achievementMask != 0 && reportAchievements(achievementMask)) achievementMask = 0;
}

void game_CampaignScreen::reportToGameCenter() {
  ovix_GameCenterService__ref gc = campaignGameCenter();
  if (!gc || !gc->isAuthenticated()) return;
  if (gc->isFeatureEnabled(2)) gc->submitScore(0, score);
  reportAchievements(-1);
}
