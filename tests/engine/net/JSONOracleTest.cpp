// The JSON reader and writer against each other and against an independent reader:
// random trees that we write read back to the same trees, and strict documents read by
// nlohmann-json give the same trees as ours. Fixed seeds and counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/net/JSONTokener.h"
#include "engine/net/JSONUtil.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/engine/net/json/JsonValues.h"

namespace {

// Code units a text may hold, weighted towards those the writer escapes.
jchar randomUnit(std::mt19937& random) {
  // The special units include zero, control characters, DEL, one lone high and one lone low
  // surrogate half, and 0xFFFF, so written strings carry units that are not whole characters and
  // units the writer must escape.
  static const char16_t kSpecial[] = {u'"', u'\\', u'/', u'<', u'\'', 0, 1, 8, 9, 10, 12, 13,
                                      0x1F, 0x7F, 0xE9, 0x4E2D, 0xD83D, 0xDE00, 0xFFFF};
  // Each of the three branches is equally likely: a special unit, any 16-bit unit, or printable
  // ASCII (space plus 0 to 94, so 0x20 to 0x7E).
  switch (random() % 3) {
    case 0: return kSpecial[random() % std::size(kSpecial)];
    case 1: return static_cast<jchar>(random() % 0x10000);
    default: return static_cast<jchar>(u' ' + random() % 95);
  }
}

java_lang_String__ref randomString(std::mt19937& random) {
  // The length is 0 to 7 units, so empty strings occur; the spaces are only placeholders that the
  // loop overwrites.
  std::u16string units(random() % 8, u' ');
  for (char16_t& c : units) c = randomUnit(random);
  return jstr(units);
}

// Reinterpreting random bits covers subnormals, negative zero and the largest magnitudes;
// infinities and NaN are drawn again because the writer refuses them.
float randomFloat(std::mt19937& random) {
  for (;;) {
    const uint32_t bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) return f;
  }
}

// At depth 0 only the seven leaf kinds (cases 0 to 6) are drawn, so a call with depth 4 nests
// containers at most four levels deep.
java_lang_Object__ref randomTree(std::mt19937& random, int depth) {
  switch (random() % (depth > 0 ? 9 : 7)) {
    case 0: return nullptr;
    // The shared Boolean instances are used instead of new boxes.
    case 1: return random() % 2 ? java_lang_Boolean::TRUE.ref() : java_lang_Boolean::FALSE.ref();
    case 2: return make<java_lang_Integer>(static_cast<jint>(random()));
    // Two 32-bit draws are joined into one 64-bit value, so almost every Long needs more than 32
    // bits.
    case 3: return make<java_lang_Long>(static_cast<jlong>((uint64_t{random()} << 32) | random()));
    case 4: return make<java_lang_Float>(randomFloat(random));
    // Exact eighths between -125 and 125 give short decimal texts. For example, a draw of 1012
    // gives (1012 - 1000) / 8 = 1.5.
    case 5: return make<java_lang_Float>(static_cast<float>(static_cast<int>(random() % 2001) - 1000) / 8);
    case 6: return randomString(random);
    case 7: {
      ovix_ObjectList__ref list = make<ovix_ObjectList>();
      // From 0 to 4 children are drawn, so empty lists occur.
      for (uint32_t n = random() % 5; n > 0; --n) list->add(randomTree(random, depth - 1));
      return list;
    }
    default: {
      ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
      // Keys come from randomString, so an empty key or a key with escapes and surrogate halves is
      // possible.
      for (uint32_t n = random() % 5; n > 0; --n) map->put(randomString(random), randomTree(random, depth - 1));
      return map;
    }
  }
}

TEST(JSONOracleTest, RandomTreesWeWriteReadBackTheSame) {
  std::mt19937 random(41);
  // A fresh object is passed as parse's fallback so that a failed read can be told apart from a
  // tree that is null.
  java_lang_Object__ref nothing = make<java_lang_Object>();
  for (int i = 0; i < 2000; ++i) {
    java_lang_Object__ref tree = randomTree(random, 4);
    java_lang_String__ref written = ovix_net_JSONUtil::toString(tree);
    java_lang_Object__ref read = ovix_net_JSONUtil::parse(written, nothing);
    // The message shows both the tree and what was read back, or "nothing" if the read failed.
    ASSERT_TRUE(ovix_test::sameJson(tree, read))
        << "tree " << i << ": " << ovix_test::describeJson(tree) << "\nread back as "
        << (read == nothing ? std::string("nothing") : ovix_test::describeJson(read));
  }
}

