// The class registry: one class object per class, linked to its base, and the static
// initialisers run once in their fixed order before any engine or game code.
//
// Each library lists its classes, initialisers and texts beside its sources; the build
// joins the lists, and only the registry's own sources read the joined ones. A class
// body names its class object through a friend accessor that the registry defines for
// each listed class, so a class missing from the lists fails at link time, and adding
// one rebuilds the registry and the class's own files, not every user of the registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Forward.h"

namespace ovix_rt {

// The slot holding a class's object, as the class body's classSlot() answers it.
using ClassSlotFn = java_lang_Class*& (*)() noexcept;

// Number of classes and their objects in list order; filled by initClassRegistry and
// never released.
size_t classCount() noexcept;
java_lang_Class* classObjectAt(size_t index) noexcept;

// A static initialiser that does work. Libraries hand theirs in before
// initClassRegistry; they run in the order of their ranks in the libraries' lists
// (Inits.def), not in the order handed in. The first one handed in for a class is the
// one that runs, before the runtime's own, so a test can wrap a runtime initialiser to
// watch it.
struct ClassInit {
  ClassSlotFn slot;
  void (*clinit)();
};
void addClassInitialisers(const ClassInit* inits, size_t count);

// Class objects of the initialisers run so far, in the order they ran.
const std::vector<java_lang_Class*>& initialisersRun();

}  // namespace ovix_rt

// One entry of a library's initialiser table: OVIX_CLASS_INIT(java_lang_Boolean).
#define OVIX_CLASS_INIT(Name) ::ovix_rt::ClassInit{&Name::classSlot, &Name::clinit}
// A library's Inits.def included between the braces of a ClassInit array makes its table.
#define OVIX_INIT(Name, rank) OVIX_CLASS_INIT(Name),

// Creates the class objects, links them and runs every static initialiser once.
// Needs the string constants; a second call does nothing.
void initClassRegistry();

// In a class body: the class's reference type, base alias and class object. The friend
// is defined by the registry for every listed class (found by argument lookup).
#define OVIX_CLASS_IDENTITY(Name, Base)                                \
 public:                                                               \
  using super = Base;                                                  \
  friend java_lang_Class*& ovix_classSlotOf(Name*) noexcept;           \
  static java_lang_Class*& classSlot() noexcept {                      \
    return ovix_classSlotOf(static_cast<Name*>(nullptr));              \
  }                                                                    \
  static java_lang_Class* classObject() noexcept { return classSlot(); }

#define OVIX_CLASS(Name, Base)                                         \
  OVIX_CLASS_IDENTITY(Name, Base)                                      \
  using ref = Name##__ref;                                             \
  java_lang_Class* classOfInstance() const noexcept override { return classObject(); }

// In the body of a class that is never instantiated (static-only classes).
#define OVIX_STATIC_CLASS(Name, Base) OVIX_CLASS_IDENTITY(Name, Base)
