/*
 * Animates the row in 16.16 fixed point: position and target are item indices times 65536. update
 * moves position a bounded step toward target each frame, and nearestItem rounds position to the
 * item whose texts are shown. Keys change target by whole items. A drag maps pixels to target, and
 * a release rounds target to a whole item or, for a tap, turns the hit into a key. Pictures exist
 * only between activate and deactivate, and texts are wrapped and sprites made in buildUI.
 */
#include "engine/ui/CarouselScreen.h"

#include <algorithm>

#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Geom.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Matrix4FP.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/String.h"

StaticRef<ovix_CarouselScreen__ref> ovix_CarouselScreen::lastRead;
StaticRef<int__array__ref> ovix_CarouselScreen::keyframes;
StaticRef<ovix_Matrix4FP__ref> ovix_CarouselScreen::itemMatrix;

namespace {

// The row moves at most an eighth of an item per frame.
constexpr jint kCarouselStep = 0x2000;
// Within this many pixels (both axes summed) a release counts as a tap.
constexpr jint kCarouselTapSlop = 7;
// Pixels of drag per item.
constexpr jint kCarouselDragPerItem = 400;
// Presses below the carousel (this far from the bottom) start no drag.
constexpr jint kCarouselFooterHeight = 128;
constexpr jint kCarouselTextWidth = 800;
constexpr jint kCarouselTextColour = static_cast<jint>(0xFFE0E0E0u);

// Row k is the place k - 2 from the middle, and drawItem blends each column between neighbouring
// rows.
constexpr jint kCarouselKeyframeTable[25] = {
    -400, -80, 100,  50, 100,  // two places left
    -280, -40, 75,   60, 180,  // one place left
    0,    0,   0,    100, 255,  // the middle
    280,  -40, -75,  60, 180,  // one place right
    400,  -80, -100, 50, 100,  // two places right
};

// Opaque grey of that level.
jint carouselGrey(jint level) { return static_cast<jint>(0xFF000000u) | level * 0x010101; }

}  // namespace

void ovix_CarouselScreen::clinit() {
  lastRead = nullptr;
  // The table is copied into a runtime array so that keyframes can hold it.
  int__array__ref table = newIntArray(25);
  std::copy(std::begin(kCarouselKeyframeTable), std::end(kCarouselKeyframeTable), table->data);
  keyframes = table;
  itemMatrix = make<ovix_Matrix4FP>();
}

ovix_CarouselScreen::ovix_CarouselScreen()
    : viewMatrix(make<ovix_Matrix4FP>()), projection(make<ovix_Matrix4FP>()) {}

void ovix_CarouselScreen::read(const ovix_DataReader__ref& reader) {
  lastRead = ovix_CarouselScreen__ref(this);
  extraLink = reader->readString();
  currentKey = reader->readString();
  const jint n = reader->readCount();
  auto newKeys = newStringArray(n);
  auto newTitles = newStringArray(n);
  auto newTexts = newStringArray(n);
  auto newLinks = newStringArray(n);
  auto newIds = newIntArray(n);
  for (jint i = 0; i < n; ++i) {
    newKeys->data[i] = reader->readString();
    newIds->data[i] = reader->readShort();
    newTitles->data[i] = translate(reader->readString());
    newTexts->data[i] = translate(reader->readString());
    newLinks->data[i] = reader->readString();
  }
  // Item arrays are assigned only after every item has been read, so a reader error partway
  // through leaves the previous items in place.
  keys = newKeys;
  titles = newTitles;
  texts = newTexts;
  links = newLinks;
  imageIds = newIds;
  images = make<ovix_Image__array>(n);
  // The default is the middle item: 5 items give index 2 and 4 give index 1. The loop then keeps
  // the last item whose key matches.
  jint selected = (n + 1) / 2 - 1;
  for (jint i = 0; i < n; ++i) {
    if (ovix_System::equals(keys->data[i], currentKey)) selected = i;
  }
  // An empty carousel has nothing to select; it rests at 0.
  selected = std::max(selected, 0);
  // Starting with position equal to target means the row does not animate on first show; selected
  // 2 gives 0x20000.
  position = target = selected << 16;
}

