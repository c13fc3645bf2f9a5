// The JSON fuzz entry point in the ordinary test run: damaged copies of a document that
// uses every part of the lenient syntax, and each text the reader refuses, go through
// it under the sanitizers. A copy that reads must write and read back to the same tree.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/net/json/JsonFuzzEntry.h"
#include "tests/support/DamagedCopies.h"

namespace {

using ovix_test::Bytes;
using ovix_test::JsonFuzzOutcome;

JsonFuzzOutcome fuzz(const std::string& text) {
  return ovix_test::fuzzJsonOnce(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(JSONFuzzTest, DamagedLenientDocumentsReadOrFailButNeverChangeOnTheWayBack) {
  const std::string document =
      "# a reply\n"
      "{\"news\": [ {id: 1, 'title': \"caf\xc3\xa9 \\u0041\\x41\\q\", \"at\" => 1.5e3;},\n"
      "  [1,,2;], [,1], [ ], {}, TRUE, False, NULL, nul, +5, -7, .5, 2147483648, 0.1 ],\n"
      " /* a comment ** with stars */ \"list\" = [\"</a>\", 'x\"y', \"\\b\\f\\n\\r\\t\"],\n"
      " {null: 1} : [ -2147483648 ] , // a line\n"
      " words: two words ; 'last':{'a':{'b':[[[]]]}},\n"
      "}\n";
  ASSERT_EQ(fuzz(document), JsonFuzzOutcome::kRoundTrip);
  int mismatches = 0;
  ovix_test::loadDamagedCopies(Bytes(document.begin(), document.end()), 41, [&](const Bytes& copy) {
    const JsonFuzzOutcome outcome = ovix_test::fuzzJsonOnce(copy.data(), copy.size());
    if (outcome == JsonFuzzOutcome::kMismatch) ++mismatches;
    return outcome == JsonFuzzOutcome::kRoundTrip;
  });
  EXPECT_EQ(mismatches, 0);
}

TEST(JSONFuzzTest, RefusedAndUnwritableTextsEndCleanly) {
  const std::string refused[] = {"", "[1,", "[,", "[", "/* x *", "{\"a\":", "\"\\u00zz\"", "1E5",
                                 std::string(100000, '['), std::string("\xc0\x80[\x00", 4)};
  for (const std::string& t : refused) EXPECT_EQ(fuzz(t), JsonFuzzOutcome::kRefused) << t.substr(0, 20);
  // A float beyond the float range reads as an infinity, which has no JSON text.
  EXPECT_EQ(fuzz("[1e39]"), JsonFuzzOutcome::kNotWritable);
  EXPECT_EQ(fuzz("-nan(e)"), JsonFuzzOutcome::kNotWritable);
  EXPECT_EQ(fuzz(std::string(256, '[') + std::string(256, ']')), JsonFuzzOutcome::kRoundTrip);
}

}  // namespace
