// The base of every menu-like screen: one widget tree under a widget root, built once
// on the first activation through three overridable steps. The screen forwards the
// display's frame calls and input into the tree, turns the tree's button events into
// onButton calls, lays a message popup over the tree on request, offers key navigation
// (an item list and two soft keys), and reports its activation, updates, background
// and size changes to the theme. Also the builders that screens fill their trees with.
#pragma once

#include "engine/core/Displayable.h"
#include "engine/ui/Forward.h"
#include "engine/ui/Style.h"
#include "runtime/Array.h"

OVIX_ARRAY_REF(ovix_Style);
OVIX_REF_ARRAY(ovix_Style);

struct ovix_UIScreen : ovix_Displayable {
  OVIX_CLASS(ovix_UIScreen, ovix_Displayable)

  // Back and taps are ignored this long after a busy popup appears.
  static constexpr jint kBusyMillis = 10800;
  // The keyboard's Tab and Shift+Tab: the focus to the next or the previous control,
  // past an item list's entries, where up and down stay.
  static constexpr jint kKeyNext = 8;
  static constexpr jint kKeyPrevious = 9;

  // The alignment-style cache, key navigation off.
  static void clinit();

  ovix_UIScreen();
  // Disconnects the relay, so that widgets and popups still holding it reach nothing.
  ~ovix_UIScreen() override;

  // A widget's event becomes onButton (its id, the argument); other sources are ignored.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The theme learns of the screen first; the tree is built once.
  void activate() override;
  void update() override;
  void paint() override;
  // The application's screen set-up, the tree laid out again at the new virtual size
  // (not rebuilt), then the theme's hook.
  void resize(jint width, jint height) override;
  // Key navigation again from the platform's features.
  void pollInputMode() override;
  // Ignored while a busy popup is up; else back to the parent screen.
  void onBack() override;
  void keyPressed(jint key) override;
  void keyReleased(jint key) override;
  void keyTyped(jint character) override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;

  // Builds and installs the tree; the base installs createRoot's.
  virtual void buildUI();
  // Fills the content container.
  virtual void buildContent(const ovix_WidgetRoot__ref& /*root*/,
                            const ovix_Container__ref& /*content*/) {}
  // Adds footer widgets, usually buttons, over the content.
  virtual void buildFooter(const ovix_WidgetRoot__ref& /*root*/,
                           const ovix_Container__ref& /*parent*/) {}
  // A widget of the tree, or the popup, fired.
  virtual void onButton(jint /*id*/, const java_lang_Object__ref& /*arg*/) {}
  // Behind the tree; the theme's hook.
  virtual void paintBackground();

  const ovix_WidgetRoot__ref& getRoot() const noexcept { return root; }
  // Null installs the shared empty root.
  void setRoot(const ovix_WidgetRoot__ref& newRoot);
  // A new laid-out standard tree (fill root, vertical content, footer over it), not
  // installed.
  ovix_WidgetRoot__ref createRoot();
  // A message over the tree: busy ignores back and taps for a while; otherwise a tap or
  // a key reaches onButton (0, null), as a line under the message says.
  void showPopup(const java_lang_String__ref& text, bool busy);
  void hidePopup();
  bool isPopupShown() const noexcept;
  // A message in a band across the middle of the screen for a few seconds of game time,
  // over whatever the screen shows, with a line that says how to close it sooner: a
  // click or the fire key closes it and reaches nothing else. A notice that a control's
  // action gives lies clear of that control, above or below it, as near the middle as it
  // can.
  void showNotice(const java_lang_String__ref& text);
  // The notice's band: its top and height in virtual pixels (0 high when none shows).
  void noticeBand(jint& top, jint& height) const;
  bool isNoticeShown() const noexcept;
  void hideNotice() noexcept;
  // The fire key closes a notice shown: true when the key went to that. Screens that take
  // the fire key themselves ask this first.
  bool noticeTakesKey(jint key) noexcept;
  // A touch that begins while a notice is shown closes it; that touch's events, to its
  // release, reach nothing else.
  jint handleTouches(jint oldMask, jint newMask, const int__array__ref& xs,
                     const int__array__ref& ys) override;
  const java_lang_String__ref& getNotice() const noexcept { return notice; }
  // The engine's notices (engine/core/Notice.h): on the current screen when that is a UI
  // screen.
  static void noticeOnCurrent(const java_lang_String__ref& text);
  // Whether an event came from this screen's popup (a tap on a dismissable one).
  bool isPopup(const java_lang_Object__ref& source) const noexcept {
    return popup && source.object == popup.object;
  }
  // The container whose panels are the selectable items; selects item 0.
  void setItemList(const ovix_Container__ref& container);
  void setUserData(const java_lang_Object__ref& data) { userData = data; }
  const java_lang_Object__ref& getUserData() const noexcept { return userData; }
  // Back, whatever the popup.
  void goBack() { ovix_Displayable::onBack(); }
  // What this screen registers with the widgets it listens to: a relay that does not
  // count the screen.
  ovix_EventListener__ref listener() const;

