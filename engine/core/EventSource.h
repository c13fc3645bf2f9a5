// Event sources and their pooled listener lists: numbered events with one argument,
// delivered on the game thread to listeners in the order they were added.
#pragma once

#include "engine/core/Object.h"

OVIX_REF_ARRAY(ovix_EventListener);

// An object that fires events to the listeners registered with it.
struct ovix_EventSource : ovix_Object {
  OVIX_CLASS(ovix_EventSource, ovix_Object)

  void addListener(const ovix_EventListener__ref& listener);
  void removeListener(const ovix_EventListener__ref& listener);
  void removeAllListeners();
  // True while a list is held, also one emptied during a firing.
  bool hasListeners() const noexcept { return listeners.object != nullptr; }

  // Calls every listener's handleEvent (id, this, arg).
  virtual void fireEvent(jint id, const java_lang_Object__ref& arg);

  ovix_EventListenerList__ref listeners;
};

// The listeners of one source: a compacting array whose holes are squeezed out when it
// is full or after a firing. Idle lists wait in a pool and are never freed.
struct ovix_EventListenerList : java_lang_Object {
  OVIX_CLASS(ovix_EventListenerList, java_lang_Object)

  // Each returns the list the holder keeps (null once the list went back to the pool).
  static ovix_EventListenerList__ref add(const ovix_EventListenerList__ref& list,
                                         const ovix_EventListener__ref& listener);
  static ovix_EventListenerList__ref remove(const ovix_EventListenerList__ref& list,
                                            const ovix_EventListener__ref& listener);
  static ovix_EventListenerList__ref clear(const ovix_EventListenerList__ref& list);

  void fire(jint id, const java_lang_Object__ref& source, const java_lang_Object__ref& arg);

  static ovix_EventListenerList__ref obtain();
  static void recycle(const ovix_EventListenerList__ref& list);
  void append(const ovix_EventListener__ref& listener);
  void grow();
  void removeListener(const ovix_EventListener__ref& listener);
  void compact();
  void clearAll();
  bool isFiring() const noexcept { return firing > 0; }

  jint live = 0;  // non-null entries
  jint used = 0;  // entries in use at the front, holes included
  ovix_EventListener__array__ref listeners;
  // Depth of the firings in progress: a nested firing must not let the list be
  // compacted or recycled while an outer one still walks it.
  jint firing = 0;
  ovix_EventListenerList__ref nextFree;  // link of the pool while pooled

  static StaticRef<ovix_EventListenerList__ref> freeLists;
};
