// Requests to the text-input dialog's stand-in for tests: a dialog object whose
// answers are logged (code and text, "<null>" for null), opened on construction and
// closed without an answer at the end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventSource.h"
#include "platform/linux/InputDialog.h"
#include "runtime/String.h"

namespace ovix_test {

OVIX_REF(DialogAnswers, ovix_EventListener);
struct DialogAnswers : ovix_EventListener {
  using ref = DialogAnswers__ref;
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref& arg) override {
    got.push_back({id, arg ? std::u16string(static_cast<java_lang_String*>(arg.get())->view())
                           : u"<null>"});
  }
  std::vector<std::pair<jint, std::u16string>> got;
};

struct InputDialogRequest {
  ovix_EventSource__ref dialog = make<ovix_EventSource>();
  DialogAnswers__ref answers = make<DialogAnswers>();
  InputDialogRequest(std::u16string_view text, jint limit) {
    dialog->addListener(answers);
    ovix_platform::showInputDialog(jstr(u"Name"), jstr(text), limit, dialog);
  }
  ~InputDialogRequest() { ovix_platform::closeInputDialog(); }
};

}  // namespace ovix_test
