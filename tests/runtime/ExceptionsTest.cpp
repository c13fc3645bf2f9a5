/*
 * Checks that runtime exceptions are thrown as C++ exceptions of their class's reference type, so
 * that a handler for a class catches it and its subclasses and nothing else. caughtBy throws a
 * fresh object of one class and reports whether a given handler takes it. handlersThatCatch runs
 * caughtBy against nine handlers, always in the same order, and the first test compares the names
 * it collects with the expected lists. The other tests cover a parse failure passing a handler it
 * does not match, rethrow, the text form of an exception, release of locals during unwinding and
 * the classes thrown by string, buffer and parse calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "tests/runtime/Probe.h"

namespace {

using ovix_test::deathLog;
using ovix_test::Probe;

// The Handler clause comes first, so it decides; any other exception falls into catch (...), and
// the function then returns false.
template <class Handler, class T>
bool caughtBy() {
  try {
    throwNew<T>();
  } catch (const Handler&) {
    return true;
  } catch (...) {
  }
  return false;
}

// The handlers, by reference type, that catch a thrown exception of class T.
template <class T>
std::vector<std::string> handlersThatCatch() {
  std::vector<std::string> caught;
  auto tryHandler = [&](bool caughtIt, const char* name) {
    if (caughtIt) caught.push_back(name);
  };
  // The order of these calls fixes the order of names in the result, which is the order the
  // expected lists in the test below use: specific classes first, then Runtime, Exception,
  // Throwable, Object.
  tryHandler(caughtBy<java_lang_NumberFormatException__ref, T>(), "NumberFormat");
  tryHandler(caughtBy<java_lang_IllegalArgumentException__ref, T>(), "IllegalArgument");
  tryHandler(caughtBy<java_lang_IllegalStateException__ref, T>(), "IllegalState");
  tryHandler(caughtBy<java_lang_IndexOutOfBoundsException__ref, T>(), "IndexOutOfBounds");
  tryHandler(caughtBy<java_lang_ArithmeticException__ref, T>(), "Arithmetic");
  tryHandler(caughtBy<java_lang_RuntimeException__ref, T>(), "Runtime");
  tryHandler(caughtBy<java_lang_Exception__ref, T>(), "Exception");
  tryHandler(caughtBy<java_lang_Throwable__ref, T>(), "Throwable");
  tryHandler(caughtBy<java_lang_Object__ref, T>(), "Object");
  return caught;
}

using Names = std::vector<std::string>;

// with(own) builds the expected list of a specific class: its own handler followed by the four
// general ones. Each specific class is caught by no other specific handler, so NumberFormat
// expects no IllegalArgument entry, and Exception expects no Runtime entry because
// RuntimeException sits below it.
TEST(ExceptionsTest, HandlersCatchTheirClassAndEverySubclassOnly) {
  const Names general{"Runtime", "Exception", "Throwable", "Object"};
  auto with = [&](const char* own) {
    Names n{own};
    n.insert(n.end(), general.begin(), general.end());
    return n;
  };
  EXPECT_EQ(handlersThatCatch<java_lang_NumberFormatException>(), with("NumberFormat"));
  EXPECT_EQ(handlersThatCatch<java_lang_IllegalArgumentException>(), with("IllegalArgument"));
  EXPECT_EQ(handlersThatCatch<java_lang_IllegalStateException>(), with("IllegalState"));
  EXPECT_EQ(handlersThatCatch<java_lang_IndexOutOfBoundsException>(), with("IndexOutOfBounds"));
  EXPECT_EQ(handlersThatCatch<java_lang_ArithmeticException>(), with("Arithmetic"));
  EXPECT_EQ(handlersThatCatch<java_lang_RuntimeException>(), general);
  EXPECT_EQ(handlersThatCatch<java_lang_Exception>(), (Names{"Exception", "Throwable", "Object"}));
}

// parseInt fails on the x in "12x"; the NumberFormatException it throws skips the inner
// IllegalArgumentException handler and reaches the outer Exception handler with no message.
TEST(ExceptionsTest, NumberFormatExceptionFromParseIntPassesAnIllegalArgumentHandler) {
  bool innerCaught = false, outerCaught = false;
  try {
    try {
      java_lang_Integer::parseInt(jstr(u"12x"), 10);
    } catch (const java_lang_IllegalArgumentException__ref&) {
      innerCaught = true;
    }
  } catch (const java_lang_Exception__ref& e) {
    outerCaught = true;
    EXPECT_EQ(e->getClass().get(), java_lang_NumberFormatException::classObject());
    EXPECT_EQ(e->getMessage(), nullptr);
    EXPECT_EQ(e->refCount, 1u);  // the handler's reference is the only one
  }
  EXPECT_FALSE(innerCaught);
  EXPECT_TRUE(outerCaught);
}

// The bare throw rethrows the same object, so the outer handler still sees an
// IllegalStateException although the inner one caught it as an Exception reference.
TEST(ExceptionsTest, RethrowKeepsTheClassOfTheObject) {
  try {
    try {
      throwNew<java_lang_IllegalStateException>();
    } catch (const java_lang_Exception__ref&) {
      throw;
    }
  } catch (const java_lang_IllegalStateException__ref& e) {
    EXPECT_TRUE(isInstanceOf<java_lang_IllegalStateException>(e));
  }
}

// Without a message the text is the class name alone; with one, ": " and the message follow. The
// last case is held through a Throwable reference and still prints the name of its own class.
TEST(ExceptionsTest, ToStringIsTheClassNameAndTheMessageAfterTheSeparator) {
  java_lang_RuntimeException__ref bare = make<java_lang_RuntimeException>();
  EXPECT_EQ(javaStringToPlatformString(bare->toString()), "java.lang.RuntimeException");
  java_lang_RuntimeException__ref withMessage = make<java_lang_RuntimeException>(jstr(u"bad"));
  EXPECT_EQ(javaStringToPlatformString(withMessage->toString()),
            "java.lang.RuntimeException: bad");
  java_lang_Throwable__ref nfe = make<java_lang_NumberFormatException>(jstr(u"x"));
  EXPECT_EQ(javaStringToPlatformString(nfe->toString()), "java.lang.NumberFormatException: x");
}

// Holds the only reference to a probe while an exception passes through it.
void throwWhileHolding(const char* name) {
  // held is released while the exception unwinds out of this function, before any handler runs.
  Probe::ref held = make<Probe>(name);
  throwNew<java_lang_IllegalArgumentException>(jstr(u"from inside"));
}

// The shared log is cleared first, so that only the death from this test appears; inside the
// handler, "~held" is already logged.
TEST(ExceptionsTest, UnwindingReleasesWhatEachFunctionHeldAndTheExceptionOutlivesIt) {
  deathLog().clear();
  try {
    throwWhileHolding("held");
    // Reached only if throwWhileHolding returns normally.
    FAIL() << "no exception";
  } catch (const java_lang_RuntimeException__ref& e) {
    EXPECT_EQ(deathLog(), (std::vector<std::string>{"~held"}));
    EXPECT_EQ(javaStringToPlatformString(e->getMessage()), "from inside");
    EXPECT_EQ(e->refCount, 1u);
  }
}

// substring(2, 1) with its begin after its end is checked only as some RuntimeException. The
// buffer has capacity 4 but holds no characters, so setCharAt(0) is out of range. "abc" is not a
// number for either parser.
TEST(ExceptionsTest, RuntimeThrowSitesUseTheirClasses) {
  java_lang_String__ref s = jstr(u"abc");
  EXPECT_THROW(s->substring(2, 1), java_lang_RuntimeException__ref);
  java_lang_StringBuffer__ref b = make<java_lang_StringBuffer>(4);
  EXPECT_THROW(b->setCharAt(0, u'x'), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(java_lang_Integer::parseInt(s, 10), java_lang_NumberFormatException__ref);
  EXPECT_THROW(java_lang_Double::parseDouble(s), java_lang_NumberFormatException__ref);
}

}  // namespace
