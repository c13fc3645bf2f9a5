// The exception classes of the runtime. Code throws the reference type of the object's
// own class through `throwNew`, and handlers catch a base's reference type.
#pragma once

#include "runtime/Object.h"

struct java_lang_Throwable : java_lang_Object {
  OVIX_CLASS(java_lang_Throwable, java_lang_Object)
  java_lang_Throwable() = default;
  explicit java_lang_Throwable(const java_lang_String__ref& msg) : message(msg) {}

  java_lang_String__ref getMessage() const { return message; }
  // The class name, or the class name, the separator and the message.
  java_lang_String__ref toString() override;
  // What a user reads: the message, or the class name of an exception without one.
  java_lang_String__ref messageOrClassName();

  java_lang_String__ref message;
};

// Declares an exception class whose constructors only chain to its base's.
#define OVIX_EXCEPTION_CLASS(Name, Base)                                   \
  struct Name : Base {                                                     \
    OVIX_CLASS(Name, Base)                                                 \
    Name() = default;                                                      \
    explicit Name(const java_lang_String__ref& msg) : Base(msg) {}         \
  }

OVIX_EXCEPTION_CLASS(java_lang_Exception, java_lang_Throwable);
OVIX_EXCEPTION_CLASS(java_lang_RuntimeException, java_lang_Exception);
OVIX_EXCEPTION_CLASS(java_lang_ArithmeticException, java_lang_RuntimeException);
OVIX_EXCEPTION_CLASS(java_lang_IllegalArgumentException, java_lang_RuntimeException);
OVIX_EXCEPTION_CLASS(java_lang_IllegalStateException, java_lang_RuntimeException);
OVIX_EXCEPTION_CLASS(java_lang_IndexOutOfBoundsException, java_lang_RuntimeException);
OVIX_EXCEPTION_CLASS(java_lang_NumberFormatException, java_lang_RuntimeException);

// The one way to throw: the thrown value is the reference type of T itself, holding the
// exception's count while it travels. Rethrow with `throw;`.
template <class T, class... A>
[[noreturn]] void throwNew(A&&... args) {
  throw make<T>(std::forward<A>(args)...);
}
