/*
 * Prints and compares parsed JSON trees for tests. describeJson renders a value as text, with map
 * members sorted so that key order does not matter. sameJson walks two trees recursively: numbers
 * compare by value across Integer, Long and Float, while strings and booleans need the same class.
 * Lists compare element by element, and maps compare by count and then key by key.
 */
#include "tests/engine/net/json/JsonValues.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace ovix_test {
namespace {

std::string describeString(const java_lang_String__ref& s) {
  std::string out = "\"";
  for (const jchar c : s->view()) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out + "\"";
}

// A number's value when the object is one; doubles hold every Integer and Float exactly.
struct Number {
  // whole is true for Integer and Long, where integer holds the value. real holds it as a double
  // in every case.
  bool whole;
  long long integer;
  double real;
};
std::optional<Number> numberOf(const java_lang_Object__ref& v) {
  if (isInstanceOf<java_lang_Integer>(v)) {
    const jint i = ref_cast<java_lang_Integer__ref>(v)->intValue();
    return Number{true, i, static_cast<double>(i)};
  }
  if (isInstanceOf<java_lang_Long>(v)) {
    const jlong l = ref_cast<java_lang_Long__ref>(v)->longValue();
    return Number{true, l, static_cast<double>(l)};
  }
  if (isInstanceOf<java_lang_Float>(v)) {
    return Number{false, 0, static_cast<double>(ref_cast<java_lang_Float__ref>(v)->floatValue())};
  }
  return std::nullopt;
}

// A linear scan over the keys using equals, so a key is found by value, not identity.
bool hasKey(const ovix_ObjectMap__ref& map, const java_lang_Object__ref& key) {
  java_lang_Object__array__ref keys = map->keys();
  for (jint i = 0; i < keys->length; ++i) {
    if (keys->data[i]->equals(key)) return true;
  }
  return false;
}

// Two whole numbers compare exactly, so Integer 5 and Long 5 are the same.
bool sameNumber(const Number& a, const Number& b) {
  if (a.whole && b.whole) return a.integer == b.integer;
  // A whole number beside a Float: the Float must be exactly that whole number.
  if (a.whole != b.whole) {
    const Number& w = a.whole ? a : b;
    const double r = a.whole ? b.real : a.real;
    // Both sides are widened to long double before comparing. Float 3.0 equals Integer 3, and 3.5
    // equals nothing whole.
    return static_cast<long double>(r) == static_cast<long double>(w.integer);
  }
  return a.real == b.real;
}

}  // namespace

std::string describeJson(const java_lang_Object__ref& value) {
  // A null reference prints as JSON null.
  if (!value) return "null";
  if (isInstanceOf<java_lang_Boolean>(value)) {
    return ref_cast<java_lang_Boolean__ref>(value)->booleanValue() ? "true" : "false";
  }
  if (isInstanceOf<java_lang_Integer>(value)) {
    return std::to_string(ref_cast<java_lang_Integer__ref>(value)->intValue());
  }
  if (isInstanceOf<java_lang_Long>(value)) {
    // The L and f suffixes tell the kinds apart: 5, 5L and 5f print differently.
    return std::to_string(ref_cast<java_lang_Long__ref>(value)->longValue()) + "L";
  }
  if (isInstanceOf<java_lang_Float>(value)) {
    char buf[32];
    // to_chars without a precision writes the shortest form that reads back to the same float.
    auto r = std::to_chars(buf, buf + sizeof buf, ref_cast<java_lang_Float__ref>(value)->floatValue());
    return std::string(buf, r.ptr) + "f";
  }
  if (isInstanceOf<java_lang_String>(value)) {
    return describeString(ref_cast<java_lang_String__ref>(value));
  }
  if (isInstanceOf<ovix_ObjectList>(value)) {
    ovix_ObjectList__ref list = ref_cast<ovix_ObjectList__ref>(value);
    std::string out = "[";
    for (jint i = 0; i < list->size(); ++i) out += (i ? "," : "") + describeJson(list->get(i));
    return out + "]";
  }
  if (isInstanceOf<ovix_ObjectMap>(value)) {
    ovix_ObjectMap__ref map = ref_cast<ovix_ObjectMap__ref>(value);
    java_lang_Object__array__ref keys = map->keys();
    std::vector<std::string> members;
    for (jint i = 0; i < keys->length; ++i) {
      members.push_back(describeJson(keys->data[i]) + ":" + describeJson(map->get(keys->data[i])));
    }
    // Sorting the rendered members makes two maps that differ only in key order print the same.
    std::sort(members.begin(), members.end());
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i) out += (i ? "," : "") + members[i];
    return out + "}";
  }
  // Any other type prints as its class name in angle brackets.
  return "<" + javaStringToPlatformString(value->getClass()->getName()) + ">";
}

bool sameJson(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  // Null matches only null.
  if (!a || !b) return !a && !b;
  const std::optional<Number> na = numberOf(a), nb = numberOf(b);
  // If either side is a number, both must be numbers with the same value.
  if (na || nb) return na && nb && sameNumber(*na, *nb);
  if (isInstanceOf<java_lang_String>(a) || isInstanceOf<java_lang_Boolean>(a)) {
    return a->getClass().get() == b->getClass().get() && a->equals(b);
  }
  if (isInstanceOf<ovix_ObjectList>(a)) {
    if (!isInstanceOf<ovix_ObjectList>(b)) return false;
    ovix_ObjectList__ref la = ref_cast<ovix_ObjectList__ref>(a);
    ovix_ObjectList__ref lb = ref_cast<ovix_ObjectList__ref>(b);
    if (la->size() != lb->size()) return false;
    for (jint i = 0; i < la->size(); ++i) {
      if (!sameJson(la->get(i), lb->get(i))) return false;
    }
    return true;
  }
  if (isInstanceOf<ovix_ObjectMap>(a)) {
    if (!isInstanceOf<ovix_ObjectMap>(b)) return false;
    ovix_ObjectMap__ref ma = ref_cast<ovix_ObjectMap__ref>(a);
    ovix_ObjectMap__ref mb = ref_cast<ovix_ObjectMap__ref>(b);
    // Equal counts, plus every key of a found in b with the same value, mean the two key sets
    // match.
    if (ma->count != mb->count) return false;
    java_lang_Object__array__ref keys = ma->keys();
    for (jint i = 0; i < keys->length; ++i) {
      const java_lang_Object__ref& key = keys->data[i];
      if (!hasKey(mb, key) || !sameJson(ma->get(key), mb->get(key))) return false;
    }
    return true;
  }
  // Values of any other type never compare equal, not even to themselves.
  return false;
}

}  // namespace ovix_test
