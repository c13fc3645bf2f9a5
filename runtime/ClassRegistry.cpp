#include "runtime/ClassRegistry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/BigInteger.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/NumberText.h"
#include "runtime/StringConstants.h"

namespace ovix_rt {
namespace {

constexpr size_t kClassCount = 0
#define OVIX_CLASS_ENTRY(name, base) +1
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
    ;

java_lang_Class* classObjects[kClassCount] = {};

constexpr std::string_view kClassNames[] = {
#define OVIX_CLASS_ENTRY(name, base) #name,
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
constexpr std::string_view kBaseNames[] = {
#define OVIX_CLASS_ENTRY(name, base) #base,
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
const ClassInit kRuntimeInits[] = {
#include "runtime/Inits.def"
};

// Every library's initialisers that do work, in the order of their ranks.
#undef OVIX_INIT
constexpr std::string_view kInitOrder[] = {
#define OVIX_INIT(name, rank) #name,
#include "registry/InitOrder.def"
#undef OVIX_INIT
};

constexpr int indexOf(const std::string_view* names, size_t n, std::string_view name) {
  for (size_t i = 0; i < n; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Class names are resolved while compiling: the base of each class and the rank of its
// initialiser in the fixed order (-1 for a class whose initialiser is not listed).
constexpr std::array<int, kClassCount> baseIndexes() {
  std::array<int, kClassCount> bases{};
  for (size_t i = 0; i < kClassCount; ++i) {
    bases[i] = indexOf(kClassNames, kClassCount, kBaseNames[i]);
  }
  return bases;
}
constexpr std::array<int, kClassCount> kBaseIndex = baseIndexes();

constexpr std::array<int, kClassCount> initRanks() {
  std::array<int, kClassCount> ranks{};
  for (size_t i = 0; i < kClassCount; ++i) {
    ranks[i] = indexOf(kInitOrder, std::size(kInitOrder), kClassNames[i]);
  }
  return ranks;
}
constexpr std::array<int, kClassCount> kInitRank = initRanks();

// Every base names a listed class, except the root's, which is the object header.
constexpr bool basesAreListed() {
  for (size_t i = 0; i < kClassCount; ++i) {
    if (kBaseNames[i] != "Object" && kBaseIndex[i] < 0) return false;
  }
  return true;
}
static_assert(basesAreListed(), "a Classes.def names a base class that no list names");

// The fixed order names only listed classes, each once.
constexpr bool initOrderNamesListedClasses() {
  for (size_t i = 0; i < std::size(kInitOrder); ++i) {
    if (indexOf(kClassNames, kClassCount, kInitOrder[i]) < 0) return false;
    if (indexOf(kInitOrder, i, kInitOrder[i]) >= 0) return false;
  }
  return true;
}
static_assert(initOrderNamesListedClasses(),
              "an Inits.def names a class twice or one that no Classes.def lists");

}  // namespace
}  // namespace ovix_rt

// Each listed class's slot accessor, the friend its class body declares. A class whose
// body uses OVIX_CLASS but is missing from the list has no accessor: the link fails.
namespace ovix_rt {
enum class ClassIndex : size_t {
#define OVIX_CLASS_ENTRY(name, base) name,
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
}  // namespace ovix_rt
#define OVIX_CLASS_ENTRY(name, base)                                            \
  struct name;                                                                  \
  java_lang_Class*& ovix_classSlotOf(name*) noexcept {                          \
    return ::ovix_rt::classObjects[static_cast<size_t>(::ovix_rt::ClassIndex::name)]; \
  }
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY

namespace ovix_rt {
namespace {

struct Registry {
  std::vector<ClassInit> pending;
  std::vector<java_lang_Class*> run;
  bool done = false;
};

Registry& registry() {
  static Registry* r = new Registry();  // lives for the process, like the class objects
  return *r;
}

size_t indexOfSlot(ClassSlotFn slot) {
  return static_cast<size_t>(&slot() - classObjects);
}

int initRank(ClassSlotFn slot) {
  size_t index = indexOfSlot(slot);
  int rank = kInitRank[index];
  if (rank < 0) {
    std::string name(kClassNames[index]);
    std::fprintf(stderr, "class registry: initialiser of %s is missing from its Inits.def\n",
                 name.c_str());
    std::abort();
  }
  return rank;
}

}  // namespace

void addClassInitialisers(const ClassInit* inits, size_t count) {
  Registry& r = registry();
  for (size_t i = 0; i < count; ++i) {
    bool known = std::any_of(r.pending.begin(), r.pending.end(),
                             [&](const ClassInit& c) { return c.slot == inits[i].slot; });
    if (!known) r.pending.push_back(inits[i]);
  }
}

const std::vector<java_lang_Class*>& initialisersRun() { return registry().run; }

size_t classCount() noexcept { return kClassCount; }
java_lang_Class* classObjectAt(size_t index) noexcept {
  return index < kClassCount ? classObjects[index] : nullptr;
}

}  // namespace ovix_rt

void initClassRegistry() {
  using namespace ovix_rt;
  Registry& r = registry();
  if (r.done) return;
  r.done = true;
  initStringConstants();  // the class names; does nothing when start-up already made them

  for (size_t i = 0; i < kClassCount; ++i) {
    java_lang_Class__ref c = make<java_lang_Class>(stringConstant(i));
    classObjects[i] = c.get();
    ovix_rt::makeImmortal(c.object);  // class objects are never released
  }
  for (size_t i = 0; i < kClassCount; ++i) {
    int base = kBaseIndex[i];
    if (base >= 0) classObjects[i]->superclass = java_lang_Class__ref(classObjects[base]);
  }

  addClassInitialisers(kRuntimeInits, std::size(kRuntimeInits));
  std::vector<ClassInit> inits = r.pending;
  std::stable_sort(inits.begin(), inits.end(), [](const ClassInit& a, const ClassInit& b) {
    return initRank(a.slot) < initRank(b.slot);
  });
  for (const ClassInit& init : inits) {
    r.run.push_back(init.slot());
    init.clinit();
  }
}