  jint selectedItemIndex() const;
  jint nextSelectableItem(jint from, jint step) const;
  ovix_Panel__ref findSoftKeyButton(jint key) const;
  // The focusable widget that key navigation reaches from `from` one step forward (+1)
  // or back (-1), in tree order and round the end; null when the tree has none. A
  // focusable widget is one stop: its children are not. The item list, if any, is one
  // stop too: its container stands for it.
  ovix_Widget__ref nextFocusStop(const ovix_Widget__ref& from, jint step) const;
  // The widget that key navigation shows as the current one: on a list screen the
  // control off the list that Tab brought the keys to, else the selected item; on other
  // screens the focus. Null when there is none or key navigation is off.
  ovix_Widget__ref keyFocus() const;
  // The frame that shows where the keys are, round a control's bounds (virtual pixels);
  // for screens that draw their controls themselves too.
  static void paintFocusFrame(jint x, jint y, jint width, jint height);

  // Builders. Each new widget is appended to the parent and returned.
  static jint percentOfWidth(jint percent);
  // The shared style of an alignment pair; codes outside 0 to 5 throw
  // IllegalArgumentException.
  static ovix_Style__ref alignedStyle(jint h, jint v);
  static void setMargins4(const ovix_Widget__ref& widget, jint top, jint right, jint bottom,
                          jint left);
  static void setMargins2(const ovix_Widget__ref& widget, jint vertical, jint horizontal) {
    setMargins4(widget, vertical, horizontal, vertical, horizontal);
  }
  static void setMargins3(const ovix_Widget__ref& widget, jint top, jint horizontal, jint bottom) {
    setMargins4(widget, top, horizontal, bottom, horizontal);
  }
  static ovix_Label__ref addLabel(const ovix_Container__ref& parent,
                                  const java_lang_String__ref& text, const ovix_Font__ref& font,
                                  jint colour, const ovix_Style__ref& style);
  static ovix_Label__ref addWrappedLabel(const ovix_Container__ref& parent,
                                         const java_lang_String__ref& text,
                                         const ovix_Font__ref& font, jint colour,
                                         const ovix_Style__ref& style);
  static ovix_Label__ref addStyledLabel(const ovix_Container__ref& parent,
                                        const ovix_Style__ref& style,
                                        const java_lang_String__ref& text,
                                        const ovix_Font__ref& font, jint colour);
  static ovix_ImageView__ref addImage(const ovix_Container__ref& parent,
                                      const ovix_Drawable__ref& image, jint colour,
                                      const ovix_Style__ref& style);
  static ovix_Container__ref addContainer(const ovix_Container__ref& parent,
                                          const ovix_Layout__ref& layout,
                                          const ovix_Style__ref& style);
  // The state is set before the screen listens, so building reports nothing.
  ovix_CheckBox__ref addCheckBox(const ovix_Container__ref& parent, const ovix_Style__ref& style,
                                 jint id, bool checked, const ovix_Drawable__ref& checkedImage,
                                 const ovix_Drawable__ref& uncheckedImage);
  // Values 0 to 10; the value is set before the screen listens.
  ovix_Slider__ref addSlider(const ovix_Container__ref& parent, jint id, jint padding, jint value,
                             const ovix_Drawable__ref& track, const ovix_Image__ref& fill);
  ovix_Panel__ref addButton(const ovix_Container__ref& parent, jint id,
                            const java_lang_String__ref& text, const ovix_Drawable__ref& icon,
                            jint colour);
  ovix_Panel__ref addButtonRight(const ovix_Container__ref& parent, jint id,
                                 const java_lang_String__ref& text,
                                 const ovix_Drawable__ref& icon, jint colour);
  ovix_Widget__ref makeButton(const ovix_Container__ref& parent, jint id);
  static ovix_Widget__ref makeListItem(const ovix_Container__ref& parent,
                                       const ovix_EventListener__ref& listener, jint id,
                                       const java_lang_String__ref& text);
  // The container's focusable children listen to it, so that a row's press reaches
  // them too (a check box in the row toggles).
  static void listenToFocusableChildren(const ovix_Container__ref& container);
  static void playClick();
  static void pushScreen(const ovix_Displayable__ref& screen);

  jint popupShownAt = 0;
  ovix_MessageOverlay__ref popup;
  ovix_WidgetRoot__ref root;
  java_lang_Object__ref userData;
  bool hasItemList = false;
  ovix_Container__ref itemContainer;
  ovix_EventRelay__ref relay;
  // On a list screen, the control off the list that Tab brought the keys to; null while
  // they are on the list.
  ovix_Widget__ref offListStop;
  java_lang_String__ref notice;
  ovix_TextSprite__ref noticeSprite;
  // The control whose action is under way, and the one the notice is about. A control
  // the screen draws itself (no widget) gives its rows instead: their top and height.
  ovix_Widget__ref firingWidget;
  ovix_Widget__ref noticeSubject;
  jint firingRowsTop = 0;
  jint firingRowsHeight = 0;
  jint noticeRowsTop = 0;
  jint noticeRowsHeight = 0;
  jint noticeUntil = 0;  // game-clock milliseconds
  // A touch closed the notice and is still down.
  bool touchClosingNotice = false;

  static StaticRef<ovix_WidgetRoot__ref> sharedEmptyRoot;
  static bool keyNavigation;
  static StaticRef<ovix_Style__array__ref> alignedStyles;

 private:
  static bool keyNavigationFromFeatures();
  bool itemListConsumes(jint key);
  bool softKeyConsumes(jint key);
  bool focusMoveConsumes(jint key);
  ovix_Widget__ref liveOffListStop() const;
  void paintKeyFocus() const;
  void paintNotice() const;
};
