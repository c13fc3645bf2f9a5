// The options screen: the music and sound-effect volumes as sliders in tenths, the
// campaign reset behind a yes/no question, the online option and the account button.
// One instance for the whole run; the main menu and the battle menu show it as a child.
// Its tree is built on the first activation and kept, so the sliders stay where the
// player left them. Main thread only.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_SettingsScreen : ovix_UIScreen {
  OVIX_CLASS(game_SettingsScreen, ovix_UIScreen)

  // Action ids of the widgets.
  static constexpr jint kBack = 1;
  static constexpr jint kAccount = 2;
  static constexpr jint kSoundSlider = 3;
  static constexpr jint kMusicSlider = 4;
  static constexpr jint kSoundFull = 5;
  static constexpr jint kSoundMute = 6;
  static constexpr jint kMusicFull = 7;
  static constexpr jint kMusicMute = 8;
  static constexpr jint kOnlineOption = 10;
  static constexpr jint kReset = 11;
  // Atlas images.
  static constexpr jint kImageReset = 47;
  static constexpr jint kImageOptionOff = 62;
  static constexpr jint kImageOptionOn = 63;
  static constexpr jint kImageTrack = 66;
  static constexpr jint kImageThumb = 67;
  static constexpr jint kImageMute = 68;
  static constexpr jint kImageFull = 69;
  // The text group of the reset question.
  static constexpr jint kResetTextGroup = 4;
  // Application setting bits.
  static constexpr jint kOnlineFlag = 2;

  // Makes the instance.
  static void clinit();

  // Becomes the instance, replacing an older one.
  game_SettingsScreen();
  ~game_SettingsScreen() override;

  // The reset question's answer (1 yes, 0 no; others ignored), else the source widget's
  // action.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The application starts or stops the menu music for the volumes, then back.
  void onBack() override;
  // The reset question anew, then the tree.
  void buildUI() override;
  // The four rows: music, sound, reset, online option.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The skin's back button and the account button.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  // A row of mute button, slider (0 to 10, this value) and full button, appended to the
  // parent; answers the slider.
  ovix_Slider__ref addVolumeRow(const ovix_Container__ref& parent, jint sliderId, jint padding,
                                jint value, jint trackImage, jint thumbImage, jint fullId,
                                jint muteId);

  ovix_Slider__ref musicSlider;
  ovix_Slider__ref soundSlider;
  ovix_DialogScreen__ref resetDialog;

  static StaticRef<game_SettingsScreen__ref> instance;

 private:
  // A slider moved to v tenths: the channel's volume, the settings dirty, the volumes the
  // next save writes.
  static void setChannel(jint channel, jint v);
  // A captioned row of its own in the content.
  ovix_Container__ref addRow(const ovix_Container__ref& content, const ovix_Layout__ref& layout);
  // The captioned volume row of channel 0 (music) or 1 (sound), at the channel's volume.
  ovix_Slider__ref addVolumeControl(const ovix_Container__ref& content,
                                    const java_lang_String__ref& caption, jint sliderId,
                                    jint channel);
};
