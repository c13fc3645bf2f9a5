/*
 * Connects NativeFont objects to the installed text back end. Loading builds a request from the
 * font's chosen definition and the device language, then stores the returned font, which the
 * NativeFont now owns, along with its line heights. Release deletes that font.
 */
#include "engine/text/TextNatives.h"

#include <memory>

#include "engine/core/System.h"
#include "engine/text/NativeFont.h"
#include "engine/text/TextBackend.h"
#include "runtime/Natives.h"

void nativeLoadFont(ovix_NativeFont* font) {
  if (!font || font->platformFont) return;
  TextFontRequest request;
  java_lang_String__ref language = ovix_System::getLanguageCode();
  if (language) request.language = javaStringToMallocCString(language);
  request.size = font->size;
  // Only style 1 is bold.
  request.bold = font->style == 1;
  request.descentPercent = font->descentPercent;
  request.lineGap = font->lineGap;
  request.emptyLinePercent = font->emptyLinePercent;
  std::unique_ptr<TextFont> loaded = textBackend().loadFont(request);
  // On failure nothing is stored, so the next call tries again.
  if (!loaded) return;
  font->lineHeight = loaded->lineHeight();
  font->emptyLineHeight = loaded->emptyLineHeight();
  font->platformFont = loaded.release();
}

void nativeReleaseFont(ovix_NativeFont* font) {
  if (!font || !font->platformFont) return;
  delete font->platformFont;
  font->platformFont = nullptr;
}
