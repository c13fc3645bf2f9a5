// An event posted from any thread and fired on its source at the next frame.
#pragma once

#include "engine/core/EventSource.h"

struct ovix_DeferredEvent : ovix_Object {
  OVIX_CLASS(ovix_DeferredEvent, ovix_Object)

  ovix_DeferredEvent(const ovix_EventSource__ref& target, jint id, const java_lang_Object__ref& arg)
      : id(id), arg(arg), target(target) {}

  // Any thread. On the main thread the event is made at once. Elsewhere only plain data
  // crosses: the target is not counted there, so the poster must keep it alive (held by
  // the main thread) until the next frame has run; `arg`, if any, must be an object only
  // the poster has touched, and is handed over.
  static void post(const ovix_EventSource__ref& target, jint id, java_lang_Object__ref arg);

  // Fires the event on its target.
  void run() override;

  jint id;
  java_lang_Object__ref arg;
  ovix_EventSource__ref target;
};
