// The settings screen over the booted game: the sliders in tenths of the volumes, the
// mute and full buttons, the reset question, the online option, leaving with the music
// on and off, the battle menu's way in; then the volumes and option a pause saves and a
// second start restores, with and without a confirmed reset in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/MusicBackend.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

// The widget of the tree with that action id, depth first; null when none.
ovix_Widget__ref settingsWidget(const ovix_Widget__ref& widget, jint id) {
  // A null widget or subtree gives null, so callers can pass an unbuilt root or an empty child
  // slot.
  if (!widget) return nullptr;
  if (widget->getId() == id) return widget;
  // Only containers have children to search, so any other widget that lacks the id ends this
  // branch.
  if (!isInstanceOf<ovix_Container>(widget)) return nullptr;
  auto container = ref_cast<ovix_Container__ref>(widget);
  for (jint i = 0; i < container->getChildCount(); ++i) {
    // Children are searched in index order and the first match returns, so with duplicate ids the
    // earliest in depth-first order wins.
    if (ovix_Widget__ref found = settingsWidget(container->getChild(i), id)) return found;
  }
  return nullptr;
}

// The music player's plays and stops, passed on to the player in use.
class MusicCalls final : public MusicBackend {
 public:
  // Only play and stop are recorded in calls. Every other method is forwarded to the wrapped
  // backend without a trace.
  explicit MusicCalls(MusicBackend& inner) : inner_(inner) {}
  int32_t open(const std::string& path) override { return inner_.open(path); }
  void play(int32_t player, bool loop) override {
    calls.push_back("play");
    inner_.play(player, loop);
  }
  void stop(int32_t player) override {
    calls.push_back("stop");
    inner_.stop(player);
  }
  void pause(int32_t player) override { inner_.pause(player); }
  void resume(int32_t player) override { inner_.resume(player); }
  void release(int32_t player) override { inner_.release(player); }
  void setGain(float gain) override { inner_.setGain(gain); }
  bool takeFinished() override { return inner_.takeFinished(); }
  // Holds "play" and "stop" in the order the screens issued them, so tests can compare the whole
  // sequence.
  std::vector<std::string> calls;

 private:
  // Held by reference, so the wrapped backend must outlive this wrapper.
  MusicBackend& inner_;
};

class SettingsScreenTest : public testing::Test {
 protected:
  // Volumes are read and set through static ovix_System calls and so outlast the test; this puts
  // both channels back at 100 for the next one.
  void TearDown() override {
    ovix_System::setVolume(0, 100);
    ovix_System::setVolume(1, 100);
  }
  // Boots over the folder to the main menu and opens the settings through entry 3.
  game_SettingsScreen__ref open(GameHost& game) {
    // Gives null if the boot fails or the settings never settle, so each caller asserts on the
    // result before using it.
    if (!game.bootToMainMenu()) return nullptr;
    game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kSettings));
    if (!game.settleOn<game_SettingsScreen>()) return nullptr;
    return game.current<game_SettingsScreen>();
  }
  static ovix_Widget__ref widget(const game_SettingsScreen__ref& s, jint id) {
    return settingsWidget(ovix_Widget__ref(s->getRoot()), id);
  }
  // A touch on the slider where it takes that value (1 to 10).
  static void tapSlider(GameHost& game, const ovix_Slider__ref& slider, jint value) {
    // The touch lands in the middle of the value's tenth of the padded track, so integer division
    // cannot push it into a neighbour. With width 340 and padding 20 the track is 300, and value 3
    // touches at x + 20 + 60 + 15 = x + 95.
    const jint track = slider->getWidth() - 2 * slider->paddingX;
    game.host.tap(slider->getX() + slider->paddingX + (value - 1) * track / 10 + track / 20,
                  slider->getY() + slider->getHeight() / 2);
  }
  // settingsDirty marks unsaved changes. clean() resets it so each check sees only the action that
  // follows.
  static bool dirty() { return GameHost::app()->settingsDirty; }
  static void clean() { GameHost::app()->settingsDirty = false; }

  TempDir documents;
};