ovix_Image__ref ovix_CarouselScreen::pictureOf(jint i) const {
  // Guards the calls made before read or after deactivate, when images is null or holds null
  // entries.
  if (!images || i < 0 || i >= images->length) return nullptr;
  return images->data[i];
}

void ovix_CarouselScreen::run() {
  const jint m = nearestItem();
  // Links may be null before read, and nearestItem is checked against the bounds before it is used
  // as an index.
  if (links && m >= 0 && m < links->length && isWebAddress(links->data[m])) {
    nativeOpenUrl(links->data[m]);
  }
  hidePopup();
}

void ovix_CarouselScreen::activate() {
  ovix_UIScreen::activate();
  setupProjection();
  for (jint i = 0; i < itemCount(); ++i) {
    ovix_Image__ref picture;
    try {
      // Pictures are loaded on every activation, because deactivate disposes them.
      picture = ovix_Resources::loadImage(imageIds->data[i]);
    } catch (const java_lang_RuntimeException__ref&) {
      // A number outside the name table: the item shows no picture.
      picture = nullptr;
    }
    images->data[i] = picture;
  }
  update();
}

void ovix_CarouselScreen::deactivate() {
  ovix_UIScreen::deactivate();
  // Lets the display set up its screen again after this screen installed its own projection.
  ovix_Display::instance->setupScreen();
  for (jint i = 0; images && i < images->length; ++i) {
    if (images->data[i]) images->data[i]->dispose();
    images->data[i] = nullptr;
  }
  // Setting -1 makes the next update lay out the texts again, since nearestItem is never -1.
  shownIndex = -1;
  if (titleSprite) titleSprite->dispose();
  if (textSprite) textSprite->dispose();
}

void ovix_CarouselScreen::resize(jint width, jint height) {
  ovix_UIScreen::resize(width, height);
  setupProjection();
}

void ovix_CarouselScreen::setupProjection() {
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  // Every argument is shifted into 16.16 fixed point.
  projection->setProjection((w / 4) << 16, (h / 4) << 16, (h / 2) << 16, (3 * h / 2) << 16);
  viewMatrix->setIdentity();
  // The view flips y so that virtual pixels grow downward. It then moves the centre of the virtual
  // screen to the origin and pushes it h back along z.
  viewMatrix->scaleRows(0x10000, -0x10000, 0x10000);
  viewMatrix->translate(-(w / 2) << 16, -(h / 2) << 16, -h << 16);
  // The projection is multiplied by the view, so the view is applied to points first.
  projection->mul(projection, viewMatrix);
  ovix_GL::setProjectionMatrix(projection);
}

void ovix_CarouselScreen::update() {
  // Each update moves at most an eighth of an item: going from 0x20000 to 0x30000 takes 8 updates.
  position += std::clamp(target - position, -kCarouselStep, kCarouselStep);
  const jint m = nearestItem();
  // Text sprites are laid out again only when the nearest item changes, not on every frame.
  if (m == shownIndex || m < 0 || m >= itemCount()) return;
  shownIndex = m;
  // The title is laid out with no alignment bits, while the text uses 0x10 to centre its lines.
  if (titleSprite) titleSprite->setCharsFromString(titles->data[m], 0);
  if (textSprite) textSprite->setCharsFromString(texts->data[m], 0x10);
}

void ovix_CarouselScreen::paintBackground() {
  ovix_GL::clear(0);
  const jint n = itemCount();
  if (n == 0) return;
  const jint w = ovix_Display::virtualWidth;
  const jint m = nearestItem();
  const jint centre = w / 2;
  // Draws the left neighbours, farthest first, so that nearer pictures overlap farther ones. rel
  // puts item i at place i + 2 relative to position: with position 0x50000, item 3 gets rel 0 (two
  // left) and item 4 gets 0x10000. For m = 0 the loop is empty; for m = 1 it draws only item 0.
  for (jint i = std::max(m, 2) - 2; i <= m - 1; ++i) {
    const jint rel = ((i + 2) << 16) - position;
    if (rel >= 0) drawItem(centre, kBaseLine, rel, pictureOf(i));
  }
  // Draws the right neighbours from the outside in. rel above 0x40000 would lie beyond two places
  // right, so such items are skipped.
  for (jint i = std::min(m + 2, n - 1); i >= m + 1; --i) {
    const jint rel = (i << 16) + 0x20000 - position;
    if (rel <= 0x40000) drawItem(centre, kBaseLine, rel, pictureOf(i));
  }
  // The middle item is drawn last so it lies on top. rel equals (m << 16) + 0x20000 - position:
  // with position 0x28000, m is 3 and rel is 0x28000, half a place right of the middle.
  drawItem(centre, kBaseLine, ((position + 0x28000) & ~0xFFFF) - position, pictureOf(m));
  const jint textLine = ovix_UITheme::carouselTextOffset + kTitleLine;
  if (titleSprite) titleSprite->drawAnchored(0x14, static_cast<float>(centre), static_cast<float>(textLine));
  if (textSprite) {
    // The text line lies textGap below the title line.
    textSprite->drawAnchored(0x14, static_cast<float>(centre),
                             static_cast<float>(textLine + textGap));
  }
}

