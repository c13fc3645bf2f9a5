// The JSON reader: strict and lenient syntax, numbers by kind, strings and escapes, the
// failures of each reader, texts that end inside an array or a comment (which once read
// for ever), nesting limits, and the syntax error's message.
#include "engine/net/JSONTokener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/net/JSONException.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/engine/net/json/JsonValues.h"

namespace {

using ovix_test::describeJson;

// What one read of the text gives: the value's description, "JSONException: <message
// before its position>" or "NumberFormatException".
std::string readOne(std::u16string_view text) {
  // Any other exception escapes and fails the test.
  try {
    return describeJson(make<ovix_net_JSONTokener>(jstr(text))->nextValue());
  } catch (const ovix_net_JSONException__ref& e) {
    const std::string message = javaStringToPlatformString(e->getMessage());
    // The message is cut before " at character " so that expectations need no positions; if that
    // marker is missing, find gives npos and the whole message is kept.
    return "JSONException: " + message.substr(0, message.find(" at character "));
  } catch (const java_lang_NumberFormatException__ref&) {
    return "NumberFormatException";
  }
}

struct ReadCase {
  std::u16string_view text;
  const char* expected;
};

// Each case is checked independently; the text is printed with a failure.
void expectReads(const ReadCase* begin, const ReadCase* end) {
  for (const ReadCase* c = begin; c != end; ++c) {
    EXPECT_EQ(readOne(c->text), c->expected)
        << "text: " << javaStringToPlatformString(jstr(c->text));
  }
}

// These expectations show that a missing element reads as null, the last of repeated keys wins,
// bare words read until a separator with surrounding blanks trimmed, and text after the first
// value is ignored.
TEST(JSONTokenerTest, ReadsTheLenientSyntax) {
  const ReadCase cases[] = {
      {u"{\"a\": [1, \"x\", true, null], \"b\": {\"c\": -2}}",
       "{\"a\":[1,\"x\",true,null],\"b\":{\"c\":-2}}"},
      {u"{a=1; 'b'=>2,}", "{\"a\":1,\"b\":2}"},
      {u"{}", "{}"},
      {u"[ ]", "[]"},
      {u"[1,]", "[1]"},
      {u"[,1]", "[null,1]"},
      {u"[1,,2]", "[1,null,2]"},
      {u"[1;2]", "[1,2]"},
      {u"{\"a\":1,\"a\":2}", "{\"a\":2}"},
      {u"{null:1}", "{\"null\":1}"},
      {u"{1:2}", "{\"1\":2}"},
      {u"{key: two words , other : x}", "{\"key\":\"two words\",\"other\":\"x\"}"},
      {u"TRUE", "true"},
      {u"False", "false"},
      {u"NULL", "null"},
      {u"nul", "\"nul\""},
      {u"# a line\n5", "5"},
      {u"// a line\r5", "5"},
      {u"/* a ** b */5", "5"},
      {u"[1 /* c */ , 2 # c\n]", "[1,2]"},
      {u"'say \"hi\"'", "\"say \\\"hi\\\"\""},
      {u"5, and more", "5"},
      {u"[1] [2", "[1]"},
  };
  expectReads(std::begin(cases), std::end(cases));
}

// Values in the int32 range read as Integer, wider ones as Long (shown with an L suffix), and
// anything beyond the long range throws.
TEST(JSONTokenerTest, ReadsNumbersByKind) {
  const ReadCase cases[] = {
      {u"2147483647", "2147483647"},
      {u"-2147483648", "-2147483648"},
      {u"+5", "5"},
      {u"2147483648", "2147483648L"},
      {u"-9223372036854775808", "-9223372036854775808L"},
      {u"9223372036854775808", "NumberFormatException"},
      {u"1.0", "1f"},
      {u".5", "0.5f"},
      {u"1e5", "1e+05f"},
      {u"-1.5e-3", "-0.0015f"},
      // Only a lower-case 'e' marks a float; a word that starts like a number and does
      // not parse fails the read instead of becoming a string.
      {u"1E5", "NumberFormatException"},
      {u"1x", "NumberFormatException"},
      {u"-", "NumberFormatException"},
      {u".", "NumberFormatException"},
      {u"1.5e400", "NumberFormatException"},
      {u"[1 2]", "NumberFormatException"},
  };
  expectReads(std::begin(cases), std::end(cases));
}

// These expectations show that \x takes two hex digits, an unknown escape keeps its letter, a raw
// CR or LF is unterminated, and a doubled quote ends the string at its first quote.
TEST(JSONTokenerTest, ReadsStringsAndEscapes) {
  const ReadCase cases[] = {
      {u"\"\\u0041\\x41\"", "\"AA\""},
      {u"\"\\q\\/\\\\\\'\"", "\"q/\\\\'\""},
      {u"\"\\b\\f\\n\\r\\t\"", "\"\\u0008\\u000c\\u000a\\u000d\\u0009\""},
      {u"'it''s'", "\"it\""},
      {u"\"caf\u00e9 \U0001F600\"", "\"caf\\u00e9 \\ud83d\\ude00\""},
      {u"\"a\nb\"", "JSONException: unterminated string"},
      {u"\"a\rb\"", "JSONException: unterminated string"},
      {u"\"abc", "JSONException: unterminated string"},
      {u"'abc\"", "JSONException: unterminated string"},
      {u"\"\\", "JSONException: unterminated string"},
      {u"\"\\u00zz\"", "NumberFormatException"},
      {u"\"\\u004\"", "JSONException: the text ends inside an escape"},
      {u"\"\\x4\"", "JSONException: the text ends inside an escape"},
  };
  expectReads(std::begin(cases), std::end(cases));
}

// Each failure is reported by its message text without position.
TEST(JSONTokenerTest, FailsOnMissingValuesAndSeparators) {
  const ReadCase cases[] = {
      {u"", "JSONException: missing value"},
      {u"  ", "JSONException: missing value"},
      {u"{\"a\":}", "JSONException: missing value"},
      {u"{\"a\" 1}", "JSONException: expected ':' after a key"},
      {u"{\"a\":1 \"b\":2}", "JSONException: expected ',' or '}'"},
      {u"{\"a\":1", "JSONException: expected ',' or '}'"},
      {u"{\"a\":1,", "JSONException: an object must end with '}'"},
      {u"{", "JSONException: an object must end with '}'"},
      {u"[\"a\" \"b\"]", "JSONException: expected ',' or ']'"},
      {u"[1", "JSONException: expected ',' or ']'"},
  };
  expectReads(std::begin(cases), std::end(cases));
}

// Each of these once stepped back from the end of the text onto real text and read it
// again without end: nulls added for ever, endless recursion, or an endless comment.
TEST(JSONTokenerTest, EndsTheReadAtTheEndOfTheText) {
  // Each of these must finish with an exception; a hang here would be a test timeout.
  const ReadCase cases[] = {
      {u"[1,", "JSONException: missing value"},
      {u"[,", "JSONException: missing value"},
      {u"[", "JSONException: missing value"},
      {u"/* x *", "JSONException: unclosed comment"},
      {u"/* x", "JSONException: unclosed comment"},
      {u"[1,/", "JSONException: missing value"},
  };
  expectReads(std::begin(cases), std::end(cases));
}

// Empty arrays at the top level and inside objects, with or without blanks, are all the same
// object.
TEST(JSONTokenerTest, GivesEveryEmptyArrayTheOneSharedList) {
  java_lang_Object__ref a = make<ovix_net_JSONTokener>(jstr(u"[]"))->nextValue();
  ovix_ObjectMap__ref map = make<ovix_net_JSONTokener>(jstr(u"{x:[ ], y:[]}"))->nextObject();
  EXPECT_EQ(a.get(), ovix_net_JSONTokener::emptyList.get());
  EXPECT_EQ(map->get(jstr(u"x")).get(), ovix_net_JSONTokener::emptyList.get());
  EXPECT_EQ(map->get(jstr(u"y")).get(), ovix_net_JSONTokener::emptyList.get());
  EXPECT_EQ(ovix_net_JSONTokener::emptyList->size(), 0);
}

// For example, nested(2, u"{a:[", u"]}") gives {a:[{a:[]}]}.
std::u16string nested(int depth, std::u16string_view open, std::u16string_view close) {
  std::u16string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Each "{a:[" opens two levels, so 128 repeats reach exactly 256 and 129 repeats reach 258.
TEST(JSONTokenerTest, ReadsNestingUpTo256AndRefusesDeeperAtOnce) {
  // Only the start of the description is compared because the full one is long.
  EXPECT_EQ(readOne(nested(256, u"[", u"]")).substr(0, 4), "[[[[");
  EXPECT_EQ(readOne(nested(128, u"{a:[", u"]}")).substr(0, 6), "{\"a\":[");
  EXPECT_EQ(readOne(nested(257, u"[", u"]")), "JSONException: values nested more than 256 deep");
  EXPECT_EQ(readOne(nested(129, u"{a:[", u"]}")),
            "JSONException: values nested more than 256 deep");

  // A hundred thousand open brackets fail where the 257th begins, not at the end.
  const std::u16string deep(100000, u'[');
  // The 257th bracket sits at index 256, which is where the reader must stop; the message is cut
  // at " of " to drop the 100000-unit text.
  try {
    make<ovix_net_JSONTokener>(jstr(deep))->nextValue();
    FAIL() << "read";
  } catch (const ovix_net_JSONException__ref& e) {
    const std::string message = javaStringToPlatformString(e->getMessage());
    EXPECT_EQ(message.substr(0, message.find(" of ")),
              "values nested more than 256 deep at character 256");
  }
}

// The reported position is 6: the index after the reader consumed the '1' at index 5, where ':'
// was expected.
TEST(JSONTokenerTest, SyntaxErrorTellsThePositionAndTheWholeText) {
  const std::u16string text = u"{\"a\" 1}";
  try {
    make<ovix_net_JSONTokener>(jstr(text))->nextValue();
    FAIL() << "read";
  } catch (const ovix_net_JSONException__ref& e) {
    EXPECT_EQ(javaStringToPlatformString(e->getMessage()),
              "expected ':' after a key at character 6 of {\"a\" 1}");
    // toString is the class name, ": ", and the message.
    EXPECT_EQ(javaStringToPlatformString(e->toString()),
              javaStringToPlatformString(ovix_net_JSONException::classObject()->getName()) +
                  ": expected ':' after a key at character 6 of {\"a\" 1}");
  }
  // syntaxError builds the exception and leaves the reader where it was.
  ovix_net_JSONTokener__ref t = make<ovix_net_JSONTokener>(jstr(u"ab"));
  t->next();
  // syntaxError only builds the exception and does not throw it.
  ovix_net_JSONException__ref e = t->syntaxError(jstr(u"odd"));
  EXPECT_EQ(javaStringToPlatformString(e->getMessage()), "odd at character 1 of ab");
  EXPECT_EQ(t->index, 1);
}

TEST(JSONTokenerTest, NextStopsAtTheEndAndNextCharsKeepsOneUnitAfter) {
  ovix_net_JSONTokener__ref t = make<ovix_net_JSONTokener>(jstr(u"abcd"));
  // With a single unit left, nextChars(1) throws without moving, so next() still returns 'd'; past
  // the end, next() keeps returning 0 and the index stays at 4.
  EXPECT_EQ(javaStringToPlatformString(t->nextChars(3)), "abc");
  EXPECT_THROW(t->nextChars(1), ovix_net_JSONException__ref);
  EXPECT_EQ(t->next(), u'd');
  EXPECT_EQ(t->next(), 0);
  EXPECT_EQ(t->next(), 0);
  EXPECT_EQ(t->index, 4);
}

}  // namespace
