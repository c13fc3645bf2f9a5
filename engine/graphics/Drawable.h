// The base of everything drawn as one piece. For now it holds the shared quad index
// buffer that every caller drawing runs of quads uses; the drawable itself (size,
// colour, placing operations) comes with images.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"

struct ovix_Drawable : ovix_Object {
  OVIX_CLASS(ovix_Drawable, ovix_Object)

  // The smallest buffer ever made holds this many quads.
  static constexpr jint kMinQuads = 1024;

  // No quad index buffer yet.
  static void clinit();

  // The shared index buffer of quad indices (0, 1, 2, 2, 1, 3 for each quad, from
  // vertex 0), holding at least `quads` quads. It only grows; a larger request replaces
  // it, and the old one's GL name goes through deferred deletion. A request beyond what
  // an int count of indices can hold throws IllegalArgumentException.
  static ovix_GLBuffer__ref getQuadIndexBuffer(jint quads);

  static StaticRef<ovix_GLBuffer__ref> quadIndexBuffer;
  static jint quadIndexCapacity;
};
