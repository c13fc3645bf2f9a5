// The form of the player's online account: logs in when needed, shows the name the
// service holds, and sends a new name. Only a name that is not blank, holds at most 20
// characters and only characters a text field allows is sent; any other shows the
// service's name again with the rename-failed popup (once the form is back, when the
// name came from the toolkit's keyboard screen). Offline, after a failed log-in or
// without an online service, an error popup whose tap leaves the form.
#pragma once

#include "engine/online/OnlineService.h"
#include "engine/ui/UIScreen.h"

struct ovix_AccountScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_AccountScreen, ovix_UIScreen)

  static constexpr jint kNameKey = 1;
  static constexpr jint kMaxNameLength = ovix_OnlineService::kMaxUserNameLength;
  static constexpr jint kButtonBack = 1;

  // The singleton.
  static void clinit();

  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  void activate() override;
  void deactivate() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  // Sends a pending name, shows the service's name, or logs in.
  void refresh();
  void onFieldEvent(jint id, const java_lang_Object__ref& arg);
  void onServiceEvent(jint id, const java_lang_Object__ref& arg);
  // Whether the service may be sent this name.
  static bool isSendableName(const java_lang_String__ref& name);

  ovix_TextFormField__ref nameField;
  java_lang_String__ref pendingName;
  // A name was refused while the editor's own screen was shown; told on activation.
  bool nameRefused = false;

  static StaticRef<ovix_AccountScreen__ref> instance;
};