void ovix_CarouselScreen::drawItem(jint centreX, jint baseLine, jint rel,
                                   const ovix_Image__ref& picture) {
  if (!picture) return;
  // k is the whole place (0 to 4) and f the fraction. k2 keeps the second row inside the table: at
  // k = 4, f is 0 and both rows are the last one.
  const jint k = rel >> 16;
  const jint k2 = std::min(k, 3);
  const jint f = rel & 0xFFFF;
  const jint* table = keyframes->data;
  jint v[kColumns];
  for (jint c = 0; c < kColumns; ++c) {
    const jint a = table[k * kColumns + c];
    const jint b = table[(k2 + 1) * kColumns + c];
    // For example, rel 0x18000 gives x = -280 + (280 * 0x8000 >> 16) = -140, halfway between one
    // place left and the middle.
    v[c] = a + static_cast<jint>((static_cast<jlong>(b - a) * f) >> 16);
  }
  const jint x = centreX + v[0];
  const jint y = baseLine + v[1];
  const jint turn = static_cast<jint>(static_cast<jlong>(v[2]) * 205888 / 180);
  // The scale percent becomes 16.16: 100 gives 0x10000 and 50 gives 0x8000.
  const jint scale = (v[3] << 16) / 100;
  const jint brightness = v[4];
  const jint w = picture->getWidth();
  const jint h = picture->getHeight();
  ovix_Matrix4FP& matrix = *itemMatrix.get();
  // Two passes draw the picture and then its mirror image. The final translate puts the picture's
  // bottom centre on (x, y), so the mirror, flipped by a negative y scale and dimmed to a fifth of
  // the brightness, hangs below the base line.
  for (const bool mirror : {false, true}) {
    matrix.setIdentity();
    matrix.setRotationY(turn);
    matrix.setTranslation(x << 16, y << 16, 0);
    matrix.scaleColumns(scale, mirror ? -scale : scale, scale);
    matrix.translate(-(w / 2) << 16, -h << 16, 0);
    picture->setColor(carouselGrey(mirror ? brightness / 5 : brightness));
    picture->drawWithMatrix(itemMatrix);
  }
}

jint ovix_CarouselScreen::hitTest(jint x, jint y) {
  // Tests against the middle picture as if it were upright and unscaled, centred on the screen
  // with its bottom on the base line. With a screen 800 wide and a picture 200 wide, l is 300: the
  // middle is 300 to 500, the left strip 0 to 300 and the right strip 500 to 800.
  ovix_Image__ref picture = pictureOf(nearestItem());
  const jint w = picture ? picture->getWidth() : 0;
  const jint h = picture ? picture->getHeight() : 0;
  const jint screenW = ovix_Display::virtualWidth;
  const jint l = (screenW - w) / 2;
  const jint top = kBaseLine - h;
  if (ovix_Geom::contains(x, y, l, top, w, h)) return 7;
  if (ovix_Geom::contains(x, y, 0, top, l, h)) return kKeyLeft;
  if (ovix_Geom::contains(x, y, screenW - l, top, l, h)) return kKeyRight;
  return -1;
}

