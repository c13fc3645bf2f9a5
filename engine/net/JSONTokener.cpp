#include "engine/net/JSONTokener.h"

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/System.h"
#include "engine/net/JSONException.h"
#include "engine/net/Strings.h"
#include "runtime/Boxed.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"

StaticRef<ovix_ObjectList__ref> ovix_net_JSONTokener::emptyList;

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
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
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
          case u'b': sb->appendChar(8); break;
          case u'f': sb->appendChar(12); break;
          case u'n': sb->appendChar(10); break;
          case u'r': sb->appendChar(13); break;
          case u't': sb->appendChar(9); break;
          case u'u':
            sb->appendChar(static_cast<jchar>(java_lang_Integer::parseInt(nextChars(4), 16)));
            break;
          case u'x':
            sb->appendChar(static_cast<jchar>(java_lang_Integer::parseInt(nextChars(2), 16)));
            break;
          default: sb->appendChar(c); break;
        }
        break;
      default:
        if (c == quote) return sb->toString();
        sb->appendChar(c);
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
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>();
  while (c >= u' ' && strings::jsonStopChars->indexOf(c) < 0) {
    sb->appendChar(c);
    c = next();
  }
  back();
  java_lang_String__ref word = sb->toString()->trim();
  if (word->length() == 0) fail(strings::jsonMissingValue);
  if (word->equalsIgnoreCase(strings::trueText)) return java_lang_Boolean::TRUE.ref();
  if (word->equalsIgnoreCase(strings::falseText)) return java_lang_Boolean::FALSE.ref();
  if (word->equalsIgnoreCase(strings::nullText)) return nullptr;
  const jchar first = word->charAt(0);
  if ((first >= u'0' && first <= u'9') || first == u'+' || first == u'-' || first == u'.') {
    // Only '.' and a lower-case 'e' make a float: 1E5 goes to the integer parser and fails.
    if (word->indexOf(u'.') < 0 && word->indexOf(u'e') < 0) {
      const jlong v = ovix_NumberText::parseLong(word);
      if (v == static_cast<jint>(v)) return make<java_lang_Integer>(static_cast<jint>(v));
      return make<java_lang_Long>(v);
    }
    return make<java_lang_Float>(java_lang_Float::parseFloat(word));
  }
  return word;
}

ovix_ObjectMap__ref ovix_net_JSONTokener::nextObject() {
  Nesting nesting(*this);
  ovix_ObjectMap__ref map = make<ovix_ObjectMap>();
  if (nextClean() != u'{') fail(strings::jsonObjectStart);
  for (;;) {
    jchar c = nextClean();
    if (c == 0) fail(strings::jsonObjectEnd);
    if (c == u'}') return map;
    back();
    java_lang_String__ref key = ovix_System::valueOf(nextValue());
    c = nextClean();
    if (c == u'=') {
      if (next() != u'>') back();
    } else if (c != u':') {
      fail(strings::jsonExpectedColon);
    }
    map->put(key, nextValue());
    c = nextClean();
    if (c == u',' || c == u';') {
      if (nextClean() == u'}') return map;
      back();
    } else if (c == u'}') {
      return map;
    } else {
      fail(strings::jsonExpectedCommaOrBrace);
    }
  }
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
