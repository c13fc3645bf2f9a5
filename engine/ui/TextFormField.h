// A form row showing a caption above a text value; pressing the row reports event 1
// (with the display text) and, when editable, opens a text editor: the platform's
// text-input dialog, or the toolkit's keyboard screen where the platform asks for it.
// A confirmed text that differs from the value is reported as event 2; the field
// changes neither value nor display text itself.
#pragma once

#include "engine/ui/FormField.h"

struct ovix_TextFormField : ovix_FormField {
  OVIX_CLASS(ovix_TextFormField, ovix_FormField)

  static constexpr jint kRowPressed = 1;
  static constexpr jint kTextEntered = 2;

  ovix_TextFormField();
  // Disconnects the relay that the row and the editors' dialogs hold.
  ~ovix_TextFormField() override;

  // The row pressed, or the current editor's answer; a replaced editor's late answer
  // is ignored.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // A panel with the caption and the value, the field listening to it.
  void buildWidget(const ovix_Container__ref& parent) override;

  void setMaxLength(jint n) noexcept { maxLength = n; }
  void setValue(const java_lang_String__ref& v) { value = v; }
  const ovix_Panel__ref& getRow() const noexcept { return row; }
  // The row's value label shows it at once.
  void setDisplayText(const java_lang_String__ref& text);
  // Opens the editor on the value, keeping its dialog.
  void startEdit();
  // The editor by the platform's features: 5 and 9 the platform's dialog; else 4 or 10
  // the keyboard screen as a child of the current screen; else the platform's dialog.
  static ovix_Dialog__ref openTextEntry(const java_lang_String__ref& title,
                                        const java_lang_String__ref& message,
                                        const java_lang_String__ref& text, jint maxLength);

  jint maxLength = 0;
  java_lang_String__ref displayText;
  java_lang_String__ref value;
  ovix_Dialog__ref dialog;
  ovix_Panel__ref row;
  ovix_Label__ref valueLabel;
  // What the row and the dialogs hold instead of the field, which holds them.
  ovix_EventRelay__ref relay;
};
