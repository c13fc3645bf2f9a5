// The toolkit's data-defined screens of the demo: a link list (the help page the bundle
// ships, the home page, the credits), a link prompt and a carousel of the demo's three
// flat pictures, and the game's link page over the green one (a link for large screens
// and one for small ones). The game has no pages on the web: its web links stay under
// its own .invalid host.
#include <iterator>
#include <string>

#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_bundlegen {

void addMenuScreens(ovix_bundle::GameTable& table, const std::vector<std::string>& names) {
  const std::string web = kGameWebHost;
  table.allocate(
      ovix_bundle::LinkListRecord{
          .paragraphs = {"How to play comes with the game. It has no pages on the web yet."},
          .items = {{"Help: how to play", kHelpPage, true},
                    {"Home page", web, false},
                    {"Credits: the letters are drawn from the DejaVu fonts.", "", true}}},
      "link list");
  table.allocate(
      ovix_bundle::LinkListRecord{
          .prompt = true,
          .paragraphs = {"Online play shares your player name with other players."},
          .items = {{"Privacy", web + "privacy", true}}},
      "link prompt");
  // The other games: this one in the middle, none before or after it yet.
  ovix_bundle::CarouselRecord carousel{.extraLink = web + "rate", .currentKey = "this"};
  const struct {
    const char* key;
    const char* title;
    const char* text;
  } items[] = {
      {"earlier", "Earlier games", "There are none: this is the first."},
      {"this", "Ovix", "The game you are playing."},
      {"later", "Later games", "None yet: they join this row when they come out."},
  };
  static_assert(std::size(items) == std::size(kCarouselPictures));
  for (size_t i = 0; i < std::size(items); ++i) {
    carousel.items.push_back({.key = items[i].key,
                              .picture = nameIndex(names, kCarouselPictures[i].file),
                              .title = items[i].title,
                              .text = items[i].text,
                              .link = web + (i == 1 ? "" : items[i].key)});
  }
  table.allocate(carousel, "carousel");
  table.allocate(
      ovix_bundle::LinkPageRecord{
          .picture = nameIndex(names, kCarouselPictures[kLinkPagePicture].file),
          .links = {web, web + "small"},
          .upperText = "The game's page on the web",
          .lowerText = "Click to open it"},
      "link page");
}

}  // namespace ovix_bundlegen
