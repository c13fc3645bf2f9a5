#include "game/core/App.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resources.h"
#include "engine/core/DataBuffer.h"
#include "engine/core/Loadable.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/TextTable.h"
#include "game/core/GameObjects.h"
#include "game/core/Hooks.h"
#include "game/core/RecordStore.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<game_App__ref> game_App::instance;
StaticRef<game_RecordStore__ref> game_App::recordStore;
bool game_App::newPlayer = false;
bool game_App::settingsLoaded = false;
bool game_App::wideScreen = false;
jint game_App::settingsFlags = 0;
jint game_App::musicVolume = 0;
jint game_App::soundVolume = 0;
jint game_App::extraFlags1 = 0;
jint game_App::extraFlags2 = 0;
bool game_App::seedFixed = false;
jlong game_App::fixedSeed = 0;

void game_App::resetState() {
  instance = nullptr;
  recordStore = nullptr;
  newPlayer = settingsLoaded = wideScreen = seedFixed = false;
  fixedSeed = 0;
  settingsFlags = musicVolume = soundVolume = extraFlags1 = extraFlags2 = 0;
}

// ---- Lifecycle ------------------------------------------------------------------

void game_App::start() {
  ovix_Display::start();
  instance = game_App__ref(this);
  game_Hooks::callCreateTheme();
  setupScreen();
  ovix_SplashScreen__ref splash = make<ovix_SplashScreen>();
  splash->setActive(true);
  setCurrentRaw(splash);
}

void game_App::pause() {
  ovix_Display::pause();
  if (settingsLoaded && settingsDirty) saveSettings();
}

void game_App::resume() { ovix_Display::resume(); }

void game_App::setupScreen() {
  fitVirtualWidth(kMinWidth, kMaxWidth, kMinHeight);
  wideScreen = arith::div(virtualWidth * 100, virtualHeight) >= kWideRatioPercent;
}

ovix_Loadable__ref game_App::createObject(jint typeId) { return createGameObject(typeId); }

void game_App::playClickSound() { game_Util::playClick(); }

// ---- Options --------------------------------------------------------------------

bool game_App::getSetting(jint mask) { return (settingsFlags & mask) != 0; }

void game_App::setSetting(jint mask, bool on) {
  setSettingsDirty();
  settingsFlags = (settingsFlags & ~mask) | (on ? mask : 0);
}

void game_App::applyVolumes() {
  if (!music) music = ovix_Resources::loadMusic(kMenuMusic);
  applyVolumesNow();
}

void game_App::cacheVolumes() {
  musicVolume = ovix_System::getVolume(0);
  soundVolume = ovix_System::getVolume(1);
}

void game_App::applyVolumesNow() {
  cacheVolumes();
  if (ovix_AudioClip__ref m = music) {
    if (musicVolume >= 1) {
      m->play();
    } else {
      m->stop();
    }
  }
}

// ---- Loading ----------------------------------------------------------------------

bool game_App::loadStep() {
  if (settingsLoaded) return true;
  if (loadingStep >= 0 && loadingStep < kLoadingSteps) {
    const jint step = loadingStep;
    const auto started = std::chrono::steady_clock::now();
    try {
      runLoadingStep(step);
    } catch (const java_lang_Throwable__ref& e) {
      // Start-up ends here; whoever reports it should say which step failed.
      throwNew<java_lang_IllegalStateException>(
          loadingStepFailure(step)->concat(e->messageOrClassName()));
    }
    stepMicros[step] = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
    if (step == kLoadingSteps - 1) logLoadingTimes();
  }
  return loadingStep >= kLoadingSteps;
}

java_lang_String__ref game_App::loadingStepFailure(jint step) {
  static const char* const kWhat[kLoadingSteps] = {
      "the text tables, sprite sheets and fonts", "the image atlas", "the animation bank",
      "the animation atlas", "the game data and the theme", "the saved settings"};
  return platformStringToJavaString(
      ("loading step " + std::to_string(step) + " (" + kWhat[step] + ") failed: ").c_str());
}

