// A data-defined screen that turns a row of pictures as a carousel in perspective: the
// current picture large in the middle, up to two neighbours on each side smaller, turned,
// darker and raised, each with a faint mirror image; the current item's title and text
// below. Dragging or the left and right keys move the row; choosing the middle picture
// opens the item's web link. It draws itself behind the tree (which holds only the back
// button) with its own projection, and allocates nothing per frame. An empty carousel
// shows nothing and only goes back; a picture that failed to load is drawn as nothing.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/ui/UIScreen.h"

OVIX_REF(ovix_CarouselScreen, ovix_UIScreen);

struct ovix_CarouselScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_CarouselScreen, ovix_UIScreen)

  static constexpr jint kButtonBack = 1;
  static constexpr jint kButtonOpen = 2;
  // Picture base line and the title's line, in virtual pixels.
  static constexpr jint kBaseLine = 360;
  static constexpr jint kTitleLine = 420;
  // Rows of the keyframe table: x offset, y offset, turn (degrees), scale (percent),
  // brightness, for the places -2 to +2.
  static constexpr jint kColumns = 5;

  // The keyframe table and the shared item matrix.
  static void clinit();

  ovix_CarouselScreen();

  // extraLink, currentKey, the items (key, image number, title, text, link); the
  // selection is the last item with the current key, else the middle one.
  void read(const ovix_DataReader__ref& reader) override;
  // Opens the link of the item nearest the shown position (web addresses only).
  void run() override;
  void activate() override;
  void deactivate() override;
  // Moves the row toward its target; lays out the texts when the nearest item changes.
  // The tree is not updated while the carousel runs.
  void update() override;
  void resize(jint width, jint height) override;
  void keyPressed(jint key) override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;
  void buildUI() override;
  void buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref&) override {}
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;
  void paintBackground() override;

  // The perspective projection for the current virtual size, installed.
  void setupProjection();
  // One picture and its mirror at place rel (16.16 keyframe units, 2.0 the middle).
  void drawItem(jint centreX, jint baseLine, jint rel, const ovix_Image__ref& picture);
  // 7 on the middle picture, 5 left of it, 6 right of it, else -1.
  jint hitTest(jint x, jint y);

  jint itemCount() const noexcept { return keys ? keys->length : 0; }
  jint nearestItem() const noexcept { return (position + 0x8000) >> 16; }

  java_lang_String__ref extraLink;
  java_lang_String__ref currentKey;
  java_lang_String__array__ref keys;
  java_lang_String__array__ref titles;
  java_lang_String__array__ref texts;
  java_lang_String__array__ref links;
  int__array__ref imageIds;
  jint position = 0;
  jint target = 0;
  jint shownIndex = -1;
  ovix_TextSprite__ref titleSprite;
  ovix_TextSprite__ref textSprite;
  ovix_Image__array__ref images;
  jint textGap = 0;
  jint pressX = 0;
  jint pressY = 0;
  jint dragStart = -1;
  bool moved = false;
  ovix_Matrix4FP__ref viewMatrix;
  ovix_Matrix4FP__ref projection;

  static StaticRef<ovix_CarouselScreen__ref> lastRead;
  static StaticRef<int__array__ref> keyframes;
  static StaticRef<ovix_Matrix4FP__ref> itemMatrix;

 private:
  // The picture of item i while active, else null.
  ovix_Image__ref pictureOf(jint i) const;
};
