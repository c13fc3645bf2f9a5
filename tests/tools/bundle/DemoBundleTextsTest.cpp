// Every text of the demo bundle as the build wrote it: each packed resource unpacked
// (the text table, the game data with its menus, links and pages, the master data) and
// each page the bundle ships, searched for words a player should never read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/files/PackedResource.h"
#include "runtime/Array.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace {

namespace fs = std::filesystem;

struct BundleText {
  std::string file;
  std::string bytes;
};

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The unpacked resources and the pages of the bundle; pictures and sounds hold no text.
std::vector<BundleText> bundleTexts() {
  std::vector<BundleText> texts;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(ovix_build::bundleDir)) {
    if (!e.is_regular_file()) continue;
    const std::string path = e.path().string();
    std::ifstream in(path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (e.path().extension() == ".rsc") {
      std::string why;
      byte__array__ref bytes = ovix_platform::unpackResource(
          reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), &why);
      EXPECT_TRUE(bytes) << path << ": " << why;
      if (!bytes) continue;
      texts.push_back({path, std::string(reinterpret_cast<const char*>(bytes->data),
                                         static_cast<size_t>(bytes->length))});
    } else if (e.path().extension() == ".html") {
      texts.push_back({path, raw});
    }
  }
  return texts;
}

// The web addresses in the bytes: from the scheme to the first byte that no address
// holds.
std::vector<std::string> webAddresses(const std::string& bytes) {
  std::vector<std::string> found;
  for (const char* scheme : {"http://", "https://"}) {
    for (size_t at = bytes.find(scheme); at != std::string::npos; at = bytes.find(scheme, at + 1)) {
      size_t end = at;
      while (end < bytes.size() && std::isgraph(static_cast<unsigned char>(bytes[end])) &&
             bytes[end] != '"' && bytes[end] != '<' && bytes[end] != '>') {
        ++end;
      }
      found.push_back(bytes.substr(at, end - at));
    }
  }
  return found;
}

std::string hostOf(const std::string& address) {
  const size_t start = address.find("://") + 3;
  const size_t end = address.find_first_of("/?#:", start);
  return lower(address.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

TEST(DemoBundleTextsTest, NoTextIsAPlaceholder) {
  const std::vector<BundleText> texts = bundleTexts();
  ASSERT_GE(texts.size(), 5u) << "the text table, the game data, the fonts, the master data, the help page";
  const char* const placeholders[] = {
      "picture of the demo", "example.com", "example.org", "example.net",
      "by a step",           "kept for later", "lorem ipsum", "placeholder",
  };
  for (const BundleText& t : texts) {
    const std::string text = lower(t.bytes);
    for (const char* p : placeholders) {
      const size_t at = text.find(p);
      EXPECT_EQ(at, std::string::npos)
          << t.file << " holds \"" << p << "\": "
          << t.bytes.substr(at == std::string::npos ? 0 : at - std::min<size_t>(at, 40), 100);
    }
  }
}

// No page or help says what the game does not do, or names the game otherwise than
// Ovix: item points come one each time the turn passes to a side, whatever the reels
// show; a bonus level's battle brings no experience.
TEST(DemoBundleTextsTest, NoTextSaysWhatIsUntrue) {
  const char* const claims[] = {
      "pay item points",
      "pays item points",
      "every battle earns experience",
      "every battle brings experience",
      "battle of the reels",
  };
  for (const BundleText& t : bundleTexts()) {
    const std::string text = lower(t.bytes);
    for (const char* claim : claims) {
      const size_t at = text.find(claim);
      EXPECT_EQ(at, std::string::npos)
          << t.file << ": "
          << t.bytes.substr(at == std::string::npos ? 0 : at - std::min<size_t>(at, 40), 100);
    }
  }
}

// No web address of the demo leads anywhere real: each stays under the game's own
// host under .invalid, which the game reports as not opened.
TEST(DemoBundleTextsTest, EveryWebAddressIsUnderTheGamesOwnInvalidHost) {
  int addresses = 0;
  for (const BundleText& t : bundleTexts()) {
    for (const std::string& address : webAddresses(t.bytes)) {
      ++addresses;
      EXPECT_EQ(hostOf(address), "ovix-game.invalid") << t.file << ": " << address;
    }
  }
  EXPECT_GT(addresses, 0) << "the links, the carousel and the link page have addresses";
}

// The link list's Help names a page that the bundle ships beside its content.
TEST(DemoBundleTextsTest, TheHelpTheGameDataNamesIsAPageOfTheBundle) {
  const std::string page = ovix_bundlegen::kHelpPage;
  bool named = false;
  for (const BundleText& t : bundleTexts()) {
    if (fs::path(t.file).filename() == "game.rsc") named = t.bytes.find(page) != std::string::npos;
  }
  EXPECT_TRUE(named) << "the game data names " << page;
  const fs::path file = fs::path(ovix_build::bundleDir) / page;
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* part : {"<title>", "How to play", "skill", "</html>"}) {
    EXPECT_NE(lower(text).find(lower(part)), std::string::npos) << part;
  }
}

}  // namespace
