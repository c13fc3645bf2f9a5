/*
 * A modal text editor built from the UIScreen builders: a vertical column of optional title and
 * message labels and one text field, with cancel (id 2) and accept (id 1) footer buttons. Every
 * way out goes through finish. finish fires the dialog with a code and an answer, then leaves
 * through the base's back. The text field's confirm event, the accept button and onBack all end
 * there. Text input is requested from the platform only while the screen is active.
 */
#include "engine/ui/TextEntryScreen.h"

#include "engine/core/System.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"

ovix_TextEntryScreen::ovix_TextEntryScreen(const java_lang_String__ref& t,
                                           const java_lang_String__ref& m,
                                           const java_lang_String__ref& initial, jint limit)
    : title(t), message(m), text(initial), maxLength(limit), dialog(make<ovix_Dialog>()) {}

void ovix_TextEntryScreen::activate() {
  // The base builds the tree on first activation, so textField exists by the time focus is set
  // below.
  ovix_UIScreen::activate();
  ovix_System::beginTextInput();
  // Focus on the field makes the root pass keys and typed characters to it.
  if (root && textField) root->setFocus(textField);
}

void ovix_TextEntryScreen::deactivate() {
  // Text input ends before the base deactivates, the reverse of the order in activate.
  ovix_System::endTextInput();
  ovix_UIScreen::deactivate();
}

void ovix_TextEntryScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                       const java_lang_Object__ref& arg) {
  // The field's only event is its confirm (fire key or return), so any event from it ends the
  // dialog with the field's current text.
  if (textField && source.get() == textField.get()) {
    playClick();
    finish(ovix_Dialog::kConfirmed, textField->getText());
    return;
  }
  // Button events reach the base, which calls onButton with the firing widget's id.
  ovix_UIScreen::handleEvent(id, source, arg);
}

void ovix_TextEntryScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id == 1) {
    playClick();
    // Without a built field the initial text is the answer.
    finish(ovix_Dialog::kConfirmed, textField ? textField->getText() : text);
  } else if (id == 2) {
    playClick();
    finish(ovix_Dialog::kCancelled, nullptr);
  }
}

void ovix_TextEntryScreen::onBack() { finish(ovix_Dialog::kCancelled, nullptr); }

void ovix_TextEntryScreen::finish(jint code, const java_lang_String__ref& answer) {
  // The answer's listeners may drop the last outside reference to this screen.
  ovix_TextEntryScreen__ref self(this);
  dialog->fireEvent(code, answer);
  // The base refuses back while a busy popup is young; the dialog has then already answered.
  ovix_UIScreen::onBack();
}

void ovix_TextEntryScreen::buildContent(const ovix_WidgetRoot__ref&,
                                        const ovix_Container__ref& content) {
  setMargins2(content, 80, percentOfWidth(15));
  content->setLayout(make<ovix_LinearLayout>(32, ovix_LinearLayout::kVertical));
  if (title) {
    addLabel(content, title, ovix_UITheme::formFont.ref(), ovix_UITheme::formCaptionColor,
             ovix_Style::DEFAULT.ref());
  }
  if (message) {
    addLabel(content, message, ovix_UITheme::formFont.ref(), ovix_UITheme::formValueColor,
             ovix_Style::DEFAULT.ref());
  }
  // A style of its own, stretched across and centred vertically, replaces the shared FILL the
  // field starts with.
  textField = make<ovix_TextField>();
  textField->setFont(ovix_UITheme::formFont.ref());
  textField->setMaxLength(maxLength);
  textField->setColor(ovix_UITheme::formValueColor);
  textField->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  // The screen's relay, not the screen, listens, so handleEvent sees the field's confirm.
  textField->addListener(listener());
  // setText ignores the maximum length, so an initial text longer than maxLength is kept whole;
  // only typing is limited.
  textField->setText(text);
  content->add(textField);
}

void ovix_TextEntryScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& parent) {
  // The ids match onButton: 2 cancels, 1 accepts.
  addButton(parent, 2, translate(strings::buttonCancelCaption), nullptr, -1);
  addButtonRight(parent, 1, translate(strings::buttonAcceptCaption), nullptr, -1);
}
