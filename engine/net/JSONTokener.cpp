#include "engine/net/JSONTokener.h"

#include <cstring>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/SipHash.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/System.h"
#include "engine/net/JSONException.h"
#include "engine/net/NetNatives.h"
#include "engine/net/Strings.h"
#include "runtime/Boxed.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"

StaticRef<ovix_ObjectList__ref> ovix_net_JSONTokener::emptyList;

namespace {

// Whether a unit ends a run of a string's units that stand for themselves.
bool endsPlainRun(jchar c, jchar quote) {
  // Every unit that can end a run lies at or below the backslash.
  return c <= u'\\' && (c == quote || c == u'\\' || c == 0 || c == u'\n' || c == u'\r');
}

// Whether the word is the literal, ignoring case as String::equalsIgnoreCase does. A word
// of ASCII letters, all a reply holds in practice, is compared without making a String.
bool isLiteral(std::u16string_view word, const StaticRef<java_lang_String__ref>& literal) {
  const std::u16string_view expected = literal->view();
  if (word.size() != expected.size()) return false;
  bool ascii = true;
  for (const jchar c : word) ascii = ascii && c < 0x80;
  if (!ascii) return jstr(word)->equalsIgnoreCase(literal.ref());
  for (size_t i = 0; i < word.size(); ++i) {
    const auto lower = [](jchar c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
    if (lower(word[i]) != lower(expected[i])) return false;
  }
  return true;
}

// The key every object of every read places its String keys by: drawn once per run, so
// that no sender can make keys that share a slot (see ovix_ObjectMap::hashStringsWith).
const sip_hash::Key& replyKeyHash() {
  static const sip_hash::Key key = [] {
    jbyte bytes[16];
    nativeRandomBytes(bytes, 16);
    sip_hash::Key k;
    std::memcpy(&k.k0, bytes, 8);
    std::memcpy(&k.k1, bytes + 8, 8);
    return k;
  }();
  return key;
}

}  // namespace

void ovix_net_JSONTokener::clinit() { emptyList = make<ovix_ObjectList>(0); }

// Counts one object or array being read for as long as its reader runs.
struct ovix_net_JSONTokener::Nesting {
  explicit Nesting(ovix_net_JSONTokener& t) : tokener(t) {
    if (++tokener.depth > kMaxDepth) tokener.fail(strings::jsonTooDeep);
  }
  ~Nesting() { --tokener.depth; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  ovix_net_JSONTokener& tokener;
};

jchar ovix_net_JSONTokener::next() {
  if (index >= source->length()) {
    ++readsAtEnd;
    return 0;
  }
  return source->charAt(index++);
}

void ovix_net_JSONTokener::back() {
  if (readsAtEnd > 0) {
    --readsAtEnd;
  } else if (index > 0) {
    --index;
  }
}

java_lang_String__ref ovix_net_JSONTokener::nextChars(jint n) {
  if (index + n >= source->length()) fail(strings::jsonEscapeCutShort);
  java_lang_String__ref s = source->substring(index, index + n);
  index += n;
  return s;
}

void ovix_net_JSONTokener::skipLine() {
  jchar c;
  do {
    c = next();
  } while (c != 0 && c != u'\n' && c != u'\r');
}

jchar ovix_net_JSONTokener::nextClean() {
  for (;;) {
    const jchar c = next();
    if (c >= 1 && c <= 32) continue;
    if (c == u'#') {
      skipLine();
      continue;
    }
    if (c != u'/') return c;
    const jchar after = next();
    if (after == u'/') {
      skipLine();
    } else if (after == u'*') {
      for (;;) {
        const jchar inside = next();
        if (inside == 0) fail(strings::jsonUnclosedComment);
        if (inside == u'*') {
          if (next() == u'/') break;
          back();
        }
      }
    } else {
      back();
      return c;
    }
  }
}

java_lang_String__ref ovix_net_JSONTokener::nextString(jchar quote) {
  // Most strings hold no escape: they are copied from the text in one piece, and only the
  // rest of one that does is taken unit by unit.
  const std::u16string_view text = source->view();
  const size_t start = static_cast<size_t>(index);
  size_t end = start;
  while (end < text.size() && !endsPlainRun(text[end], quote)) ++end;
  if (end < text.size() && text[end] == quote) {
    index = static_cast<jint>(end + 1);
    return textOf(text.substr(start, end - start));
  }
  index = static_cast<jint>(end);
  std::u16string& units = scratch;
  units.assign(text.substr(start, end - start));
  for (;;) {
    jchar c = next();
    switch (c) {
      case 0:
      case u'\n':
      case u'\r':
        fail(strings::jsonUnterminatedString);
      case u'\\':
        c = next();
        switch (c) {
          case u'b': units.push_back(8); break;
          case u'f': units.push_back(12); break;
          case u'n': units.push_back(10); break;
          case u'r': units.push_back(13); break;
          case u't': units.push_back(9); break;
          case u'u':
            units.push_back(static_cast<jchar>(java_lang_Integer::parseInt(nextChars(4), 16)));
            break;
          case u'x':
            units.push_back(static_cast<jchar>(java_lang_Integer::parseInt(nextChars(2), 16)));
            break;
          default: units.push_back(c); break;
        }
        break;
      default:
        if (c == quote) return textOf(units);
        units.push_back(c);
        break;
    }
  }
}

java_lang_Object__ref ovix_net_JSONTokener::nextValue() {
  jchar c = nextClean();
  if (c == u'"' || c == u'\'') return nextString(c);
  if (c == u'[') {
    back();
    return nextArray();
  }
  if (c == u'{') {
    back();
    return nextObject();
  }
  // An unquoted word: from c up to a unit below a space or a stop character, read where
  // it stands in the text. Only trailing spaces can need trimming: c is no blank.
  back();
  const std::u16string_view text = source->view();
  const std::u16string_view stops = strings::jsonStopChars->view();
  const size_t start = static_cast<size_t>(index);
  size_t end = start;
  while (end < text.size() && text[end] >= u' ' && stops.find(text[end]) == stops.npos) ++end;
  index = static_cast<jint>(end);
  while (end > start && text[end - 1] == u' ') --end;
  const std::u16string_view word = text.substr(start, end - start);
  if (word.empty()) fail(strings::jsonMissingValue);
  if (isLiteral(word, strings::trueText)) return java_lang_Boolean::TRUE.ref();
  if (isLiteral(word, strings::falseText)) return java_lang_Boolean::FALSE.ref();
  if (isLiteral(word, strings::nullText)) return nullptr;
  const jchar first = word[0];
  if ((first >= u'0' && first <= u'9') || first == u'+' || first == u'-' || first == u'.') {
    // Only '.' and a lower-case 'e' make a float: 1E5 goes to the integer parser and fails.
    if (word.find(u'.') == word.npos && word.find(u'e') == word.npos) {
      const jlong v = ovix_NumberText::parseLongUnits(word, 10);
      if (v == static_cast<jint>(v)) return make<java_lang_Integer>(static_cast<jint>(v));
      return make<java_lang_Long>(v);
    }
    return make<java_lang_Float>(static_cast<float>(java_lang_Double::parseDoubleUnits(word)));
  }
  return textOf(word);
}

java_lang_String__ref ovix_net_JSONTokener::textOf(std::u16string_view units) {
  const jint n = static_cast<jint>(units.size());
  if (n > kSharedTextUnits / 8) return jstr(units);
  if (!sharedText || sharedText->length - sharedTextUsed < n) {
    sharedText = newCharArray(kSharedTextUnits);
    sharedTextUsed = 0;
  }
  std::copy(units.begin(), units.end(), sharedText->data + sharedTextUsed);
  java_lang_String__ref s = java_lang_String::newShared(sharedText, sharedTextUsed, n);
  sharedTextUsed += n;
  return s;
}

ovix_ObjectMap__ref ovix_net_JSONTokener::nextObject() {
  Nesting nesting(*this);
  if (nextClean() != u'{') fail(strings::jsonObjectStart);
  const size_t first = members.size();
  for (;;) {
    jchar c = nextClean();
    if (c == 0) fail(strings::jsonObjectEnd);
    if (c == u'}') break;
    back();
    members.push_back(ovix_System::valueOf(nextValue()));
    c = nextClean();
    if (c == u'=') {
      if (next() != u'>') back();
    } else if (c != u':') {
      fail(strings::jsonExpectedColon);
    }
    members.push_back(nextValue());
    c = nextClean();
    if (c == u',' || c == u';') {
      if (nextClean() == u'}') break;
      back();
    } else if (c == u'}') {
      break;
    } else {
      fail(strings::jsonExpectedCommaOrBrace);
    }
  }
  return mapOfMembers(first);
}

ovix_ObjectMap__ref ovix_net_JSONTokener::mapOfMembers(size_t first) {
  const size_t count = (members.size() - first) / 2;
  jint capacity = ovix_ObjectMap::kDefaultCapacity;
  while (static_cast<size_t>(capacity) < count) capacity *= 2;
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>(capacity, ovix_ObjectMap::kDefaultLoadPercent);
  map->hashStringsWith(&replyKeyHash());
  // In text order, so that a repeated key keeps its last value.
  for (size_t i = first; i < members.size(); i += 2) {
    map->put(std::move(members[i]), std::move(members[i + 1]));
  }
  members.resize(first);
  return map;
}

ovix_ObjectList__ref ovix_net_JSONTokener::nextArray(jint limit) {
  Nesting nesting(*this);
  if (nextClean() != u'[') fail(strings::jsonArrayStart);
  if (nextClean() == u']') return emptyList.ref();
  ovix_ObjectList__ref list = make<ovix_ObjectList>();
  for (;;) {
    if (list->size() >= limit) return list;
    back();
    jchar c = nextClean();
    back();
    if (c == u',') {
      list->add(nullptr);  // an empty slot
    } else {
      list->add(nextValue());
    }
    c = nextClean();
    if (c == u',' || c == u';') {
      if (nextClean() == u']') return list;
    } else if (c == u']') {
      return list;
    } else {
      fail(strings::jsonExpectedCommaOrBracket);
    }
  }
}

ovix_net_JSONException__ref ovix_net_JSONTokener::syntaxError(
    const java_lang_String__ref& message) const {
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
  sb->appendString(message);
  sb->appendString(strings::jsonAtPosition);
  sb->appendInt(index);
  sb->appendString(strings::jsonOfText);
  sb->appendString(source);
  return make<ovix_net_JSONException>(sb->toString());
}

void ovix_net_JSONTokener::fail(const StaticRef<java_lang_String__ref>& message) const {
  throw syntaxError(message.ref());
}
