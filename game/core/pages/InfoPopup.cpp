/*
 * Pages a modal card: start and nextPage pick the page, showPage fetches its view, layout sizes it
 * and sets height, and paint draws from that height. The frame is centred and stretched to height,
 * while the page is centred at its own content height.
 */
#include "game/core/pages/InfoPopup.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/ui/Container.h"
#include "game/core/Util.h"
#include "game/core/pages/ClosingLine.h"
#include "game/core/pages/PageList.h"
#include "runtime/Arith.h"

namespace {

constexpr jint kOne = 0x10000;

}  // namespace

void game_InfoPopup::start(const game_PageList__ref& list) {
  pageList = list;
  pageIndex = 0;
  // Cleared before the check, so an inactive start leaves nothing for paint to draw.
  pageView = nullptr;
  active = list && list->getPageCount() > 0;
  if (!active) return;
  if (!closingLine) closingLine = game_ClosingLine::create();
  showPage(0);
}

void game_InfoPopup::showPage(jint index) {
  pageView = pageList ? pageList->getPageView(index) : nullptr;
  layout();
}

void game_InfoPopup::layout() {
  if (!pageView) return;
  ovix_Container& view = *pageView;
  const jint screenWidth = ovix_Display::virtualWidth;
  const jint screenHeight = ovix_Display::virtualHeight;
  ovix_Image__ref frame = ovix_Image::get(kFrameImage);
  const jint w = (frame ? frame->getWidth() : kFallbackFrameWidth) - kInset;
  const jint x = (screenWidth - w) / 2;
  // Giving the full screen height first lets layout and pack measure the content at the final
  // width; the second bounds then fit the view to that content.
  view.setBounds(x, 0, w, screenHeight);
  view.layout();
  view.pack();
  const jint h = view.getContentHeight();
  // A page 100 high gives a frame of 256, so short pages still sit inside a full-size frame.
  height = std::max(h, kMinContent) + kFrameExtra;
  view.setBounds(x, (screenHeight - h) / 2, w, h);
}

bool game_InfoPopup::nextPage() {
  ++pageIndex;
  if (pageList && pageIndex < pageList->getPageCount()) {
    showPage(pageIndex);
    return active;
  }
  active = false;
  return false;
}

void game_InfoPopup::paint() {
  if (!pageView) return;
  const jint screenWidth = ovix_Display::virtualWidth;
  const jint screenHeight = ovix_Display::virtualHeight;
  ovix_Graphics2D::fillRect(kDim, 0, 0, static_cast<float>(screenWidth),
                            static_cast<float>(screenHeight));
  // Image::get hands out the atlas's cached frame image: no allocation after the first.
  if (ovix_Image__ref frame = ovix_Image::get(kFrameImage)) {
    const jint frameHeight = frame->getHeight();
    const ovix_AffineFP__ref& t = game_Util::sharedTransformB;
    t->setIdentity();
    // Only the vertical scale changes, to height over the frame's own height in 16.16, so 256 over
    // an image 128 high is 2.0.
    t->setScale(kOne, arith::div(arith::shl(height, 16), frameHeight));
    frame->drawAnchoredTransformed(arith::shl((screenWidth - frame->getWidth()) / 2, 16),
                                   arith::shl((screenHeight - height) / 2, 16), 0, t);
  }
  pageView->paint();
  game_ClosingLine::paint(closingLine, (screenHeight + height) / 2);
}
