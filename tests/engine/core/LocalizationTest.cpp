/*
 * Checks that translation currently returns its input unchanged. A key comes back as the same
 * string and null as null. An array comes back as the same array with its entries untouched,
 * through ovix_Localization and through the ovix_Object helpers alike. The language is set to en
 * once and then kept as the same string.
 */
#include "engine/core/Localization.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"

#include "runtime/String.h"

namespace {

TEST(LocalizationTest, KeysAndArraysComeBackThemselves) {
  java_lang_String__ref key = jstr(u"OK");
  EXPECT_EQ(ovix_Localization::translate(key), key);
  EXPECT_TRUE(ovix_Localization::translate(nullptr).isNull());

  java_lang_String__array__ref texts = newStringArray(2);
  texts->data[0] = key;
  EXPECT_EQ(ovix_Localization::translateAll(texts), texts);
  EXPECT_EQ(texts->data[0], key);
  EXPECT_EQ(texts->data[1], nullptr);
  // The engine root's helpers are what callers use; they answer the same.
  EXPECT_EQ(ovix_Object::translate(key), key);
  EXPECT_TRUE(ovix_Object::translate(nullptr).isNull());
  EXPECT_EQ(ovix_Object::translateAll(texts), texts);
}

TEST(LocalizationTest, TheLanguageIsSetOnceAtStart) {
  ovix_Localization::initLanguage();
  java_lang_String__ref first = ovix_Localization::getLanguage();
  EXPECT_EQ(std::u16string(first->view()), u"en");
  ovix_Localization::initLanguage();
  EXPECT_EQ(ovix_Localization::getLanguage(), first) << "the same constant";
}

}  // namespace
