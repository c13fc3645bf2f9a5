// The Linux natives of native fonts: the platform font for the device language, loaded
// once per font object through the Pango/Cairo renderer, and its release. The font's
// measuring and rendering slots (ovix_NativeFont::charsWidth and renderIntoTexture) are
// natives too and live in TextNatives.cpp. Main thread only.
#pragma once

#include "engine/text/Forward.h"

// Chooses and measures the platform font and fills the line heights, unless the font
// already has one. Without any platform font (a size of 0 or less) the font keeps no
// handle and its heights stay 0.
void nativeLoadFont(ovix_NativeFont* font);
// Drops the platform font, if any.
void nativeReleaseFont(ovix_NativeFont* font);
