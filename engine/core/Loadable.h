// Loadable objects: the base of everything the game data describes. A loadable reads its
// own fields from a data reader, can be copied from a prototype, and can live in a pool
// of idle instances so that short-lived objects are reused instead of allocated. Also
// the static object table of the last game-data load. Game thread only.
#pragma once

#include "engine/core/EventSource.h"

OVIX_REF_ARRAY(ovix_Loadable);

struct ovix_Loadable : ovix_EventSource {
  OVIX_CLASS(ovix_Loadable, ovix_EventSource)

  // Reads this object's fields; does nothing here.
  virtual void read(const ovix_DataReader__ref& reader);
  // Returns a pooled instance to its owner's pool (last in, first out) after
  // removing its listeners; does nothing for an object that is not in use from a pool
  // (a loaded object, a pool owner, an instance already released).
  virtual void release();
  // A copy of this object; IllegalStateException unless a subclass copies.
  virtual ovix_Loadable__ref clone();
  // A new blank instance of the object's own class; null here.
  virtual ovix_Loadable__ref newInstance();
  // Copies the prototype's fields into this; does nothing here.
  virtual void initFrom(const ovix_Loadable__ref& prototype);

  // The head of the owner's pool, or a new instance from its newInstance; either way
  // attached to the owner. IllegalStateException when the pool is empty and the owner's
  // class makes no new instances.
  static ovix_Loadable__ref obtainFrom(const ovix_Loadable__ref& owner);
  // obtainFrom (owner), then initFrom (prototype): how subclasses implement clone.
  static ovix_Loadable__ref obtain(const ovix_Loadable__ref& owner,
                                   const ovix_Loadable__ref& prototype);

  // Reads the object table of a packed resource into objectTable, replacing the
  // previous one. IllegalStateException when the resource cannot be opened; errors of
  // the table pass through and leave the previous table in place.
  static void loadObjects(const java_lang_String__ref& resourceName);
  // An entry of objectTable; IndexOutOfBoundsException outside the table (or before
  // any load).
  static ovix_Loadable__ref get(jint index);

  // In use from a pool: the owner; idle in a pool: the next idle instance; on an owner:
  // the head of its pool.
  ovix_Loadable__ref poolLink;
  // Set while the object is out of a pool and in use: the one role in which release
  // returns it.
  bool pooledInUse = false;

  static StaticRef<ovix_Loadable__array__ref> objectTable;
};

// The context object of one object-table load; nothing reads from it.
struct ovix_LoadContext : ovix_Loadable {
  OVIX_CLASS(ovix_LoadContext, ovix_Loadable)
};
