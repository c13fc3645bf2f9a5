/*
 * Posts an event to a source's listeners. On the main thread it is queued as an event object at
 * once. Elsewhere a closure carries only raw pointers and rebuilds the event on the main thread,
 * where it runs.
 */
#include "engine/core/DeferredEvent.h"

#include "engine/core/System.h"

void ovix_DeferredEvent::post(const ovix_EventSource__ref& target, jint id,
                              java_lang_Object__ref arg) {
  if (ovix_System::isMainThread()) {
    ovix_System::post(make<ovix_DeferredEvent>(target, id, arg));
    return;
  }
  Object* source = target.object;
  Object* handed = arg.object;
  // The poster's reference gives up the object without releasing it, so the closure's later adopt
  // takes over that count.
  arg.object = nullptr;
  ovix_System::postAction([source, id, handed] {
    // The target is counted only here, on the main thread; until this runs, the poster alone keeps
    // it alive.
    ovix_EventSource__ref counted(source);
    make<ovix_DeferredEvent>(counted, id, java_lang_Object__ref::adopt(handed))->run();
  });
}

void ovix_DeferredEvent::run() {
  if (target) target->fireEvent(id, arg);
}
