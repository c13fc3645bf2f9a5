/*
 * Drives a headless game for the front-end tests: it sets the host up before boot, walks the menus
 * by tapping widgets at their centres, finds widgets by id, and reads the captured picture for
 * colours, white bands and contrast. Most reads call host.capture() first, so they see the last
 * frame drawn, and give an empty, zero or "no picture" result when capture fails. The navigation
 * helpers chain: bootToMainMenu answers the first-start question, openMap and openVersus tap down
 * from the main menu, and each step waits for its screen with settleOn. The destructor ends the
 * game before it forgets the front-end screens.
 */
#include "tests/game/frontend/GameHost.h"

#include <algorithm>

#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/PendingScreen.h"
#include "game/core/pages/ClosingLine.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/UpgradeRow.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/frontend/VersusScreen.h"
#include "platform/linux/KeyInput.h"
#include "platform/linux/http/HttpConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FrontendStatics.h"
#include "tests/support/GlyphProbe.h"

namespace ovix_test {

namespace {

// The routing probe's two answers: offline or online, whatever is asked.
bool gameHostOffline(uint32_t) { return false; }
bool gameHostOnline(uint32_t) { return true; }

}  // namespace

GameHost::GameHost(const std::string& documents, Network network) {
  // The routing probe would reach for a real address; the host answers it itself.
  ovix_platform::httpConfig().probe = network == Network::kOnline ? &gameHostOnline : &gameHostOffline;
  host.defaultApplication = true;
  // An empty documents path leaves the host's own documents folder in place.
  if (!documents.empty()) host.config.documentsFolder = documents;
  host.config.windowWidth = kWidth;
  host.config.windowHeight = kHeight;
  // Frames count from 0, as in a program just started: what pulses with the count (a
  // panel's title) is drawn the same whatever games ran before in this process.
  ovix_Display::frameCount = 0;
}

GameHost::~GameHost() {
  // The game ends first, as the program's does, so that its exit save still finds the
  // screens the statics below hold (the map's progress goes into record 0 with it).
  ovix_Displayable__ref last = ovix_Display::instance ? ovix_Display::instance->current : nullptr;
  host.terminate();
  // A child screen that its owner holds (the map's upgrade screen) would keep the owner
  // through its parent: left as the current screen, it lets go of it here.
  if (last) last->parent = nullptr;
  last = nullptr;
  // The screens hold GL names of this host's context, which goes with the host.
  forgetFrontendScreens();
  ovix_platform::httpConfig().probe = nullptr;
}

bool GameHost::bootToMainMenu() {
  if (!boot()) return false;
  const auto firstScreen = [] {
    return showing<ovix_DialogScreen>() || showing<game_MainMenuScreen>();
  };
  // Up to 400 frames for the splash to give way to either the question or the menu; a negative
  // count means neither came.
  if (framesUntil(firstScreen, 400) < 0) {
    ADD_FAILURE() << "the splash did not hand over";
    return false;
  }
  if (showing<ovix_DialogScreen>()) {
    // A new player: "yes", the right-hand button of the question.
    ovix_WidgetRoot__ref root = current<ovix_DialogScreen>()->getRoot();
    tap(root->getChild(root->getChildCount() - 1));
  }
  if (!settleOn<game_MainMenuScreen>()) {
    ADD_FAILURE() << "no main menu";
    return false;
  }
  return true;
}

bool GameHost::openVersus() {
  // With the battle-first setting off, Play is expected to open the play menu; openMap taps Play
  // without touching this setting.
  app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  tap(childWithId(current<game_MainMenuScreen>()->itemContainer, game_MainMenuScreen::kPlay));
  if (!settleOn<game_PlayMenuScreen>()) return false;
  tap(childWithId(current<game_PlayMenuScreen>()->entryList, game_PlayMenuScreen::kVersus));
  return settleOn<game_VersusScreen>();
}

bool GameHost::settle() {
  // True when the transition ends within 60 frames or none is showing after them; false only while
  // one still shows.
  return framesUntil([] { return !showing<ovix_ScreenTransition>(); }, 60) >= 0 ||
         !showing<ovix_ScreenTransition>();
}

game_CampaignScreen__ref GameHost::openMap() {
  if (!showing<game_MainMenuScreen>()) {
    ADD_FAILURE() << "not on the main menu";
    return nullptr;
  }
  tap(childWithId(current<game_MainMenuScreen>()->itemContainer, game_MainMenuScreen::kPlay));
  if (!settleOn<game_PlayMenuScreen>()) {
    ADD_FAILURE() << "no play menu";
    return nullptr;
  }
  tap(childWithId(current<game_PlayMenuScreen>()->entryList, game_PlayMenuScreen::kDataScreen));
  if (!settleOn<game_CampaignScreen>()) {
    ADD_FAILURE() << "no map";
    return nullptr;
  }
  return current<game_CampaignScreen>();
}

game_CampaignScreen__ref GameHost::bootToMap() {
  if (!bootToMainMenu()) return nullptr;
  // The tutorial is marked as not due before the map is opened.
  app()->setSetting(game_App::kTutorialDue, false);
  return openMap();
}

bool GameHost::backToMap() {
  tapBack();
  return settleOn<game_CampaignScreen>();
}

std::pair<jint, jint> GameHost::levelPoint(const game_CampaignScreen& map, jint i) {
  // Map coordinates in 16.16 fixed point: the scroll is taken off, the difference is scaled by the
  // zoom with FP::mul, and >> 16 gives whole pixels; a level 100.0 past the scroll at zoom 2.0
  // lands at 200.
  return {ovix_FP::mul(map.levelX->data[i] - map.scrollX, map.zoom) >> 16,
          ovix_FP::mul(map.levelY->data[i] - map.scrollY, map.zoom) >> 16};
}

void GameHost::tap(const ovix_Widget__ref& widget) {
  // ASSERT in a void function: a null widget fails the test and returns without a tap.
  ASSERT_TRUE(widget);
  host.tap(widget->getX() + widget->getWidth() / 2, widget->getY() + widget->getHeight() / 2);
}

void GameHost::tapBack() {
  auto screen = ref_cast<ovix_UIScreen__ref>(ovix_Display::instance->current);
  // The back button, id 1, is looked for among the root's own children first and only then
  // anywhere in the tree; if neither finds it, the null fails in tap.
  ovix_Widget__ref back = childWithId(screen->getRoot(), 1);
  tap(back ? back : findWithId(screen->getRoot(), 1));
}

std::string GameHost::pendingTitle() {
  if (!showing<game_PendingScreen>()) return "";
  return javaStringToPlatformString(current<game_PendingScreen>()->title);
}

ovix_Widget__ref GameHost::childWithId(const ovix_Container__ref& container, jint id) {
  for (jint i = 0; i < container->getChildCount(); ++i) {
    // Only direct children are compared, and the first match wins.
    if (container->getChild(i)->getId() == id) return container->getChild(i);
  }
  return nullptr;
}

ovix_Widget__ref GameHost::findWithId(const ovix_Container__ref& container, jint id) {
  for (jint i = 0; i < container->getChildCount(); ++i) {
    ovix_Widget__ref child = container->getChild(i);
    if (child->getId() == id) return child;
    // Depth first: a child's whole subtree is searched before its later siblings, so a match deep
    // in an earlier child wins.
    if (isInstanceOf<ovix_Container>(child)) {
      if (ovix_Widget__ref found = findWithId(ref_cast<ovix_Container__ref>(child), id)) return found;
    }
  }
  return nullptr;
}

Rgba GameHost::at(jint vx, jint vy) {
  // A failed capture gives a default Rgba.
  if (!host.capture()) return {};
  return host.virtualPixel(vx, vy);
}

int GameHost::pixelsNear(const ovix_Widget__ref& widget, unsigned colour, int tolerance) const {
  return host.pixelsNear(rgbaOf(colour), tolerance, widget);
}

std::string GameHost::popupClosingLineFault(const game_InfoPopup& popup) {
  if (!popup.closingLine) return "no line says how to close the popup";
  // The card is taken as centred on the screen, so its bottom is half the screen height plus half
  // its own: a 300-high popup on a 480-high screen ends at 390.
  return closingLineFault(popup.closingLine, (ovix_Display::virtualHeight + popup.height) / 2);
}

std::string GameHost::closingLineFault(const ovix_TextSprite__ref& line, jint cardBottom) {
  if (!line) return "no line says how to close the card";
  const jint w = line->getWidth(), h = line->getHeight();
  const jint top = game_ClosingLine::top(line, cardBottom);
  const jint left = (ovix_Display::virtualWidth - w) / 2;
  // The checks run in order (below the card, on the screen, drawn with more than 100 near-white
  // pixels, then contrast), and the first fault found is returned; an empty string means none.
  if (top < cardBottom) return "the closing line stands over the card";
  if (top + h > ovix_Display::virtualHeight) return "the closing line runs off the screen";
  if (pixelsNear(0xFFFFFFFFu, 40, left, top, left + w, top + h) <= 100) {
    return "the closing line is not drawn";
  }
  return contrastFault("the closing line", {left, top, left + w, top + h}, rgbaOf(0xFFFFFFFFu));
}

std::vector<GameHost::WhiteBand> GameHost::whiteBands() {
  std::vector<WhiteBand> bands;
  if (!host.capture()) return bands;
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;
  // A row with any pixel above 220 in all channels joins the last band when it lies no more than 4
  // rows below that band's bottom, and right is inclusive; rows 10, 12 and 20 give the bands
  // 10..12 and 20..20.
  for (jint y = 0; y < h; ++y) {
    jint left = w, right = -1;
    for (jint x = 0; x < w; ++x) {
      const Rgba c = host.virtualPixel(x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) {
        left = std::min(left, x);
        right = x;
      }
    }
    if (right < 0) continue;
    if (!bands.empty() && y <= bands.back().bottom + 4) {
      WhiteBand& b = bands.back();
      b.bottom = y;
      b.left = std::min(b.left, left);
      b.right = std::max(b.right, right);
    } else {
      bands.push_back({y, y, left, right});
    }
  }
  return bands;
}

int GameHost::pixelsNear(unsigned colour, int tolerance, jint left, jint top, jint right, jint bottom) {
  // 0 when the capture fails, the same as no pixel near the colour.
  return host.capture() ? host.pixelsNear(rgbaOf(colour), tolerance, left, top, right, bottom) : 0;
}

std::string GameHost::glyphFault(const ovix_Widget__ref& widget,
                                 const ovix_bundlegen::NamedPicture& p) {
  // Centres the picture on the widget: a 20-wide glyph on a widget at x 100 that is 60 wide is
  // looked for from x 120.
  return glyphFault(widget->getX() + (widget->getWidth() - p.width) / 2,
                    widget->getY() + (widget->getHeight() - p.height) / 2, p);
}

std::string GameHost::glyphFault(jint left, jint top, const ovix_bundlegen::NamedPicture& p) {
  if (!host.capture()) return "no picture";
  return ovix_test::glyphFault([this](int x, int y) { return host.virtualPixel(x, y); }, left, top, p);
}

std::string GameHost::contrastFault(const std::string& name, const TextBox& box, const Rgba& ink) {
  if (!host.capture()) return name + ": no picture\n";
  const std::string f =
      ovix_test::contrastFault([this](int x, int y) { return host.virtualPixel(x, y); }, box, ink);
  // Empty when the contrast holds; otherwise one line, starting with the name.
  return f.empty() ? "" : name + ": " + f + "\n";
}

std::string GameHost::labelContrastFaults(const ovix_Widget__ref& widget) {
  // Hidden widgets are skipped along with their children.
  if (!widget || !widget->isVisible()) return "";
  std::string out;
  if (isInstanceOf<ovix_Label>(widget)) {
    const auto& label = static_cast<const ovix_Label&>(*widget);
    if (label.getText() && label.getText()->length() > 0 && label.textSprite) {
      // Where the label paints its text: its sprite placed by its anchor and padding.
      const ovix_Style& s = *label.getStyle();
      const jint w = label.textSprite->getWidth(), h = label.textSprite->getHeight();
      jint left = label.getX() + s.paddingLeft, top = label.getY() + s.paddingTop;
      // Horizontal centring ignores both paddings; a right anchor uses the right padding;
      // otherwise the left padding is used, and the vertical anchor is read the same way. The ink
      // compared is the label's own colour.
      if ((label.anchor & ovix_Drawable::kHCenter) != 0) {
        left = label.getX() + label.getWidth() / 2 - w / 2;
      } else if ((label.anchor & ovix_Drawable::kRight) != 0) {
        left = label.getX() + label.getWidth() - s.paddingRight - w;
      }
      if ((label.anchor & ovix_Drawable::kVCenter) != 0) {
        top = label.getY() + label.getHeight() / 2 - h / 2;
      } else if ((label.anchor & ovix_Drawable::kBottom) != 0) {
        top = label.getY() + label.getHeight() - s.paddingBottom - h;
      }
      out += contrastFault(javaStringToPlatformString(label.getText()),
                           {left, top, left + w, top + h}, rgbaOf(static_cast<uint32_t>(label.color)));
    }
  }
  // Any container is searched for labels down its whole tree, and the faults are joined in child
  // order.
  if (isInstanceOf<ovix_Container>(widget)) {
    const auto& c = static_cast<const ovix_Container&>(*widget);
    for (jint i = 0; i < c.getChildCount(); ++i) out += labelContrastFaults(c.getChild(i));
  }
  return out;
}

bool GameHost::keysTo(jint id) {
  const auto onId = [] {
    ovix_Widget__ref on = ref_cast<ovix_UIScreen__ref>(ovix_Display::instance->current)->keyFocus();
    return on ? on->getId() : -1;
  };
  // Up to 60 presses down, then up to 60 up, stopping once the focused widget has the id; a screen
  // with no focus reads as -1.
  for (int i = 0; i < 60 && onId() != id; ++i) host.pressKey(ovix_platform::keys::kDown);
  for (int i = 0; i < 60 && onId() != id; ++i) host.pressKey(ovix_platform::keys::kUp);
  return onId() == id;
}

int GameHost::focusFrameWhite(jint left, jint top, jint width) {
  if (!host.capture()) return 0;
  // The one row read lies 2 below top - 4 clamped to 0: top 20 reads row 18, and top 2 reads row
  // 2.
  const jint y = std::max<jint>(top - 4, 0) + 2;
  int white = 0;
  // Columns are clamped to the screen, and a pixel counts when it is within 12 of opaque white.
  for (jint x = std::max<jint>(left, 0); x < std::min<jint>(left + width, ovix_Display::virtualWidth); ++x) {
    if (near(host.virtualPixel(x, y), {255, 255, 255, 255}, 12)) ++white;
  }
  return white;
}

void GameHost::screenshot(const std::string& name) {
  // Written into the build's screenshot folder under the given name.
  host.screenshot(ovix_build::screenshotDir, name);
}

}  // namespace ovix_test
