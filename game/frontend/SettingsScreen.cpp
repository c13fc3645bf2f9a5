/*
 * Builds the settings screen and turns its widget events into volume, option and reset actions.
 * buildUI makes the reset question, then runs the base buildUI; buildContent keeps the two sliders
 * in fields for the mute and full buttons. handleEvent first checks whether an event comes from
 * the question, then dispatches the other widgets by id. Slider events carry the new value in
 * tenths, which setChannel writes as ten times that system volume.
 */
#include "game/frontend/SettingsScreen.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/UITheme.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/String.h"

StaticRef<game_SettingsScreen__ref> game_SettingsScreen::instance;

namespace {

constexpr jint kSettingsCaptionColour = static_cast<jint>(0xFFFFECAF);
constexpr jint kSettingsRowSpacing = 12;
constexpr jint kSettingsRowMargin = 8;
// The slider range is 0 to 10, one step per tenth of full volume.
constexpr jint kSettingsVolumeMaximum = 10;

// A focusable image button carrying the given id and reporting to the given listener; used for the
// mute and full buttons.
ovix_ImageView__ref settingsImageButton(const ovix_EventListener__ref& heard, jint image, jint id) {
  ovix_ImageView__ref button = make<ovix_ImageView>();
  button->setImage(ovix_Image::get(image));
  button->setId(id);
  button->setFocusable(true);
  button->addListener(heard);
  return button;
}

}  // namespace

void game_SettingsScreen::clinit() { make<game_SettingsScreen>(); }

game_SettingsScreen::game_SettingsScreen() { instance = game_SettingsScreen__ref(this); }

game_SettingsScreen::~game_SettingsScreen() = default;

void game_SettingsScreen::buildUI() {
  // Made anew on every build and listened to by this screen, so its answers reach handleEvent with
  // the dialog as their source.
  resetDialog = make<ovix_DialogScreen>(2, ovix_TextTable::getGroup(kResetTextGroup));
  resetDialog->addListener(listener());
  ovix_UIScreen::buildUI();
}

ovix_Container__ref game_SettingsScreen::addRow(const ovix_Container__ref& content,
                                                const ovix_Layout__ref& layout) {
  // Each row takes the full content width, with the row margin set through setMargins.
  ovix_Style__ref style = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter);
  style->setWidth(100, ovix_Style::kPercent);
  style->setMargins(kSettingsRowMargin, 0, kSettingsRowMargin, 0);
  return addContainer(content, layout, style);
}

void game_SettingsScreen::buildContent(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& content) {
  setMargins3(content, 16, 0, 0);
  content->setLayout(make<ovix_LinearLayout>(kSettingsRowSpacing, ovix_LinearLayout::kVertical));
  const ovix_Font__ref& font = ovix_UITheme::auxFontAlt.ref();

  musicSlider = addVolumeControl(content, translate(strings::settingsMusicCaption), kMusicSlider, 0);
  soundSlider = addVolumeControl(content, translate(strings::settingsSoundCaption), kSoundSlider, 1);

  // The reset is a check box that looks the same in both states: a push button.
  ovix_Container__ref reset =
      addRow(content, make<ovix_BoxLayout>(16, ovix_BoxLayout::kHorizontal));
  addStyledLabel(reset, alignedStyle(ovix_Style::kRight, ovix_Style::kCenter),
                 translate(strings::settingsResetCaption), font, kSettingsCaptionColour);
  ovix_Image__ref resetImage = ovix_Image::get(kImageReset);
  // Both states use the same image, so the starting true state does not show.
  addCheckBox(reset, alignedStyle(ovix_Style::kLeft, ovix_Style::kCenter), kReset, true, resetImage,
              resetImage);
  // The row's focusable widgets report to this screen's listener.
  listenToFocusableChildren(reset);

  game_App__ref app = game_App::instance;
  ovix_Container__ref option =
      addRow(content, make<ovix_BoxLayout>(16, ovix_BoxLayout::kHorizontal));
  addStyledLabel(option, alignedStyle(ovix_Style::kRight, ovix_Style::kCenter),
                 translate(strings::settingsOnlineCaption), font, kSettingsCaptionColour);
  // Checked from the application's kOnlineFlag setting; without an application it starts
  // unchecked.
  addCheckBox(option, alignedStyle(ovix_Style::kLeft, ovix_Style::kCenter), kOnlineOption,
              app && app->getSetting(kOnlineFlag), ovix_Image::get(kImageOptionOn),
              ovix_Image::get(kImageOptionOff));
  listenToFocusableChildren(option);
}

