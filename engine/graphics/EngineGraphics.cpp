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

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_FP),
    OVIX_CLASS_INIT(ovix_ShaderProgram),
    OVIX_CLASS_INIT(ovix_RenderState),
    OVIX_CLASS_INIT(ovix_GL),
    OVIX_CLASS_INIT(ovix_Graphics2D),
    OVIX_CLASS_INIT(ovix_Drawable),
    OVIX_CLASS_INIT(ovix_AnimCurve),
    OVIX_CLASS_INIT(ovix_Animation),
};

}  // namespace

void registerEngineGraphicsClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
