/*
 * Wraps a GL texture name kept in an aux-record holder, caching wrap modes so only a real change
 * reaches GL, and doing parameter set-up on unit 1.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/AuxRecords.h"
#include "engine/graphics/Disposable.h"
#include "engine/graphics/GLNatives.h"

ovix_Texture::ovix_Texture() {
  holder = make<ovix_GLTextureName>();
  nativeSetAuxRecord(this, holder.get());
  wrapS = kClampToEdge;
  wrapT = kClampToEdge;
  filter = kLinear;
}

void ovix_Texture::bind() {
  nativeGlActiveTexture(kTexture1);
  nativeGlBindTexture(kTexture2D, getName());
}

void ovix_Texture::unbind() {
  nativeGlBindTexture(kTexture2D, 0);
  nativeGlActiveTexture(kTexture0);
}

void ovix_Texture::setWrapS(jint mode) {
  // An unchanged mode makes no GL call.
  if (mode == wrapS) return;
  wrapS = mode;
  setWrap(kWrapS, mode);
}

void ovix_Texture::setWrapT(jint mode) {
  if (mode == wrapT) return;
  wrapT = mode;
  setWrap(kWrapT, mode);
}

void ovix_Texture::setWrap(jint pname, jint mode) {
  bind();
  nativeGlTexParameteri(kTexture2D, pname, mode);
  unbind();
}

jint ovix_Texture::getName() const noexcept { return holder ? static_cast<jint>(holder->name) : 0; }

void ovix_Texture::dispose() { holder->dispose(); }

// Textures sharing a live name hash alike; disposed ones all hash to 0.
jint ovix_Texture::hashCode() { return getName(); }
