/*
 * Runs the demo application's start-up and its first screen. start() sets up the virtual screen,
 * creates the demo theme, names the splash pictures, builds the pointer screen at the centre of
 * the virtual screen and makes the splash current. Each loadStep call runs one of three loading
 * stages in order. styleTheme comes last because it reads fonts that the first stage loads.
 * createFirstScreen shows the accept/cancel question with the relay as its listener, and an event
 * from that question switches to the pointer screen.
 */
#include "platform/linux/DemoApp.h"

#include "engine/core/Loadable.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/EventRelay.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/UITheme.h"

namespace {

// The demo's look: the pointer screen's background behind every toolkit screen.
OVIX_REF(DemoTheme, ovix_UITheme);
struct DemoTheme : ovix_UITheme {
  void paintBackground() override { ovix_GL::clear(ovix_PointerScreen::kBackground); }
};

// The font-set keys of the menu theme's fonts.
constexpr jint kListFontKey = 1;
constexpr jint kButtonFontKey = 2;
constexpr jint kTextFontKey = 3;
// Keys 1, 2, 3 and 5 are used; key 3 serves both the message font and the dialog text font.
constexpr jint kLabelFontKey = 5;

// Must run only after Font::loadFonts and the game data have loaded, which is why loadStep calls
// it in its last stage.
void styleTheme() {
  ovix_UITheme::listItemFont = ovix_FontSetTable::getFont(kListFontKey);
  ovix_UITheme::buttonFont = ovix_FontSetTable::getFont(kButtonFontKey);
  ovix_UITheme::messageFont = ovix_FontSetTable::getFont(kTextFontKey);
  ovix_UITheme::dialogTextFont = ovix_FontSetTable::getFont(kTextFontKey);
  ovix_UITheme::formFont = ovix_FontSetTable::getFont(kLabelFontKey);
  // The chained assignment gives both colours the same value.
  ovix_UITheme::listItemColor = ovix_UITheme::dialogTextColor = -1;
  ovix_UITheme::formCaptionColor = static_cast<jint>(0xFFB0C0D0);
  ovix_UITheme::formValueColor = -1;
  ovix_UITheme::buttonPadding = 12;
  ovix_UITheme::buttonSidePadding = 20;
  ovix_UITheme::dialogMarginH = 10;
  ovix_UITheme::dialogMarginBottom = 60;
}

}  // namespace

// The relay gets this application so that the question's listener list holds the relay, not the
// application itself.
ovix_DemoApp::ovix_DemoApp() : relay(make<ovix_EventRelay>(this)) {}

// Disconnects the relay that the question holds as a listener, as this application goes away.
ovix_DemoApp::~ovix_DemoApp() { relay->disconnect(); }

void ovix_DemoApp::start() {
  ovix_Display::start();
  setupScreen();
  make<DemoTheme>();
  ovix_UITheme::splashFirstImage = kLogoImage;
  ovix_UITheme::splashSecondImage = kPictureImage;
  screen = make<ovix_PointerScreen>();
  // Integer halves of the virtual size; for example, a 481 by 320 virtual screen puts the pointer
  // screen at 240, 160.
  screen->x = virtualWidth / 2;
  screen->y = virtualHeight / 2;
  ovix_SplashScreen__ref splash = make<ovix_SplashScreen>();
  // The splash is activated before it becomes current and is unpaused only after.
  splash->setActive(true);
  setCurrentRaw(splash);
  splash->setPaused(false);
}

// Trace: step 0 loads text, sheets and fonts, becomes 1 and returns false; step 1 does the same
// with the atlas; step 2 loads the data, styles the theme, becomes 3 and returns true. Later calls
// take the default branch and return true without changing step.
bool ovix_DemoApp::loadStep() {
  switch (step) {
    case 0:
      ovix_TextTable::load();
      ovix_SpriteSheet::loadAll();
      ovix_Font::loadFonts(true);
      break;
    case 1:
      ovix_Image::loadAtlas(true);
      ovix_Animation::load(true);
      break;
    case 2:
      ovix_Loadable::loadObjects(strings::gameDataResourceName);
      styleTheme();
      break;
    default:
      return true;
  }
  ++step;
  return step > 2;
}

void ovix_DemoApp::createFirstScreen() {
  question = make<ovix_DialogScreen>(ovix_DialogScreen::kAcceptCancel,
                                     ovix_TextTable::getGroup(kFirstStartGroup));
  // The listener is added before the question becomes current, so no answer can arrive unheard.
  question->addListener(relay);
  setCurrent(question);
}

void ovix_DemoApp::handleEvent(jint, const java_lang_Object__ref& source,
                               const java_lang_Object__ref&) {
  // Any event id from the question, so either answer, leads to the pointer screen; events from
  // other sources are ignored, as is everything before the question exists.
  if (question && source.get() == question.get()) setCurrent(screen);
}
