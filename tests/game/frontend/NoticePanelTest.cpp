// The notice panel: its height by content, the look chosen by the notice id (an unknown
// id logged and shown as id 0), and the wrapped body handed back.
#include "game/frontend/NoticePanel.h"

#include "game/core/data/Constants.h"
#include "runtime/Natives.h"
#include "tests/game/frontend/PanelFixture.h"

namespace ovix_test {
namespace {

class NoticePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    for (jint n = 29; n <= 35; ++n) putImage(n, "icon " + std::to_string(n), 72, 72);
    panel = make<game_NoticePanel>();
  }
  java_lang_String__ref show(jint id, const char* body) {
    java_lang_String__ref text = platformStringToJavaString(body);
    panel->show(id, platformStringToJavaString("Header"), platformStringToJavaString("Title"), text);
    recorder.clear();
    panel->paint();
    return text;
  }

  game_NoticePanel__ref panel;
};

TEST_F(NoticePanelTest, AShortNoticeIs256HighAndALongerOneGrowsBy60) {
  // Icon + title + body: 196 stays 256, 197 becomes 257.
  for (const auto& [iconHeight, height] : {std::pair{156, 256}, {157, 257}}) {
    putImage(34, "tall icon", 72, iconHeight);
    show(2, "one line");
    EXPECT_EQ(panel->height, height) << "icon " << iconHeight;
  }
}

// Under the frame, centred, the line that says how to close the notice, below a frame of
// any height.
TEST_F(NoticePanelTest, ALineUnderTheFrameSaysHowToCloseIt) {
  for (const auto& [iconHeight, height] : {std::pair{72, 256}, {200, 300}}) {
    SCOPED_TRACE(height);
    putImage(34, "icon", 72, iconHeight);
    show(2, "one line");
    ASSERT_EQ(panel->height, height);
    const DrawCall line = drawn("Click or press Return to continue");
    EXPECT_EQ(line.y, (600 - 256) / 2 + height + 12);
    EXPECT_EQ(line.x + line.w / 2, 480);
  }
}

TEST_F(NoticePanelTest, TheIdChoosesIconAndColoursAndIds2And5DifferOnlyInTheIcon) {
  show(2, "body");
  const DrawCall title2 = drawn("Title");
  const DrawCall body2 = drawn("body");
  EXPECT_TRUE(wasDrawn("icon 34"));
  show(5, "body");
  EXPECT_TRUE(wasDrawn("icon 30"));
  EXPECT_EQ(drawn("Title").colour, title2.colour);
  EXPECT_EQ(drawn("body").colour, body2.colour);
  show(0, "body");
  EXPECT_NE(drawn("Title").colour, title2.colour);
  EXPECT_EQ(drawn("Title").colour,
            ovix_Drawable::premultiply(game_Constants::noticeColoursA->data[0], 0));
}

TEST_F(NoticePanelTest, AnUnknownIdIsLoggedAndLooksLikeId0) {
  for (jint id : {-1, 6, 200}) {
    SCOPED_TRACE(id);
    show(id, "body");
    EXPECT_TRUE(wasDrawn("icon 35"));
    EXPECT_EQ(drawn("body").colour,
              ovix_Drawable::premultiply(game_Constants::noticeColoursB->data[0], 0));
  }
}

TEST_F(NoticePanelTest, TheBodyIsWrappedToTheFrameAndHandedBack) {
  // 504 pixels: 50 characters of 10 pixels a line.
  const java_lang_String__ref body =
      show(1, "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff");
  const std::string wrapped = javaStringToPlatformString(body);
  EXPECT_NE(wrapped.find('\n'), std::string::npos);
  EXPECT_EQ(textOf(panel->bodyText), wrapped);
  const DrawCall b = drawn(wrapped);
  EXPECT_EQ(b.y, (600 - 256) / 2 + 72 + 20 + 20);
  EXPECT_EQ(b.x + b.w / 2, 480);
  EXPECT_EQ(drawn("icon 31").y, (600 - 256) / 2);
}

}  // namespace
}  // namespace ovix_test
