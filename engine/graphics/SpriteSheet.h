// The sprite atlas: named sheets of frames packed onto page images. The whole table is
// read once from one resource; page images are decoded when a user loads them, frame
// images are made on first use and kept.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/graphics/Image.h"
#include "runtime/Array.h"
#include "runtime/Object.h"

OVIX_REF_ARRAY(ovix_Image);
OVIX_REF_ARRAY(ovix_SpriteSheet);

struct ovix_SpriteSheet : java_lang_Object {
  OVIX_CLASS(ovix_SpriteSheet, java_lang_Object)

  // Reads the sheet table from the atlas resource. A resource that is missing or cut
  // short keeps the previous table (null at start) and is reported as a failure of the
  // application.
  static void loadAll();
  // The first sheet of the table with this name; null when none (or no table).
  static ovix_SpriteSheet__ref find(const java_lang_String__ref& name);

  // One record. Page sizes round up to powers of two only when the GL lacks
  // non-power-of-two textures. A negative count or page index throws
  // IllegalArgumentException.
  void read(const ovix_DataReader__ref& reader);
  // Loads every page slot not yet loaded; a page that fails stays null and loaded, and
  // is reported as a failure of the application (ovix_System::reportFailure).
  void loadPages();
  // Why a page has no picture: its file and the cause.
  java_lang_String__ref pageProblem(jint page);
  ovix_Image__ref loadPage(jint page);
  // The frame's image, made over its page image on first use; null when its page is not
  // loaded or failed, or for an index outside the frames.
  ovix_Image__ref getFrameImage(jint frame);
  void loadAllFrames();
  void getFrameRect(const ovix_Rect__ref& rect, jint frame);

  const short__array__ref& getPageSizes() const noexcept { return pageSizes; }
  ovix_Image__ref getPageImage(jint page);
  ovix_Image__ref getFramePageImage(jint frame);
  jint getFrameCount() const noexcept { return framePages ? framePages->length : 0; }
  const short__array__ref& getFramePages() const noexcept { return framePages; }
  const short__array__ref& getFrameRects() const noexcept { return frameRects; }
  bool isPageLoaded(jint page) const noexcept;

  java_lang_String__ref name;
  jint firstImage = 0;
  short__array__ref pageSizes;
  short__array__ref framePages;
  short__array__ref frameRects;
  // One flag per page slot, so that any number of pages can be tracked.
  byte__array__ref loadedPages;
  ovix_Image__array__ref pageImages;
  ovix_Image__array__ref frameImages;

  static StaticRef<ovix_SpriteSheet__array__ref> sheets;
  // Where the table and the page images come from; tests replace them.
  static ovix_DataReader__ref (*resourceOpener)(const java_lang_String__ref& name);
  static ovix_Image__ref (*imageLoader)(const java_lang_String__ref& path);
};
