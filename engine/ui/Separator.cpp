/*
 * Draws one line in its colour across its width at the top of its bounds.
 */
#include "engine/ui/Separator.h"

#include "engine/graphics/Rect.h"

void ovix_Separator::getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint) {
  size->x = maxWidth;
  size->y = 1;
}

void ovix_Separator::paint() { drawLine(color, x, y, x + width, y); }
