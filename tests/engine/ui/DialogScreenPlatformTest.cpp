// A type-3 dialog with the demo bundle's first-start question, drawn whole at 960 x 540
// by the headless platform host with the demo fonts, under a theme that clears to a
// known colour. The frame is also written as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Display.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "platform/linux/Png.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/PlatformHost.h"

namespace ovix_test {
namespace {

constexpr jint kBackground = static_cast<jint>(0xFF203040);
constexpr Rgba kBackgroundRgba{0x20, 0x30, 0x40, 255};

OVIX_REF(ClearingTheme, ovix_UITheme);
struct ClearingTheme : ovix_UITheme {
  void paintBackground() override { ovix_GL::clear(kBackground); }
};

bool near(const Rgba& a, const Rgba& b) { return ovix_test::near(a, b, 2); }

struct Box {
  int x, y, w, h;
};

// A frame read back once, rows from the top.
struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  Rgba at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  // The pixels of the box that are close to white (the text colour).
  int textPixels(const Box& b) const {
    int n = 0;
    for (int y = std::max(b.y, 0); y < std::min(b.y + b.h, height); ++y) {
      for (int x = std::max(b.x, 0); x < std::min(b.x + b.w, width); ++x) {
        const Rgba p = at(x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
      }
    }
    return n;
  }
};

// Where a label's text lands: its sprite centred on the label (anchor 0x10), at the top.
Box textBox(const ovix_Label__ref& label) {
  const jint w = label->textSprite->getWidth();
  const jint h = label->textSprite->getHeight();
  const jint cx = label->getX() + (label->getWidth() >> 1);
  const jint left = (label->anchor & 0x10) ? cx - (w >> 1) : label->getX();
  return {left, label->getY(), w, h};
}

TEST(DialogScreenPlatformTest, TheFirstStartQuestionAtFullSize) {
  PlatformHost host;
  host.config.windowWidth = 960;
  host.config.windowHeight = 540;
  ASSERT_TRUE(host.boot());
  ASSERT_EQ(ovix_Display::virtualWidth, 960);
  ASSERT_EQ(ovix_Display::virtualHeight, 540);
  ovix_SpriteSheet::loadAll();
  ovix_Font::loadFonts(true);
  ovix_TextTable::load();

  auto theme = make<ClearingTheme>();
  ovix_UITheme::dialogTextFont = ovix_Font::get(0);
  ovix_UITheme::dialogTextColor = -1;
  ovix_UITheme::dialogMarginH = 10;
  ovix_UITheme::dialogMarginBottom = 60;
  ovix_UITheme::buttonFont = ovix_Font::get(1);
  ovix_UITheme::buttonPadding = 12;
  ovix_UITheme::buttonSidePadding = 20;

  auto dialog = make<ovix_DialogScreen>(3, ovix_TextTable::getGroup(2));
  dialog->setActive(true);
  dialog->setPaused(false);
  host.app()->setCurrentRaw(dialog);
  // The texts are laid out in the first frames. Until the game clock passes 169 ms every
  // widget counts as just pressed, so the press comes after that.
  host.frames(8);
  auto root = dialog->getRoot();
  auto right = ref_cast<ovix_Panel__ref>(root->getChild(root->getChildCount() - 1));
  right->pressed = true;  // held: its highlight shows
  right->pressTime = ovix_Display::gameTime;
  host.frames(6);  // the highlight's mesh is made, the bar grows to its full length

  Frame f;
  ASSERT_TRUE(host.view().readPixels(f.rgba, f.width, f.height));
  ASSERT_EQ(f.width, 960);
  ASSERT_EQ(f.height, 540);
  std::filesystem::create_directories(ovix_build::testOutputDir);
  EXPECT_TRUE(ovix_platform::writePng(std::string(ovix_build::testOutputDir) + "/dialog.png", f.width,
                                      f.height, f.rgba));

  // The background at the corners (the bottom right one lies under the held button) and
  // in the side margins.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{959, 0}, std::pair{0, 539}, std::pair{959, 470},
                      std::pair{40, 200}, std::pair{920, 300}}) {
    EXPECT_TRUE(near(f.at(x, y), kBackgroundRgba)) << x << ", " << y << ": "
                                                         << toString(f.at(x, y));
  }
  // Text-coloured pixels inside each line's and each caption's laid-out box.
  auto content = ref_cast<ovix_Container__ref>(root->getChild(0));
  ASSERT_EQ(content->getChildCount(), ovix_TextTable::getGroup(2)->length) << "a line each";
  for (jint i = 0; i < content->getChildCount(); ++i) {
    auto line = ref_cast<ovix_Label__ref>(content->getChild(i));
    ASSERT_TRUE(line->textSprite);
    EXPECT_GT(f.textPixels(textBox(line)), 20) << "line " << i;
  }
  for (jint i = 1; i < root->getChildCount(); ++i) {
    auto button = ref_cast<ovix_Panel__ref>(root->getChild(i));
    auto caption = ref_cast<ovix_Label__ref>(button->getChild(0));
    const Box b{caption->getX(), caption->getY(), caption->getWidth(), caption->getHeight()};
    EXPECT_GT(f.textPixels(b), 10) << "caption of button " << button->getId();
  }
  // The held right button's bar: 0x11 brighter than the background inside its padding;
  // the left button's padding keeps the background.
  const Rgba lit{0x31, 0x41, 0x51, 255};
  EXPECT_TRUE(near(f.at(right->getX() + right->getWidth() / 2, right->getY() + 3), lit))
      << toString(f.at(right->getX() + right->getWidth() / 2, right->getY() + 3));
  auto left = root->getChild(1);
  EXPECT_TRUE(near(f.at(left->getX() + left->getWidth() / 2, left->getY() + 3), kBackgroundRgba));
  ovix_UITheme::instance = nullptr;
}

}  // namespace
}  // namespace ovix_test
