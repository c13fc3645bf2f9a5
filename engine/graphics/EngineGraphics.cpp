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
    {ovix_rt::ClassId::ovix_FP, &ovix_FP::clinit},
    {ovix_rt::ClassId::ovix_ShaderProgram, &ovix_ShaderProgram::clinit},
    {ovix_rt::ClassId::ovix_RenderState, &ovix_RenderState::clinit},
    {ovix_rt::ClassId::ovix_GL, &ovix_GL::clinit},
    {ovix_rt::ClassId::ovix_Graphics2D, &ovix_Graphics2D::clinit},
    {ovix_rt::ClassId::ovix_Drawable, &ovix_Drawable::clinit},
    {ovix_rt::ClassId::ovix_AnimCurve, &ovix_AnimCurve::clinit},
    {ovix_rt::ClassId::ovix_Animation, &ovix_Animation::clinit},
};

}  // namespace

void registerEngineGraphicsClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
