/*
 * Checks ovix_ScreenProfiles, which reads a table of screen profiles in groups of eight shorts.
 * Given a screen's width, height and dpi, it picks the first profile that matches and sets the
 * picture size from it. ovix_ScreenSetup::choose takes its profiles from the loaded DataFile
 * instead. The table-driven test feeds each Case through setTable and select and compares the size
 * afterwards.
 */
#include "engine/core/ScreenProfiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/ScreenSetup.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/MasterDataFile.h"

namespace {

short__array__ref tableOf(const std::vector<jshort>& values) {
  short__array__ref t = newShortArray(static_cast<jint>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) t->data[i] = values[i];
  return t;
}

// Describes one select call: a label, the profile table, whether a larger picture is allowed, the
// screen, whether select reports a change, and the size expected after it.
struct Case {
  const char* what;
  std::vector<jshort> table;
  bool allowLarger;
  jint width, height;
  float dpi;
  bool changed;
  jint outWidth, outHeight;
};

TEST(ScreenProfilesTest, SelectFitsTheFirstMatchingProfile) {
  // Worked cases: at half of 264 dpi the 2048 x 1536 screen becomes 1024 x 768. With a 3000
  // minimum width and larger allowed, the 4:3 shape is kept, giving 3000 x 2250.
  const Case cases[] = {
      {"both candidates agree", {0, 0, 0, 0, 960, 540, 1440, 1080}, false, 2048, 1536, 264, true, 1440, 1080},
      {"half density", {0, 0, 0, 132, 480, 320, 0, 0}, false, 2048, 1536, 264, true, 1024, 768},
      {"target within 10 %", {0, 0, 0, 250, 480, 320, 0, 0}, false, 2048, 1536, 264, false, 2048, 1536},
      {"minimum beyond the screen", {0, 0, 0, 0, 3000, 2000, 0, 0}, false, 2048, 1536, 264, false, 2048, 1536},
      {"larger allowed", {0, 0, 0, 0, 3000, 2000, 0, 0}, true, 2048, 1536, 264, true, 3000, 2250},
      {"no table", {}, false, 800, 600, 100, false, 800, 600},
      {"fewer than 8 values", {0, 0, 0, 0, 100, 100, 200}, false, 800, 600, 100, false, 800, 600},
      // One profile and 4 spare values that would match: only the whole profile counts.
      {"spare values ignored", {0, 0, 500, 0, 100, 100, 200, 200, 0, 0, 0, 0}, false, 800, 600, 100, false, 800, 600},
      {"diagonal too small", {200, 0, 0, 0, 100, 100, 200, 200}, false, 800, 600, 100, false, 800, 600},
      {"aspect too small", {0, 1400, 0, 0, 100, 100, 200, 200}, false, 800, 600, 100, false, 800, 600},
      {"first match wins",
       {0, 0, 300, 0, 100, 100, 200, 200, 0, 0, 0, 0, 400, 300, 400, 300},
       false, 800, 600, 100, true, 400, 300},
      // Width-led 960 x 443 misses the minimum height; height-led 1169 x 540 fits.
      {"height-led only", {0, 0, 300, 163, 960, 540, 1920, 1080}, false, 2436, 1125, 458, true, 1169, 540},
      {"no candidate fits", {0, 0, 0, 0, 100, 100, 120, 120}, false, 800, 600, 100, false, 800, 600},
  };
  for (const Case& c : cases) {
    auto p = make<ovix_ScreenProfiles>();
    p->initFields();
    // An empty vector stands for no table at all and is passed as a null array.
    p->setTable(c.table.empty() ? short__array__ref() : tableOf(c.table), c.allowLarger);
    EXPECT_EQ(p->select(c.width, c.height, c.dpi), c.changed) << c.what;
    EXPECT_EQ(p->getWidth(), c.outWidth) << c.what;
    EXPECT_EQ(p->getHeight(), c.outHeight) << c.what;
  }
}

TEST(ScreenProfilesTest, ChooseUsesTheDataFilesProfilesNeverLarger) {
  ovix_bundle::MasterData data;
  // Two profiles are written into a master data file and loaded back, so choose sees them as the
  // DataFile's profiles.
  data.profiles = {{0, 0, 200, 132, 480, 320, 0, 0}, {0, 0, 0, 0, 3000, 2000, 0, 0}};
  std::vector<uint8_t> bytes = ovix_bundle::writeMasterDataFile(data);
  ovix_DataFile::loadFrom(ovix_test::readerOver(bytes));

  auto setup = make<ovix_ScreenSetup>();
  setup->initFields();
  EXPECT_TRUE(setup->choose(2048, 1536, 264));
  EXPECT_EQ(setup->getWidth(), 1024);
  EXPECT_EQ(setup->getHeight(), 768);
  // The second profile would enlarge the picture, which choose never allows.
  EXPECT_FALSE(setup->choose(2048, 1536, 100));
  EXPECT_EQ(setup->getWidth(), 2048);
  // DataFile keeps profiles and names in static fields; clearing them keeps this table out of
  // other tests.
  ovix_DataFile::profiles = nullptr;
  ovix_DataFile::names = nullptr;
}

}  // namespace
