// The renderer initialised on the recording GL back end with its log off and the
// standard programs, so that a benchmark measures the engine's side of its draws. The
// statics go back to their start values when it ends.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataReader.h"
#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Program.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderProgram.h"
#include "tests/support/RecordingGL.h"
#include "tools/bundle/ProgramResource.h"

namespace ovix_bench {

inline byte__array__ref bytesOf(const std::vector<uint8_t>& bytes) {
  byte__array__ref a = newByteArray(static_cast<jint>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) a->data[i] = static_cast<jbyte>(bytes[i]);
  return a;
}

inline StaticRef<byte__array__ref> g_programs;

inline ovix_DataReader__ref openPrograms(const java_lang_String__ref&) {
  return make<ovix_DataReader>(g_programs.ref(), 0, g_programs->length);
}

struct RecordingRenderer {
  ovix_test::RecordingGL gl;
  std::unique_ptr<ovix_test::ScopedGLBackend> backend;

  RecordingRenderer() {
    backend = std::make_unique<ovix_test::ScopedGLBackend>(&gl);
    gl.setLogging(false);
    installAuxReleaseHook();
    ovix_System::renderWidth = 960;
    ovix_System::renderHeight = 540;
    g_programs = bytesOf(ovix_bundle::writeProgramResource(ovix_bundle::standardPrograms()));
    ovix_Program::resourceOpener = &openPrograms;
    ovix_ShaderProgram::clinit();
    ovix_RenderState::clinit();
    ovix_GL::clinit();
    ovix_Drawable::clinit();
    ovix_GL::init();
    ovix_GL::setOrthoProjection(0, 960, 540, 0, -1, 1);
  }
  ~RecordingRenderer() {
    ovix_GL::clinit();
    ovix_RenderState::clinit();
    ovix_Drawable::clinit();
    ovix_System::runDisposals();
  }
};

}  // namespace ovix_bench
