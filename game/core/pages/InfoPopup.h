// A page list shown as a modal card over a screen: the screen dimmed, a frame (atlas
// image 24, stretched vertically) in the centre and the current page's widgets inside
// it, and under it the line that says how to close it; each tap (or Return) turns to the
// next page and the last one closes it. Not a screen: its owner paints it last while
// `active` and routes its taps and the fire key to nextPage. Main thread only.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/pages/Forward.h"

struct game_InfoPopup : ovix_Loadable {
  OVIX_CLASS(game_InfoPopup, ovix_Loadable)

  static constexpr jint kFrameImage = 24;
  static constexpr jint kDim = static_cast<jint>(0xA0000000);
  // The frame never gets shorter than kMinContent + kFrameExtra.
  static constexpr jint kMinContent = 224;
  static constexpr jint kFrameExtra = 32;
  // The page is this much narrower than the frame.
  static constexpr jint kInset = 20;
  // The frame's width when the atlas has no image 24: the page keeps its usual width.
  static constexpr jint kFallbackFrameWidth = 520;

  // Shows page 0 of the list. A null list or one without pages leaves the popup
  // inactive, as if it had been paged through.
  void start(const game_PageList__ref& list);
  // Page i becomes the current page, laid out.
  void showPage(jint index);
  // Sizes the current page to the frame's inner width, centres it on the screen and
  // takes the frame's height from it; nothing without a page. The owner calls it again
  // when the screen size changes.
  void layout();
  // The next page; true while a page is shown, false once the popup has closed.
  bool nextPage();
  // The dim, the frame, the page and the closing line; nothing without a page.
  // Allocates nothing.
  void paint();

  jint height = 0;
  game_PageList__ref pageList;
  ovix_Container__ref pageView;
  ovix_TextSprite__ref closingLine;
  jint pageIndex = 0;
  bool active = false;
};
