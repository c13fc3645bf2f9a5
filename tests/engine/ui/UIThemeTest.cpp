// The theme's safe-area test and its reading of model versions.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/ui/UITheme.h"
#include "runtime/String.h"

namespace ovix_test {
namespace {

// Each case reads the model text from index `start`, past the name. The expected value keeps the
// number before the comma in its high byte and the one after it in its low byte, so "iPhone10,3"
// gives 0x0A03. Text with no comma, with no number on one side of it, or too short for `start` is
// expected to give 0.
TEST(UIThemeTest, ModelVersions) {
  struct Case {
    std::u16string_view text;
    jint start;
    jint version;
  };
  const Case cases[] = {
      {u"iPhone10,3", 6, 0x0A03}, {u"iPhone11,2", 6, 0x0B02}, {u"iPhone9,1", 6, 0x0901},
      {u"iPad8,1", 4, 0x0801},    {u"iPhone12", 6, 0},        {u"iPhone,1", 6, 0},
      {u"iPhone10,", 6, 0},       {u"iPhone10,12", 6, 0x0A01}, {u"iPhone123,4", 6, 0x0C04},
      {u"iPh", 6, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ovix_UITheme::parseModelVersion(jstr(c.text), c.start), c.version)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(UIThemeTest, SafeArea) {
  struct Case {
    jint width, height;
    std::u16string_view model;
    bool needed;
  };
  const Case cases[] = {
      {1170, 540, u"x86_64", true},     {960, 540, u"x86_64", false},
      {960, 540, u"iPhone10,3", true},  {960, 540, u"iPhone10,6", true},
      {960, 540, u"iPhone10,4", false}, {960, 540, u"iPhone11,2", true},
      {960, 540, u"iPhone9,1", false},  {960, 540, u"iPad8,1", true},
      {960, 540, u"iPad8,8", true},     {960, 540, u"iPad8,9", false},
      {960, 540, u"iPad7,1", false},    {960, 0, u"x86_64", false},
  };
  // The test writes the display's static virtual size, so the old values are kept here and put
  // back at the end for later tests.
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;
  for (const Case& c : cases) {
    ovix_Display::virtualWidth = c.width;
    ovix_Display::virtualHeight = c.height;
    ovix_System::deviceModel = jstr(c.model);
    EXPECT_EQ(ovix_UITheme::needsSafeArea(), c.needed)
        << c.width << " x " << c.height << " " << std::string(c.model.begin(), c.model.end());
  }
  // The last case left the height at 0, so this checks a null model at that size.
  ovix_System::deviceModel = nullptr;
  EXPECT_FALSE(ovix_UITheme::needsSafeArea());
  ovix_Display::virtualWidth = w;
  ovix_Display::virtualHeight = h;
}

}  // namespace
}  // namespace ovix_test
