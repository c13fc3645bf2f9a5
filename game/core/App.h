// The game's application: the program's one display. It boots the game behind the
// toolkit's splash screen, runs six loading steps one per frame, chooses the first screen
// (a first-start question for a new player, else the main screen), keeps the option bits
// and the two volumes, saves them with the progress blocks in record 0 (and the online
// service's record 4) through the record store, owns the menu music, makes the game
// data's objects from their type ids and answers the engine's hooks: the click sound and
// the virtual screen. The front-end and the online service are reached only through
// game_Hooks. Main thread only.
#pragma once

#include "engine/core/Display.h"
#include "game/core/Forward.h"

struct game_App : ovix_Display {
  OVIX_CLASS(game_App, ovix_Display)

  // The virtual screen: width 960 to 1560 at the physical aspect, at least 600 high; wide
  // from a ratio of 2.00.
  static constexpr jint kMinWidth = 960;
  static constexpr jint kMaxWidth = 1560;
  static constexpr jint kMinHeight = 600;
  static constexpr jint kWideRatioPercent = 200;
  // The record store's capacity and the records it keeps.
  static constexpr jint kRecordCapacity = 1024;
  static constexpr jint kSettingsRecord = 0;
  static constexpr jint kOnlineRecord = 4;
  // Option bits of settingsFlags.
  static constexpr jint kRateOffer = 1;
  static constexpr jint kFirstStartAnswer = 2;
  static constexpr jint kTutorialDue = 4;
  static constexpr jint kLinkPrompt = 8;
  // Bit 0x20 is stored inverted.
  static constexpr jint kStoredInverted = 0x20;
  // Loading steps; the last reads the settings.
  static constexpr jint kLoadingSteps = 6;
  // The first-start question's text group, and the menu music's name-table entry.
  static constexpr jint kFirstStartTexts = 2;
  static constexpr jint kMenuMusic = 3;

  // Every static back to its value at start-up (zero, false or null); tests start from
  // here.
  static void resetState();

  // The answer to the first-start question: from a dialog screen, option bit 2 set for
  // yes (1) and cleared for no (0), then the main screen. Any other source changes
  // nothing.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The display's start, the application singleton, the theme, the virtual screen, then
  // the splash screen made current without a fade.
  void start() override;
  // The current screen paused, then the settings saved when they were loaded and
  // something changed them.
  void pause() override;
  void resume() override;
  // Runs the next loading step; true once all six have run (at once, running nothing,
  // when the settings are loaded). A step that fails throws IllegalStateException
  // naming the step and the error: start-up cannot go on.
  bool loadStep() override;
  // The first-start question for a new player, else the main screen, through the fade.
  void createFirstScreen() override;
  // The game data's factory.
  ovix_Loadable__ref createObject(jint typeId) override;
  // The next of the interface's click sounds.
  void clickFeedback() override { playClickSound(); }
  void playClickSound();
  // True when settingsFlags and mask share a bit.
  bool getSetting(jint mask) override;
  // Marks the settings dirty (even when no bit changes), then sets or clears the mask.
  void setSetting(jint mask, bool on) override;
  // The virtual size from the physical screen, then the wide-screen flag.
  void setupScreen() override;

  // Writes record 0 (volumes, option bits, the progress blocks) and, when the online
  // service has its hooks, record 4. The settings-dirty flag is cleared only once every
  // record was written; false when one was not (a write that failed, a payload larger
  // than the store, or settings never loaded). A failed write sets the flag, so that the
  // next pause saves what a direct save (the campaign's, the first start's) could not.
  bool saveSettings();
  // Once: makes the record store and the online service, reads records 4 and 0 and
  // applies the volumes; a missing or refused record 0 makes a new player. A record 0
  // with a damaged block is set aside and written again from what was read.
  void loadSettings();
  // Makes the looping menu music once, then applyVolumesNow.
  void applyVolumes();
  // Takes both volumes from the audio layer (cacheVolumes), then plays the music when its
  // volume is at least 1, else stops it.
  void applyVolumesNow();
  // Takes both volumes from the audio layer for the next settings save, leaving the
  // music as it is: what a volume control calls on every change, so that a save before
  // the player leaves it keeps what they set.
  static void cacheVolumes();

  // A fixed seed for both generators, applied once the game data is read (the battle
  // screen seeds its own from the clock when it is read), so that a run replays.
  static void useSeed(jlong seed) noexcept {
    seedFixed = true;
    fixedSeed = seed;
  }

  ovix_AudioClip__ref music;
  jint loadingStep = 0;
  // Each loading step's wall-clock time in microseconds, for the boot-time line logged
  // once the last step has run.
  jlong stepMicros[kLoadingSteps] = {};

  static StaticRef<game_App__ref> instance;
  static StaticRef<game_RecordStore__ref> recordStore;
  static bool newPlayer;
  static bool settingsLoaded;
  static bool wideScreen;
  static jint settingsFlags;
  static jint musicVolume;
  static jint soundVolume;
  // The hints of the practice that the player has closed, a bit each
  // (game_BattleScreen::kPracticeHints).
  static jint extraFlags1;
  static jint extraFlags2;
  static bool seedFixed;
  static jlong fixedSeed;

 private:
  void runLoadingStep(jint step);
  // "loading steps: ..." with each step's time and their sum against the splash's own
  // minimum time.
  void logLoadingTimes() const;
  // "loading step <n> (<what it loads>) failed: ".
  static java_lang_String__ref loadingStepFailure(jint step);
  // Record 0's option bytes and blocks from a reader of record version v. A block that
  // fails starts anew (both when the campaign's is cut short); false when one failed.
  bool readSettingsRecord(const ovix_DataBuffer__ref& reader, jint v);
  void readOnlineRecord();
  void showMainScreen();
};
