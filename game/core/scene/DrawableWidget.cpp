/*
 * Loads and copies a pooled widget that keeps the raw s16 id from its record. paint hands the
 * drawable it holds to paintDrawable, and initFrom copies only the id and the widget fields.
 */
#include "game/core/scene/DrawableWidget.h"

#include "engine/core/DataReader.h"
#include "engine/graphics/Drawable.h"

StaticRef<game_DrawableWidget__ref> game_DrawableWidget::prototype;

void game_DrawableWidget::clinit() { prototype = make<game_DrawableWidget>(); }

void game_DrawableWidget::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  imageId = reader->readShort();
}

void game_DrawableWidget::initFrom(const ovix_Loadable__ref& p) {
  const game_DrawableWidget& t = *static_cast<game_DrawableWidget*>(p.get());
  imageId = t.imageId;
  copyFrom(t);
}

void game_DrawableWidget::paint() { paintDrawable(drawable); }
