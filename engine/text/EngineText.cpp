/*
 * Hands the text library's static initialisers to the class registry and maps the text type ids to
 * new font objects. Any other id gives null, so an application's own factory can handle it.
 */
#include "engine/text/EngineText.h"

#include <iterator>

#include "engine/text/BitmapFont.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/text/NativeFont.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/text/Inits.def"
};

constexpr jint kFontSetTableType = 9;

}  // namespace

// The table's order does not matter here, since the registry runs the entries by rank.
void registerEngineTextClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }

ovix_Loadable__ref createTextObject(jint typeId) {
  // The case labels are the same ids the font table stores before each record, so loadFonts gets
  // its objects through this switch.
  switch (typeId) {
    case ovix_Font::kBitmapFontType:
      return make<ovix_BitmapFont>();
    case ovix_Font::kNativeFontType:
      return make<ovix_NativeFont>();
    case kFontSetTableType:
      return make<ovix_FontSetTable>();
    default:
      return nullptr;
  }
}
