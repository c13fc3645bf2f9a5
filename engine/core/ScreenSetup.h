// The screen-profile chooser that the framebuffer set-up asks for the render size, over
// the master data file's profile table.
#pragma once

#include "engine/core/ScreenProfiles.h"

struct ovix_ScreenSetup : ovix_ScreenProfiles {
  OVIX_CLASS(ovix_ScreenSetup, ovix_ScreenProfiles)

  // The data file's profiles, never larger than the screen; see select.
  bool choose(jint width, jint height, float dpi);
};