void game_App::logLoadingTimes() const {
  // The splash shows its first picture for 2001 ms and its second for 3501 ms whatever
  // the loading takes: the share says how much of that the loading uses.
  constexpr double kSplashMinimumMs = 2001 + 3501;
  std::string line = "loading steps:";
  double sum = 0;
  char part[64];
  for (jint i = 0; i < kLoadingSteps; ++i) {
    const double ms = static_cast<double>(stepMicros[i]) / 1000;
    std::snprintf(part, sizeof part, " %d: %.1f ms;", i, ms);
    line += part;
    sum += ms;
  }
  std::snprintf(part, sizeof part, " %.1f ms in all, %.1f%% of the splash's %.0f ms", sum,
                100 * sum / kSplashMinimumMs, kSplashMinimumMs);
  nativeLog(line + part);
}

void game_App::runLoadingStep(jint step) {
  switch (step) {
    case 0:
      ovix_TextTable::load();
      ovix_SpriteSheet::loadAll();
      ovix_Font::loadFonts(true);
      break;
    case 1:
      ovix_Image::loadAtlas(true);
      // The image widgets of the game data draw the atlas's images through these quads.
      ovix_SpriteQuad::buildFromImageAtlas();
      break;
    case 2:
      ovix_Animation::load(false);
      break;
    case 3:
      ovix_Animation::ensureAtlas();
      break;
    case 4:
      ovix_Loadable::loadObjects(strings::gameDataResourceName);
      if (seedFixed) {
        game_BattleScreen::randomSeed = fixedSeed;
        ovix_MathUtil::setSeed(fixedSeed);
      }
      game_Hooks::callInitTheme();
      break;
    case 5:
      // Counted first: a second call must not read the records again.
      loadingStep = kLoadingSteps;
      loadSettings();
      return;
  }
  ++loadingStep;
}

void game_App::createFirstScreen() {
  if (!newPlayer) {
    showMainScreen();
    return;
  }
  auto question =
      make<ovix_DialogScreen>(2, ovix_TextTable::getGroup(kFirstStartTexts));
  question->addListener(ovix_EventListener__ref(this));
  setCurrent(question);
}

void game_App::handleEvent(jint id, const java_lang_Object__ref& source,
                           const java_lang_Object__ref&) {
  if (!isInstanceOf<ovix_DialogScreen>(source)) return;
  // Answered once: a second tap during the fade must not make a second main screen, and
  // the dialog must not keep the application alive.
  static_cast<ovix_DialogScreen*>(source.get())->removeListener(ovix_EventListener__ref(this));
  setSetting(kFirstStartAnswer, id == ovix_DialogScreen::kYes);
  // Saved now: a run killed before its next pause must not ask again.
  saveSettings();
  showMainScreen();
}

void game_App::showMainScreen() { setCurrent(game_Hooks::callCreateMainScreen()); }

// ---- Settings records ---------------------------------------------------------------

bool game_App::saveSettings() {
  if (!recordStore) return false;  // never loaded: defaults must not replace a record
  // Until a write succeeds the files lag behind what the game holds (a full disk): the
  // next pause tries again, whoever asked for this save.
  settingsDirty = true;
  game_RecordStore__ref store = recordStore.ref();
  try {
    ovix_DataBuffer__ref writer = store->begin();
    writer->writeByte(musicVolume);
    writer->writeByte(soundVolume);
    writer->writeByte(settingsFlags ^ kStoredInverted);
    writer->writeByte(extraFlags1);
    writer->writeByte(extraFlags2);
    game_Hooks::callSaveProgress(writer);
    game_Hooks::callWriteProfile(writer);
    if (!store->save(kSettingsRecord)) return false;
    if (game_Hooks::hasOnlineSave()) {
      writer = store->begin();
      game_Hooks::callSaveOnline(writer);
      if (!store->save(kOnlineRecord)) return false;
    }
  } catch (const java_lang_RuntimeException__ref&) {
    // A payload beyond the store's buffer: the files keep their last contents.
    nativeLog(strings::settingsTooLarge);
    return false;
  }
  settingsDirty = false;
  return true;
}

