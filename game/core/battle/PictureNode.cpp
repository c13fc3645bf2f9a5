#include "game/core/battle/PictureNode.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Image.h"
#include "game/core/Strings.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Exceptions.h"

namespace {

// A picture node holding a picture node (itself, say) would be a cycle of counted
// references that no release frees; the layouts are of another class.
ovix_Loadable__ref readLayout(const ovix_DataReader__ref& reader) {
  ovix_Loadable__ref part = reader->readRef();
  if (isInstanceOf<game_PictureNode>(part)) {
    throwNew<java_lang_IllegalArgumentException>(strings::pictureNodeLayoutClass);
  }
  return part;
}

}  // namespace

void game_PictureNode::read(const ovix_DataReader__ref& reader) {
  // The battle starts its level's scene as a timeline; only the class is checked, the
  // timeline may not be read yet.
  ovix_Loadable__ref timeline = reader->readRef();
  if (!isInstanceOf<game_Timeline>(timeline)) {
    throwNew<java_lang_IllegalArgumentException>(strings::pictureNodeSceneClass);
  }
  scene = timeline;
  imageId = reader->readShort();
  reader->readShort();
  ovix_Loadable__array__ref pair = make<ovix_Loadable__array>(kLayouts);
  for (jint i = 0; i < kLayouts; ++i) pair->data[i] = readLayout(reader);
  layouts = pair;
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
