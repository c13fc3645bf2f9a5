// Reference types of the text classes, for headers that only hold or pass references.
#pragma once

#include "engine/graphics/Forward.h"

// The page table of the vertex page pool.
OVIX_REF(ovix_GLBuffer__array, Object);

// Fonts and text sprites.
OVIX_REF(ovix_Font, ovix_Loadable);
OVIX_REF(ovix_Font__array, Object);
OVIX_REF(ovix_TextSprite, ovix_Drawable);
OVIX_REF(ovix_BitmapFont, ovix_Font);
OVIX_REF(ovix_BitmapTextSprite, ovix_TextSprite);
OVIX_REF(ovix_VertexPagePool, ovix_BuddyAllocator);
OVIX_REF(ovix_VertexPageSlice, ovix_Disposable);
OVIX_REF(ovix_NativeFontBase, ovix_Font);
OVIX_REF(ovix_NativeFont, ovix_NativeFontBase);
OVIX_REF(ovix_NativeTextSprite, ovix_TextSprite);

// Font sets.
OVIX_REF(ovix_FontSet, ovix_Loadable);
OVIX_REF(ovix_FontSet__array, Object);
OVIX_REF(ovix_FontSetTable, ovix_Loadable);