TEST_F(SettingsScreenTest, SlidersShowTenthsAndReachTheVolumes) {
  ovix_System::setVolume(0, 55);
  ovix_System::setVolume(1, 100);
  GameHost game(documents.path());
  auto settings = open(game);
  ASSERT_TRUE(settings);
  // The slider shows the volume divided by ten, so the remainder is dropped.
  EXPECT_EQ(settings->musicSlider->getValue(), 5) << "55 shows as 5";
  EXPECT_EQ(settings->soundSlider->getValue(), 10);
  EXPECT_EQ(GameHost::app()->musicVolume, 55);

  // Mute and full reach the volumes through the sliders' own events (ids 4 and 3), and
  // each change is what the next save writes.
  const struct {
    jint button;
    jint channel;
    jint volume;
  } presses[] = {{game_SettingsScreen::kMusicMute, 0, 0},
                 {game_SettingsScreen::kSoundMute, 1, 0},
                 {game_SettingsScreen::kMusicFull, 0, 100},
                 {game_SettingsScreen::kSoundFull, 1, 100}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.button);
    // Clearing first makes dirty() reflect only this press and not the one before it.
    clean();
    game.tap(widget(settings, p.button));
    EXPECT_EQ(ovix_System::getVolume(p.channel), p.volume);
    // Checks the App's own copy of the channel's volume alongside the System's.
    EXPECT_EQ(p.channel == 0 ? game_App::musicVolume : game_App::soundVolume, p.volume);
    EXPECT_TRUE(dirty());
  }
  // A slider that fires stores whole tenths: 5 is 50.
  settings->musicSlider->setValue(5);
  EXPECT_EQ(ovix_System::getVolume(0), 50);
  // Mute on a muted slider fires nothing: the settings stay clean.
  settings->musicSlider->setValue(0);
  // Cleared after the slider is set to 0, so any flag that the zeroing itself raised does not
  // count against the mute press.
  clean();
  game.tap(widget(settings, game_SettingsScreen::kMusicMute));
  EXPECT_FALSE(dirty());
  EXPECT_EQ(ovix_System::getVolume(0), 0);
}

TEST_F(SettingsScreenTest, TheOptionBoxShowsTheFlagAsFirstBuiltAndTogglesIt) {
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  // A new player starts with the flag set, so the box is expected checked and the untick can be
  // seen.
  ASSERT_TRUE(GameHost::app()->getSetting(game_SettingsScreen::kOnlineFlag)) << "a new player";
  game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  auto settings = game.current<game_SettingsScreen>();
  auto box = ref_cast<ovix_CheckBox__ref>(widget(settings, game_SettingsScreen::kOnlineOption));
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isChecked());
  clean();
  game.tap(box);
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(GameHost::app()->getSetting(game_SettingsScreen::kOnlineFlag));
  EXPECT_TRUE(dirty());
  // The flag changed elsewhere: the kept tree still shows what the player left.
  GameHost::app()->setSetting(game_SettingsScreen::kOnlineFlag, true);
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(widget(settings, game_SettingsScreen::kOnlineOption).get(), box.get());
}

TEST_F(SettingsScreenTest, TheResetAsksFirstAndOnYesRestartsTheCampaign) {
  GameHost game(documents.path());
  auto settings = open(game);
  ASSERT_TRUE(settings);
  game_CampaignScreen__ref campaign = game_CampaignScreen::instance;
  ASSERT_TRUE(campaign);
  // Turned off so that the reset turning it back on can be observed.
  GameHost::app()->setSetting(game_App::kTutorialDue, false);
  campaign->money = 999;
  campaign->player->level = 4;

  // No: back on this screen, nothing changed.
  game.tap(widget(settings, game_SettingsScreen::kReset));
  ASSERT_TRUE(game.settleOn<ovix_DialogScreen>());
  EXPECT_EQ(game.current<ovix_DialogScreen>().get(), settings->resetDialog.get());
  // Answers through the dialog directly rather than by a touch.
  settings->resetDialog->answerNo();
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  EXPECT_EQ(campaign->money, 999);
  EXPECT_FALSE(GameHost::app()->getSetting(game_App::kTutorialDue));

  // Yes: a new campaign, the battle first again, and the main menu.
  game.tap(widget(settings, game_SettingsScreen::kReset));
  ASSERT_TRUE(game.settleOn<ovix_DialogScreen>());
  // The button with id 1 is the dialog's "yes".
  game.tap(GameHost::childWithId(settings->resetDialog->getRoot(), 1));
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(campaign->money, game_CampaignScreen::kNewGameMoney);
  EXPECT_EQ(campaign->player->level, 0);
  EXPECT_TRUE(GameHost::app()->getSetting(game_App::kTutorialDue));
  // Another answer is ignored.
  settings->handleEvent(7, settings->resetDialog, nullptr);
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>());
}