void game_App::loadSettings() {
  settingsLoaded = true;
  recordStore = make<game_RecordStore>(kRecordCapacity);
  game_Hooks::callCreateOnlineService(game_RecordStore::appIdText);
  readOnlineRecord();
  settingsFlags = -1;
  musicVolume = 100;
  soundVolume = 100;
  ovix_DataBuffer__ref reader = recordStore->load(kSettingsRecord);
  bool accepted = true;
  if (reader) {
    accepted = readSettingsRecord(reader, recordStore->version);
  } else {
    newPlayer = true;
    game_Hooks::callLoadProgress(nullptr, game_RecordStore::kVersion);
    game_Hooks::callReadProfile(nullptr, game_RecordStore::kVersion);
  }
  settingsDirty = false;
  if (!accepted) {
    // A copy of the damaged record goes aside and what was read replaces it at once: kept
    // only in memory, it would be lost to a run that ends before its next pause, and the
    // next start would meet a new player. Until the write lands the record stays as it
    // was, to be read the same way again. A write that fails leaves the settings dirty.
    game_RecordStore::setAside(kSettingsRecord, strings::recordUnreadable);
    saveSettings();
  }
}

bool game_App::readSettingsRecord(const ovix_DataBuffer__ref& reader, jint v) {
  try {
    musicVolume = reader->readByte();
    soundVolume = reader->readByte();
    ovix_System::setVolume(0, musicVolume);
    ovix_System::setVolume(1, soundVolume);
    settingsFlags = reader->readByte() ^ kStoredInverted;
    // The tutorial bit came with version 3; older records leave it clear.
    if (v < 3) settingsFlags &= ~kTutorialDue;
    if (v > 5) {
      extraFlags1 = reader->readByte();
      extraFlags2 = reader->readByte();
    }
  } catch (const java_lang_RuntimeException__ref&) {
    // What was read stays; neither block is there.
    game_Hooks::callNewGame();
    game_Hooks::callClearProfile();
    return false;
  }
  bool progressAccepted = true;
  try {
    progressAccepted = game_Hooks::callLoadProgress(reader, v);
  } catch (const java_lang_RuntimeException__ref&) {
    // Cut short: where the profile would begin is unknown, so both start anew.
    game_Hooks::callNewGame();
    game_Hooks::callClearProfile();
    return false;
  }
  // Refused but read to its end: only the campaign starts anew, and the profile behind it
  // is read as usual.
  if (!progressAccepted) game_Hooks::callNewGame();
  try {
    // A record that ends where the profile would begin was saved before there was one.
    if (v >= 4 && reader->getPosition() < reader->limit) {
      game_Hooks::callReadProfile(reader, v);
    } else {
      game_Hooks::callReadProfile(nullptr, game_RecordStore::kVersion);
    }
  } catch (const java_lang_RuntimeException__ref&) {
    game_Hooks::callClearProfile();
    return false;
  }
  return progressAccepted;
}

void game_App::readOnlineRecord() {
  if (!game_Hooks::hasOnlineLoad()) return;
  ovix_DataBuffer__ref reader = recordStore->load(kOnlineRecord);
  bool accepted = true;
  try {
    accepted = game_Hooks::callLoadOnline(reader);
  } catch (const java_lang_RuntimeException__ref&) {
    accepted = false;
  }
  // Refused for its contents as for its check: a copy goes aside before the next save
  // replaces the record with what the service starts from. Record 0 is not touched.
  if (reader && !accepted) game_RecordStore::setAside(kOnlineRecord, strings::recordUnreadable);
}
