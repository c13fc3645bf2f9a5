#include "runtime/StringConstants.h"

#include <array>
#include <string_view>

#include "runtime/String.h"

namespace strings {
#define OVIX_STRING(name, text) StaticRef<java_lang_String__ref> name;
#include "runtime/StringConstants.def"
#undef OVIX_STRING
}  // namespace strings

namespace {

constexpr std::string_view kClassNames[] = {
#define OVIX_CLASS_ENTRY(name, base) #name,
#include "runtime/ClassList.def"
#undef OVIX_CLASS_ENTRY
};
constexpr std::u16string_view kTexts[] = {
#define OVIX_STRING(name, text) text,
#include "runtime/StringConstants.def"
#undef OVIX_STRING
};
StaticRef<java_lang_String__ref>* const kTextRefs[] = {
#define OVIX_STRING(name, text) &strings::name,
#include "runtime/StringConstants.def"
#undef OVIX_STRING
};

constexpr size_t kClassCount = std::size(kClassNames);
constexpr size_t kTextCount = std::size(kTexts);
constexpr size_t kConstantCount = kClassCount + kTextCount;

// A class's full name is its identifier with '_' read as the package separator '.'.
constexpr char16_t nameUnit(char c) { return c == '_' ? u'.' : static_cast<char16_t>(c); }

constexpr bool classNamesSorted() {
  for (size_t i = 1; i < kClassCount; ++i) {
    std::string_view a = kClassNames[i - 1], b = kClassNames[i];
    size_t n = a.size() < b.size() ? a.size() : b.size(), k = 0;
    while (k < n && nameUnit(a[k]) == nameUnit(b[k])) ++k;
    bool less = k == n ? a.size() < b.size() : nameUnit(a[k]) < nameUnit(b[k]);
    if (!less) return false;
  }
  return true;
}
static_assert(classNamesSorted(), "ClassList.def must be sorted by full class name");

constexpr size_t textsLength() {
  size_t n = 0;
  for (auto t : kTexts) n += t.size();
  return n;
}
constexpr size_t classNamesLength() {
  size_t n = 0;
  for (auto t : kClassNames) n += t.size();
  return n;
}
constexpr size_t kPoolLength = textsLength() + classNamesLength();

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
constexpr std::array<char16_t, kPoolLength> scrambledPool() {
  std::array<char16_t, kPoolLength> pool{};
  size_t at = 0;
  for (auto t : kTexts) {
    for (char16_t u : t) pool[at++] = u;
  }
  for (auto name : kClassNames) {
    for (char c : name) pool[at++] = nameUnit(c);
  }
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

  jint at = 0;
  for (size_t i = 0; i < kTextCount; ++i) {
    jint n = static_cast<jint>(kTexts[i].size());
    g_table->constants[kClassCount + i] = newStringConstant(n, at, g_table->pool);
    *kTextRefs[i] = g_table->constants[kClassCount + i];
    at += n;
  }
  for (size_t i = 0; i < kClassCount; ++i) {
    jint n = static_cast<jint>(kClassNames[i].size());
    g_table->constants[i] = newStringConstant(n, at, g_table->pool);
    at += n;
  }
}

namespace ovix_rt {

const java_lang_String__ref& classNameConstant(ClassId id) {
  return g_table->constants[static_cast<size_t>(id)];
}
const java_lang_String__ref& stringConstant(size_t index) { return g_table->constants[index]; }
size_t stringConstantCount() { return kConstantCount; }
const char__array__ref& stringPool() { return g_table->pool; }

}  // namespace ovix_rt
