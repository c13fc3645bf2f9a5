#include "engine/graphics/EngineGraphics.h"

#include <iterator>

#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderProgram.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/graphics/Inits.def"
};

}  // namespace

void registerEngineGraphicsClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
