// A field of a form: a small controller, not a widget, that knows its key, caption and
// value, builds its own row of widgets, and reports to its listeners.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/ui/Forward.h"

struct ovix_FormField : ovix_EventSource {
  OVIX_CLASS(ovix_FormField, ovix_EventSource)

  jint getKey() const noexcept { return key; }
  void setKey(jint k) noexcept { key = k; }
  void setCaption(const java_lang_String__ref& text) { caption = text; }
  void setEditable(jint flag) noexcept { editable = flag; }
  // Remembers the owner screen, then builds the row into the parent.
  void addTo(const ovix_UIScreen__ref& owner, const ovix_Container__ref& parent);
  // The form screen the field was added to, while it lives.
  ovix_UIScreen__ref getOwner() const;

  // Builds the field's row into the container.
  virtual void buildWidget(const ovix_Container__ref& /*parent*/) {}

  jint key = 0;
  java_lang_String__ref caption;
  // The owner's relay: the screen holds its fields, so the field must not count the
  // screen; the relay forgets the screen when it dies.
  ovix_EventRelay__ref ownerLink;
  jint editable = 0;
};