// --- Strict documents through nlohmann-json -------------------------------------------

std::string randomUtf8(std::mt19937& random) {
  // The text is built as UTF-16 and then converted, because nlohmann-json holds strings as UTF-8
  // std::string.
  std::u16string units;
  for (uint32_t n = random() % 8; n > 0; --n) {
    jchar c = randomUnit(random);
    // A zero unit would end the C string early, so it is replaced by 1.
    if (c == 0) c = 1;  // the comparison passes texts through C strings
    if (c >= 0xD800 && c <= 0xDFFF) {
      // Strict documents hold whole characters: a pair, never a lone half.
      units += static_cast<char16_t>(0xD800 + random() % 0x400);
      // Any surrogate half drawn becomes a random high half followed by a random low half, for
      // example 0xD800 + 0x3D and 0xDC00 + 0x200.
      c = static_cast<jchar>(0xDC00 + random() % 0x400);
    }
    units += c;
  }
  return javaStringToPlatformString(jstr(units));
}

// This mirrors randomTree with nlohmann values: six leaf kinds, and eight when depth is above 0.
nlohmann::json randomDocument(std::mt19937& random, int depth) {
  switch (random() % (depth > 0 ? 8 : 6)) {
    case 0: return nullptr;
    case 1: return random() % 2 == 0;
    // The value is sign-extended from 32 bits, so it lies in the Integer range that sameAsOracle
    // expects as an Integer.
    case 2: return static_cast<int64_t>(static_cast<int32_t>(random()));
    case 3: return static_cast<int64_t>((uint64_t{random()} << 32) | random());
    // The float is widened to double, so nlohmann-json writes a double's digits, and the reader
    // makes a float from those same digits.
    case 4: return static_cast<double>(randomFloat(random));
    case 5: return randomUtf8(random);
    case 6: {
      nlohmann::json list = nlohmann::json::array();
      for (uint32_t n = random() % 5; n > 0; --n) list.push_back(randomDocument(random, depth - 1));
      return list;
    }
    default: {
      nlohmann::json map = nlohmann::json::object();
      // A repeated key overwrites the earlier member, so the object's size counts distinct keys.
      for (uint32_t n = random() % 5; n > 0; --n) map[randomUtf8(random)] = randomDocument(random, depth - 1);
      return map;
    }
  }
}

