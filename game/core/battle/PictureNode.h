// A record of the game data that names a picture by its name-table entry and holds a
// scene and two further references: the battle's level definitions (scene, background
// picture, the pair of board layouts). A battle object by class, it never enters a battle.
#pragma once

#include "game/core/Forward.h"
#include "game/core/battle/Behaviour.h"

OVIX_REF_ARRAY(game_PictureNode);

struct game_PictureNode : game_Behaviour {
  OVIX_CLASS(game_PictureNode, game_Behaviour)

  static constexpr jint kLayouts = 2;

  // scene reference, imageId s16, an s16 not kept, then the two layout references. A
  // scene that is not a timeline, or a layout that is a picture node, is refused with
  // IllegalArgumentException naming the field.
  void read(const ovix_DataReader__ref& reader) override;

  // The picture, decoded on the first call; later calls return the same one. Null when
  // imageId names no entry of the name table or the file cannot be decoded.
  ovix_Image__ref getImage();

  jint index = 0;
  ovix_Loadable__ref scene;
  jint imageId = 0;
  ovix_Loadable__array__ref layouts;  // index = side
  ovix_Image__ref image;
};
