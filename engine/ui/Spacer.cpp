/*
 * Measures 1 by 1, paints nothing, and only holds space.
 */
#include "engine/ui/Spacer.h"

#include "engine/graphics/Rect.h"

void ovix_Spacer::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  size->x = 1;
  size->y = 1;
}
