// A temporary folder for tests that work on real files: made with mkdtemp, removed with
// everything in it when the object goes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace ovix_test {

// Gives each test its own folder under the system temporary directory, with its path, paths of
// files in it, and whole-file binary writes and reads, and removes the folder and its contents
// when the object is destroyed.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovix-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX inside the string's own buffer; if it fails, path_
    // stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failures through ec instead of throwing out of a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, std::span<const uint8_t> bytes) const {
    writeFile(file(name), bytes);
  }
  static void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    // The temporary stream creates or truncates the file and closes it at the end of this
    // statement.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  std::vector<uint8_t> read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    // A file that cannot be opened reads as an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

}  // namespace ovix_test
