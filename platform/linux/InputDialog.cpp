/*
 * Holds at most one open text-input dialog in a file-level optional with its visible state and the
 * event source that receives the answer. showInputDialog cancels a dialog still open, fills the
 * state and opens the window. Typing and deleting edit that state in place. Accept and cancel both
 * go through answer, which clears the dialog and closes its window before firing, while
 * closeInputDialog drops it with no event.
 */
#include "platform/linux/InputDialog.h"

#include <optional>

#include "engine/core/EventSource.h"
#include "engine/core/Localization.h"
#include "runtime/String.h"

namespace ovix_platform {

namespace {

struct OpenDialog {
  InputDialogState state;
  ovix_EventSource__ref answer;
};

// Empty means no dialog is open; the pointer openInputDialog returns points into it and lasts only
// until the dialog closes.
std::optional<OpenDialog> g_open;

// A null string gives an empty text.
std::u16string textOf(const java_lang_String__ref& s) {
  return s ? std::u16string(s->view()) : std::u16string();
}

// The button captions: the keys themselves while no translation exists.
std::u16string caption(std::u16string_view key) {
  return textOf(ovix_Localization::translate(jstr(key)));
}

// Closes the dialog and fires its answer; the answer's listeners may open another.
void answer(jint code, const java_lang_String__ref& text) {
  if (!g_open) return;
  // The target is taken out and the dialog cleared before firing, so a listener that opens a new
  // dialog neither finds this one open nor has its own wiped.
  ovix_EventSource__ref target = std::move(g_open->answer);
  g_open.reset();
  closeInputDialogWindow();
  if (target) target->fireEvent(code, text);
}

}  // namespace

bool inputDialogAccepts(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u' ' || c == u'*' || c == u'+' || c == u',' || c == u'-' || c == u'.' || c == 0;
}

void showInputDialog(const java_lang_String__ref& title, const java_lang_String__ref& text,
                     jint maxLength, const ovix_EventSource__ref& target) {
  // Fires code 1 to the earlier dialog's target before it is replaced.
  if (g_open) inputDialogCancel();
  OpenDialog d;
  d.state.title = textOf(title);
  d.state.maxLength = maxLength < 0 ? 0 : maxLength;
  // For example, limit 4 and text "ABCDEF" give "ABCD"; a shorter text is kept whole.
  d.state.text = textOf(text).substr(0, static_cast<size_t>(d.state.maxLength));
  d.state.okCaption = caption(u"OK");
  d.state.cancelCaption = caption(u"CANCEL");
  d.answer = target;
  g_open = std::move(d);
  openInputDialogWindow();
}

const InputDialogState* openInputDialog() { return g_open ? &g_open->state : nullptr; }

bool inputDialogType(std::u16string_view inserted) {
  if (!g_open) return false;
  InputDialogState& s = g_open->state;
  // The whole insertion is checked before anything is appended; for example, text of length 3,
  // limit 4 and inserted "AB" give 5, so it is refused and nothing changes.
  if (s.text.size() + inserted.size() > static_cast<size_t>(s.maxLength)) return false;
  for (char16_t c : inserted) {
    if (!inputDialogAccepts(c)) return false;
  }
  s.text += inserted;
  return true;
}

void inputDialogDelete() {
  if (g_open && !g_open->state.text.empty()) g_open->state.text.pop_back();
}

void inputDialogAccept() {
  if (!g_open) return;
  // Copied because answer resets the dialog that holds the text.
  const std::u16string text = g_open->state.text;
  answer(0, jstr(text));
}

void inputDialogCancel() { answer(1, nullptr); }

void closeInputDialog() {
  g_open.reset();
  closeInputDialogWindow();
}

}  // namespace ovix_platform
