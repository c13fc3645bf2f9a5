#include "engine/ui/Dialog.h"

#include "engine/core/System.h"

ovix_Dialog__ref nativeShowInputDialog(const java_lang_String__ref& title,
                                       const java_lang_String__ref&,
                                       const java_lang_String__ref& text, jint maxLength) {
  ovix_Dialog__ref dialog = make<ovix_Dialog>();
  if (auto show = ovix_System::services().showInputDialog) show(title, text, maxLength, dialog);
  return dialog;
}

void nativeShowHomeIndicator() {
  if (auto show = ovix_System::services().showHomeIndicator) show();
}
