#include "engine/audio/Resources.h"

#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataFile.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageNatives.h"
#include "runtime/Natives.h"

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
  // Callers draw nothing in its place and may ask again every frame: the log says why
  // once per file.
  static std::set<std::string> logged;
  if (!image && name && logged.insert(javaStringToPlatformString(name)).second) {
    nativeLog(nativeImageProblem(name));
  }
  return image;
}