// The same tree as nlohmann-json's: strings compared as UTF-16, numbers by kind and value
// (a float as the float of nlohmann's double, both read from the same digits).
::testing::AssertionResult sameAsOracle(const java_lang_Object__ref& ours, const nlohmann::json& theirs) {
  // The failure message is built only when a difference is found.
  auto differ = [&] {
    return ::testing::AssertionFailure() << "ours " << ovix_test::describeJson(ours) << ", theirs " << theirs.dump();
  };
  switch (theirs.type()) {
    case nlohmann::json::value_t::null:
      // JSON null must come back as a null reference.
      return ours ? differ() : ::testing::AssertionSuccess();
    case nlohmann::json::value_t::boolean:
      if (!isInstanceOf<java_lang_Boolean>(ours) ||
          ref_cast<java_lang_Boolean__ref>(ours)->booleanValue() != theirs.get<bool>()) {
        return differ();
      }
      return ::testing::AssertionSuccess();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: {
      // Parsed non-negative numbers come back as number_unsigned, but every generated value fits
      // int64, so the read is exact.
      const int64_t v = theirs.get<int64_t>();
      // A value that survives a round trip through int32 must be an Integer; any other must be a
      // Long. For example, 2147483648 needs a Long and -5 needs an Integer.
      const bool fits = v == static_cast<int32_t>(v);
      if (fits ? !isInstanceOf<java_lang_Integer>(ours) : !isInstanceOf<java_lang_Long>(ours)) return differ();
      const int64_t got = fits ? ref_cast<java_lang_Integer__ref>(ours)->intValue()
                               : ref_cast<java_lang_Long__ref>(ours)->longValue();
      return got == v ? ::testing::AssertionSuccess() : differ();
    }
    case nlohmann::json::value_t::number_float:
      if (!isInstanceOf<java_lang_Float>(ours) ||
          ref_cast<java_lang_Float__ref>(ours)->floatValue() != static_cast<float>(theirs.get<double>())) {
        return differ();
      }
      return ::testing::AssertionSuccess();
    case nlohmann::json::value_t::string:
      if (!isInstanceOf<java_lang_String>(ours) ||
          !ours->equals(platformStringToJavaString(theirs.get<std::string>().c_str()))) {
        return differ();
      }
      return ::testing::AssertionSuccess();
    case nlohmann::json::value_t::array: {
      if (!isInstanceOf<ovix_ObjectList>(ours)) return differ();
      ovix_ObjectList__ref list = ref_cast<ovix_ObjectList__ref>(ours);
      if (list->size() != static_cast<jint>(theirs.size())) return differ();
      // An empty array must be the reader's shared emptyList instance, not just any empty list.
      if (theirs.empty() && list.get() != ovix_net_JSONTokener::emptyList.get()) return differ();
      for (jint i = 0; i < list->size(); ++i) {
        if (auto r = sameAsOracle(list->get(i), theirs[static_cast<size_t>(i)]); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case nlohmann::json::value_t::object: {
      if (!isInstanceOf<ovix_ObjectMap>(ours)) return differ();
      ovix_ObjectMap__ref map = ref_cast<ovix_ObjectMap__ref>(ours);
      // Each key of theirs is distinct, so equal counts together with each key found below mean
      // the same member set.
      if (map->count != static_cast<jint>(theirs.size())) return differ();
      for (const auto& [key, value] : theirs.items()) {
        if (auto r = sameAsOracle(map->get(platformStringToJavaString(key.c_str())), value); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    // The generators never produce binary or discarded values.
    default:
      return differ();
  }
}

TEST(JSONOracleTest, StrictDocumentsReadAsTheOracleReadsThem) {
  // Documents of every layout nlohmann-json writes: compact, spaced, tab-indented. An
  // upper-case exponent is strict JSON that this reader refuses by design (1E5 is not a
  // float here), and nlohmann-json writes a lower-case one.
  std::mt19937 random(4141);
  // This sentinel is returned by parse only when our read fails.
  java_lang_Object__ref nothing = make<java_lang_Object>();
  for (int i = 0; i < 600; ++i) {
    const nlohmann::json document = randomDocument(random, 4);
    // The same document is written three ways: compact, indented by one space per level, and
    // indented by one tab per level.
    const std::string texts[] = {document.dump(), document.dump(1, ' '), document.dump(1, '\t')};
    for (const std::string& t : texts) {
      // The oracle is the document parsed back from the text, not the generated document, so both
      // sides compare values read from the same digits.
      const nlohmann::json theirs = nlohmann::json::parse(t);
      java_lang_Object__ref ours = ovix_net_JSONUtil::parse(platformStringToJavaString(t.c_str()), nothing);
      // Every strict document must be read; the fallback means the read failed.
      ASSERT_NE(ours.get(), nothing.get()) << t;
      ASSERT_TRUE(sameAsOracle(ours, theirs)) << "document " << i << ": " << t;
    }
  }
  // Escapes nlohmann-json does not write: a solidus, a surrogate pair, upper-case hex.
  const char* handwritten[] = {
      R"({"a\/b": "\uD83D\uDE00\u00E9", "n": [0, -0, 0.5, 12.25e-1, 1e-2, -3.0e+2], "t": true})",
      " [ \"\\b\\f\\n\\r\\t\\\"\\\\\" , { } , [ ] , null ] ",
  };
  // EXPECT rather than ASSERT lets both handwritten texts be checked even if the first fails.
  for (const char* t : handwritten) {
    java_lang_Object__ref ours = ovix_net_JSONUtil::parse(platformStringToJavaString(t), nothing);
    EXPECT_TRUE(sameAsOracle(ours, nlohmann::json::parse(t))) << t;
  }
}

}  // namespace
