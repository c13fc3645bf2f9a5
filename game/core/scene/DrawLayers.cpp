/*
 * Keeps eight static singly linked lists of widgets, one per draw layer, threaded through each
 * widget's nextInLayer. addToLayer pushes at the head and paint walks layers 0 to 7. clear must
 * run before any widget is pushed again.
 */
#include "game/core/scene/DrawLayers.h"

#include "game/core/scene/Widget.h"

StaticRef<game_Widget__ref> game_DrawLayers::heads[game_DrawLayers::kLayerCount];

void game_DrawLayers::addToLayer(const game_Widget__ref& widget, jint layer) {
  if (!widget || layer < 0 || layer >= kLayerCount) return;
  widget->nextInLayer = heads[layer].ref();
  heads[layer] = widget;
}

void game_DrawLayers::clear() {
  for (auto& head : heads) {
    game_Widget__ref w = head.ref();
    head = nullptr;
    // Unlinked one by one, so that no widget keeps the rest of an old list alive.
    while (w) {
      game_Widget__ref next = w->nextInLayer;
      w->nextInLayer = nullptr;
      w = next;
    }
  }
}

void game_DrawLayers::paint() {
  for (auto& head : heads) {
    for (game_Widget__ref w = head.ref(); w; w = w->nextInLayer) w->paint();
  }
}

game_Widget__ref game_DrawLayers::head(jint layer) {
  if (layer < 0 || layer >= kLayerCount) return nullptr;
  return heads[layer].ref();
}
