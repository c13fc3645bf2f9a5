// One news entry as the online service's news reply delivers it (or game code makes it):
// when it was published, what choosing it refers to, its title, its text (a vertical bar
// marks a line break), its picture's name and, once loaded, the picture, the game's own
// kind, and whether the player has seen it. The class also keeps the time up to which
// news counts as seen, which the online service saves in its record.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/online/Forward.h"
#include "runtime/Object.h"

struct ovix_NewsItem : java_lang_Object {
  OVIX_CLASS(ovix_NewsItem, java_lang_Object)

  // Milliseconds: news published at or before it counts as seen; 0 at start.
  static jlong lastNewsTime;

  jlong time = 0;  // milliseconds since the epoch
  java_lang_String__ref link;  // null: the item cannot be chosen
  java_lang_String__ref title;
  java_lang_String__ref text;
  java_lang_String__ref imageName;  // a bundle path or an address to download
  ovix_Image__ref image;            // null until loaded
  jint kind = 0;                    // 0 for the service's items
  jbyte seen = 0;
};

OVIX_REF_ARRAY(ovix_NewsItem);
