// The program as a user runs it: a start-up that cannot go on prints one message naming
// the file and what is wrong with it, and exits 1; a refused option exits 2.
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/linux/files/PackedResource.h"
#include "runtime/Array.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/bundle/PackedResource.h"

namespace ovix_test {
namespace {

using Bytes = std::vector<uint8_t>;

struct ProgramRun {
  int status = -1;  // the exit status, or -1 when it did not exit by itself
  std::string output;
};

// Runs the program with its output and errors together; killed after 60 s.
ProgramRun runProgram(const std::vector<std::string>& options) {
  ChildProcess program(ovix_build::gameProgram, options, ChildProcess::Errors::kIntoOutput);
  ProgramRun run;
  if (!program.started()) {
    ADD_FAILURE() << "cannot start " << ovix_build::gameProgram;
    return run;
  }
  run.status = program.finish(kLongHangGuardMs);
  if (program.timedOut) ADD_FAILURE() << "the program did not end";
  for (const std::string& line : program.lines) run.output += line + "\n";
  return run;
}

// The master data file of the demo bundle, unpacked.
Bytes demoDataFile() {
  Bytes packed = [] {
    std::ifstream in(std::string(ovix_build::bundleDir) + "/data.rsc", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }();
  byte__array__ref bytes = ovix_platform::unpackResource(packed.data(), packed.size());
  if (!bytes) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(bytes->data);
  return Bytes(p, p + bytes->length);
}

void putBig16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}

// The size and checksum fields made right again, so that the damage inside is found.
Bytes reframed(Bytes b) {
  putBig16(b, 2, static_cast<uint32_t>(b.size()));
  uLong crc = crc32(0, b.data() + 8, static_cast<uInt>(b.size() - 8));
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return b;
}

// The offset of the name count: after the magic, size, checksum, four strings, the
// profiles and the {string, int, int} entries.
size_t nameCountAt(const Bytes& b) {
  size_t at = 8;
  auto u16 = [&b](size_t i) { return static_cast<size_t>((b[i] << 8) | b[i + 1]); };
  for (int i = 0; i < 4; ++i) at += 2 + u16(at);
  at += 2 + 16 * u16(at);
  size_t entries = u16(at);
  at += 2;
  for (size_t i = 0; i < entries; ++i) at += 2 + u16(at) + 8;
  return at;
}

TEST(ProgramTest, ADamagedOrMissingDataFileStopsTheStartWithItsNameAndFault) {
  const Bytes data = demoDataFile();
  ASSERT_GT(data.size(), 24u);
  // Copies of the unpacked file with one field changed.
  auto changed = [&data](size_t at, uint32_t value) {
    Bytes b = data;
    putBig16(b, at, value);
    return b;
  };
  Bytes otherFormat = changed(0, 0x1234);
  Bytes wrongChecksum = data;
  wrongChecksum[7] ^= 1;
  const size_t names = nameCountAt(data);
  const Bytes packed = ovix_bundle::packResource(data);
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> damage;
    const char* fault;
  };
  auto write = [](const Bytes& bytes) {
    return [bytes](const std::string& file) { ovix_bundle::writeFile(file, bytes); };
  };
  auto writePacked = [&write](const Bytes& bytes) { return write(ovix_bundle::packResource(bytes)); };
  const Case cases[] = {
      {"missing", [](const std::string& f) { std::filesystem::remove(f); },
       "No such file or directory"},
      {"a folder", [](const std::string& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       }, "not a regular file"},
      {"empty", write({}), "too short for a packed resource"},
      {"not packed", write(Bytes(40, 'x')), "not a packed resource"},
      {"cut", write(Bytes(packed.begin(), packed.begin() + 30)), "damaged packed data"},
      {"another format", writePacked(otherFormat), "not a master data file"},
      {"a wrong size", writePacked(changed(2, 9)), "a stated size of 9 bytes"},
      {"a wrong checksum", writePacked(wrongChecksum),
       "a checksum that does not match its contents"},
      {"a negative count", writePacked(reframed(changed(names, 0xFFFF))),
       "a negative count of -1"},
      {"more names than it holds", writePacked(reframed(changed(names, 0x7FFF))), "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string bundle = dir.file("bundle");
    std::filesystem::copy(ovix_build::bundleDir, bundle, std::filesystem::copy_options::recursive);
    c.damage(bundle + "/data.rsc");
    ProgramRun run = runProgram({"--headless", "--frames", "1", "--bundle", bundle, "--documents",
                                 dir.file("documents")});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("ovix-game: start-up failed: " + bundle + "/data.rsc: " + c.fault),
              std::string::npos)
        << run.output;
  }
}

// The lines of a run's output but the timings of the loading steps, which a run that
// loaded everything prints before its pictures are drawn.
std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < output.size();) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    if (line.rfind("[platform] loading steps:", 0) != 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The files of the loading steps after the start-up proper, and the pictures they draw
// with (the shader programs, the atlas pages, the font page, the animation sheet, the
// splash's two pictures, the campaign map's): each one missing or cut short ends
// the run with status 1 and one line that names it and the fault.
struct ContentFile {
  const char* name;
  const char* damaged;  // the fault of the file cut short
};

class ContentFileTest : public testing::TestWithParam<ContentFile> {};

TEST_P(ContentFileTest, MissingOrDamagedItEndsTheStartInOneLine) {
  const ContentFile& c = GetParam();
  for (bool missing : {true, false}) {
    SCOPED_TRACE(std::string(c.name) + (missing ? " missing" : " cut"));
    TempDir dir;
    const std::string bundle = dir.file("bundle");
    std::filesystem::copy(ovix_build::bundleDir, bundle, std::filesystem::copy_options::recursive);
    const std::string file = bundle + "/" + c.name;
    if (missing) {
      std::filesystem::remove(file);
    } else {
      std::filesystem::resize_file(file, 60);
    }
    // Enough frames for the splash's second picture.
    ProgramRun run = runProgram({"--headless", "--frames", "150", "--bundle", bundle,
                                      "--documents", dir.file("documents")});
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_EQ(lines[0].rfind("ovix-game: ", 0), 0u) << lines[0];
    const std::string fault = missing ? "No such file or directory" : c.damaged;
    EXPECT_NE(lines[0].find(file + ": "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(fault, lines[0].find(file)), std::string::npos) << lines[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContentFileTest,
    testing::Values(ContentFile{"texts.rsc", "damaged packed data"},
                    ContentFile{"fonts.rsc", "damaged packed data"},
                    ContentFile{"atlas.rsc", "damaged packed data"},
                    ContentFile{"animations.rsc", "damaged packed data"},
                    ContentFile{"game.rsc", "damaged packed data"},
                    ContentFile{"shaders.prg.rsc", "damaged packed data"},
                    ContentFile{"images/font-0.png", "PNG: "},
                    ContentFile{"images/images-0.png", "PNG: "},
                    ContentFile{"images/animations-0.png", "PNG: "},
                    ContentFile{"images/splash-first.png", "PNG: "},
                    ContentFile{"images/splash-last.png", "PNG: "},
                    ContentFile{"images/campaign-map.png", "PNG: "}),
    [](const testing::TestParamInfo<ContentFile>& i) {
      std::string name;
      for (const char* p = i.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(ProgramTest, ADamagedSoundIsToldOnceAndTheGamePlaysOn) {
  TempDir dir;
  const std::string bundle = dir.file("bundle");
  std::filesystem::copy(ovix_build::bundleDir, bundle, std::filesystem::copy_options::recursive);
  // The click is the sound most objects of the game data name.
  const std::string file = bundle + "/sounds/click.ogg";
  std::filesystem::resize_file(file, 60);
  ProgramRun run = runProgram({"--headless", "--frames", "150", "--bundle", bundle,
                                    "--documents", dir.file("documents")});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = linesOf(run.output);
  const auto told = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(file) != std::string::npos;
  });
  EXPECT_EQ(told, 1) << run.output;
  EXPECT_NE(run.output.find("150 frames drawn"), std::string::npos) << run.output;
}

// Without a display server (and without the tests' offscreen driver) the window's start
// says so in one line of its own, with no library's complaint before it.
TEST(ProgramTest, NoDisplayIsToldInOneLine) {
  TempDir dir;
  ChildProcess program("/usr/bin/env",
                       {"-u", "SDL_VIDEODRIVER", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                        ovix_build::gameProgram, "--frames", "1", "--documents", dir.file("documents")},
                       ChildProcess::Errors::kIntoOutput);
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.finish(kLongHangGuardMs), 1);
  std::string text;
  for (const std::string& line : program.lines) text += line + "\n";
  EXPECT_EQ(text,
            "ovix-game: cannot open a window: no display available (set DISPLAY, or use "
            "--headless)\n");
}

TEST(ProgramTest, AnUnwritableDocumentsFolderOrABadOptionStopsTheStart) {
  TempDir dir;
  dir.write("file", std::string("x"));
  ProgramRun documents =
      runProgram({"--headless", "--frames", "1", "--documents", dir.file("file") + "/documents"});
  EXPECT_EQ(documents.status, 1);
  EXPECT_NE(documents.output.find("start-up failed: cannot create folder " + dir.file("file") +
                                  "/documents: Not a directory"),
            std::string::npos)
      << documents.output;

  ProgramRun option = runProgram({"--headless", "--frames", "abc"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.output, "ovix-game: --frames abc: not a number (--help lists the options)\n");

  ProgramRun help = runProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--game-center signed-in|signed-out"), std::string::npos) << help.output;

  ProgramRun fine = runProgram({"--headless", "--frames", "2", "--documents", dir.file("documents")});
  EXPECT_EQ(fine.status, 0) << fine.output;
  EXPECT_NE(fine.output.find("2 frames drawn"), std::string::npos) << fine.output;
}

}  // namespace
}  // namespace ovix_test
