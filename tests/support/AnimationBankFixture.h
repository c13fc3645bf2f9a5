// Shared set-up of the animation bank tests: an atlas sheet under the bank's sheet name,
// built directly, and the bank bytes that the next load opens.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Strings.h"
#include "runtime/StringConstants.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/AnimationBank.h"

namespace ovix_test {

struct AtlasFrame {
  int page, x, y, w, h;
};

inline StaticRef<byte__array__ref> g_animationBank;

inline ovix_DataReader__ref openAnimationBank(const java_lang_String__ref&) {
  return g_animationBank ? readerOver(g_animationBank) : nullptr;
}

// A sheet named as the bank's atlas, alone in the sheet table. Each page gets an image
// over `texture` when one is given.
inline ovix_SpriteSheet__ref installAnimationAtlas(const std::vector<AtlasFrame>& frames,
                                                   const std::vector<std::pair<int, int>>& pages,
                                                   const ovix_Texture__ref& texture = nullptr) {
  auto sheet = make<ovix_SpriteSheet>();
  sheet->name = strings::animationAtlasName;
  jint pageCount = static_cast<jint>(pages.size());
  sheet->pageSizes = newShortArray(2 * pageCount);
  sheet->pageImages = make<ovix_Image__array>(pageCount);
  sheet->loadedPages = newByteArray(pageCount);
  for (jint i = 0; i < pageCount; ++i) {
    sheet->pageSizes->data[2 * i] = static_cast<jshort>(pages[i].first);
    sheet->pageSizes->data[2 * i + 1] = static_cast<jshort>(pages[i].second);
    if (texture) {
      auto image = make<ovix_Image>();
      image->set(0, 0, pages[i].first, pages[i].second, texture);
      sheet->pageImages->data[i] = image;
      sheet->loadedPages->data[i] = 1;
    }
  }
  jint frameCount = static_cast<jint>(frames.size());
  sheet->framePages = newShortArray(frameCount);
  sheet->frameRects = newShortArray(4 * frameCount);
  for (jint i = 0; i < frameCount; ++i) {
    const AtlasFrame& f = frames[i];
    sheet->framePages->data[i] = static_cast<jshort>(f.page);
    jshort* r = sheet->frameRects->data + 4 * i;
    r[0] = static_cast<jshort>(f.x);
    r[1] = static_cast<jshort>(f.y);
    r[2] = static_cast<jshort>(f.w);
    r[3] = static_cast<jshort>(f.h);
  }
  auto table = make<ovix_SpriteSheet__array>(1);
  table->data[0] = sheet;
  ovix_SpriteSheet::sheets = table;
  return sheet;
}

// The bank the next load reads; an empty vector: no resource.
inline void setAnimationBank(const std::vector<uint8_t>& bytes) {
  g_animationBank = bytes.empty() ? byte__array__ref() : byteArrayOf(bytes);
  ovix_Animation::resourceOpener = &openAnimationBank;
}

inline void loadAnimationBank(const ovix_bundle::AnimationBankContent& bank) {
  setAnimationBank(ovix_bundle::writeAnimationBank(bank));
  ovix_Animation::load(false);
}

// No bank, no sheets, the bank read from resources again; the bank's buffers go to
// deferred disposal.
inline void clearAnimationBank() {
  ovix_Animation::unload();
  ovix_SpriteSheet::sheets = nullptr;
  g_animationBank = nullptr;
  ovix_Animation::resourceOpener = &nativeOpenResource;
}

}  // namespace ovix_test
