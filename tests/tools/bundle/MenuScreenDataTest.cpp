// The validators of the data-defined screens (the toolkit's and the link page): what the generator refuses
// before a bundle is written.
#include "tools/bundle/MenuScreenData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using ovix_bundle::CarouselRecord;
using ovix_bundle::LinkListRecord;

TEST(MenuScreenDataTest, LinkListsHoldAtMost31ItemsWithWebLinks) {
  LinkListRecord list;
  // Exactly 31 items pass, with every odd-numbered item's link left empty, so an empty link is
  // accepted in a link list.
  for (int i = 0; i < 31; ++i) list.items.push_back({"item", i % 2 ? "" : "https://a.test/"});
  EXPECT_EQ(ovix_bundle::validateLinkList(list), "");
  // A 32nd item is refused.
  list.items.push_back({"one more"});
  EXPECT_NE(ovix_bundle::validateLinkList(list), "");
  for (const char* link : {"ftp://a.test/", "javascript:x", "https://"}) {
    SCOPED_TRACE(link);
    EXPECT_NE(ovix_bundle::validateLinkList({.items = {{"x", link}}}), "");
  }
  // A page the bundle ships, named bare: nothing that could lead out of its folder.
  for (const auto& [link, page] : {std::pair{"help.html", true}, std::pair{"how-to_play2.html", true},
                                   std::pair{".html", false}, std::pair{"../help.html", false},
                                   std::pair{"pages/help.html", false}, std::pair{"help.htm", false},
                                   std::pair{"file:help.html", false}}) {
    SCOPED_TRACE(link);
    // Only a bare file name ending in .html passes. Paths, a missing stem, .htm and a file: prefix
    // are each refused.
    EXPECT_EQ(ovix_bundle::validateLinkList({.items = {{"x", link}}}).empty(), page);
  }
}

TEST(MenuScreenDataTest, CarouselsHoldItemsWhosePicturesAreNamed) {
  const CarouselRecord good{.items = {{.key = "a", .picture = 2, .link = "https://a.test/"}}};
  // The second argument is the name table's size: picture 2 fits a table of 3 but not a table of
  // 2.
  EXPECT_EQ(ovix_bundle::validateCarousel(good, 3), "");
  EXPECT_NE(ovix_bundle::validateCarousel(good, 2), "") << "picture outside the name table";
  EXPECT_NE(ovix_bundle::validateCarousel(CarouselRecord{}, 3), "") << "no items";
  CarouselRecord badLink = good;
  // A file URL is refused as an item's link.
  badLink.items[0].link = "file:///etc/passwd";
  EXPECT_NE(ovix_bundle::validateCarousel(badLink, 3), "");
}

TEST(MenuScreenDataTest, LinkPagesNameAPictureAndHoldWebLinks) {
  const ovix_bundle::LinkPageRecord good{.picture = 2, .links = {"https://a.test/", "http://b.test/"}};
  EXPECT_EQ(ovix_bundle::validateLinkPage(good, 3), "");
  EXPECT_NE(ovix_bundle::validateLinkPage(good, 2), "") << "picture outside the name table";
  ovix_bundle::LinkPageRecord none = good;
  none.links = {};
  EXPECT_NE(ovix_bundle::validateLinkPage(none, 3), "") << "no links";
  // Unlike in a link list, an empty link is refused on a link page.
  for (const char* link : {"", "ftp://a.test/", "javascript:x"}) {
    SCOPED_TRACE(link);
    ovix_bundle::LinkPageRecord bad = good;
    bad.links[1] = link;
    EXPECT_NE(ovix_bundle::validateLinkPage(bad, 3), "");
  }
}

}  // namespace
