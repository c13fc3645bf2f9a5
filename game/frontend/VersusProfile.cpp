// The versus profile: its block in settings record 0, the start penalty, the rating
// after a battle, the experience credit after the result and the player summary text.
#include <algorithm>

#include "engine/core/DataBuffer.h"
#include "engine/core/Display.h"
#include "engine/core/StringBuilder.h"
#include "engine/online/OnlineService.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Player.h"
#include "game/frontend/Strings.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

// The rating is never held in plain form: a memory editor searching for the shown
// value finds nothing.
constexpr jint kVersusRatingMask = 0x5A17C3E9;

// Levels 1 to 3 of the leader looks unlocked (bit index + 3): the versus player may
// dress in every look.
constexpr jint kVersusLooksMask = (1 << 4) | (1 << 5) | (1 << 6);

// The block as stored, read whole and checked before any of it is taken.
struct StoredVersusBlock {
  jint xp = 0;
  jint points = 0;
  byte__array__ref skills;
  bool hasItem = false;
  jint selectedItem = 0;
  jint rating = 0;
  jint lowest = 0;
  jint highest = 0;
  jint wins = 0;
  jint losses = 0;
  jint unfinished = 0;
  jint streak = 0;
};

[[noreturn]] void refuseVersusField(const StaticRef<java_lang_String__ref>& field) {
  nativeLog(strings::versusBlockRefused->concat(field.ref()));
  throwNew<java_lang_IllegalArgumentException>(field.ref());
}

StoredVersusBlock readVersusBlock(ovix_DataBuffer& in, jint version) {
  StoredVersusBlock b;
  b.xp = in.readInt();
  b.points = in.readShort();
  b.skills = in.readByteArray();
  b.hasItem = version >= game_VersusScreen::kItemVersion;
  if (b.hasItem) b.selectedItem = in.readByte() & 0xFF;
  b.rating = in.readInt();
  b.lowest = in.readInt();
  b.highest = in.readInt();
  b.wins = in.readShort();
  b.losses = in.readShort();
  b.unfinished = in.readShort();
  b.streak = in.readShort();

  if (b.xp < 0) refuseVersusField(strings::versusFieldXp);
  if (b.skills->length != game_Player::kSkills) refuseVersusField(strings::versusFieldSkills);
  for (jint i = 0; i < b.skills->length; ++i) {
    if (b.skills->data[i] < 0 || b.skills->data[i] > game_VersusScreen::kMaxSkillLevel) {
      refuseVersusField(strings::versusFieldSkills);
    }
  }
  if (b.selectedItem > game_VersusScreen::kMaxItem) refuseVersusField(strings::versusFieldItem);
  return b;
}

// Appends "label: value" and the line breaks.
void appendSummaryLine(ovix_StringBuilder& text, const StaticRef<java_lang_String__ref>& label,
                       jint value, jint breaks) {
  text.appendString(ovix_Object::translate(label.ref()))
      ->appendString(ovix_Object::translate(strings::versusLabelSeparator.ref()))
      ->appendInt(value);
  for (jint i = 0; i < breaks; ++i) text.appendChar(u'\n');
}

void saveVersusSettings() {
  if (game_App__ref app = game_App::instance) app->saveSettings();
}

void markVersusSettingsDirty() {
  if (ovix_Display__ref display = ovix_Display::instance) display->setSettingsDirty();
}

}  // namespace

// ---- The stored block ------------------------------------------------------------------

jint game_VersusScreen::getRating() const { return maskedRating ^ kVersusRatingMask; }

void game_VersusScreen::setRating(jint plain) { maskedRating = plain ^ kVersusRatingMask; }

void game_VersusScreen::resetProfile() {
  ownPlayer = make<game_Player>();
  ownPlayer->name = translate(strings::versusPlayerName.ref());
  ownPlayer->unlockMask = kVersusLooksMask;
  opponentPlayer = make<game_Player>();
  setRating(kStartRating);
  lowestRating = highestRating = kStartRating;
  wins = losses = unfinished = streak = 0;
  resultStep = kNoResult;
  pendingXp = 0;
  opponentRating = 0;
  if (hotspots) hotspots->remove(kHotContinue);
  // The screen is built again from the game data when it is next shown.
  screenBuilt = false;
  state = kFresh;
}

void game_VersusScreen::writeProfile(const ovix_DataBuffer__ref& writer) {
  if (!ownPlayer) resetProfile();
  ovix_DataBuffer& out = *writer;
  // The result not yet credited is stored as credited: its experience and, while the
  // result panel shows, the points of the levels it reaches.
  const jint levelsOwed = resultStep == kResultShown ? pendingLevels() : 0;
  out.writeInt(ownPlayer->xp + pendingXp);
  out.writeShort(ownPlayer->points + levelsOwed);
  out.writeByteArray(ownPlayer->skillLevels);
  out.writeByte(ownPlayer->selectedItem);
  out.writeInt(getRating());
  out.writeInt(lowestRating);
  out.writeInt(highestRating);
  out.writeShort(wins);
  out.writeShort(losses);
  out.writeShort(unfinished);
  out.writeShort(streak);
}

void game_VersusScreen::readProfile(const ovix_DataBuffer__ref& reader, jint version) {
  resetProfile();
  if (reader) {
    // Whole or nothing: a throw leaves the defaults just made.
    const StoredVersusBlock b = readVersusBlock(*reader, version);
    ownPlayer->addXp(b.xp);
    ownPlayer->points = b.points;
    ownPlayer->setSkillLevels(b.skills);
    if (b.hasItem) ownPlayer->selectedItem = b.selectedItem;
    setRating(b.rating < kLeastRating + 1 ? kLeastRating : std::min(b.rating, kGreatestRating));
    lowestRating = b.lowest;
    highestRating = b.highest;
    wins = b.wins;
    losses = b.losses;
    unfinished = b.unfinished;
    streak = b.streak;
  }
  dressUnits();
}

