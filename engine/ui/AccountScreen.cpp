/*
 * Runs the account form as an event sink for its popup, the online service, the name field and its
 * buttons. A name typed into the field is checked by isSendableName and stored in pendingName;
 * refresh sends it with a saving popup once a session is valid, logging in first if needed. The
 * service answers with kRenamed or kRenameFailed, and the field then shows the service's name
 * again. The screen listens to the service only between activate and deactivate, so service events
 * while it is inactive are not delivered to it.
 */
#include "engine/ui/AccountScreen.h"

#include <utility>

#include "engine/core/Display.h"
#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "engine/net/HttpBackend.h"
#include "engine/online/OnlineService.h"
#include "engine/ui/Container.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/OnlineFailure.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextFormField.h"
#include "engine/ui/UITheme.h"
#include "runtime/String.h"

StaticRef<ovix_AccountScreen__ref> ovix_AccountScreen::instance;

// Creates the single shared instance when the class is initialised.
void ovix_AccountScreen::clinit() { instance = make<ovix_AccountScreen>(); }

bool ovix_AccountScreen::isSendableName(const java_lang_String__ref& name) {
  // A name longer than kMaxNameLength is refused before its characters are checked; any character
  // a text field rejects also refuses it.
  if (ovix_StringUtil::isBlank(name) || name->length() > kMaxNameLength) return false;
  for (jint i = 0; i < name->length(); ++i) {
    if (!ovix_TextField::isAllowedChar(name->charAt(i))) return false;
  }
  return true;
}

void ovix_AccountScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                     const java_lang_Object__ref& arg) {
  // Tapping a popup closes it, then leaves the form unless a session is valid: offline and log-in
  // error popups leave, while a rename failure with a live session keeps the form.
  if (isPopup(source)) {
    hidePopup();
    ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
    if (!service || !service->isSessionValid()) goBack();
  } else if (isInstanceOf<ovix_OnlineService>(source)) {
    onServiceEvent(id, arg);
  } else if (isInstanceOf<ovix_FormField>(source)) {
    onFieldEvent(id, arg);
  } else if (isInstanceOf<ovix_Widget>(source)) {
    onButton(static_cast<ovix_Widget*>(source.get())->getId(), arg);
  }
}

void ovix_AccountScreen::activate() {
  ovix_UIScreen::activate();
  hidePopup();
  // Without a service no listener is added, and refresh then shows the failure popup.
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance.ref()) {
    service->addListener(listener());
  }
  // Refresh runs before the deferred refusal so that a saving, log-in or error popup it shows
  // takes precedence.
  refresh();
  // A name refused while the editor's screen was up is told now that the form is back,
  // unless refresh has something more pressing to show.
  if (std::exchange(nameRefused, false) && !isPopupShown()) {
    showPopup(translate(strings::accountRenameFailed), false);
  }
}

void ovix_AccountScreen::deactivate() {
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance.ref()) {
    // Removes the listener before the base deactivates, the reverse of the order used in activate.
    service->removeListener(listener());
  }
  ovix_UIScreen::deactivate();
}

void ovix_AccountScreen::buildContent(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& content) {
  setMargins3(content, ovix_UITheme::accountMarginTop, percentOfWidth(ovix_UITheme::accountMarginH),
              ovix_UITheme::accountMarginBottom);
  nameField = make<ovix_TextFormField>();
  nameField->setKey(kNameKey);
  nameField->setEditable(1);
  nameField->setCaption(translate(strings::accountNameCaption));
  nameField->setDisplayText(strings::accountNameInitial);
  nameField->setMaxLength(kMaxNameLength);
  nameField->addListener(listener());
  auto scroll = make<ovix_ScrollView>();
  scroll->setLayout(make<ovix_LinearLayout>(8, ovix_LinearLayout::kVertical));
  content->add(scroll);
  ovix_Style__ref explanation = ovix_Style::create(ovix_Style::kLeft, ovix_Style::kTop);
  explanation->marginBottom = 8;
  addLabel(scroll, translate(strings::accountExplanation), ovix_UITheme::buttonFont.ref(),
           ovix_UITheme::formCaptionColor, explanation);
  // The field is added after the explanation label, so it sits below it in the vertical layout.
  nameField->addTo(ovix_UIScreen__ref(this), scroll);
}

void ovix_AccountScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                     const ovix_Container__ref& parent) {
  makeButton(parent, kButtonBack);
}

void ovix_AccountScreen::onButton(jint id, const java_lang_Object__ref&) {
  // Only the low 8 bits of the id are compared, so for example id 0x101 still counts as the back
  // button.
  if ((id & 0xFF) == kButtonBack) onBack();
}

void ovix_AccountScreen::refresh() {
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  if (service && service->isSessionValid()) {
    // The pending name is cleared before it is sent, so a later refresh (for example after
    // kLoggedIn) does not send it again.
    if (pendingName) {
      showPopup(translate(strings::accountSaving), true);
      java_lang_String__ref name = pendingName;
      pendingName = nullptr;
      service->setUserName(name);
    } else if (nameField) {
      nameField->setDisplayText(service->getUserName());
    }
  } else if (service && nativeIsNetworkReachable()) {
    showPopup(translate(strings::onlineLoggingIn), true);
    service->login();
  } else {
    // Reached when there is no service or no network; this popup's tap leaves the form because no
    // session is valid.
    showPopup(onlineFailureText(), false);
  }
}

void ovix_AccountScreen::onFieldEvent(jint id, const java_lang_Object__ref& arg) {
  if (id == ovix_TextFormField::kRowPressed) {
    // A pressed row puts the value derived from arg into the field; no name is sent on this event.
    nameField->setValue(ovix_System::valueOf(arg));
    return;
  }
  if (id != ovix_TextFormField::kTextEntered) return;
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  java_lang_String__ref current = service ? service->getUserName() : nullptr;
  java_lang_String__ref name =
      isInstanceOf<java_lang_String>(arg) ? ref_cast<java_lang_String__ref>(arg) : nullptr;
  // A name equal to the service's current one is not sent again.
  if (ovix_System::equals(name, current)) return;
  // The field's text can arrive while another screen, such as the keyboard screen, is current; the
  // popup then waits for activation.
  const bool onScreen = ovix_Display::instance->getCurrentScreen().get() == this;
  if (!isSendableName(name)) {
    // A refused name is replaced in the field by the service's name.
    nameField->setDisplayText(current);
    if (onScreen) {
      showPopup(translate(strings::accountRenameFailed), false);
    } else {
      nameRefused = true;
    }
    return;
  }
  pendingName = name;
  // Off screen, the name stays pending until activate calls refresh.
  if (onScreen) refresh();
}

void ovix_AccountScreen::onServiceEvent(jint id, const java_lang_Object__ref& arg) {
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  switch (id) {
    case ovix_OnlineService::kLoginFailed:
      // The failure text is built from the service's argument.
      showPopup(onlineFailureText(arg), false);
      break;
    case ovix_OnlineService::kLoggedIn:
      hidePopup();
      refresh();
      break;
    case ovix_OnlineService::kRenameFailed:
      if (service) nameField->setDisplayText(service->getUserName());
      showPopup(translate(strings::accountRenameFailed), false);
      break;
    case ovix_OnlineService::kRenamed:
      if (service) nameField->setDisplayText(service->getUserName());
      hidePopup();
      break;
    default:
      break;
  }
}
