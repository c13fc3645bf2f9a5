// A link list with a fixed heading and two buttons: accepting clears the application's
// prompt settings and continues to the next screen (or back, when none was given);
// declining goes back. Left and right act as decline and accept.
#pragma once

#include "engine/ui/LinkListScreen.h"

struct ovix_LinkPromptScreen : ovix_LinkListScreen {
  OVIX_CLASS(ovix_LinkPromptScreen, ovix_LinkListScreen)

  static constexpr jint kButtonAccept = 3;
  static constexpr jint kButtonDecline = 4;

  // Becomes lastRead, takes the fixed heading, then the link list's items.
  void read(const ovix_DataReader__ref& reader) override;
  void keyPressed(jint key) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  // The screen accepting continues to; the code that shows the prompt sets it.
  void setNextScreen(const ovix_Displayable__ref& screen) { nextScreen = screen; }

  ovix_Displayable__ref nextScreen;

  static StaticRef<ovix_LinkPromptScreen__ref> lastRead;
};
