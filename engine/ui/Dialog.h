// The answer of one text-input request, whichever editor ran: event 0 with the entered
// text when confirmed, event 1 with null when cancelled.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/ui/Forward.h"

struct ovix_Dialog : ovix_EventSource {
  OVIX_CLASS(ovix_Dialog, ovix_EventSource)

  static constexpr jint kConfirmed = 0;
  static constexpr jint kCancelled = 1;
};

// Opens the platform's text-input dialog (the message is not shown) and returns the
// dialog it answers on. The platform back end is reached through the system facade;
// without one the dialog never answers.
ovix_Dialog__ref nativeShowInputDialog(const java_lang_String__ref& title,
                                       const java_lang_String__ref& message,
                                       const java_lang_String__ref& text, jint maxLength);
// Asks the platform to show its home indicator again; nothing without a back end.
void nativeShowHomeIndicator();
