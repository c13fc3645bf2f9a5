// A 2D GL texture with its size, format and sampling parameters. Everything except
// drawing works on texture unit 1 and returns to unit 0, so that set-up never disturbs
// the binding the draw path made on unit 0. Pixels are premultiplied by alpha.
#pragma once

#include <cstdint>

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

// The texture format indexes of ovix_GL::createTexture.
struct ovix_TextureFormat : java_lang_Object {
  OVIX_CLASS(ovix_TextureFormat, java_lang_Object)

  static constexpr jint kAlpha = 0;
  static constexpr jint kLuminance = 1;
  static constexpr jint kLuminanceAlpha = 2;
  static constexpr jint kRgb = 3;
  static constexpr jint kRgba = 4;
  static constexpr jint kSrgb = 5;
  static constexpr jint kSrgbAlpha = 6;
  static constexpr jint kRgb10A2 = 7;
  static constexpr jint kRgba16F = 8;
  static constexpr jint kCount = 9;
};

struct ovix_Texture : ovix_TextureFormat {
  OVIX_CLASS(ovix_Texture, ovix_TextureFormat)

  static constexpr jint kTexture2D = 0x0DE1;
  static constexpr jint kTexture0 = 0x84C0;
  static constexpr jint kTexture1 = 0x84C1;
  static constexpr jint kWrapS = 0x2802;
  static constexpr jint kWrapT = 0x2803;
  static constexpr jint kMagFilter = 0x2800;
  static constexpr jint kMinFilter = 0x2801;
  static constexpr jint kClampToEdge = 0x812F;
  static constexpr jint kRepeat = 0x2901;
  static constexpr jint kLinear = 0x2601;

  // An empty texture whose holder is attached as its aux record.
  ovix_Texture();

  // Makes unit 1 active and binds the texture there; unit 1 stays active.
  void bind();
  // Binds texture 0 on the active unit, then makes unit 0 active.
  static void unbind();
  jint getWidth() const noexcept { return width; }
  jint getHeight() const noexcept { return height; }
  jint getFormat() const noexcept { return format; }
  void setWrapS(jint mode);
  void setWrapT(jint mode);
  // The GL name, 0 once disposed.
  jint getName() const noexcept;
  bool isDeleted() const noexcept { return getName() == 0; }

  void dispose() override;   // deletes the GL name now
  jint hashCode() override;  // the GL name

  ovix_GLTextureName__ref holder;
  jint format = 0;
  jint width = 0;
  jint height = 0;
  jint wrapS = 0;
  jint wrapT = 0;
  jint filter = 0;

 private:
  void setWrap(jint pname, jint mode);
};

OVIX_REF_ARRAY(ovix_Texture);
