#include "runtime/StringConstants.h"

#include <array>
#include <string_view>

#include "runtime/String.h"

namespace strings {
#define OVIX_STRING(name, text) StaticRef<java_lang_String__ref> name;
#include "registry/AllStrings.def"
#undef OVIX_STRING
}  // namespace strings

namespace {

// The texts are read only while compiling (these visitors are consteval): the program
// keeps just their lengths and the scrambled pool, so no text lies in plain in the
// executable, whatever the optimisation level.
template <class Visit>
consteval void forEachText(Visit visit) {
#define OVIX_STRING(name, text) visit(std::u16string_view(text));
#include "registry/AllStrings.def"
#undef OVIX_STRING
}
template <class Visit>
consteval void forEachClassName(Visit visit) {
#define OVIX_CLASS_ENTRY(name, base) visit(std::string_view(#name));
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
}

StaticRef<java_lang_String__ref>* const kTextRefs[] = {
#define OVIX_STRING(name, text) &strings::name,
#include "registry/AllStrings.def"
#undef OVIX_STRING
};

constexpr size_t kClassCount = 0
#define OVIX_CLASS_ENTRY(name, base) +1
#include "registry/ClassList.def"
#undef OVIX_CLASS_ENTRY
    ;
constexpr size_t kTextCount = std::size(kTextRefs);
constexpr size_t kConstantCount = kClassCount + kTextCount;

// A class's full name is its identifier with '_' read as the package separator '.'.
constexpr char16_t nameUnit(char c) { return c == '_' ? u'.' : static_cast<char16_t>(c); }

constexpr bool fullNameLess(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size(), k = 0;
  while (k < n && nameUnit(a[k]) == nameUnit(b[k])) ++k;
  return k == n ? a.size() < b.size() : nameUnit(a[k]) < nameUnit(b[k]);
}

consteval bool classNamesSorted() {
  std::string_view previous;
  bool first = true, sorted = true;
  forEachClassName([&](std::string_view name) {
    if (!first && !fullNameLess(previous, name)) sorted = false;
    previous = name;
    first = false;
  });
  return sorted;
}
static_assert(classNamesSorted(), "the joined class list must be sorted by full class name");

// Constant lengths in table order: class names first, then the other texts.
consteval std::array<jint, kConstantCount> constantLengths() {
  std::array<jint, kConstantCount> lengths{};
  size_t at = 0;
  forEachClassName([&](std::string_view name) { lengths[at++] = static_cast<jint>(name.size()); });
  forEachText([&](std::u16string_view text) { lengths[at++] = static_cast<jint>(text.size()); });
  return lengths;
}
constexpr std::array<jint, kConstantCount> kLengths = constantLengths();

consteval size_t poolLength() {
  size_t n = 0;
  for (jint len : kLengths) n += static_cast<size_t>(len);
  return n;
}
constexpr size_t kPoolLength = poolLength();

// Marsaglia's multiply-with-carry step; two of them scramble the pool pairwise. The
// stored pool is only obscured, not protected: it keeps texts out of a plain dump.
struct Mwc {
  uint32_t state;
  uint32_t multiplier;
  constexpr uint16_t next() {
    state = (state & 0xFFFFu) * multiplier + (state >> 16);
    return static_cast<uint16_t>(state);
  }
};

constexpr void scramble(char16_t* units, size_t n) {
  Mwc first{0x2F6B91C3u, 36969u};
  Mwc second{0x51D7E04Au, 18000u};
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    uint16_t a = first.next(), b = second.next();
    units[i] = static_cast<char16_t>(units[i] ^ b);
    units[i + 1] = static_cast<char16_t>(units[i + 1] ^ a);
  }
  if (i < n) {
    first.next();
    units[i] = static_cast<char16_t>(units[i] ^ second.next());
  }
}

// The other texts come first, the class names last.
consteval std::array<char16_t, kPoolLength> scrambledPool() {
  std::array<char16_t, kPoolLength> pool{};
  size_t at = 0;
  forEachText([&](std::u16string_view text) {
    for (char16_t u : text) pool[at++] = u;
  });
  forEachClassName([&](std::string_view name) {
    for (char c : name) pool[at++] = nameUnit(c);
  });
  scramble(pool.data(), pool.size());
  return pool;
}

constinit std::array<char16_t, kPoolLength> g_pool = scrambledPool();

struct Table {
  char__array__ref pool;
  java_lang_String__ref constants[kConstantCount];
};
Table* g_table = nullptr;  // made once, never released

}  // namespace

java_lang_String__ref newStringConstant(jint count, jint offset, const char__array__ref& pool) {
  return make<java_lang_String>(offset, count, pool);
}

void initStringConstants() {
  if (g_table) return;
  scramble(g_pool.data(), g_pool.size());
  g_table = new Table();

  // The pool array wraps the static storage without copying; it is held for good, so
  // its destructor (which would free the storage) never runs.
  g_table->pool = newCharArray(0);
  g_table->pool->data = g_pool.data();
  g_table->pool->length = static_cast<jint>(kPoolLength);
  ovix_rt::makeImmortal(g_table->pool.object);

  jint at = 0;
  for (size_t i = 0; i < kTextCount; ++i) {
    jint n = kLengths[kClassCount + i];
    g_table->constants[kClassCount + i] = newStringConstant(n, at, g_table->pool);
    ovix_rt::makeImmortal(g_table->constants[kClassCount + i].object);
    *kTextRefs[i] = g_table->constants[kClassCount + i];
    at += n;
  }
  for (size_t i = 0; i < kClassCount; ++i) {
    jint n = kLengths[i];
    g_table->constants[i] = newStringConstant(n, at, g_table->pool);
    ovix_rt::makeImmortal(g_table->constants[i].object);
    at += n;
  }
}

namespace ovix_rt {

const java_lang_String__ref& stringConstant(size_t index) { return g_table->constants[index]; }
size_t stringConstantCount() { return kConstantCount; }
const char__array__ref& stringPool() { return g_table->pool; }

}  // namespace ovix_rt
