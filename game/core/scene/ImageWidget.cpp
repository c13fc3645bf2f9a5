/*
 * Loads and draws a pooled image widget: read picks the shared quad, initFrom copies it into
 * pooled copies, and paint sets the quad's colour and frame before drawing it.
 */
#include "game/core/scene/ImageWidget.h"

#include "engine/core/DataReader.h"

StaticRef<game_ImageWidget__ref> game_ImageWidget::prototype;

void game_ImageWidget::clinit() { prototype = make<game_ImageWidget>(); }

void game_ImageWidget::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  quad = ovix_SpriteQuad::get(reader->readShort());
}

void game_ImageWidget::initFrom(const ovix_Loadable__ref& p) {
  const game_ImageWidget& t = *static_cast<game_ImageWidget*>(p.get());
  quad = t.quad;
  // Each copy starts at frame 0, whatever frame the prototype had reached.
  quadFrame = 0;
  copyFrom(t);
}

void game_ImageWidget::paint() {
  if (!visible || !quad) return;
  quad->setColor(colour, additive);
  quad->setFrame(quadFrame);
  quad->draw(transform);
}
