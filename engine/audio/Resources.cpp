#include "engine/audio/Resources.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/DataFile.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageNatives.h"

namespace {

ovix_AudioClip__ref load(jint kind, jint index, bool looping) {
  ovix_AudioClip__ref clip =
      ref_cast<ovix_AudioClip__ref>(ovix_System::newAudioClip(kind, ovix_DataFile::getName(index)));
  if (clip) clip->setLooping(looping);
  return clip;
}

}  // namespace

ovix_AudioClip__ref ovix_Resources::loadMusic(jint index) { return load(0, index, true); }
ovix_AudioClip__ref ovix_Resources::loadSound(jint index) { return load(1, index, false); }

ovix_Image__ref ovix_Resources::loadImage(jint index) {
  java_lang_String__ref name = ovix_DataFile::getName(index);
  ovix_Image__ref image = nativeLoadImageFile(name);
  // A picture of the content that cannot be decoded is a damaged content file: the run
  // ends with one line that names it, as for the game data, rather than drawing nothing.
  if (!image && name) ovix_System::reportFailure(nativeImageProblem(name));
  return image;
}
