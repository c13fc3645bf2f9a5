// The engine side of an in-app web browser: the web dialog calls it when a page loads,
// fails, tells its title, is about to load an address or is closed, and each call
// becomes an event for the listeners (2 loaded, 3 failed with the error text, 4 the
// title, 5 a load request, 6 closed), fired at once on the main thread. A listener
// refuses a navigation by clearing the request's allow flag.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/online/Forward.h"

struct ovix_WebKitBrowser : ovix_EventSource {
  OVIX_CLASS(ovix_WebKitBrowser, ovix_EventSource)

  static constexpr jint kPageLoaded = 2;
  static constexpr jint kLoadFailed = 3;
  static constexpr jint kTitle = 4;
  static constexpr jint kLoadRequest = 5;
  static constexpr jint kClosed = 6;

  // Stand in for listeners when there are none; they do nothing here.
  virtual void titleReceived(const java_lang_String__ref& /*title*/) {}
  virtual void dialogClosed() {}

  void onPageLoaded() { fireEvent(kPageLoaded, nullptr); }
  void onLoadFailed(const java_lang_String__ref& text) { fireEvent(kLoadFailed, text); }
  // Event 4 to the listeners, or titleReceived when there are none.
  void onTitle(const java_lang_String__ref& title);
  // Fires a request for the address with its allow flag set; true when the listeners
  // left it set (so true without listeners).
  bool shouldStartLoad(const java_lang_String__ref& address);
  // Event 6 to the listeners, or dialogClosed when there are none.
  void onClose();

  // Shows a page. This platform has no web view: an address the listeners allow opens
  // in the system's browser (web addresses only), and the dialog counts as closed at once.
  void showPage(const java_lang_String__ref& address);
};