TEST_F(SettingsScreenTest, LeavingStartsOrStopsTheMenuMusic) {
  GameHost game(documents.path());
  auto settings = open(game);
  ASSERT_TRUE(settings);
  // Wraps whatever backend is installed now, so playback still reaches it while plays and stops
  // are counted.
  MusicCalls music(musicBackend());
  ScopedBackend<MusicBackend, &setMusicBackend> installed(&music);
  // Setting the slider to 0 only records the volume; the music changes when the screen is left.
  settings->musicSlider->setValue(0);
  EXPECT_TRUE(music.calls.empty()) << "the slider alone leaves the music as it is";
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  // Leaving with the music volume at zero stops the menu music.
  EXPECT_EQ(music.calls, std::vector<std::string>{"stop"});
  game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  // Value 1 is volume 10 (see the last check), which is enough for leaving to start the music
  // again.
  settings->musicSlider->setValue(1);
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "play"}));
  EXPECT_EQ(ovix_System::getVolume(0), 10);
}

TEST_F(SettingsScreenTest, TheBattleMenuShowsThisScreenAndBackReturnsToIt) {
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  // A running battle is needed before its menu can be reached through onBack.
  ASSERT_TRUE(battle && battle->startTutorialBattle());
  ovix_Display::instance->setCurrent(battle);
  ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  battle->onBack();
  ASSERT_TRUE(game.settleOn<game_BattleMenuScreen>(200));
  auto menu = game.current<game_BattleMenuScreen>();
  // The settings button is pressed with no source widget.
  menu->onButton(game_BattleMenuScreen::kSettings, nullptr);
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  // The battle menu shows the same single settings screen as the main menu.
  EXPECT_EQ(game.current<game_SettingsScreen>().get(), game_SettingsScreen::instance.get());
  game.tapBack();
  EXPECT_TRUE(game.settleOn<game_BattleMenuScreen>());
}

TEST_F(SettingsScreenTest, ScreenshotShowsTheControls) {
  GameHost game(documents.path());
  auto settings = open(game);
  ASSERT_TRUE(settings);
  settings->musicSlider->setValue(6);
  game.frames(2);
  game.screenshot("settings-screen");
  // The fill up to the value, the track beyond it; the option's check mark, the reset
  // button's turning arrow, the speakers of mute and full volume and the back arrow,
  // each over its flat colour.
  auto slider = settings->musicSlider;
  const jint sy = slider->getY() + slider->getHeight() / 2;
  const jint sx = slider->getX() + slider->paddingX;
  // sx + 30 lies within the fill for value 6, while sx + 290 lies beyond it on the bare track.
  EXPECT_EQ(game.at(sx + 30, sy), rgbaOf(0xFFE0C040)) << "fill";
  EXPECT_EQ(game.at(sx + 290, sy), rgbaOf(0xFF404040)) << "track";
  const struct {
    jint id;
    ovix_bundlegen::NamedPicture picture;
  } controls[] = {{game_SettingsScreen::kOnlineOption, ovix_bundlegen::kOptionOnPicture},
                  {game_SettingsScreen::kReset, ovix_bundlegen::kResetPicture},
                  {game_SettingsScreen::kMusicMute, ovix_bundlegen::kMutePicture},
                  {game_SettingsScreen::kMusicFull, ovix_bundlegen::kFullPicture},
                  {game_SettingsScreen::kSoundMute, ovix_bundlegen::kMutePicture},
                  {game_SettingsScreen::kBack, ovix_bundlegen::kBackIcon}};
  for (const auto& c : controls) {
    EXPECT_EQ(game.glyphFault(widget(settings, c.id), c.picture), "") << "control " << c.id;
  }
  // The menu scene's squares, settled, lie clear of every control: the scene is a
  // backdrop, not something that reads as one more button.
  struct Box {
    jint x, y, size;
  };
  namespace demo = ovix_bundlegen;
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;
  const Box squares[] = {{demo::kSlideToX, demo::kSlideY, demo::kSlidSize},
                         {demo::kFadedX, demo::kFadedY, 48},
                         {demo::kBlinkX, demo::kBlinkY, 48}};
  for (jint id : {game_SettingsScreen::kBack, game_SettingsScreen::kAccount,
                  game_SettingsScreen::kSoundSlider, game_SettingsScreen::kMusicSlider,
                  game_SettingsScreen::kSoundFull, game_SettingsScreen::kSoundMute,
                  game_SettingsScreen::kMusicFull, game_SettingsScreen::kMusicMute,
                  game_SettingsScreen::kOnlineOption, game_SettingsScreen::kReset}) {
    const ovix_Widget__ref c = widget(settings, id);
    for (const Box& b : squares) {
      // Square positions are given on a 1024 by 600 layout and scaled to the virtual display. A
      // square at x 512 on a 2048-wide display starts at 1024.
      const jint left = b.x * w / 1024, top = b.y * h / 600;
      // Two boxes are apart when one lies wholly left of, right of, above or below the other.
      // Shared edges count as apart because the tests use <=.
      const bool apart = left + b.size <= c->getX() || c->getX() + c->getWidth() <= left ||
                         top + b.size <= c->getY() || c->getY() + c->getHeight() <= top;
      EXPECT_TRUE(apart) << "control " << id << " over the square at " << b.x << ", " << b.y;
    }
  }
}

