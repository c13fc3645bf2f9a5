#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Boxed.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "tests/support/TestMain.h"

namespace {

// The runtime's own initialisers, wrapped to record each run and what it could see.
// They are handed in in the wrong order: the registry must still run them in order.
std::vector<std::string> g_initLog;

void watchedNumberText() {
  g_initLog.push_back(java_lang_Boolean::TRUE ? "NumberText after Boolean" : "NumberText first");
  ovix_NumberText::clinit();
}
void watchedBoolean() {
  g_initLog.push_back("Boolean");
  java_lang_Boolean::clinit();
}

const ovix_test::StartupHook kWatchInitialisers([] {
  static const ovix_rt::ClassInit inits[] = {
      {&ovix_NumberText::classSlot, &watchedNumberText},
      {&java_lang_Boolean::classSlot, &watchedBoolean},
  };
  ovix_rt::addClassInitialisers(inits, std::size(inits));
});

// The rank of a class's initialiser in the fixed order, or -1 when it has none.
int initRank(java_lang_Class* c) {
#undef OVIX_INIT
  static constexpr std::string_view kInitOrder[] = {
#define OVIX_INIT(name, rank) #name,
#include "registry/InitOrder.def"
#undef OVIX_INIT
  };
  std::string name = javaStringToPlatformString(c->getName());
  std::replace(name.begin(), name.end(), '.', '_');
  auto at = std::find(std::begin(kInitOrder), std::end(kInitOrder), name);
  return at == std::end(kInitOrder) ? -1 : static_cast<int>(at - std::begin(kInitOrder));
}

TEST(ClassRegistryTest, InitialisersRanOnceInTheFixedOrder) {
  EXPECT_EQ(g_initLog, (std::vector<std::string>{"Boolean", "NumberText after Boolean"}));
  const std::vector<java_lang_Class*> run = ovix_rt::initialisersRun();
  ASSERT_FALSE(run.empty());
  EXPECT_EQ(run.front(), java_lang_Boolean::classObject());
  EXPECT_NE(std::find(run.begin(), run.end(), ovix_NumberText::classObject()), run.end());
  for (size_t i = 0; i < run.size(); ++i) {
    EXPECT_GE(initRank(run[i]), 0) << "initialiser " << i;
    if (i > 0) {
      EXPECT_LT(initRank(run[i - 1]), initRank(run[i])) << "initialiser " << i;
    }
  }

  java_lang_Boolean* trueBefore = java_lang_Boolean::TRUE.get();
  java_lang_Class* stringClassBefore = java_lang_String::classObject();
  initClassRegistry();
  initStringConstants();
  EXPECT_EQ(g_initLog.size(), 2u);
  EXPECT_EQ(ovix_rt::initialisersRun(), run);
  EXPECT_EQ(java_lang_Boolean::TRUE.get(), trueBefore);
  EXPECT_EQ(java_lang_String::classObject(), stringClassBefore);
}

TEST(ClassRegistryTest, ClassObjectsCarryTheirNamesAndBases) {
  java_lang_Class* object = java_lang_Object::classObject();
  EXPECT_EQ(javaStringToPlatformString(object->getName()), "java.lang.Object");
  EXPECT_TRUE(object->superclass.isNull());

  std::vector<std::string> chain;
  for (java_lang_Class* c = java_lang_NumberFormatException::classObject(); c;
       c = c->superclass.get()) {
    chain.push_back(javaStringToPlatformString(c->getName()));
  }
  EXPECT_EQ(chain, (std::vector<std::string>{
                       "java.lang.NumberFormatException", "java.lang.RuntimeException",
                       "java.lang.Exception", "java.lang.Throwable", "java.lang.Object"}));

  // Every class has its object, named by the constant of the same index.
  for (size_t i = 0; i < ovix_rt::classCount(); ++i) {
    java_lang_Class* c = ovix_rt::classObjectAt(i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->getName(), ovix_rt::stringConstant(i)) << i;
    EXPECT_EQ(c->getClass().get(), java_lang_Class::classObject());
    EXPECT_TRUE(object->isAssignableFrom(c)) << i;
  }
}

TEST(StringConstantsTest, ConstantsShareOnePoolWithoutOverlapClassNamesStoredLast) {
  const char__array__ref& pool = ovix_rt::stringPool();
  const size_t n = ovix_rt::stringConstantCount();
  const size_t classes = ovix_rt::classCount();
  ASSERT_GT(n, classes);

  // Table order is class names then the rest; storage order is the rest then the class
  // names. Walking in storage order, each range starts where the previous one ended.
  std::vector<size_t> storageOrder;
  for (size_t i = classes; i < n; ++i) storageOrder.push_back(i);
  for (size_t i = 0; i < classes; ++i) storageOrder.push_back(i);
  jint at = 0;
  for (size_t i : storageOrder) {
    const java_lang_String__ref& s = ovix_rt::stringConstant(i);
    EXPECT_EQ(s->value, pool) << i;
    EXPECT_EQ(s->offset, at) << i;
    EXPECT_GE(s->count, 0) << i;
    at = s->offset + s->count;
  }
  EXPECT_EQ(at, pool->length);

  EXPECT_EQ(strings::nullText->value, pool);
  EXPECT_EQ(javaStringToPlatformString(strings::nullText), "null");
  EXPECT_EQ(strings::hashSeparator->length(), 1);
  EXPECT_EQ(strings::messageSeparator->length(), 2);
}

// The UTF-16 little-endian bytes of a string, as they would lie in a plain pool.
std::string utf16Bytes(const java_lang_String__ref& s) {
  std::string bytes;
  for (jchar u : s->view()) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

TEST(StringConstantsTest, ThePoolIsStoredScrambled) {
  std::ifstream exe("/proc/self/exe", std::ios::binary);
  ASSERT_TRUE(exe.good());
  const std::string image((std::istreambuf_iterator<char>(exe)), std::istreambuf_iterator<char>());
  ASSERT_GT(image.size(), 10000u);

  // Found when present: the pool's text after start-up is in memory, not in the file.
  const std::string unscrambled = utf16Bytes(ovix_rt::stringConstant(0));
  const std::string inMemory(reinterpret_cast<const char*>(ovix_rt::stringPool()->data),
                             static_cast<size_t>(ovix_rt::stringPool()->length) * 2);
  ASSERT_NE(inMemory.find(unscrambled), std::string::npos);

  // Every class name, and the runtime's own texts (which no test here writes as a
  // UTF-16 literal of its own).
  std::vector<java_lang_String__ref> texts = {strings::trueText, strings::falseText,
                                              strings::nullText};
  for (size_t i = 0; i < ovix_rt::classCount(); ++i) texts.push_back(ovix_rt::stringConstant(i));
  for (const java_lang_String__ref& text : texts) {
    EXPECT_EQ(image.find(utf16Bytes(text)), std::string::npos)
        << javaStringToPlatformString(text) << " lies in the executable in plain UTF-16";
  }
}

}  // namespace
