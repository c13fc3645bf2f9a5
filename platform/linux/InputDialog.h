// The stand-in for the phone's text-input alert: one dialog at a time with a title, one
// text field limited in length and in the characters it accepts, and OK and cancel,
// answering exactly once on the engine's dialog object (0 with the text, 1 with null).
// The rules live here, shared by the window (a second SDL window drawn without GL, so
// the game's context stays current) and the headless runs, which drive the same logic
// through the hooks below. While a dialog is open the game gets no touches.
//
// What it cannot do: paste, move a caret or select; typing appends and backspace
// removes the last character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Forward.h"

namespace ovix_platform {

// The open dialog as the user sees it.
struct InputDialogState {
  std::u16string title;
  std::u16string text;
  int maxLength = 0;
  std::u16string okCaption;
  std::u16string cancelCaption;
};

// The engine's entry (ovix_SystemServices::showInputDialog): opens the dialog with the
// initial text cut to the limit (a negative limit counts as 0). A dialog still open is
// cancelled first, so that every request gets its one answer.
void showInputDialog(const java_lang_String__ref& title, const java_lang_String__ref& text,
                     jint maxLength, const ovix_EventSource__ref& answer);

// The open dialog, null when none.
const InputDialogState* openInputDialog();
// Characters the field accepts: digits, ASCII letters, space, "*+,-." and U+0000.
bool inputDialogAccepts(char16_t c);
// An edit: refused whole (false) when the text would pass the limit or a character is
// not accepted.
bool inputDialogType(std::u16string_view inserted);
// Removes the last character; nothing on an empty text.
void inputDialogDelete();
// The answers; each closes the dialog, and nothing happens without an open dialog.
void inputDialogAccept();
void inputDialogCancel();
// Closes a dialog without answering (the program is ending).
void closeInputDialog();

// The window of the SDL build: opened with the dialog, fed with the events of its own
// window by the surface's event pump. Both do nothing when the build or the run has no
// windows.
void openInputDialogWindow();
// True when the event belonged to the dialog's window and was handled.
bool inputDialogWindowHandles(const void* sdlEvent);
// The window goes with its dialog, however the dialog was answered.
void closeInputDialogWindow();
// The window's SDL id, 0 when there is no window.
uint32_t inputDialogWindowId();

}  // namespace ovix_platform