// A player's choices over two starts on one documents folder, by injected touches.
class SettingsPersistenceTest : public SettingsScreenTest {};

TEST_F(SettingsPersistenceTest, ThePauseKeepsWhatThePlayerSet) {
  {
    GameHost game(documents.path());
    auto settings = open(game);
    ASSERT_TRUE(settings);
    game.tap(widget(settings, game_SettingsScreen::kMusicMute));
    tapSlider(game, settings->soundSlider, 3);
    EXPECT_EQ(settings->soundSlider->getValue(), 3);
    game.tap(widget(settings, game_SettingsScreen::kOnlineOption));
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    // The pause writes the settings and clears settingsDirty, which the next line confirms.
    game.host.view().onPause();
    EXPECT_FALSE(GameHost::app()->settingsDirty);
  }
  // Back to 100 so that any lower value after the second boot can only come from the saved record.
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  MusicCalls music(musicBackend());
  ScopedBackend<MusicBackend, &setMusicBackend> installed(&music);
  GameHost game(documents.path());
  auto settings = open(game);
  ASSERT_TRUE(settings);
  // Music was muted and the sound slider touched at 3, so the second start must show 0 and 3 with
  // the option unticked.
  EXPECT_EQ(settings->musicSlider->getValue(), 0);
  EXPECT_EQ(settings->soundSlider->getValue(), 3);
  EXPECT_FALSE(ref_cast<ovix_CheckBox__ref>(widget(settings, game_SettingsScreen::kOnlineOption))->isChecked());
  EXPECT_EQ(ovix_System::getVolume(0), 0);
  EXPECT_EQ(ovix_System::getVolume(1), 30);
  // With the music volume restored at zero, the menu must not start its music on the second boot.
  EXPECT_EQ(std::count(music.calls.begin(), music.calls.end(), "play"), 0) << "no menu music";
}

TEST_F(SettingsPersistenceTest, AConfirmedResetBeforeThePauseKeepsTheMovedSliders) {
  {
    GameHost game(documents.path());
    auto settings = open(game);
    ASSERT_TRUE(settings);
    // Progress and a cleared tutorial flag, so the confirmed reset has something to undo.
    game_CampaignScreen::instance->money = 999;
    GameHost::app()->setSetting(game_App::kTutorialDue, false);
    game.tap(widget(settings, game_SettingsScreen::kMusicMute));
    tapSlider(game, settings->soundSlider, 4);
    // The reset follows the volume changes, so the check after the restart shows the reset kept
    // them.
    game.tap(widget(settings, game_SettingsScreen::kReset));
    ASSERT_TRUE(game.settleOn<ovix_DialogScreen>());
    game.tap(GameHost::childWithId(settings->resetDialog->getRoot(), 1));
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    game.host.view().onPause();
    EXPECT_FALSE(GameHost::app()->settingsDirty);
  }
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  // Volumes set before the reset survive it and the pause that saves them.
  EXPECT_EQ(ovix_System::getVolume(0), 0);
  EXPECT_EQ(ovix_System::getVolume(1), 40);
  EXPECT_EQ(game_CampaignScreen::instance->money, game_CampaignScreen::kNewGameMoney);
  // The reset set the tutorial as due again, and the save kept that.
  EXPECT_TRUE(GameHost::app()->getSetting(game_App::kTutorialDue));
  // Play starts the quick battle at once.
  game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  // With the tutorial due, Play goes straight into a battle instead of the campaign.
  EXPECT_TRUE(game.settleOn<game_BattleScreen>());
}

}  // namespace
}  // namespace ovix_test
