// Shared set-up of the info-page tests: a font table of two fixed-advance fonts (line
// heights 20 and 30), an image atlas whose frames the test puts in by number, drawing
// recorded, a 960 x 540 test display, and page records written with the bundle builder
// and read back through the game's factory.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Loadable.h"
#include "engine/graphics/Image.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tools/bundle/GameTable.h"

namespace ovix_test {

// Line height 30.
OVIX_REF(TallFont, FakeFont);
struct TallFont : FakeFont {
  using ref = TallFont__ref;
  static constexpr jint kTallLineHeight = 30;
  jint getLineHeight() override { return kTallLineHeight; }
};

class PageTest : public ::testing::Test {
 protected:
  // Font numbers of the table.
  static constexpr jint kFont20 = 0;
  static constexpr jint kFont30 = 1;
  // Frames of the atlas; the test fills the ones it draws.
  static constexpr jint kAtlasFrames = 32;

  void SetUp() override;
  void TearDown() override;

  // Frame n of the atlas becomes a recording image of that size.
  RecordingImage__ref putAtlasImage(jint n, const std::string& name, jint width, jint height);
  TestDisplay display;
  DrawRecorder draw;
};

// The objects of a table of records, read through the game's factory.
ovix_Loadable__array__ref readRecords(const ovix_bundle::GameTable& table);

// A table of records without fixed entries.
inline ovix_bundle::GameTable emptyTable() { return ovix_bundle::GameTable({}); }

// The object at an entry as its class; a failure when it is of another class.
template <class T>
typename T::ref as(const ovix_Loadable__array__ref& objects, jint entry) {
  const ovix_Loadable__ref& o = objects->data[entry];
  EXPECT_TRUE(isInstanceOf<T>(o)) << "entry " << entry;
  return isInstanceOf<T>(o) ? ref_cast<typename T::ref>(o) : nullptr;
}

}  // namespace ovix_test
