// The class registry: one class object per class, linked to its base, and the static
// initialisers run once in their fixed order before any engine or game code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Forward.h"

namespace ovix_rt {

enum class ClassId : uint16_t {
#define OVIX_CLASS_ENTRY(name, base) name,
#include "runtime/ClassList.def"
#undef OVIX_CLASS_ENTRY
  Count
};
inline constexpr size_t kClassCount = static_cast<size_t>(ClassId::Count);

// Class objects by id; filled by initClassRegistry and never released.
extern java_lang_Class* classObjects[kClassCount];
inline java_lang_Class* classObjectOf(ClassId id) noexcept {
  return classObjects[static_cast<size_t>(id)];
}

// A static initialiser that does work. Libraries hand theirs in before
// initClassRegistry; their order comes from InitOrder.def, not from the caller. The
// first one handed in for a class is the one that runs, before the runtime's own, so
// a test can wrap a runtime initialiser to watch it.
struct ClassInit {
  ClassId id;
  void (*clinit)();
};
void addClassInitialisers(const ClassInit* inits, size_t count);

// Ids of the initialisers run so far, in the order they ran (for start-up checks).
const std::vector<ClassId>& initialisersRun();

}  // namespace ovix_rt

// Creates the class objects, links them and runs every static initialiser once.
// Needs the string constants; a second call does nothing.
void initClassRegistry();

// In a class body: the class's reference type, base alias, class object and getClass.
#define OVIX_CLASS(Name, Base)                       \
 public:                                            \
  using ref = Name##__ref;                          \
  using super = Base;                               \
  static java_lang_Class* classObject() noexcept {  \
    return ::ovix_rt::classObjectOf(::ovix_rt::ClassId::Name); \
  }                                                 \
  java_lang_Class__ref getClass() override {        \
    return java_lang_Class__ref(classObject());     \
  }

// In the body of a class that is never instantiated (static-only classes).
#define OVIX_STATIC_CLASS(Name, Base)                \
 public:                                            \
  using super = Base;                               \
  static java_lang_Class* classObject() noexcept {  \
    return ::ovix_rt::classObjectOf(::ovix_rt::ClassId::Name); \
  }
