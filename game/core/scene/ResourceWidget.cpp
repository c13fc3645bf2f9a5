#include "game/core/scene/ResourceWidget.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Image.h"
#include "runtime/Exceptions.h"

StaticRef<game_ResourceWidget__ref> game_ResourceWidget::prototype;

void game_ResourceWidget::clinit() { prototype = make<game_ResourceWidget>(); }

void game_ResourceWidget::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  imageId = reader->readShort();
}

void game_ResourceWidget::initFrom(const ovix_Loadable__ref& p) {
  const game_ResourceWidget& t = *static_cast<game_ResourceWidget*>(p.get());
  imageId = t.imageId;
  copyFrom(t);
}

void game_ResourceWidget::start() {
  if (drawable) return;
  try {
    drawable = ovix_Resources::loadImage(imageId);
  } catch (const java_lang_IndexOutOfBoundsException__ref&) {
    // A name that is not in the table: the widget stays empty rather than failing the
    // scene that starts it.
  }
}

void game_ResourceWidget::paint() { paintDrawable(drawable); }
