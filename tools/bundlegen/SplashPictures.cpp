// The splash screen's two pictures: a logo at name-table entry 77 and a full-screen
// picture at entry 79, the numbers the menu theme gives the splash. Entries before
// them that no content uses hold inert fillers. Both pictures are flat blocks of colour,
// so that a test can find them on the screen.
#include <stdexcept>
#include <string>

#include "tools/bundle/Bitmap.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// Names no code loads, holding numbers that code names.
constexpr const char* kFiller = "unused";

ovix_bundle::Bitmap logo() {
  ovix_bundle::Bitmap b(kLogoWidth, kLogoHeight);
  b.fill(0, 0, kLogoWidth / 2, kLogoHeight, kLogoLeftColor);
  b.fill(kLogoWidth / 2, 0, kLogoWidth - kLogoWidth / 2, kLogoHeight, kLogoRightColor);
  return b;
}

ovix_bundle::Bitmap picture() {
  ovix_bundle::Bitmap b(kPictureWidth, kPictureHeight);
  const int hw = kPictureWidth / 2, hh = kPictureHeight / 2;
  b.fill(0, 0, hw, hh, kPictureColors[0]);
  b.fill(hw, 0, kPictureWidth - hw, hh, kPictureColors[1]);
  b.fill(0, hh, hw, kPictureHeight - hh, kPictureColors[2]);
  b.fill(hw, hh, kPictureWidth - hw, kPictureHeight - hh, kPictureColors[3]);
  return b;
}

// Adds a name at exactly `entry`, fillers before it.
void addNameAt(Content& content, int entry, const std::string& name) {
  if (static_cast<int>(content.names.size()) > entry) {
    throw std::logic_error("name-table entry " + std::to_string(entry) + " is taken");
  }
  while (static_cast<int>(content.names.size()) < entry) content.addName(kFiller);
  if (content.addName(name) != entry) throw std::logic_error("name-table entry moved");
}

}  // namespace

void addSplashPictures(Content& content) {
  const std::string logoName = "images/logo.png";
  const std::string pictureName = "images/splash.png";
  writeBundleFile(content, logoName, ovix_bundle::encodePremultipliedPng(logo()));
  writeBundleFile(content, pictureName, ovix_bundle::encodePremultipliedPng(picture()));
  addNameAt(content, kLogoEntry, logoName);
  addNameAt(content, kPictureEntry, pictureName);
}

}  // namespace ovix_bundlegen
