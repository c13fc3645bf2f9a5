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

java_lang_Class* classObjects[kClassCount] = {};

namespace {

constexpr std::string_view kClassNames[] = {
#define OVIX_CLASS_ENTRY(name, base) #name,
#include "runtime/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
constexpr std::string_view kBaseNames[] = {
#define OVIX_CLASS_ENTRY(name, base) #base,
#include "runtime/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
constexpr std::string_view kInitOrder[] = {
#define OVIX_INIT(name) #name,
#include "runtime/InitOrder.def"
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
static_assert(basesAreListed(), "ClassList.def names a base class that it does not list");

const ClassInit kRuntimeInits[] = {
    {ClassId::java_lang_Boolean, &java_lang_Boolean::clinit},
    {ClassId::ovix_NumberText, &ovix_NumberText::clinit},
    {ClassId::java_math_BigInteger, &java_math_BigInteger::clinit},
};

struct Registry {
  std::vector<ClassInit> pending;
  std::vector<ClassId> run;
  bool done = false;
};

Registry& registry() {
  static Registry* r = new Registry();  // lives for the process, like the class objects
  return *r;
}

int initRank(ClassId id) {
  int rank = kInitRank[static_cast<size_t>(id)];
  if (rank < 0) {
    std::string name = javaStringToMallocCString(classNameConstant(id));
    std::fprintf(stderr, "class registry: initialiser of %s is missing from InitOrder.def\n",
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
                             [&](const ClassInit& c) { return c.id == inits[i].id; });
    if (!known) r.pending.push_back(inits[i]);
  }
}

const std::vector<ClassId>& initialisersRun() { return registry().run; }

}  // namespace ovix_rt

void initClassRegistry() {
  using namespace ovix_rt;
  Registry& r = registry();
  if (r.done) return;
  r.done = true;
  initStringConstants();  // the class names; does nothing when start-up already made them

  for (size_t i = 0; i < kClassCount; ++i) {
    java_lang_Class__ref c = make<java_lang_Class>(classNameConstant(static_cast<ClassId>(i)));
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
    return initRank(a.id) < initRank(b.id);
  });
  for (const ClassInit& init : inits) {
    r.run.push_back(init.id);
    init.clinit();
  }
}
