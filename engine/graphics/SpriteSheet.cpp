/*
 * Loads the sprite atlas table from one resource into a static array of sheets, each record
 * holding page sizes, frame page indices and frame rectangles. Page images come later through
 * loadPages, each loaded at most once and marked even when it fails; frame images are cut from
 * their page on first request and cached. The resource opener and image loader are function
 * pointers, so both sources can be swapped before loadAll or loadPages runs.
 */
#include "engine/graphics/SpriteSheet.h"

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/System.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/graphics/Rect.h"
#include "runtime/Natives.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"

StaticRef<ovix_SpriteSheet__array__ref> ovix_SpriteSheet::sheets;
ovix_DataReader__ref (*ovix_SpriteSheet::resourceOpener)(const java_lang_String__ref&) =
    &nativeOpenResource;
ovix_Image__ref (*ovix_SpriteSheet::imageLoader)(const java_lang_String__ref&) =
    &nativeLoadImageFile;

void ovix_SpriteSheet::loadAll() {
  // A null opener counts as a missing resource.
  ovix_DataReader__ref reader = resourceOpener ? resourceOpener(strings::spriteSheetResourceName)
                                               : ovix_DataReader__ref();
  // Without the table nothing of the atlas can be drawn: the application cannot go on.
  // The previous table stays.
  if (!reader) {
    ovix_System::reportFailure(nativeResourceProblem(strings::spriteSheetResourceName));
    return;
  }
  try {
    jint count = reader->readCount();
    auto table = make<ovix_SpriteSheet__array>(count);
    // The records follow a block whose size depends on the count: with 3 sheets, 8 are skipped.
    reader->skip(2 * count + 2);
    for (jint i = 0; i < count; ++i) {
      auto sheet = make<ovix_SpriteSheet>();
      sheet->read(reader);
      table->data[i] = sheet;
    }
    // The new table replaces the old only once every record is read, so a failure midway leaves
    // the earlier table whole.
    sheets = table;
  } catch (const java_lang_RuntimeException__ref& e) {
    // Cut short or damaged: the previous table stays.
    reader->addSourceTo(e);
    ovix_System::reportFailure(e->getMessage());
  }
  // Reached after both the success and the caught-failure path.
  reader->close();
}

ovix_SpriteSheet__ref ovix_SpriteSheet::find(const java_lang_String__ref& name) {
  if (!sheets) return nullptr;
  const ovix_SpriteSheet__array& table = *sheets.get();
  for (jint i = 0; i < table.length; ++i) {
    const ovix_SpriteSheet__ref& sheet = table.data[i];
    // A null name never matches, and the first of several same-named sheets wins.
    if (sheet && sheet->name && name && sheet->name->equals(name)) return sheet;
  }
  return nullptr;
}

void ovix_SpriteSheet::read(const ovix_DataReader__ref& reader) {
  name = reader->readString();
  firstImage = reader->readShort();
  jint pages = reader->readCount();
  // Two shorts per page, so three pages take six entries.
  pageSizes = make<short__array>(2 * pages);
  bool anySize = ovix_GLCaps::has(ovix_GLCaps::kAnySizeTextures);
  for (jint i = 0; i < 2 * pages; ++i) {
    jint v = reader->readShort();
    // Rounded as read, so getPageSizes returns the rounded values.
    if (!anySize) v = ovix_MathUtil::nextPowerOfTwo(v);
    pageSizes->data[i] = static_cast<jshort>(v);
  }
  jint frames = reader->readCount();
  framePages = make<short__array>(frames);
  frameRects = make<short__array>(4 * frames);
  jint highest = 0;
  for (jint i = 0; i < frames; ++i) {
    jint page = reader->readCount();
    // Page slots are sized by the highest page any frame uses, not by the page count read above:
    // frames on pages 0 and 2 give three slots.
    if (page > highest) highest = page;
    framePages->data[i] = static_cast<jshort>(page);
    for (jint k = 0; k < 4; ++k) frameRects->data[4 * i + k] = static_cast<jshort>(reader->readShort());
  }
  pageImages = make<ovix_Image__array>(highest + 1);
  loadedPages = newByteArray(highest + 1);
  // Cleared so the frame image cache is remade for the new frame count.
  frameImages = nullptr;
}

