// The program-resource writer refuses content the engine could not read.
#include "tools/bundle/ProgramResource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ovix_bundle::ProgramResource;

TEST(ProgramResource, StandardProgramsAreFourVariants) {
  ProgramResource r = ovix_bundle::standardPrograms();
  ASSERT_EQ(r.programs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.programs[i].name, ovix_bundle::kStandardProgramNames[i]);
    // Counts follow the variant's bits: variant 3 has 1 + 1 + 1 = 3 attributes and 2 + 1 = 3
    // uniforms, while variant 0 has 1 and 2.
    EXPECT_EQ(r.programs[i].attributes.size(), 1 + (i & 1) + (i >> 1)) << i;
    EXPECT_EQ(r.programs[i].uniforms.size(), 2 + (i >> 1)) << i;
    const std::string& vertex = r.sources[static_cast<size_t>(r.programs[i].vertexSource)];
    // rfind from position 0 can match only at the start, so the source must open with the version
    // line.
    EXPECT_EQ(vertex.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(vertex.find("vec4(a_position, 0.0, 1.0) * u_matrix"), std::string::npos);
  }
  EXPECT_FALSE(ovix_bundle::writeProgramResource(r).empty());
}

TEST(ProgramResource, RefusesWhatTheEngineCannotRead) {
  // Each case alters one field of a fresh standard resource, so the refusal comes from that change
  // alone.
  auto refused = [](auto change) {
    ProgramResource r = ovix_bundle::standardPrograms();
    change(r);
    EXPECT_THROW(ovix_bundle::writeProgramResource(r), std::invalid_argument);
  };
  // Refused for its length alone; the next case instead inserts sources of 32767 + 32767 + 2
  // characters, so the source after them would start at offset 65536.
  refused([](ProgramResource& r) { r.sources[0] = std::string(32768, ' '); });
  refused([](ProgramResource& r) {
    r.sources.insert(r.sources.begin(), {std::string(32767, ' '), std::string(32767, ' '),
                                         std::string(2, ' ')});  // the next starts at 65536
  });
  refused([](ProgramResource& r) { r.programs[0].vertexSource = 8; });
  refused([](ProgramResource& r) { r.programs[0].fragmentSource = -1; });
  // Slot 16, a uniform name of 128 characters, a name starting with a digit and an empty program
  // name are each refused on their own.
  refused([](ProgramResource& r) { r.programs[0].attributes[0].slot = 16; });
  refused([](ProgramResource& r) { r.programs[0].uniforms[0].name = std::string(128, 'u'); });
  refused([](ProgramResource& r) { r.programs[0].uniforms[0].name = "1st"; });
  refused([](ProgramResource& r) { r.programs[0].name = ""; });
}

}  // namespace
