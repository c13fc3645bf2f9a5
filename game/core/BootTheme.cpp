/*
 * Sets up the theme the game boots with. The constructor names the two splash pictures, and
 * paintBackground clears the whole frame to one colour on every paint. initTheme fills each font
 * slot by key from the font-set table, so it must run only once the game data holding that table
 * is loaded; it also gives every text slot the same colour and sets the button and dialog spacing.
 */
#include "game/core/BootTheme.h"

#include "engine/graphics/GL.h"
#include "engine/text/FontSet.h"

game_BootTheme::game_BootTheme() {
  splashFirstImage = kSplashFirstPicture;
  splashSecondImage = kSplashSecondPicture;
}

void game_BootTheme::paintBackground() { ovix_GL::clear(kBackground); }

void game_BootTheme::initTheme() {
  // Several slots share a key, so the dialog, message, link-list, carousel and news texts all use
  // one text font.
  listItemFont = ovix_FontSetTable::getFont(kListFont);
  buttonFont = ovix_FontSetTable::getFont(kButtonFont);
  messageFont = ovix_FontSetTable::getFont(kTextFont);
  dialogTextFont = ovix_FontSetTable::getFont(kTextFont);
  formFont = ovix_FontSetTable::getFont(kLabelFont);
  linkListTitleFont = ovix_FontSetTable::getFont(kTitleFont);
  linkListTextFont = ovix_FontSetTable::getFont(kTextFont);
  carouselTitleFont = ovix_FontSetTable::getFont(kTitleFont);
  carouselTextFont = ovix_FontSetTable::getFont(kTextFont);
  rankingFont = ovix_FontSetTable::getFont(kRankingFont);
  newsTitleFont = ovix_FontSetTable::getFont(kTitleFont);
  newsTextFont = ovix_FontSetTable::getFont(kTextFont);
  auxFont = ovix_FontSetTable::getFont(kLabelFont);
  auxFontAlt = ovix_FontSetTable::getFont(kListFont);
  // Chained assignment: each text colour of the theme is kTextColour, so one constant recolours
  // them all.
  listItemColor = dialogTextColor = formCaptionColor = formValueColor = kTextColour;
  linkListTitleColor = linkListTextColor = linkListItemColor = kTextColour;
  rankingRowColor = rankingTitleColor = rankingTabColor = kTextColour;
  newsTitleColor = newsTextColor = kTextColour;
  listItemAnchor = 0x10 | 0x20;
  // Button padding is 12 above and below and 16 at the sides; dialogs keep 10 at each side and 24
  // at the bottom.
  buttonPadding = 12;
  buttonSidePadding = 16;
  dialogMarginH = 10;
  dialogMarginBottom = 24;
}
