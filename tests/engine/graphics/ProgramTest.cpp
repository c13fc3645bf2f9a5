// The program resource and shader programs through the recording back end.
#include "engine/graphics/ShaderProgram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/ResourceNative.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Texture.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundle/ProgramResource.h"

namespace ovix_test {
namespace {

using ovix_bundle::ProgramDescription;
using ovix_bundle::ProgramResource;

// Clearing initOnSetUp makes setup skip its initialisation, so each test loads the program data
// itself through loadFrom or loadAll.
class ProgramTest : public RecordingRendererTest {
 protected:
  ProgramTest() { initOnSetUp = false; }

  // loadBytes passes raw bytes through readerOver to loadFrom and returns its result. load
  // serialises a ProgramResource first, so a test can either build a valid resource or corrupt
  // written bytes by hand.
  static bool loadBytes(const std::vector<uint8_t>& bytes) {
    return ovix_Program::loadFrom(readerOver(bytes));
  }
  static bool load(const ProgramResource& r) {
    return loadBytes(ovix_bundle::writeProgramResource(r));
  }
  static ovix_ShaderProgram__ref get(const char* name) {
    return ovix_Program::get(jstrLatin1(name));
  }
  // A null Java string becomes "<null>", so a failed comparison prints a readable value instead of
  // dereferencing null.
  static std::string text(const java_lang_String__ref& s) {
    return s ? javaStringToMallocCString(s) : "<null>";
  }
};

// One program over two sources of 10 and 20 bytes.
ProgramResource twoSources() {
  // The sources start at offsets 0 and 10. The one program uses source 0 as vertex and source 1 as
  // fragment, with one attribute in slot 0 and uniforms in slots 0 and 1.
  ProgramResource r;
  r.sources = {std::string(10, 'a'), std::string(20, 'b')};
  ProgramDescription p;
  p.name = "p";
  p.vertexSource = 0;
  p.fragmentSource = 1;
  p.attributes = {{"a_position", 0}};
  p.uniforms = {{"u_matrix", 0}, {"u_color", 1}};
  r.programs = {p};
  return r;
}

// Each table entry holds the offset in the low 16 bits and the length in the high bits, so source
// 1 is 10 | (20 << 16). getSource answers null for any index outside 0 to length - 1, such as 2 or
// -1.
TEST_F(ProgramTest, SourceTablePacksOffsetAndLength) {
  ASSERT_TRUE(load(twoSources()));
  ASSERT_EQ(ovix_Program::sourceTable->length, 2);
  EXPECT_EQ(ovix_Program::sourceTable->data[0], 0 | (10 << 16));
  EXPECT_EQ(ovix_Program::sourceTable->data[1], 10 | (20 << 16));
  EXPECT_EQ(ovix_Program::sourceBytes->length, 30);
  EXPECT_EQ(text(ovix_Program::getSource(1)), std::string(20, 'b'));
  EXPECT_EQ(ovix_Program::getSource(2), nullptr);
  EXPECT_EQ(ovix_Program::getSource(-1), nullptr);
}

TEST_F(ProgramTest, DescriptionsKeepNamesAndEntries) {
  ProgramResource r = twoSources();
  // In the stored entry the third value becomes the high byte and the slot the low byte, so slot 2
  // with 1 gives 0x0102.
  r.programs[0].attributes = {{"a_position", 0}, {"a_texcoord", 2, 1}};  // bytes 0x01, 0x02
  ASSERT_TRUE(load(r));
  ASSERT_EQ(ovix_Program::programs->length, 1);
  const ovix_ShaderProgram__ref& p = ovix_Program::programs->data[0];
  EXPECT_EQ(text(p->name), "p");
  EXPECT_EQ(p->vertexSource, 0);
  EXPECT_EQ(p->fragmentSource, 1);
  ASSERT_EQ(p->attributeEntries->length, 2);
  EXPECT_EQ(p->attributeEntries->data[1], 0x0102);
  EXPECT_EQ(text(p->attributeNames->data[1]), "a_texcoord");
  EXPECT_EQ(text(p->uniformNames->data[1]), "u_color");
  EXPECT_FALSE(p->prepared);  // nothing compiled before the first get
  // No shader is created at load time; compiling waits for the first get.
  EXPECT_EQ(gl.countSince(0, GLCall::CreateShader), 0u);
}

// Preparation is lazy and happens once: the second get returns the same object, and only one link
// is recorded. Slots the program lacks read -1. Unknown names and a null name both give null.
TEST_F(ProgramTest, GetCompilesOnceAndFindsLocations) {
  ASSERT_TRUE(load(ovix_bundle::standardPrograms()));
  auto p = get("textured");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isLinked());
  EXPECT_EQ(get("textured"), p);
  EXPECT_EQ(gl.countSince(0, GLCall::LinkProgram), 1u);
  EXPECT_EQ(p->attributeLocations->data[0], 0);  // a_position
  EXPECT_EQ(p->attributeLocations->data[1], -1);
  EXPECT_EQ(p->attributeLocations->data[2], -1);
  EXPECT_EQ(p->attributeLocations->data[3], 1);  // a_texcoord
  for (jint slot = 0; slot < 3; ++slot) EXPECT_NE(p->uniformLocations->data[slot], -1) << slot;
  EXPECT_EQ(p->uniformLocations->data[3], -1);
  EXPECT_EQ(get("missing"), nullptr);
  EXPECT_EQ(ovix_Program::get(nullptr), nullptr);
}

TEST_F(ProgramTest, OptimisedAwayUniformHasNoLocationAndItsSetterDoesNothing) {
  // hideVariable makes the recording back end report u_color as absent, as an optimising compiler
  // could, so uniform slot 1 gets location -1.
  gl.hideVariable("u_color");
  ASSERT_TRUE(load(ovix_bundle::standardPrograms()));
  auto p = get("plain");
  ASSERT_TRUE(p->isLinked());
  EXPECT_EQ(p->uniformLocations->data[1], -1);
  size_t mark = gl.mark();
  p->setColorUniform(1, -1);
  // With no location, the setter sends nothing to GL at all.
  EXPECT_TRUE(gl.callsSince(mark).empty());
}

TEST_F(ProgramTest, FailedCompileOrLinkLeavesProgramZero) {
  ProgramResource r = ovix_bundle::standardPrograms();
  // The #error line makes program 1's fragment shader fail to compile. Both of its shaders are
  // then deleted, and no program object is created.
  r.sources[r.programs[1].fragmentSource] += "#error broken\n";
  ASSERT_TRUE(load(r));
  auto broken = get("plainVertexColor");
  EXPECT_EQ(broken->program, 0);
  for (jint slot = 0; slot < ovix_ShaderProgram::kSlots; ++slot) {
    EXPECT_EQ(broken->attributeLocations->data[slot], -1);
    EXPECT_EQ(broken->uniformLocations->data[slot], -1);
  }
  // Both shaders were deleted, the program never created.
  EXPECT_EQ(gl.countSince(0, GLCall::DeleteShader), 2u);
  EXPECT_EQ(gl.countSince(0, GLCall::CreateProgram), 0u);
  // A failed program is kept and returned as it is, without compiling again, so CreateShader stays
  // at two.
  EXPECT_EQ(get("plainVertexColor"), broken);  // not retried
  EXPECT_EQ(gl.countSince(0, GLCall::CreateShader), 2u);

  // failNextLink makes only the next link fail. The message goes to stderr and is captured there,
  // and the program object that failed is deleted once.
  gl.failNextLink();
  testing::internal::CaptureStderr();
  auto unlinked = get("plain");
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(unlinked->program, 0);
  EXPECT_NE(log.find("failed to link: recording: link failed"), std::string::npos) << log;
  EXPECT_EQ(gl.countSince(0, GLCall::DeleteProgram), 1u);
}

TEST_F(ProgramTest, NullTextureLeavesTheBindingAlone) {
  ASSERT_TRUE(load(ovix_bundle::standardPrograms()));
  auto p = get("textured");
  size_t mark = gl.mark();
  p->setTextureUniform(2, nullptr);
  EXPECT_TRUE(gl.callsSince(mark).empty());
}

// The folder name includes the process id, so concurrent runs do not share it. The config is
// restored and the folder removed before any assertion, so a failure cannot leave them changed.
TEST_F(ProgramTest, LoadAllOpensThePackedResourceFile) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ovix-programs-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  ovix_bundle::writeResource(folder.string(), "shaders.prg",
                             ovix_bundle::writeProgramResource(ovix_bundle::standardPrograms()));
  ovix_platform::FilesConfig& config = ovix_platform::filesConfig();
  std::string previous = config.resourcesFolder;
  config.resourcesFolder = folder.string();
  // The native opener makes loadAll read shaders.prg from the configured resources folder.
  ovix_Program::resourceOpener = &nativeOpenResource;
  ovix_Program::loadAll();
  config.resourcesFolder = previous;
  std::filesystem::remove_all(folder);
  EXPECT_EQ(ovix_Program::programs->length, 4);
  auto p = get("texturedVertexColor");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isLinked());
}