bool ovix_SpriteSheet::isPageLoaded(jint page) const noexcept {
  // An index outside the slots, or a sheet not yet read, counts as not loaded.
  return loadedPages && page >= 0 && page < loadedPages->length && loadedPages->data[page] != 0;
}

void ovix_SpriteSheet::loadPages() {
  if (!pageImages) return;
  for (jint i = 0; i < pageImages->length; ++i) {
    if (isPageLoaded(i)) continue;
    pageImages->data[i] = loadPage(i);
    // Marked even when loadPage returned null, so a failed page is not tried again.
    loadedPages->data[i] = 1;
    // A page without its picture would draw its frames as blank blocks.
    if (!pageImages->data[i]) ovix_System::reportFailure(pageProblem(i));
  }
}

java_lang_String__ref ovix_SpriteSheet::pageProblem(jint page) {
  try {
    // Pages follow the sheet's first image in the data-file name table: firstImage 10 and page 2
    // look up entry 12.
    java_lang_String__ref file = ovix_DataFile::getName(firstImage + page);
    if (file) return nativeImageProblem(file);
  } catch (const java_lang_RuntimeException__ref&) {
  }
  // Without a usable file name, the message names the sheet and page number instead.
  return strings::spriteSheetPageUnnamed->concat(name)->concat(strings::spriteSheetPageNumber)
      ->concat(java_lang_String::valueOfInt(page));
}

ovix_Image__ref ovix_SpriteSheet::loadPage(jint page) {
  try {
    java_lang_String__ref file = ovix_DataFile::getName(firstImage + page);
    // No file name or no loader gives a null page.
    if (!file || !imageLoader) return nullptr;
    return imageLoader(file);
  } catch (const java_lang_RuntimeException__ref&) {
    return nullptr;  // no such name-table entry: the page stays empty
  }
}

ovix_Image__ref ovix_SpriteSheet::getPageImage(jint page) {
  if (!pageImages || page < 0 || page >= pageImages->length) return nullptr;
  return pageImages->data[page];
}

ovix_Image__ref ovix_SpriteSheet::getFramePageImage(jint frame) {
  if (frame < 0 || frame >= getFrameCount()) return nullptr;
  return getPageImage(framePages->data[frame]);
}

ovix_Image__ref ovix_SpriteSheet::getFrameImage(jint frame) {
  jint count = getFrameCount();
  // Made on first call with the current frame count, even when the index is outside it.
  if (!frameImages) frameImages = make<ovix_Image__array>(count);
  if (frame < 0 || frame >= count) return nullptr;
  if (frameImages->data[frame]) return frameImages->data[frame];
  ovix_Image__ref page = getFramePageImage(frame);
  // A null page result is not cached, so a later call after loadPages can still make the frame.
  if (!page) return nullptr;
  const jshort* r = frameRects->data + 4 * frame;
  ovix_Image__ref image = page->getSubImage(r[0], r[1], r[2], r[3]);
  frameImages->data[frame] = image;
  return image;
}

void ovix_SpriteSheet::loadAllFrames() {
  // Frames whose page is not loaded stay uncached.
  for (jint i = 0; i < getFrameCount(); ++i) getFrameImage(i);
}

void ovix_SpriteSheet::getFrameRect(const ovix_Rect__ref& rect, jint frame) {
  // An index outside the frames leaves the rectangle unchanged.
  if (frame < 0 || frame >= getFrameCount()) return;
  const jshort* r = frameRects->data + 4 * frame;
  rect->set(r[0], r[1], r[2], r[3]);
}
