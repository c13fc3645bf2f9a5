// One element of a page: a wrapped text in one of the page style's two font sets, an
// empty spacer or an atlas image. One class for the four type ids; the factory stores
// the id as the kind before the record is read. An entry of the game data's object
// table, which several pages may share: each page's view gets a widget of its own.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/pages/Forward.h"

struct game_PageElement : ovix_Loadable {
  OVIX_CLASS(game_PageElement, ovix_Loadable)

  static constexpr jint kText2 = 22;   // font set 2
  static constexpr jint kText1 = 23;   // font set 1
  static constexpr jint kSpacer = 24;  // no record
  static constexpr jint kImage = 25;

  explicit game_PageElement(jint kind = 0) noexcept : kind(kind) {}

  // Texts: a Latin-1 key, kept translated. Images: an atlas image number (s16); one with
  // no atlas image is refused (IllegalArgumentException), so a view never holds a null
  // image. Spacers read nothing.
  void read(const ovix_DataReader__ref& reader) override;

  // Appends this element's widget to a page view, styled by the page's style; a kind
  // outside 22-25 adds nothing.
  void addTo(const ovix_Container__ref& container, const game_PageStyle__ref& style);

  jint kind;
  java_lang_String__ref text;
  ovix_Image__ref image;
};
