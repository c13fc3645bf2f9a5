// The first screen of the tests that run the game core without the front-end's menus
// (CoreScreensOnly.h): the game's title on the boot theme's background, and three entries
// into the demo's content: the campaign introduction's pages in the info popup over the
// screen (a tap turns the page), the slideshow, which comes back here, and a quick battle
// on the first level against the computer, whose end comes back here through the play
// menu's hook. The keys move along the entries (up, down, left, right), fire presses the
// one in focus, which is framed once key navigation is on.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"
#include "game/core/pages/Forward.h"

namespace ovix_test {

OVIX_REF(PlaceholderScreen, ovix_UIScreen);

struct PlaceholderScreen : ovix_UIScreen {
  using ref = PlaceholderScreen__ref;

  // Action ids of the entries.
  static constexpr jint kShowPages = 10;
  static constexpr jint kShowSlideshow = 11;
  static constexpr jint kStartBattle = 12;
  // The touch area over the whole screen while the popup is shown.
  static constexpr jint kPopupSpot = 1;
  // Entries of the game data the two open: the campaign introduction's page list, and
  // the demo bundle's slideshow. An entry holding anything else opens nothing.
  static constexpr jint kPageListEntry = 208;
  static constexpr jint kSlideshowEntry = 243;

  PlaceholderScreen();

  // The tree, with the three entries as the item list and the battle in focus.
  void buildUI() override;
  // The title, centred.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The pages at the bottom left, the battle in the middle, the slideshow at the right.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;
  // The frame around the entry in focus while key navigation is on, and the popup over
  // everything else while it is shown.
  void paint() override;
  // The popup is laid out again for the new size.
  void resize(jint width, jint height) override;
  // While the popup is shown, a press anywhere turns its page with a click, and that
  // press's drag and release reach nothing else.
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;
  // While the popup is shown, the fire key turns its page and other keys do nothing.
  // Otherwise left and right step along the row of entries as up and down do.
  void keyPressed(jint key) override;
  // Closes the popup when it is shown; else the screen's own back.
  void onBack() override;

  void showPages();
  void showSlideshow();
  // Side 0 played here, side 1 by the computer, both at level 0, on level index 0.
  // Nothing when the game data has no battle screen or the battle does not start.
  void startBattle();

  game_InfoPopup__ref popup;
  game_HotspotList__ref hotspots;
  bool pressTaken = false;

 private:
  void turnPage();
  void closePopup();
  void paintFocus();
};

// A new placeholder screen, the menu music playing at the saved volumes as the main menu
// has it: the first screen, and the one battles return to.
ovix_Displayable__ref newPlaceholderScreen();
// Whether the current screen is a placeholder screen.
bool showingPlaceholderScreen();

}  // namespace ovix_test
