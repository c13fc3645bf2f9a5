/*
 * Reads and builds one page element. read fills the text or the image according to the kind fixed
 * at construction, and addTo turns that stored data into a new widget in the given container,
 * taking the font, colour and margin style from the page style. read must run before addTo,
 * because addTo only uses the text or image that read stored.
 */
#include "game/core/pages/PageElement.h"

#include "engine/core/DataReader.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Spacer.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/pages/PageStyle.h"

namespace {

// The whole image, unchanged.
constexpr jint kUntinted = -1;

// Both text kinds share this helper and differ only in which font set of the style they pass. The
// label wraps and is centred horizontally.
void addText(const ovix_Container__ref& container, const java_lang_String__ref& text,
             const ovix_Font__ref& font, jint colour, const ovix_Style__ref& style) {
  ovix_Label__ref label = ovix_UIScreen::addLabel(container, text, font, colour, style);
  label->setWrap(true);
  label->setAnchor(ovix_Drawable::kHCenter);
}

}  // namespace

void game_PageElement::read(const ovix_DataReader__ref& reader) {
  switch (kind) {
    case kText2:
    case kText1:
      // Both text kinds read the same record. Only addTo tells them apart.
      text = translate(reader->readString());
      break;
    case kImage: {
      const jint n = reader->readShort();
      image = ovix_Image::get(n);
      if (!image) game_fields::refuse(n, strings::pageImageMissing);
      break;
    }
    default:
      break;
  }
}

void game_PageElement::addTo(const ovix_Container__ref& container,
                             const game_PageStyle__ref& style) {
  const game_PageStyle& s = *style;
  switch (kind) {
    case kText2:
      addText(container, text, s.font2, s.colour2, s.textStyle2);
      break;
    case kText1:
      addText(container, text, s.font1, s.colour1, s.textStyle1);
      break;
    case kSpacer: {
      ovix_Spacer__ref spacer = make<ovix_Spacer>();
      spacer->setStyle(s.spacerStyle);
      container->add(spacer);
      break;
    }
    case kImage:
      // kUntinted keeps the image's own colours. The style is aligned like the text styles but has
      // no spacing margins.
      ovix_UIScreen::addImage(container, image, kUntinted,
                              ovix_UIScreen::alignedStyle(ovix_Style::kCenter, ovix_Style::kTop));
      break;
    default:
      break;
  }
}
