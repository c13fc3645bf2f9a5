// The JSON facade: parsing with fallbacks, bounded array reads, the typed getters, and
// the writer's exact text, escapes and numbers; values of other kinds, non-finite floats
// and containers nested too deeply throw at any depth.
#include "engine/net/JSONUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/StringBuilder.h"
#include "engine/net/JSONTokener.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/engine/net/json/JsonValues.h"

namespace {

using ovix_test::describeJson;

// Null is shown as "(null)" so that an expectation can tell it apart from an empty or "null" text.
std::string text(const java_lang_String__ref& s) { return s ? javaStringToPlatformString(s) : "(null)"; }

ovix_ObjectMap__ref mapOf(std::initializer_list<std::pair<const char16_t*, java_lang_Object__ref>> members) {
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  for (const auto& [key, value] : members) map->put(jstr(key), value);
  return map;
}

ovix_ObjectList__ref listOf(std::initializer_list<java_lang_Object__ref> elements) {
  ovix_ObjectList__ref list = make<ovix_ObjectList>();
  for (const auto& e : elements) list->add(e);
  return list;
}

// This wraps a jint in a new Integer box.
java_lang_Object__ref integer(jint v) { return make<java_lang_Integer>(v); }

TEST(JSONUtilTest, ParsesTheFirstValueOrGivesTheFallback) {
  java_lang_Object__ref fallback = make<java_lang_Object>();
  struct Case {
    const char16_t* text;
    const char* value;  // null: the fallback
  } cases[] = {
      {u"[1, {\"a\": \"b\"}]", "[1,{\"a\":\"b\"}]"},
      {u"{} and further words", "{}"},
      {u"null", "null"},
      {u"", nullptr},
      {u"[1,", nullptr},
      {u"1x", nullptr},
      {u"\"\\u00zz\"", nullptr},
  };
  for (const Case& c : cases) {
    java_lang_Object__ref v = ovix_net_JSONUtil::parse(jstr(c.text), fallback);
    if (c.value) {
      EXPECT_EQ(describeJson(v), c.value) << text(jstr(c.text));
    } else {
      EXPECT_EQ(v.get(), fallback.get()) << text(jstr(c.text));
    }
  }
  // A null text takes the fallback path too.
  EXPECT_EQ(ovix_net_JSONUtil::parse(nullptr, fallback).get(), fallback.get());
}

// Each typed parser gives null for a value of the other kind, for JSON null, for an empty or null
// text, and for a failed read, instead of throwing; trailing text is allowed.
TEST(JSONUtilTest, TypedParsersKeepOnlyTheirKind) {
  struct Case {
    const char16_t* text;  // null: a null text
    const char* object;    // what parseObject gives ("null" for nothing)
    const char* array;
  } cases[] = {
      {u"{\"a\":1}", "{\"a\":1}", "null"},
      {u"[1]", "null", "[1]"},
      {u"{} trailing garbage", "{}", "null"},
      {u"[] trailing garbage", "null", "[]"},
      {u"\"text\"", "null", "null"},
      {u"null", "null", "null"},
      {u"", "null", "null"},
      {nullptr, "null", "null"},
      {u"{\"a\":\"unterminated}", "null", "null"},
  };
  for (const Case& c : cases) {
    java_lang_String__ref s = c.text ? jstr(c.text) : nullptr;
    EXPECT_EQ(describeJson(ovix_net_JSONUtil::parseObject(s)), c.object) << text(s);
    EXPECT_EQ(describeJson(ovix_net_JSONUtil::parseArray(s)), c.array) << text(s);
  }
}

// At most limit elements are read and the rest of the text is never examined. The read fails only
// if an element it needs is bad or missing, as in "[{a:1}, oops" with limit 2 or "[1, 2" with
// limit 3.
TEST(JSONUtilTest, ABoundedArrayReadStopsAfterItsElements) {
  struct Case {
    const char16_t* text;
    jint limit;
    const char* array;
  } cases[] = {
      {u"[1, 2, 3]", 2, "[1,2]"},
      {u"[1, 2, 3]", 3, "[1,2,3]"},
      {u"[1, 2, 3]", 9, "[1,2,3]"},
      {u"[]", 2, "[]"},
      {u"[,2]", 1, "[null]"},
      // What follows the elements read is never looked at.
      {u"[{\"a\":1}, {\"b\":2}, oops", 2, "[{\"a\":1},{\"b\":2}]"},
      {u"[{\"a\":1}, oops", 2, "null"},
      {u"[1, 2", 3, "null"},
      {u"{\"a\":1}", 2, "null"},
      {u"", 2, "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describeJson(ovix_net_JSONUtil::parseArray(jstr(c.text), c.limit)), c.array)
        << text(jstr(c.text)) << " limit " << c.limit;
  }
  // A null text gives a null array.
  EXPECT_FALSE(ovix_net_JSONUtil::parseArray(nullptr, 2));
}

// getString renders non-string values as text (7, 1.5, true); a null value and a missing key both
// give null, and getStringOr gives the default for these and for a null map.
TEST(JSONUtilTest, GetsStringsWithDefaults) {
  ovix_ObjectMap__ref map = mapOf({{u"s", jstr(u"text")},
                                   {u"i", integer(7)},
                                   {u"f", make<java_lang_Float>(1.5f)},
                                   {u"b", java_lang_Boolean::TRUE.ref()},
                                   {u"n", nullptr}});
  const java_lang_String__ref fallback = jstr(u"default");
  struct Case {
    const char16_t* key;
    const char* string;  // getString
    const char* or_;     // getStringOr with "default"
  } cases[] = {
      {u"s", "text", "text"}, {u"i", "7", "7"},          {u"f", "1.5", "1.5"},
      {u"b", "true", "true"}, {u"n", "(null)", "default"}, {u"missing", "(null)", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(ovix_net_JSONUtil::getString(map, jstr(c.key))), c.string) << text(jstr(c.key));
    EXPECT_EQ(text(ovix_net_JSONUtil::getStringOr(map, jstr(c.key), fallback)), c.or_);
  }
  EXPECT_EQ(text(ovix_net_JSONUtil::getStringOr(nullptr, jstr(u"s"), fallback)), "default");
}

// Strings go through a radix parser: "0x" or "#" means hex, "0b" means binary, and a leading zero
// stays decimal. A Long keeps its low 32 bits (0x100000005 gives 5), a Float counts only when it
// is whole, and everything else gives the default.
TEST(JSONUtilTest, GetsIntsThroughTheRadixParserWithDefaults) {
  struct Case {
    const char* what;
    java_lang_Object__ref value;
    jint expected;  // -99 is the default
  } cases[] = {
      {"Integer", integer(42), 42},
      {"0x1F", jstr(u"0x1F"), 31},
      {"#1F", jstr(u"#1F"), 31},
      {"0b101", jstr(u"0b101"), 5},
      {"010 is decimal", jstr(u"010"), 10},
      {"-7", jstr(u"-7"), -7},
      {"Long keeps its low 32 bits", make<java_lang_Long>(0x100000005LL), 5},
      {"blank before the digits", jstr(u" 7"), -99},
      {"Float", make<java_lang_Float>(5.5f), -99},
      {"whole Float", make<java_lang_Float>(5.0f), 5},
      {"Boolean", java_lang_Boolean::TRUE.ref(), -99},
      {"map", mapOf({{u"a", integer(1)}}), -99},
      {"list", listOf({integer(1)}), -99},
      {"null value", nullptr, -99},
  };
  for (const Case& c : cases) {
    // Each case gets its own one-member map under the key "k".
    ovix_ObjectMap__ref map = mapOf({{u"k", c.value}});
    EXPECT_EQ(ovix_net_JSONUtil::getInt(map, jstr(u"k"), -99), c.expected) << c.what;
  }
  EXPECT_EQ(ovix_net_JSONUtil::getInt(mapOf({}), jstr(u"k"), -99), -99);
  // A null map also gives the default.
  EXPECT_EQ(ovix_net_JSONUtil::getInt(nullptr, jstr(u"k"), -99), -99);
}

// These expectations show one element per line, a tab per level, no space after the colon, empty
// containers as {} and [], and no comma after the last element.
TEST(JSONUtilTest, WritesNestedValuesOnePerLineIndentedWithTabs) {
  ovix_ObjectMap__ref map = mapOf(
      {{u"k", mapOf({{u"inner", listOf({integer(1), jstr(u"x"), make<ovix_ObjectMap>(),
                                        ovix_net_JSONTokener::emptyList.ref(), nullptr,
                                        java_lang_Boolean::FALSE.ref(),
                                        make<java_lang_Long>(-5000000000LL)})}})}});
  EXPECT_EQ(text(ovix_net_JSONUtil::toString(map)),
            "{\n"
            "\t\"k\":{\n"
            "\t\t\"inner\":[\n"
            "\t\t\t1,\n"
            "\t\t\t\"x\",\n"
            "\t\t\t{},\n"
            "\t\t\t[],\n"
            "\t\t\tnull,\n"
            "\t\t\tfalse,\n"
            "\t\t\t-5000000000\n"
            "\t\t]\n"
            "\t}\n"
            "}");
  // Two members come in the map's own order, each on its line.
  const std::string two = text(ovix_net_JSONUtil::toString(mapOf({{u"a", integer(1)}, {u"b", integer(2)}})));
  // The map's iteration order is not fixed here, so either order is accepted.
  EXPECT_TRUE(two == "{\n\t\"a\":1,\n\t\"b\":2\n}" || two == "{\n\t\"b\":2,\n\t\"a\":1\n}") << two;
  EXPECT_EQ(text(ovix_net_JSONUtil::toString(jstr(u""))), "\"\"");
  EXPECT_EQ(text(ovix_net_JSONUtil::toString(nullptr)), "null");
}

TEST(JSONUtilTest, EscapesWhatTheReaderMapsBack) {
  struct Case {
    std::u16string_view value;
    const char* written;
  } cases[] = {
      {u"</", "\"<\\/\""},
      {u"/", "\"/\""},
      {u"a/</b", "\"a/<\\/b\""},
      {u"\"\\", "\"\\\"\\\\\""},
      {u"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {std::u16string_view(u"\u0000\u0001\u001f", 3), "\"\\u0000\\u0001\\u001f\""},
      {u"\u007f\u00e9\u4e2d", "\"\u007f\u00e9\u4e2d\""},
      {u"'", "\"'\""},
  };
  for (const Case& c : cases) {
    java_lang_String__ref s = jstr(c.value);
    ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
    ovix_net_JSONUtil::writeQuoted(sb, s);
    EXPECT_EQ(text(sb->toString()), c.written);
    EXPECT_TRUE(ovix_net_JSONUtil::parse(sb->toString(), nullptr)->equals(s)) << c.written;
  }
}

// Whole values are written without a fraction or exponent. Other values are written with at most
// ten significant digits, trailing zeros dropped, for example 0.1f as 0.1000000015.
TEST(JSONUtilTest, WritesFloatsAsShortAsTheyRead) {
  struct Case {
    float value;
    const char* written;
  } cases[] = {
      {3.0f, "3"},          {1.5f, "1.5"},       {0.1f, "0.1000000015"}, {1.0e20f, "1.00000002e+20"},
      {100.0f, "100"},      {-0.25f, "-0.25"},   {1.0e-5f, "9.999999747e-06"},
      {16777216.0f, "16777216"},
  };
  for (const Case& c : cases) {
    ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
    ovix_net_JSONUtil::writeFloat(sb, make<java_lang_Float>(c.value));
    EXPECT_EQ(text(sb->toString()), c.written);
  }
}

// Only IllegalArgumentException counts here; any other exception propagates and fails the test.
bool throwsIllegalArgument(const java_lang_Object__ref& value) {
  try {
    ovix_net_JSONUtil::toString(value);
  } catch (const java_lang_IllegalArgumentException__ref&) {
    return true;
  }
  return false;
}

// Each value is tried at the top level, as a list element, and three containers deep, so the check
// holds wherever the value sits.
TEST(JSONUtilTest, RefusesWhatHasNoJsonTextAtAnyDepth) {
  const java_lang_Object__ref odd[] = {
      make<java_lang_Object>(),
      make<ovix_StringBuilder>(),
      make<ovix_net_JSONTokener>(jstr(u"[]")),
      // Written, these would read back as a word or fail the whole read.
      make<java_lang_Float>(std::numeric_limits<float>::infinity()),
      make<java_lang_Float>(-std::numeric_limits<float>::infinity()),
      make<java_lang_Float>(std::nanf("")),
  };
  for (const java_lang_Object__ref& v : odd) {
    EXPECT_TRUE(throwsIllegalArgument(v));
    EXPECT_TRUE(throwsIllegalArgument(listOf({integer(1), v})));
    EXPECT_TRUE(throwsIllegalArgument(mapOf({{u"a", listOf({mapOf({{u"b", v}})})}})));
  }
}

TEST(JSONUtilTest, WritesNestingUpTo256AndRefusesDeeperOrCircles) {
  // nest(n) is n lists deep: nest(1) is one empty list, and each loop step wraps the previous list
  // in a new one.
  auto nest = [](int depth) {
    ovix_ObjectList__ref list = make<ovix_ObjectList>();
    for (int i = 1; i < depth; ++i) list = listOf({list});
    return list;
  };
  java_lang_String__ref deepest = ovix_net_JSONUtil::toString(nest(256));
  // The deepest accepted nesting must also read back as the same tree.
  EXPECT_TRUE(ovix_test::sameJson(ovix_net_JSONUtil::parse(deepest, nullptr), nest(256)));
  EXPECT_TRUE(throwsIllegalArgument(nest(257)));

  // A list that holds itself.
  ovix_ObjectList__ref circle = make<ovix_ObjectList>();
  circle->add(circle);
  // A list that contains itself must throw rather than be written without end.
  EXPECT_TRUE(throwsIllegalArgument(circle));
  // Clearing the list removes its reference to itself.
  circle->clear();
}

}  // namespace