void game_VersusScreen::resetProgress() {
  if (!ownPlayer) {
    readProfile(nullptr, kItemVersion);
    return;
  }
  setRating(kStartRating);
  wins = losses = unfinished = streak = 0;
  pendingXp = 0;
  resultStep = kNoResult;
  if (hotspots) hotspots->remove(kHotContinue);
  state = kReady;
  ownPlayer->resetProgress();
}

// ---- A match ------------------------------------------------------------------------------

void game_VersusScreen::applyStartPenalty() {
  unfinished += 1;
  setRating(getRating() - kStartPenalty);
  saveVersusSettings();
}

void game_VersusScreen::takeBackStartPenalty() {
  unfinished -= 1;
  setRating(getRating() + kStartPenalty);
}

void game_VersusScreen::refundStartPenalty() {
  takeBackStartPenalty();
  saveVersusSettings();
}

void game_VersusScreen::battleFinished(jint winnerSide, bool forfeit, bool leftDuringBattle,
                                       bool linkLost) {
  if (!ownPlayer) resetProfile();
  if (!leftDuringBattle) takeBackStartPenalty();
  const bool won = !forfeit && !linkLost && winnerSide == ownPlayer->side;
  // Wide: whatever rating a peer announced, the gap never wraps.
  const jlong gap = static_cast<jlong>(getRating()) - opponentRating;
  const bool topLevel = ownPlayer->level >= game_Player::kMaxLevel;
  jint xp = 0;
  jint change = 0;
  if (won) {
    game_Util::playSound(kSoundWon);
    wins += 1;
    streak += 1;
    xp = topLevel ? 0 : ownPlayer->level * 10 + opponentPlayer->level * 100 + 700;
    change = gap <= -25 ? 45 : gap <= 24 ? 25 : 15;
  } else if (linkLost) {
    state = kReady;
    saveVersusSettings();
    return;
  } else {
    game_Util::playSound(kSoundLost);
    losses += 1;
    streak = 0;
    xp = topLevel ? 0 : ownPlayer->level * 20 + 100 + (forfeit ? 0 : 200);
    change = gap <= -25 ? -5 : gap <= 24 ? -15 : -35;
  }
  // Wide, then clamped: a rating at the bound does not wrap.
  const jint rating = static_cast<jint>(
      std::clamp<jlong>(static_cast<jlong>(getRating()) + change, kLeastRating, kGreatestRating));
  setRating(rating);
  lowestRating = std::min(lowestRating, rating);
  highestRating = std::max(highestRating, rating);
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance) {
    service->setStatistic(kRatingStatistic, rating);
    service->sendPendingStatistic(kRatingStatistic);
  }
  lastWon = won;
  lastXp = xp;
  lastChange = change;
  showResult();
  state = kResult;
  resultStep = kResultShown;
  pendingXp = xp;
  if (hotspots) {
    hotspots->remove(kHotContinue);
    hotspots->insertFirst(kHotContinue, 0, 0, width, height);
  }
  saveVersusSettings();
}

// ---- After the result -------------------------------------------------------------------------

jint game_VersusScreen::pendingLevels() const {
  if (!ownPlayer || pendingXp <= 0) return 0;
  const int__array__ref& table = game_Player::xpTable.ref();
  const jlong reached = static_cast<jlong>(ownPlayer->xp) + pendingXp;
  jint levels = 0;
  for (jint l = ownPlayer->level + 1; l <= game_Player::kMaxLevel && reached >= table->data[l]; ++l) {
    ++levels;
  }
  return levels;
}

void game_VersusScreen::continueResult() {
  if (!ownPlayer) return;
  if (resultStep == kResultShown && ownPlayer->wouldLevelUp(pendingXp)) {
    resultStep = kNoticeShown;
    game_Util::playSound(kSoundLevelUp);
    // One point per level reached, shown as one notice.
    ownPlayer->points += pendingLevels();
    if (hotspots) hotspots->setEnabled(kHotUpgrade, true);
    markVersusSettingsDirty();
    showLevelUpNotice();
    return;
  }
  state = kReady;
  resultStep = kNoResult;
  if (hotspots) hotspots->remove(kHotContinue);
}

void game_VersusScreen::creditExperience() {
  if (state == kResult || pendingXp <= 0 || !ownPlayer) return;
  const jint span = ownPlayer->nextLevelXp - ownPlayer->levelXp;
  // At least one point a frame: a span shorter than the frame count must not stall.
  const jint step = std::min(pendingXp, std::max(span / kCreditFrames, 1));
  pendingXp -= step;
  ownPlayer->addXp(step);
  refreshExperience();
  markVersusSettingsDirty();
}

// ---- Summary --------------------------------------------------------------------------------

java_lang_String__ref game_VersusScreen::summaryText(jint level, jint rating, jint wins,
                                                     jint losses) {
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  if (level > 0) appendSummaryLine(*text, strings::versusLevelLabel, level, 1);
  appendSummaryLine(*text, strings::versusRatingLabel, rating, 2);
  const jlong games = static_cast<jlong>(wins) + losses;
  if (games > 0) {
    appendSummaryLine(*text, strings::versusWinsLabel, wins, 1);
    appendSummaryLine(*text, strings::versusLossesLabel, losses, 1);
    appendSummaryLine(*text, strings::versusRatioLabel,
                      static_cast<jint>(static_cast<jlong>(wins) * 100 / games), 0);
    text->appendChar(u'%')->appendChar(u'\n')->appendChar(u'\n');
  }
  return text->toString();
}
