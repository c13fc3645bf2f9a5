// The process-wide store of pictures named by a text: a web address (the name holds
// "://"), whose picture is downloaded, or the path of a picture in the bundle. A name is
// loaded once and then served from memory for the rest of the run; failures are not
// remembered. Outcomes go to the cache's listeners with the name as argument: 1 not
// loaded, 2 loaded (get now answers it). Cached names, bundle paths and refused names
// report inside request; downloads report in a later frame. Main thread only.
//
// Names come from unsigned service replies, so a name is used only when acceptsName
// passes it, and a downloaded picture larger than kMaxDownloadSide on a side is refused
// before its pixels are decoded.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/net/HTTPListener.h"

struct ovix_net_ImageCache : ovix_net_HTTPListener {
  OVIX_CLASS(ovix_net_ImageCache, ovix_net_HTTPListener)

  static constexpr jint kNotLoaded = 1;
  static constexpr jint kLoaded = 2;
  static constexpr jint kMaxDownloadSide = 2048;

  ovix_net_ImageCache();

  // The single cache, made on first use and kept for the run.
  static ovix_net_ImageCache__ref getInstance();
  static StaticRef<ovix_net_ImageCache__ref> instance;

  // The picture loaded for name, or null; never starts a load.
  ovix_Image__ref get(const java_lang_String__ref& name) const;
  // Makes sure the picture for name gets loaded; the outcome is event 1 or 2.
  void request(const java_lang_String__ref& name);
  // True for a web address of http or https, or a relative bundle path without "..",
  // "\" or NUL (an absolute path would read any file of the machine).
  static bool acceptsName(const java_lang_String__ref& name);

  void onHttpFailed(const ovix_net_HTTPConnection__ref& transaction) override;
  void onHttpCompleted(const ovix_net_HTTPConnection__ref& transaction) override;

  ovix_ObjectMap__ref images;  // name -> ovix_Image
};
