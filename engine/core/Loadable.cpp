/*
 * Pooling runs through one link field whose meaning depends on the object's role. obtainFrom pops
 * the owner's pool head or makes a new instance, then points that instance at its owner. release
 * pushes the instance back onto its owner's pool. The object table is read from a packed resource
 * into a static reference that get indexes.
 */
#include "engine/core/Loadable.h"

#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "runtime/Exceptions.h"

StaticRef<ovix_Loadable__array__ref> ovix_Loadable::objectTable;

void ovix_Loadable::read(const ovix_DataReader__ref&) {}

void ovix_Loadable::release() {
  // poolLink alone cannot tell an instance in use from an owner whose pool is not empty
  // (or from an idle instance released again): treating either as in use would splice
  // the owner, or a second copy, into the pool.
  if (!pooledInUse) return;
  // Clearing the flag first makes a second release return early instead of pushing the object
  // twice.
  pooledInUse = false;
  removeAllListeners();
  // Example: with the owner's pool A then B, releasing C gives C, A, B, and C's link switches from
  // the owner to A.
  ovix_Loadable__ref owner = poolLink;
  poolLink = owner->poolLink;
  owner->poolLink = ovix_Loadable__ref(this);
}

ovix_Loadable__ref ovix_Loadable::clone() { throwNew<java_lang_IllegalStateException>(); }

ovix_Loadable__ref ovix_Loadable::newInstance() { return nullptr; }

void ovix_Loadable::initFrom(const ovix_Loadable__ref&) {}

ovix_Loadable__ref ovix_Loadable::obtainFrom(const ovix_Loadable__ref& owner) {
  ovix_Loadable__ref instance = owner->poolLink;
  if (instance) {
    owner->poolLink = instance->poolLink;
  } else {
    instance = owner->newInstance();
    // An owner whose newInstance returns null can hand out only instances already in its pool.
    if (!instance) throwNew<java_lang_IllegalStateException>();
  }
  // Set after the pop, so the owner pointer replaces the link to the next idle instance.
  instance->poolLink = owner;
  instance->pooledInUse = true;
  return instance;
}

ovix_Loadable__ref ovix_Loadable::obtain(const ovix_Loadable__ref& owner,
                                         const ovix_Loadable__ref& prototype) {
  ovix_Loadable__ref instance = obtainFrom(owner);
  instance->initFrom(prototype);
  return instance;
}

void ovix_Loadable::loadObjects(const java_lang_String__ref& resourceName) {
  ovix_DataReader__ref reader = nativeOpenResource(resourceName);
  if (!reader) nativeThrowResourceUnavailable(resourceName);
  ovix_Loadable__array__ref table;
  try {
    table = reader->readObjects(make<ovix_LoadContext>());
  } catch (const java_lang_RuntimeException__ref& e) {
    // The reader's source is attached to the exception before it is rethrown; objectTable is not
    // yet assigned at that point.
    reader->addSourceTo(e);
    throw;
  }
  // The table is replaced only after the whole table has been read.
  objectTable = table;
  reader->close();
}

ovix_Loadable__ref ovix_Loadable::get(jint index) {
  const ovix_Loadable__array__ref& table = objectTable;
  if (!table || index < 0 || index >= table->length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  return table->data[index];
}
