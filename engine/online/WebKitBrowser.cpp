/*
 * Turns the browser's callbacks into events, and calls the do-nothing fallbacks when no one
 * listens.
 */
#include "engine/online/WebKitBrowser.h"

#include "engine/core/UrlBackend.h"
#include "engine/online/WebKitBrowserRequest.h"

void ovix_WebKitBrowser::onTitle(const java_lang_String__ref& title) {
  if (hasListeners()) {
    fireEvent(kTitle, title);
  } else {
    titleReceived(title);
  }
}

bool ovix_WebKitBrowser::shouldStartLoad(const java_lang_String__ref& address) {
  ovix_WebKitBrowserRequest__ref request = make<ovix_WebKitBrowserRequest>(address);
  // The flag stays set unless a listener clears it during fireEvent, which runs the listeners at
  // once.
  request->allow = 1;
  fireEvent(kLoadRequest, request);
  return request->allow != 0;
}

void ovix_WebKitBrowser::onClose() {
  if (hasListeners()) {
    fireEvent(kClosed, nullptr);
  } else {
    dialogClosed();
  }
}

void ovix_WebKitBrowser::showPage(const java_lang_String__ref& address) {
  if (shouldStartLoad(address)) nativeOpenUrl(address);
  // No page is shown here, so the dialog closes at once whether or not the address was opened.
  onClose();
}
