/*
 * Builds a throwable's texts from its runtime class name and its message, which may be null.
 */
#include "runtime/Exceptions.h"

#include "runtime/String.h"
#include "runtime/StringConstants.h"

java_lang_String__ref java_lang_Throwable::toString() {
  java_lang_String__ref name = getClass()->getName();
  // No separator without a message.
  if (!message) return name;
  return name->concat(strings::messageSeparator)->concat(message);
}

java_lang_String__ref java_lang_Throwable::messageOrClassName() {
  return message ? message : getClass()->getName();
}