void ovix_CarouselScreen::keyPressed(jint key) {
  const jint n = itemCount();
  // A shown notice gets the key before the carousel does.
  if (noticeTakesKey(key)) return;
  if (key == 7) {
    onButton(kButtonOpen, nullptr);
  } else if (key == kKeyRight) {
    // Keys move target by whole items and keep it within 0 to n - 1; update then animates position
    // toward it.
    if ((target >> 16) < n - 1) {
      playClick();
      target += 0x10000;
    }
  } else if (key == kKeyLeft) {
    if (target > 0) {
      playClick();
      target -= 0x10000;
    }
  } else {
    ovix_UIScreen::keyPressed(key);
  }
}

void ovix_CarouselScreen::pointerPressed(jint x, jint y) {
  // Widgets of the tree (the back button) get the press first; if one takes focus, no drag starts.
  if (root) {
    root->pointerPressed(x, y);
    if (root->hasFocus()) return;
  }
  if (y > ovix_Display::virtualHeight - kCarouselFooterHeight || itemCount() == 0) {
    // -1 marks no drag. position is never negative, so a real drag start cannot equal it.
    dragStart = -1;
    ovix_UIScreen::pointerPressed(x, y);
    return;
  }
  pressX = x;
  pressY = y;
  moved = false;
  dragStart = position;
}

void ovix_CarouselScreen::pointerDragged(jint x, jint y) {
  if (dragStart == -1) return;
  const jint dx = pressX - x;
  if (!moved && std::abs(dx) + std::abs(pressY - y) >= kCarouselTapSlop) moved = true;
  const jint last = (itemCount() << 16) - 0x10000;
  // 400 pixels of drag move one item. Dragging left makes dx positive and moves to later items, so
  // 200 pixels add 0x8000. The result is clamped between the first and last item.
  target = std::clamp(dragStart + (dx << 16) / kCarouselDragPerItem, 0, std::max(last, 0));
}

void ovix_CarouselScreen::pointerReleased(jint x, jint y) {
  if (root && root->hasFocus()) {
    root->pointerReleased(x, y);
    root->setFocus(nullptr);
    return;
  }
  if (dragStart == -1) {
    ovix_UIScreen::pointerReleased(x, y);
    return;
  }
  pointerDragged(x, y);
  // After the final drag step, target is rounded to the nearest whole item: 0x18000 becomes
  // 0x20000.
  target = (target + 0x8000) & ~0xFFFF;
  if (!moved) {
    const jint key = hitTest(x, y);
    // A tap on the middle picture acts as key 7 and opens the link; a tap on a side strip moves
    // the row one item.
    if (key >= 0) keyPressed(key);
  }
  moved = false;
  dragStart = -1;
}

void ovix_CarouselScreen::buildUI() {
  ovix_UIScreen::buildUI();
  const ovix_Font__ref& textFont = ovix_UITheme::carouselTextFont.ref();
  const ovix_Font__ref& titleFont = ovix_UITheme::carouselTitleFont.ref();
  for (jint i = 0; textFont && i < itemCount(); ++i) {
    // Texts are wrapped in place to the text width using the text font.
    texts->data[i] = ovix_Font::wrapText(textFont, kCarouselTextWidth, texts->data[i]);
  }
  dragStart = -1;
  // A missing font leaves its sprite null, and every use of the sprites checks for null.
  titleSprite = titleFont ? titleFont->createTextSprite() : nullptr;
  textSprite = textFont ? textFont->createTextSprite() : nullptr;
  if (textSprite) textSprite->setColor(kCarouselTextColour);
  // textGap adds both line heights and the theme's offset.
  textGap = (titleFont ? titleFont->getLineHeight() : 0) +
            (textFont ? textFont->getLineHeight() : 0) + ovix_UITheme::carouselTextOffset;
}

void ovix_CarouselScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& parent) {
  makeButton(parent, kButtonBack);
}

void ovix_CarouselScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id == kButtonOpen) {
    // An empty carousel has no item to open.
    if (itemCount() == 0) return;
    playClick();
    // A notice the link gives lies clear of the middle picture and its mirror image.
    const ovix_Image__ref picture = pictureOf(nearestItem());
    const jint h = picture ? picture->getHeight() : 0;
    // These rows are set only for the duration of run() and are cleared straight after it.
    firingRowsTop = kBaseLine - h;
    firingRowsHeight = 2 * h;
    run();
    firingRowsTop = firingRowsHeight = 0;
  } else if (id == kButtonBack) {
    onBack();
  }
}
