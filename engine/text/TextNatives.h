// The natives of native fonts over the text back end in use (TextBackend.h): the platform
// font for the device language, loaded once per font object, and its release. Main
// thread only.
#pragma once

#include "engine/text/Forward.h"

// Chooses and measures the platform font and fills the line heights, unless the font
// already has one. Without any platform font (a size of 0 or less) the font keeps no
// handle and its heights stay 0.
void nativeLoadFont(ovix_NativeFont* font);
// Drops the platform font, if any.
void nativeReleaseFont(ovix_NativeFont* font);
