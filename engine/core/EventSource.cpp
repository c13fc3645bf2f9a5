/*
 * Event sources keep their listeners in a pooled list that stays usable while it fires. Removal
 * nulls a slot and lowers live instead of shifting, so a fire's walk over its snapshot stays
 * valid. The outermost fire, or an append into a full array, compacts the holes away. An emptied
 * list that is not firing goes back onto a static free chain for obtain to reuse, and the source's
 * field becomes null. fire counts its nesting in firing, so nested fires skip compaction.
 */
#include "engine/core/EventSource.h"

#include "runtime/System.h"

void ovix_EventSource::addListener(const ovix_EventListener__ref& listener) {
  listeners = ovix_EventListenerList::add(listeners, listener);
}

void ovix_EventSource::removeListener(const ovix_EventListener__ref& listener) {
  listeners = ovix_EventListenerList::remove(listeners, listener);
}

void ovix_EventSource::removeAllListeners() {
  listeners = ovix_EventListenerList::clear(listeners);
}

void ovix_EventSource::fireEvent(jint id, const java_lang_Object__ref& arg) {
  if (!listeners) return;
  // A handler may drop the last outside reference to this source, its argument or its
  // list; all three stay alive until the firing ends.
  ovix_EventSource__ref self(this);
  java_lang_Object__ref heldArg = arg;
  ovix_EventListenerList__ref list = listeners;
  list->fire(id, self, heldArg);
}

StaticRef<ovix_EventListenerList__ref> ovix_EventListenerList::freeLists;

ovix_EventListenerList__ref ovix_EventListenerList::add(const ovix_EventListenerList__ref& list,
                                                        const ovix_EventListener__ref& listener) {
  if (!listener) return list;  // a null entry would count as live and never be called
  // A source without a list takes one from the free chain, or a new one.
  ovix_EventListenerList__ref kept = list ? list : obtain();
  kept->append(listener);
  return kept;
}

ovix_EventListenerList__ref ovix_EventListenerList::remove(
    const ovix_EventListenerList__ref& list, const ovix_EventListener__ref& listener) {
  if (!list) return nullptr;
  list->removeListener(listener);
  // A firing list stays even when empty, because the fire in progress still walks it.
  if (list->live > 0 || list->isFiring()) return list;
  recycle(list);
  return nullptr;
}

ovix_EventListenerList__ref ovix_EventListenerList::clear(const ovix_EventListenerList__ref& list) {
  if (!list) return nullptr;
  list->clearAll();
  if (list->isFiring()) return list;
  recycle(list);
  return nullptr;
}

ovix_EventListenerList__ref ovix_EventListenerList::obtain() {
  if (freeLists) {
    ovix_EventListenerList__ref list = freeLists.ref();
    freeLists = list->nextFree;
    // Unlinked so the reused list holds no reference into the free chain.
    list->nextFree = nullptr;
    return list;
  }
  ovix_EventListenerList__ref list = make<ovix_EventListenerList>();
  // Initial capacity 8, which grow doubles as needed.
  list->listeners = make<ovix_EventListener__array>(8);
  return list;
}

void ovix_EventListenerList::recycle(const ovix_EventListenerList__ref& list) {
  list->nextFree = freeLists.ref();
  freeLists = list;
}

void ovix_EventListenerList::append(const ovix_EventListener__ref& listener) {
  if (used == listeners->length) {
    // While firing, or with no holes, the array grows (8 to 16), since compacting would move
    // entries a running fire is indexing. Otherwise compacting reclaims the holes: used 8 and live
    // 5 shrink to 5 before the append.
    if (isFiring() || used == live) {
      grow();
    } else {
      compact();
    }
  }
  listeners->data[used] = listener;
  ++used;
  ++live;
}

void ovix_EventListenerList::grow() {
  ovix_EventListener__array__ref bigger = make<ovix_EventListener__array>(listeners->length * 2);
  // Only the first used entries are copied; the rest of the new array starts null.
  java_lang_System::arraycopy(listeners, 0, bigger, 0, used);
  listeners = bigger;
}

void ovix_EventListenerList::removeListener(const ovix_EventListener__ref& listener) {
  if (!listener) return;  // would match the first hole
  for (jint i = 0; i < used; ++i) {
    if (listeners->data[i].object == listener.object) {
      listeners->data[i] = nullptr;
      --live;
      return;
    }
  }
}

void ovix_EventListenerList::compact() {
  ovix_EventListener__ref* entries = listeners->data;
  jint kept = 0;
  for (jint i = 0; i < used; ++i) {
    // Live entries slide down in their original order, so the call order is kept.
    if (!entries[i]) continue;
    if (i != kept) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  for (jint i = kept; i < used; ++i) entries[i] = nullptr;
  live = used = kept;
}

void ovix_EventListenerList::clearAll() {
  for (jint i = 0; i < used; ++i) listeners->data[i] = nullptr;
  live = used = 0;
}

void ovix_EventListenerList::fire(jint id, const java_lang_Object__ref& source,
                                  const java_lang_Object__ref& arg) {
  // Keeps the list alive if a handler removes it from its source.
  ovix_EventListenerList__ref self(this);
  // The array and count are taken as they were at entry, so listeners appended during the fire are
  // not called by it.
  ovix_EventListener__array__ref walked = listeners;
  jint n = used;
  struct Depth {
    jint& depth;
    ~Depth() { --depth; }
  } depth{firing};
  ++firing;
  for (jint i = 0; i < n; ++i) {
    ovix_EventListener__ref listener = walked->data[i];
    if (listener) listener->handleEvent(id, source, arg);
  }
  // Only the outermost fire compacts, once every nested walk is done; two removals during it leave
  // used − live = 2 holes to squeeze out.
  if (firing == 1 && used != live) compact();
}
