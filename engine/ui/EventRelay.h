// A listener that forwards events to an object it does not count. Widgets and popups
// keep their listeners counted, and a screen listens to the widgets of its own tree:
// registering the screen itself would close a cycle (screen -> root -> widget ->
// listener list -> screen) and no screen would ever be freed. The screen registers its
// relay instead and disconnects it when it dies; a relay left in a list then forwards
// nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"

struct ovix_EventRelay : ovix_EventListener {
  OVIX_CLASS(ovix_EventRelay, ovix_EventListener)

  explicit ovix_EventRelay(ovix_EventListener* target) noexcept : target(target) {}

  // The target's handleEvent with the same arguments, while connected.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The target is going away: forward nothing from now on.
  void disconnect() noexcept { target = nullptr; }

  ovix_EventListener* target;
};