TEST_F(ProgramTest, MissingResourceLeavesNoPrograms) {
  // With no program resource, loadAll logs the problem and leaves an empty program table, so every
  // get answers null.
  setProgramResource(nullptr);
  testing::internal::CaptureStderr();
  ovix_Program::loadAll();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the shader programs cannot be read"),
            std::string::npos);
  EXPECT_EQ(ovix_Program::programs->length, 0);
  EXPECT_EQ(get("plain"), nullptr);
}

// Damaged resources: every one is refused whole, with no programs left.
TEST_F(ProgramTest, DamagedResourcesAreRefusedAtLoad) {
  std::vector<uint8_t> good = ovix_bundle::writeProgramResource(twoSources());
  // Offsets in `good`: 0 source count, 2 first length, 6 its bytes, 16 second length,
  // 20 its bytes, 40 program count, 42 skipped block (4 bytes), 46 the description: name
  // (2 + 1), 49 vertex index, 51 fragment index, 53 attribute count, 55 name
  // "a_position" (2 + 10), 67 high byte, 68 slot.
  ASSERT_EQ(good[68], 0);
  // Each case writes its bytes over good at offset at. Multi-byte fields are big-endian, so {0, 2}
  // makes the vertex index 2, one past the two sources.
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"slot above 15", 68, {16}},
      {"vertex source index past the table", 49, {0, 2}},
      {"negative fragment source index", 51, {0xFF, 0xFF}},
      {"negative source length", 2, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"source length past the bytes", 16, {0, 0, 0x7F, 0}},
      {"negative program count", 40, {0x80, 0}},
      {"negative attribute count", 53, {0xFF, 0xFE}},
  };
  // Each case starts from a fresh copy of good. Afterwards both the programs and the source table
  // must be empty, so a refused load keeps nothing it read before the damage.
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.at));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadBytes(bytes)) << c.what;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_EQ(ovix_Program::programs->length, 0) << c.what;
    EXPECT_EQ(ovix_Program::sourceTable->length, 0) << c.what;
  }
  // The cuts fall at the start, inside the first count, inside the first source, between the two
  // bytes of the program count, and one byte short of the end. Every cut must be refused, and the
  // stderr output is discarded.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, size_t{41}, good.size() - 1}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadBytes(std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
    testing::internal::GetCapturedStderr();
  }
  // The untouched bytes still load, so the refusals above come from the patches alone.
  EXPECT_TRUE(loadBytes(good));
}

