/*
 * Bridges two toolkit requests to the platform back end behind ovix_System::services(); the input
 * request hands the back end a fresh dialog to answer on.
 */
#include "engine/ui/Dialog.h"

#include "engine/core/System.h"

ovix_Dialog__ref nativeShowInputDialog(const java_lang_String__ref& title,
                                       const java_lang_String__ref&,
                                       const java_lang_String__ref& text, jint maxLength) {
  ovix_Dialog__ref dialog = make<ovix_Dialog>();
  ovix_System::services().showInputDialog(title, text, maxLength, dialog);
  return dialog;
}

void nativeShowHomeIndicator() {
  ovix_System::services().showHomeIndicator();
}
