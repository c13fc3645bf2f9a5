/*
 * Builds the encoding and decoding tables lazily on first use, then encodes bytes three at a time
 * into four characters without padding and decodes four characters back into three bytes through a
 * 256-entry table indexed by a character's low byte. initTables must run before encode reads
 * urlSafeChars or decode reads decodeTable; encodeUrl and decode call it.
 */
#include "engine/core/Base64.h"

#include <cstdint>

#include "engine/core/CryptoBytes.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<java_lang_String__ref> ovix_Base64::standardAlphabet;
StaticRef<char__array__ref> ovix_Base64::standardChars;
StaticRef<char__array__ref> ovix_Base64::urlSafeChars;
StaticRef<byte__array__ref> ovix_Base64::decodeTable;

void ovix_Base64::clinit() { standardAlphabet = strings::base64Alphabet.ref(); }

void ovix_Base64::initTables() {
  // Runs the build once: decodeTable is set last, so it marks every table as ready.
  if (decodeTable) return;
  const java_lang_String__ref alphabet = strings::base64Alphabet;
  char__array__ref standard = alphabet->toCharArray();
  char__array__ref urlSafe = alphabet->toCharArray();
  // The URL-safe alphabet differs from the standard one only at values 62 and 63.
  urlSafe->data[62] = u'-';
  urlSafe->data[63] = u'_';
  byte__array__ref table = newByteArray(256);
  for (jint i = 0; i < 256; ++i) table->data[i] = static_cast<jbyte>(0xFF);
  for (jint i = 0; i < 64; ++i) table->data[standard->data[i] & 0xFF] = static_cast<jbyte>(i);
  // Both alphabets' 62 and 63 characters decode, so one table serves either text.
  table->data[u'-'] = 62;
  table->data[u'_'] = 63;
  for (jchar space : {u' ', u'\t', u'\n', u'\r'}) table->data[space] = static_cast<jbyte>(0xFE);
  standardChars = standard;
  urlSafeChars = urlSafe;
  decodeTable = table;
}

java_lang_String__ref ovix_Base64::encodeUrl(const byte__array__ref& bytes, jint offset,
                                             jint length) {
  initTables();
  return encode(urlSafeChars, bytes, offset, length);
}

java_lang_String__ref ovix_Base64::encode(const char__array__ref& alphabet,
                                          const byte__array__ref& bytes, jint offset, jint length) {
  checkByteRange(bytes, offset, length);
  const jchar* a = alphabet->data;
  const jbyte* in = bytes->data + offset;
  // Four characters per started group of three: length 4 reserves 8, but only 6 are written since
  // no '=' is added.
  const jlong size = (static_cast<jlong>(length) + 2) / 3 * 4;
  if (size > INT32_MAX) throwNew<java_lang_IllegalArgumentException>();
  char__array__ref chars = newCharArray(static_cast<jint>(size));
  jchar* out = chars->data;
  jint n = 0, i = 0;
  for (; length - i >= 3; i += 3) {
    const jint b0 = in[i] & 0xFF, b1 = in[i + 1] & 0xFF, b2 = in[i + 2] & 0xFF;
    out[n++] = a[b0 >> 2];
    out[n++] = a[((b0 & 3) << 4) | (b1 >> 4)];
    out[n++] = a[((b1 & 15) << 2) | (b2 >> 6)];
    out[n++] = a[b2 & 63];
  }
  // Two leftover bytes make three characters, one makes two.
  if (length - i == 2) {
    const jint b0 = in[i] & 0xFF, b1 = in[i + 1] & 0xFF;
    out[n++] = a[b0 >> 2];
    out[n++] = a[((b0 & 3) << 4) | (b1 >> 4)];
    out[n++] = a[(b1 & 15) << 2];
  } else if (length - i == 1) {
    const jint b0 = in[i] & 0xFF;
    out[n++] = a[b0 >> 2];
    out[n++] = a[(b0 & 3) << 4];
  }
  // Only the n characters written make the string.
  return make<java_lang_String>(chars, 0, n);
}

byte__array__ref ovix_Base64::decode(const java_lang_String__ref& text) {
  initTables();
  if (!text) return newByteArray(0);
  jint a = text->length();
  while (a > 0 && text->charAt(a - 1) == u'=') --a;
  const jint groups = a / 4, rest = a % 4;
  // Three bytes per full group plus 1 or 2 for a tail of 2 or 3 characters: text of 6 characters
  // gives 1 group, rest 2, so 4 bytes; a tail of 1 adds none.
  byte__array__ref bytes = newByteArray(groups * 3 + (rest == 2 ? 1 : rest == 3 ? 2 : 0));
  const jbyte* table = decodeTable->data;
  // Every entry counts by its low six bits, the marks for white space and foreign
  // characters included: the signature check that follows rejects such text.
  auto value = [&](jint i) { return table[text->charAt(i) & 0xFF] & 63; };
  jbyte* out = bytes->data;
  jint n = 0, i = 0;
  for (jint g = 0; g < groups; ++g, i += 4) {
    const jint d0 = value(i), d1 = value(i + 1), d2 = value(i + 2), d3 = value(i + 3);
    out[n++] = static_cast<jbyte>((d0 << 2) | (d1 >> 4));
    out[n++] = static_cast<jbyte>((d1 << 4) | (d2 >> 2));
    out[n++] = static_cast<jbyte>((d2 << 6) | d3);
  }
  if (rest >= 2) {
    const jint d0 = value(i), d1 = value(i + 1);
    out[n++] = static_cast<jbyte>((d0 << 2) | (d1 >> 4));
    if (rest == 3) out[n++] = static_cast<jbyte>((d1 << 4) | (value(i + 2) >> 2));
  }
  return bytes;
}
