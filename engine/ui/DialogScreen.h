// The toolkit's modal question: the lines of one text group centred on the screen and
// one or two footer buttons. It fires 1 for yes (accept) and 0 for no (cancel, decline,
// back) to its listeners and never closes itself: whoever listens decides what follows.
#pragma once

#include "engine/ui/UIScreen.h"

struct ovix_DialogScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_DialogScreen, ovix_UIScreen)

  // Button sets: one accept button; accept and cancel; any other type yes and no.
  static constexpr jint kAcceptOnly = 1;
  static constexpr jint kAcceptCancel = 3;
  static constexpr jint kYes = 1;
  static constexpr jint kNo = 0;

  ovix_DialogScreen(jint type, const java_lang_String__array__ref& texts);

  // A footer button: id 1 answers yes, id 2 no; nothing else (a popup's 0 included).
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // Back answers no, with or without a parent screen.
  void onBack() override { answerNo(); }
  // Fire answers yes; left and right answer no and yes for types 2 and 3.
  void keyPressed(jint key) override;
  // The lines that are not blank, wrapped and centred, in the middle of the screen.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  void answerYes();
  void answerNo();

  jint type;
  java_lang_String__array__ref texts;
  jint lineCount;
};
