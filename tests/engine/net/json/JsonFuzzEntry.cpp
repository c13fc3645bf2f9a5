/*
 * Runs one fuzz input: it caps the input at 1 MiB, turns it into text and parses it. A sentinel
 * object marks "nothing read". A value that is read is then written and parsed again, and the two
 * trees are compared with sameJson.
 */
#include "tests/engine/net/json/JsonFuzzEntry.h"

#include "engine/core/ModifiedUtf8.h"
#include "engine/net/JSONUtil.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/net/json/JsonValues.h"

namespace ovix_test {

JsonFuzzOutcome fuzzJsonOnce(const uint8_t* data, size_t size) {
  // Inputs longer than 0x100000 bytes are cut to that many.
  const jint n = static_cast<jint>(size > 0x100000 ? 0x100000 : size);
  java_lang_String__ref text = modified_utf8::decode(reinterpret_cast<const jbyte*>(data), n);
  // When modified UTF-8 decoding fails, the raw bytes go through the String constructor instead.
  if (!text) {
    byte__array__ref bytes = newByteArray(n);
    for (jint i = 0; i < n; ++i) bytes->data[i] = static_cast<jbyte>(data[i]);
    text = make<java_lang_String>(bytes, 0, n);
  }
  // Stands for "nothing read": null is a value the text may hold.
  java_lang_Object__ref nothing = make<java_lang_Object>();
  java_lang_Object__ref value = ovix_net_JSONUtil::parse(text, nothing);
  if (value == nothing) return JsonFuzzOutcome::kRefused;
  java_lang_String__ref written;
  try {
    written = ovix_net_JSONUtil::toString(value);
  } catch (const java_lang_IllegalArgumentException__ref&) {
    return JsonFuzzOutcome::kNotWritable;
  }
  java_lang_Object__ref again = ovix_net_JSONUtil::parse(written, nothing);
  // A written text that no longer parses counts as a mismatch, just as a different tree does.
  if (again == nothing || !sameJson(value, again)) return JsonFuzzOutcome::kMismatch;
  return JsonFuzzOutcome::kRoundTrip;
}

}  // namespace ovix_test
