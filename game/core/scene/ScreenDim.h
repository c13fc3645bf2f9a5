// A widget filling the whole virtual screen with its colour as stored (not
// premultiplied), to darken what lies beneath; its owner fades it through the alpha
// byte. It ignores the visible and additive flags and the transform, and is not pooled.
#pragma once

#include "game/core/scene/Widget.h"

struct game_ScreenDim : game_Widget {
  OVIX_CLASS(game_ScreenDim, game_Widget)

  void paint() override;
};
