/*
 * Runs the screen that sets up a single quick battle: an opponent strength slider with a caption
 * showing the number, and a check box for a computer opponent. buildContent resets the defaults
 * and builds the rows. Slider and check box events come back through handleEvent into onControl,
 * which updates the fields and the caption. startBattle turns the strength into a level, picks a
 * random board, hands both to the battle screen and makes it current. The row, caption and footer
 * builders are static so that another set-up screen can build the same layout for its own screen.
 */
#include "game/frontend/CustomBattleScreen.h"

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<game_CustomBattleScreen__ref> game_CustomBattleScreen::instance;

// Running the constructor also stores the new object as the single instance.
void game_CustomBattleScreen::clinit() { make<game_CustomBattleScreen>(); }

game_CustomBattleScreen::game_CustomBattleScreen() {
  instance = game_CustomBattleScreen__ref(this);
}

void game_CustomBattleScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                          const java_lang_Object__ref&) {
  if (!isInstanceOf<ovix_Widget>(source)) return;
  // The widget's id selects the control, and the event code becomes the value, such as the slider
  // position or the check box state.
  onControl(static_cast<ovix_Widget*>(source.get())->getId(), id);
}

void game_CustomBattleScreen::keyPressed(jint key) {
  // The fire key starts the battle whichever widget has focus; the result of startBattle is
  // ignored here.
  if (key == kFireKey) {
    startBattle();
    return;
  }
  ovix_UIScreen::keyPressed(key);
}

ovix_Container__ref game_CustomBattleScreen::addRow(const ovix_Container__ref& content) {
  ovix_Style__ref style = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter);
  style->setMargins(8, 0, 8, 0);
  // A vertical linear layout with no spacing, stretched across the content and centred.
  return addContainer(content, make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical), style);
}

ovix_Label__ref game_CustomBattleScreen::addCaption(const ovix_Container__ref& row,
                                                    const ovix_Style__ref& style,
                                                    const StaticRef<java_lang_String__ref>& text) {
  return addStyledLabel(row, style, translate(text.ref()), ovix_UITheme::auxFontAlt.ref(),
                        kLabelColor);
}

ovix_Label__ref game_CustomBattleScreen::buildStrengthRow(
    ovix_UIScreen& screen, const ovix_Container__ref& content, jint strength,
    const StaticRef<java_lang_String__ref>& caption) {
  // The content is laid out as a vertical stack with a gap of 12 between rows.
  setMargins3(content, 40, 0, 0);
  content->setLayout(make<ovix_LinearLayout>(12, ovix_LinearLayout::kVertical));
  ovix_Container__ref row = addRow(content);
  // As wide as the row and centred within it, so that the number can change without a
  // new layout.
  ovix_Style__ref labelStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter);
  labelStyle->setMargins(8, 0, 8, 0);
  ovix_Label__ref label = addCaption(row, labelStyle, caption);
  label->setAnchor(ovix_Drawable::kHCenter);
  // The caption is filled in before the slider is added, so it shows the starting strength from
  // the first frame.
  showStrength(label, caption, strength);
  screen.addSlider(row, kStrengthSlider, 16, strength, ovix_Image::get(kTrackImage),
                   ovix_Image::get(kThumbImage));
  // The caption is returned so the caller can keep it and refresh it from its own slider events.
  return label;
}

void game_CustomBattleScreen::showStrength(const ovix_Label__ref& label,
                                           const StaticRef<java_lang_String__ref>& caption,
                                           jint strength) {
  // A null label, as before buildContent has stored one, leaves nothing to update.
  if (!label) return;
  // Every occurrence of the translated placeholder in the translated caption becomes the decimal
  // strength; at strength 7 the placeholder reads "7".
  label->setText(ovix_StringUtil::replaceAll(translate(caption.ref()),
                                             translate(strings::setupStrengthPlaceholder.ref()),
                                             java_lang_String::valueOfInt(strength)));
}

void game_CustomBattleScreen::buildSetupFooter(ovix_UIScreen& screen,
                                               const ovix_Container__ref& parent) {
  screen.makeButton(parent, kBack);
  screen.addButtonRight(parent, kStart, translate(strings::setupStartCaption.ref()), nullptr, -1);
}

void game_CustomBattleScreen::buildContent(const ovix_WidgetRoot__ref&,
                                           const ovix_Container__ref& content) {
  // The defaults are reset on every build, so a rebuilt screen starts again at strength 5 against
  // the computer.
  computerOpponent = true;
  strength = 5;
  // The caption is kept in strengthCaption so that onControl can rewrite it when the slider moves.
  strengthCaption = buildStrengthRow(*this, content, strength, strings::setupStrengthLabel);

  ovix_Style__ref rowStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter);
  rowStyle->setMargins(8, 0, 8, 0);
  ovix_Container__ref row =
      addContainer(content, make<ovix_BoxLayout>(16, ovix_BoxLayout::kHorizontal), rowStyle);
  // Within the horizontal box, the caption is styled to the right and the check box to the left.
  addCaption(row, ovix_Style::create(ovix_Style::kRight, ovix_Style::kCenter),
             strings::setupComputerLabel);
  addCheckBox(row, ovix_Style::create(ovix_Style::kLeft, ovix_Style::kCenter), kComputerBox,
              computerOpponent, ovix_Image::get(kBoxOnImage), ovix_Image::get(kBoxOffImage));
  listenToFocusableChildren(row);
}

void game_CustomBattleScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                          const ovix_Container__ref& parent) {
  buildSetupFooter(*this, parent);
}

void game_CustomBattleScreen::onControl(jint id, jint value) {
  switch (id) {
    case kBack:
      onBack();
      break;
    case kStart:
      startBattle();
      break;
    case kStrengthSlider:
      // Slider values of 0 or 1 both map to strength 1; higher values pass through unchanged.
      strength = strengthOf(value);
      showStrength(strengthCaption, strings::setupStrengthLabel, strength);
      break;
    case kComputerBox:
      // Any nonzero value counts as checked.
      computerOpponent = value != 0;
      game_Util::playClick();
      break;
    default:
      break;
  }
}

bool game_CustomBattleScreen::startBattle() {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance.ref();
  // Both the battle screen and the display must exist; otherwise a log line is written and nothing
  // changes on screen.
  if (!battle || !display) {
    nativeLog(strings::setupNoBattleScreen);
    return false;
  }
  // Strength 1 gives level 0, 5 gives 120 / 9 = 13 and 10 gives 30, with integer division.
  const jint level = levelOf(strength);
  const jint board = ovix_MathUtil::random(kLastBoard);
  // A refused start returns before the parent and display are touched, so this screen stays
  // current.
  if (!battle->startQuickBattle(board, level, computerOpponent)) {
    nativeLog(strings::setupBattleRefused);
    return false;
  }
  // The battle's parent is set before it becomes current, pointing it at the main menu instead of
  // this screen.
  battle->parent = ovix_Displayable__ref(game_MainMenuScreen::instance.ref());
  display->setCurrent(battle);
  return true;
}