ovix_Slider__ref game_SettingsScreen::addVolumeControl(const ovix_Container__ref& content,
                                                       const java_lang_String__ref& caption,
                                                       jint sliderId, jint channel) {
  ovix_Container__ref row =
      addRow(content, make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical));
  addStyledLabel(row, alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter), caption,
                 ovix_UITheme::auxFontAlt.ref(), kSettingsCaptionColour);
  // Channel 0 gets the music ids, any other channel the sound ids.
  const bool music = channel == 0;
  // The system volume moves ten per slider step: 70 shows as 7, and integer division makes 75 show
  // as 7 as well.
  return addVolumeRow(row, sliderId, 16, ovix_System::getVolume(channel) / 10, kImageTrack,
                      kImageThumb, music ? kMusicFull : kSoundFull, music ? kMusicMute : kSoundMute);
}

ovix_Slider__ref game_SettingsScreen::addVolumeRow(const ovix_Container__ref& parent, jint sliderId,
                                                   jint padding, jint value, jint trackImage,
                                                   jint thumbImage, jint fullId, jint muteId) {
  ovix_Slider__ref slider = make<ovix_Slider>();
  slider->setId(sliderId);
  slider->setPadding(padding, padding);
  slider->setMaximum(kSettingsVolumeMaximum);
  slider->setValue(value);
  slider->setImages(ovix_Image::get(trackImage), ovix_Image::get(thumbImage));
  // Listening only after the value is set: building reports nothing.
  slider->addListener(listener());
  ovix_Container__ref row = make<ovix_Container>();
  row->setLayout(make<ovix_LinearLayout>(16, ovix_LinearLayout::kHorizontal));
  row->setStyle(alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  // Mute to the left of the slider and full to its right, each an image button reporting its own
  // id.
  row->add(settingsImageButton(listener(), kImageMute, muteId));
  row->add(slider);
  row->add(settingsImageButton(listener(), kImageFull, fullId));
  parent->add(row);
  return slider;
}

void game_SettingsScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
  addButtonRight(parent, kAccount, translate(strings::settingsAccountCaption), nullptr, -1);
}

void game_SettingsScreen::onBack() {
  if (game_App__ref app = game_App::instance) app->applyVolumesNow();
  ovix_UIScreen::onBack();
}

void game_SettingsScreen::setChannel(jint channel, jint v) {
  // Without a display the settings are not marked dirty, but the volume and cache still change.
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setSettingsDirty();
  // Example: slider value 6 sets that channel's volume to 60.
  ovix_System::setVolume(channel, v * 10);
  game_App::cacheVolumes();
}

void game_SettingsScreen::handleEvent(jint v, const java_lang_Object__ref& source,
                                      const java_lang_Object__ref&) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // Events from the question are matched by identity and always end here, whatever their value;
  // values other than yes and no change nothing.
  if (resetDialog && source.object == resetDialog.object) {
    // The question, answered, no longer holds this screen as its parent: the two would
    // keep each other.
    if (v == ovix_DialogScreen::kNo || v == ovix_DialogScreen::kYes) resetDialog->parent = nullptr;
    if (v == ovix_DialogScreen::kNo) {
      // No returns the display to this screen.
      if (display) display->setCurrent(ovix_Displayable__ref(this));
    } else if (v == ovix_DialogScreen::kYes) {
      // Yes starts a new campaign, marks the tutorial due and goes to the main menu, each step
      // skipped when its instance is missing.
      if (game_CampaignScreen__ref campaign = game_CampaignScreen::instance) campaign->newGame();
      if (game_App__ref app = game_App::instance) app->setSetting(game_App::kTutorialDue, true);
      if (display && game_MainMenuScreen::instance) {
        display->setCurrent(game_MainMenuScreen::instance.ref());
      }
    }
    return;
  }
  // Other sources that are not widgets are ignored.
  if (!isInstanceOf<ovix_Widget>(source)) return;
  switch (static_cast<ovix_Widget*>(source.get())->getId()) {
    case kBack:
      onBack();
      break;
    case kAccount:
      playClick();
      if (ovix_AccountScreen::instance) pushScreen(ovix_AccountScreen::instance.ref());
      break;
    case kSoundSlider:
      // v is the slider's value in tenths; sound is channel 1 and music channel 0.
      setChannel(1, v);
      break;
    case kMusicSlider:
      setChannel(0, v);
      break;
    case kSoundFull:
      // Full and mute set the matching slider's value directly, to 10 or 0.
      soundSlider->setValue(kSettingsVolumeMaximum);
      break;
    case kSoundMute:
      soundSlider->setValue(0);
      break;
    case kMusicFull:
      musicSlider->setValue(kSettingsVolumeMaximum);
      break;
    case kMusicMute:
      musicSlider->setValue(0);
      break;
    case kOnlineOption:
      game_Util::playClick();
      // v is the check box's state; any nonzero value sets the option.
      if (game_App__ref app = game_App::instance) app->setSetting(kOnlineFlag, v != 0);
      break;
    case kReset:
      game_Util::playClick();
      // The question is shown as a child, and its answer comes back through the identity check
      // above.
      if (display) display->showChild(resetDialog);
      break;
    default:
      break;
  }
}