TEST_F(ProgramTest, SourceLengthAndStartLimits) {
  ProgramResource r;
  // Two sources of 32767 bytes plus one of 1 put the start of source 3 at 32767 + 32767 + 1 =
  // 65535.
  r.sources = {std::string(32767, 'a'), std::string(32767, 'b'), std::string(1, 'c'),
               std::string(1, 'd')};
  // Source 3 starts at 65535, the last start the table can hold.
  r.programs = {ProgramDescription{"p", 2, 3, {}, {}}};
  std::vector<uint8_t> bytes = ovix_bundle::writeProgramResource(r);
  EXPECT_TRUE(loadBytes(bytes));
  EXPECT_EQ(ovix_Program::sourceTable->data[3], 65535 | (1 << 16));

  // Lengths are patched in, as the builder refuses to write such resources.
  const size_t third = 2 + 4 + 32767 + 4 + 32767;
  // This is the low byte of source 2's big-endian length. One extra byte is inserted so that the
  // data still matches the new length.
  bytes[third + 3] = 2;  // source 2 becomes "xc": source 3 would start at 65536
  bytes.insert(bytes.begin() + static_cast<long>(third + 4), 'x');
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loadBytes(bytes));
  testing::internal::GetCapturedStderr();

  std::vector<uint8_t> tooLong = ovix_bundle::writeProgramResource(twoSources());
  tooLong[4] = 0x80;  // first length 32768
  tooLong[5] = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loadBytes(tooLong));
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace ovix_test
