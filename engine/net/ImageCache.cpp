/*
 * Serves pictures by name from one map. request answers from the map or refuses a name that
 * acceptsName rejects. Otherwise it loads a bundle file at once or sends an HTTP GET. The outcome
 * of the GET arrives later through onHttpFailed or onHttpCompleted, which store the picture under
 * the request URL and fire the event.
 */
#include "engine/net/ImageCache.h"

#include "engine/core/ObjectMap.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/Strings.h"
#include "runtime/String.h"

StaticRef<ovix_net_ImageCache__ref> ovix_net_ImageCache::instance;

namespace {

bool isDownload(const java_lang_String__ref& name) {
  return name->indexOfString(strings::imageDownloadMarker) >= 0;
}

bool startsWithIgnoringCase(const java_lang_String__ref& s, const java_lang_String__ref& prefix) {
  return s->regionMatches(true, 0, prefix, 0, prefix->length());
}

}  // namespace

ovix_net_ImageCache::ovix_net_ImageCache() : images(make<ovix_ObjectMap>()) {}

ovix_net_ImageCache__ref ovix_net_ImageCache::getInstance() {
  if (!instance) instance = make<ovix_net_ImageCache>();
  return instance;
}

ovix_Image__ref ovix_net_ImageCache::get(const java_lang_String__ref& name) const {
  if (!name) return nullptr;
  return ref_cast<ovix_Image__ref>(images->get(name));
}

bool ovix_net_ImageCache::acceptsName(const java_lang_String__ref& name) {
  if (!name) return false;
  // A download name is judged only by its scheme; the path rules below apply to bundle names.
  if (isDownload(name)) {
    return startsWithIgnoringCase(name, strings::httpPrefix) ||
           startsWithIgnoringCase(name, strings::httpsPrefix);
  }
  if (name->length() > 0 && name->charAt(0) == u'/') return false;
  if (name->indexOfString(strings::parentFolderMark) >= 0) return false;
  return name->indexOf(u'\\') < 0 && name->indexOf(0) < 0;
}

void ovix_net_ImageCache::request(const java_lang_String__ref& name) {
  // A cached name reports loaded at once, before any check of the name.
  if (get(name)) {
    fireEvent(kLoaded, name);
    return;
  }
  if (!acceptsName(name)) {
    fireEvent(kNotLoaded, name);
    return;
  }
  if (!isDownload(name)) {
    // A failed bundle load is not stored, so a later request reads the file again.
    ovix_Image__ref image = nativeLoadImageFile(name);
    if (image) images->put(name, image);
    fireEvent(image ? kLoaded : kNotLoaded, name);
    return;
  }
  // With no pairs, the request URL is the name object itself, which the callbacks use as map key
  // and event argument.
  ovix_net_HTTPRequest__ref request = ovix_net_HTTPRequest::createGet(name, nullptr, 0);
  ovix_EventSource__ref transaction =
      ovix_System::newHTTP(request, make<ovix_net_HTTPResponse>());
  // Without an ovix_HTTP transaction from the system, the load fails at once instead of waiting
  // for an event.
  if (!isInstanceOf<ovix_HTTP>(transaction)) {
    fireEvent(kNotLoaded, name);
    return;
  }
  // The cache listens before sending, because a send that cannot start fires event 1 inside
  // nativeSend.
  transaction->addListener(ovix_EventListener__ref(this));
  ref_cast<ovix_HTTP__ref>(transaction)->nativeSend();
}

void ovix_net_ImageCache::onHttpFailed(const ovix_net_HTTPConnection__ref& transaction) {
  // The URL is the name that request was given, so listeners get back the text they asked for.
  fireEvent(kNotLoaded, transaction->getRequest()->getURL());
}

void ovix_net_ImageCache::onHttpCompleted(const ovix_net_HTTPConnection__ref& transaction) {
  java_lang_String__ref url = transaction->getRequest()->getURL();
  byte__array__ref body = transaction->getResponse()->getBody();
  ovix_Image__ref image;
  // A missing or empty body is never decoded and reports not loaded; the side limit is passed to
  // the decoder.
  if (body && body->length > 0) image = nativeLoadImageBytes(body, 0, body->length, kMaxDownloadSide);
  if (image) images->put(url, image);
  fireEvent(image ? kLoaded : kNotLoaded, url);
}
