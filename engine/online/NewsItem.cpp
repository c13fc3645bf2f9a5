/*
 * The shared seen-up-to time, which starts at 0 until it is loaded.
 */
#include "engine/online/NewsItem.h"

jlong ovix_NewsItem::lastNewsTime = 0;
