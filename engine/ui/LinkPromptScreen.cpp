/*
 * Wires the link prompt's input to two outcomes. Read registers the screen as lastRead and sets
 * the translated heading before the base class reads the items. The left and right keys and both
 * footer buttons all end in onButton. Accepting stores false under the theme's prompt setting,
 * then shows nextScreen with this screen's parent; declining calls onBack.
 */
#include "engine/ui/LinkPromptScreen.h"

#include "engine/core/Display.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UITheme.h"

StaticRef<ovix_LinkPromptScreen__ref> ovix_LinkPromptScreen::lastRead;

void ovix_LinkPromptScreen::read(const ovix_DataReader__ref& reader) {
  // Set before the items are read, so lastRead already points here while readItems runs.
  lastRead = ovix_LinkPromptScreen__ref(this);
  title = translate(strings::linkPromptTitle);
  readItems(reader);
}

void ovix_LinkPromptScreen::keyPressed(jint key) {
  if (key == kKeyLeft) {
    onButton(kButtonDecline, nullptr);
  } else if (key == kKeyRight) {
    onButton(kButtonAccept, nullptr);
  } else {
    // Every key other than left and right gets the base screen's handling.
    ovix_UIScreen::keyPressed(key);
  }
}

void ovix_LinkPromptScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                        const ovix_Container__ref& parent) {
  addButton(parent, kButtonDecline, translate(strings::linkPromptDecline), nullptr, -1);
  addButtonRight(parent, kButtonAccept, translate(strings::linkPromptAccept), nullptr, -1);
}

void ovix_LinkPromptScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id == kButtonAccept) {
    ovix_Display::instance->setSetting(ovix_UITheme::linkPromptSetting, false);
    if (!nextScreen) {
      // Nobody said where accepting leads: the settings are cleared all the same.
      goBack();
      return;
    }
    // The next screen takes this screen's parent rather than this screen itself.
    nextScreen->parent = parent;
    ovix_Display::instance->setCurrent(nextScreen);
  } else if (id == kButtonDecline) {
    onBack();
  }
}
