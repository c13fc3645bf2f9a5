#include "game/core/battle/PictureNode.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Image.h"
#include "game/core/Strings.h"
#include "runtime/Exceptions.h"

namespace {

// A picture node holding a picture node (itself, say) would be a cycle of counted
// references that no release frees; the scene and layouts are of other classes.
ovix_Loadable__ref readPart(const ovix_DataReader__ref& reader,
                            const java_lang_String__ref& field) {
  ovix_Loadable__ref part = reader->readRef();
  if (isInstanceOf<game_PictureNode>(part)) throwNew<java_lang_IllegalArgumentException>(field);
  return part;
}

}  // namespace

void game_PictureNode::read(const ovix_DataReader__ref& reader) {
  scene = readPart(reader, strings::pictureNodeSceneClass);
  imageId = reader->readShort();
  reader->readShort();
  layouts = make<ovix_Loadable__array>(kLayouts);
  for (jint i = 0; i < kLayouts; ++i) {
    layouts->data[i] = readPart(reader, strings::pictureNodeLayoutClass);
  }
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
