#include "game/core/battle/PictureNode.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Image.h"

void game_PictureNode::read(const ovix_DataReader__ref& reader) {
  scene = reader->readRef();
  imageId = reader->readShort();
  reader->readShort();
  layouts = make<ovix_Loadable__array>(kLayouts);
  for (jint i = 0; i < kLayouts; ++i) layouts->data[i] = reader->readRef();
}

ovix_Image__ref game_PictureNode::getImage() {
  // An entry outside the name table is damaged data: no picture rather than a throw
  // from the middle of a battle's set-up.
  const java_lang_String__array__ref& names = ovix_DataFile::names;
  if (!image && names && imageId >= 0 && imageId < names->length) {
    image = ovix_Resources::loadImage(imageId);
  }
  return image;
}
