// The map's panels against the draw recorder: a 960 x 600 virtual screen, fonts of fixed
// advances (10 pixels a character, 20 a line) in font slots 0 to 3, and an atlas whose
// images the test puts in, each logging its draws under its name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "tests/game/frontend/CampaignFixture.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"

namespace ovix_test {

class PanelTest : public CampaignTest {
 protected:
  static constexpr jint kAtlasFrames = 80;

  void SetUp() override {
    CampaignTest::SetUp();
    auto fonts = make<ovix_Font__array>(4);
    for (jint i = 0; i < 4; ++i) fonts->data[i] = make<FakeFont>();
    ovix_Font::fonts = fonts;
    savedAtlas_ = ovix_Image::atlas;
    auto sheet = make<ovix_SpriteSheet>();
    sheet->framePages = make<short__array>(kAtlasFrames);
    sheet->frameImages = make<ovix_Image__array>(kAtlasFrames);
    ovix_Image::atlas = sheet;
    putImage(24, "frame", 520, 256);
  }
  void TearDown() override {
    ovix_Image::atlas = savedAtlas_;
    ovix_Font::fonts = nullptr;
    CampaignTest::TearDown();
  }
  void putImage(jint n, const std::string& name, jint w, jint h) {
    ovix_Image::atlas->frameImages->data[n] = make<RecordingImage>(name, w, h);
  }
  // The first drawable drawn under this name; a failure when there is none.
  DrawCall drawn(const std::string& what) {
    for (const DrawCall& c : recorder.calls) {
      if (c.kind == DrawCall::kDrawable && c.what == what) return c;
    }
    ADD_FAILURE() << "nothing drawn as " << what;
    return {};
  }
  bool wasDrawn(const std::string& what) const {
    for (const DrawCall& c : recorder.calls) {
      if (c.kind == DrawCall::kDrawable && c.what == what) return true;
    }
    return false;
  }
  static std::string textOf(const ovix_TextSprite__ref& sprite) {
    return utf8(static_cast<FakeTextSprite*>(sprite.get())->text);
  }

  DrawRecorder recorder;

 private:
  ovix_SpriteSheet__ref savedAtlas_;
};

}  // namespace ovix_test
