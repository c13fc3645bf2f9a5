/*
 * A form row that never edits its own value. Pressing the row fires kRowPressed, and an editable
 * field then opens an editor through openTextEntry. A confirmed answer that differs from `value`
 * fires kTextEntered, and the owner decides what to store. The owner then updates the row through
 * setValue and setDisplayText. Only the dialog kept by the latest startEdit is listened to for
 * answers. The row and every dialog listen through the relay, which points back at the field.
 */
#include "engine/ui/TextFormField.h"

#include "engine/core/Display.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/EventRelay.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Style.h"
#include "engine/ui/TextEntryScreen.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"

ovix_TextFormField::ovix_TextFormField() : relay(make<ovix_EventRelay>(this)) {}

// The relay outlives the field wherever a widget or dialog still holds it, so it is cut loose
// here.
ovix_TextFormField::~ovix_TextFormField() { relay->disconnect(); }

void ovix_TextFormField::setDisplayText(const java_lang_String__ref& text) {
  // An equal text leaves the label alone and spares a relayout.
  if (ovix_System::equals(text, displayText)) return;
  displayText = text;
  if (valueLabel) {
    valueLabel->setText(text);
    // The label is laid out again because a new text can change its size.
    valueLabel->layout();
  }
}

void ovix_TextFormField::buildWidget(const ovix_Container__ref& parent) {
  ovix_Panel__ref panel = make<ovix_Panel>();
  panel->setLayout(make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical));
  panel->setStyle(ovix_UIScreen::alignedStyle(ovix_Style::kStretch, ovix_Style::kTop));
  panel->addListener(relay);
  // A field built before any display text shows an empty value label rather than none.
  if (!displayText) displayText = strings::emptyString.ref();
  // The caption and value labels share one cached left-top style, taken from alignedStyle.
  const ovix_Style__ref cell = ovix_UIScreen::alignedStyle(ovix_Style::kLeft, ovix_Style::kTop);
  ovix_UIScreen::addLabel(panel, caption, ovix_UITheme::formFont.ref(),
                          ovix_UITheme::formCaptionColor, cell);
  valueLabel = ovix_UIScreen::addLabel(panel, displayText, ovix_UITheme::formFont.ref(),
                                       ovix_UITheme::formValueColor, cell);
  parent->add(panel);
  // The panel is kept for getRow, and for the owner to place or hide it.
  row = panel;
}

void ovix_TextFormField::startEdit() {
  // The editor opens on `value`, not on the display text; a newer dialog replaces the older, whose
  // later answers then fail the source check in handleEvent.
  dialog = openTextEntry(caption, nullptr, value, maxLength);
  dialog->addListener(relay);
}

void ovix_TextFormField::handleEvent(jint id, const java_lang_Object__ref& source,
                                     const java_lang_Object__ref& arg) {
  // The row is the only panel that listens to this field, so a panel source means the row was
  // pressed.
  if (isInstanceOf<ovix_Panel>(source)) {
    // Event 1 first, so that a listener can still set the value the editor starts from.
    fireEvent(kRowPressed, displayText);
    if (editable != 0) {
      ovix_UIScreen::playClick();
      startEdit();
    }
    return;
  }
  // Cancels, events from any other source, and answers of a replaced dialog are dropped.
  if (id != ovix_Dialog::kConfirmed || !dialog || source.get() != dialog.get()) return;
  // An unchanged answer fires nothing.
  if (!ovix_System::equals(arg, value)) fireEvent(kTextEntered, arg);
}

ovix_Dialog__ref ovix_TextFormField::openTextEntry(const java_lang_String__ref& title,
                                                   const java_lang_String__ref& message,
                                                   const java_lang_String__ref& text,
                                                   jint maxLength) {
  // Features 5 and 9 together choose the platform dialog even where 4 or 10 is present.
  const bool nativeDialog = ovix_System::hasFeature(5) && ovix_System::hasFeature(9);
  if (!nativeDialog && (ovix_System::hasFeature(4) || ovix_System::hasFeature(10))) {
    ovix_TextEntryScreen__ref screen = make<ovix_TextEntryScreen>(title, message, text, maxLength);
    // The keyboard screen opens as a child of the current screen, and its dialog answers when it
    // closes.
    ovix_UIScreen::pushScreen(screen);
    return screen->getDialog();
  }
  return nativeShowInputDialog(title, message, text, maxLength);
}
