// The toolkit's data-defined screens of the demo: a link list, a link prompt and a
// carousel of the demo's three flat pictures, and the game's link page over the green
// one (a link for large screens and one for small ones).
#include <string>

#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_bundlegen {

void addMenuScreens(ovix_bundle::GameTable& table, const std::vector<std::string>& names) {
  table.allocate(
      ovix_bundle::LinkListRecord{
          .paragraphs = {"Find out more about the game on the web.", ""},
          .items = {{"Home page", "https://example.com/", true},
                    {"Help", "https://example.com/help", false},
                    {"Credits", "", true}}},
      "link list");
  table.allocate(
      ovix_bundle::LinkListRecord{
          .prompt = true,
          .paragraphs = {"Online play shares your player name with other players."},
          .items = {{"Privacy", "https://example.com/privacy", true}}},
      "link prompt");
  ovix_bundle::CarouselRecord carousel{.extraLink = "https://example.com/more",
                                       .currentKey = "green"};
  const char* const keys[] = {"red", "green", "blue"};
  const char* const titles[] = {"Red", "Green", "Blue"};
  for (size_t i = 0; i < std::size(kCarouselPictures); ++i) {
    carousel.items.push_back({.key = keys[i],
                              .picture = nameIndex(names, kCarouselPictures[i].file),
                              .title = titles[i],
                              .text = std::string("The ") + keys[i] + " picture of the demo.",
                              .link = std::string("https://example.com/") + keys[i]});
  }
  table.allocate(carousel, "carousel");
  table.allocate(
      ovix_bundle::LinkPageRecord{
          .picture = nameIndex(names, kCarouselPictures[kLinkPagePicture].file),
          .extraTexts = {"kept for later"},
          .links = {"https://example.com/game", "https://example.com/game/small"},
          .upperText = "The game has a home on the web.",
          .lowerText = "Click to visit it"},
      "link page");
}

}  // namespace ovix_bundlegen
