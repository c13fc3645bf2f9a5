// The battle's eight draw layers: lists of widgets linked through their own
// nextInLayer, pushed in front by the objects' draw and painted layer 0 first, each list
// from its head. Held here until the battle screen keeps them behind its addToLayer.
#pragma once

#include "game/core/scene/Forward.h"
#include "runtime/Object.h"

struct game_DrawLayers : java_lang_Object {
  OVIX_STATIC_CLASS(game_DrawLayers, java_lang_Object)

  static constexpr jint kLayerCount = 8;

  // Pushes the widget in front of layer L; a layer outside 0 to 7 takes nothing. A
  // widget pushed twice between two clears would link to itself: each goes in once.
  static void addToLayer(const game_Widget__ref& widget, jint layer);
  // Empties every layer and unlinks its widgets.
  static void clear();
  // Paints every layer in order; within a layer, the latest pushed first.
  static void paint();
  // The first widget of layer L (null when empty or outside 0 to 7).
  static game_Widget__ref head(jint layer);

  static StaticRef<game_Widget__ref> heads[kLayerCount];
};
