// The toolkit's keyboard screen: a title, a message, one text field and OK and cancel
// buttons. It answers through its dialog (0 with the text, 1 with null) and then goes
// back to the screen that opened it.
#pragma once

#include "engine/ui/UIScreen.h"

struct ovix_TextEntryScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_TextEntryScreen, ovix_UIScreen)

  ovix_TextEntryScreen(const java_lang_String__ref& title, const java_lang_String__ref& message,
                       const java_lang_String__ref& text, jint maxLength);

  // The text field confirmed (fire or return): the text is the answer.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The keys and typed characters go to the text field.
  void activate() override;
  void deactivate() override;
  // Cancels.
  void onBack() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  // 1 confirms, 2 cancels.
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  const ovix_Dialog__ref& getDialog() const noexcept { return dialog; }
  // The dialog answers, then the base's back (with its popup guard) returns to the
  // screen that opened this one.
  void finish(jint code, const java_lang_String__ref& answer);

  java_lang_String__ref title;
  java_lang_String__ref message;
  java_lang_String__ref text;
  jint maxLength;
  ovix_Dialog__ref dialog;
  ovix_TextField__ref textField;
};
