// Reference types of the info pages, the info popup and the slideshow, for headers that
// only hold or pass references.
#pragma once

#include "engine/core/Forward.h"

OVIX_REF(game_PageList, ovix_Loadable);
OVIX_REF(game_Page, ovix_Loadable);
OVIX_REF(game_Page__array, Object);
OVIX_REF(game_PageStyle, ovix_Loadable);
OVIX_REF(game_PageElement, ovix_Loadable);
OVIX_REF(game_PageElement__array, Object);
OVIX_REF(game_InfoPopup, ovix_Loadable);
OVIX_REF(game_SlideshowScreen, ovix_Displayable);
