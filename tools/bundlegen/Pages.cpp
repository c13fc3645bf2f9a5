// The info pages of the demo's game data: two page styles over the demo fonts, the
// elements of the pages (titles in font set 1, body texts in font set 2, spacers and
// atlas images), the page lists at the entries the battle and the front-end open, and a
// slideshow of three pictures. The wording is the demo's own; the program runs with a
// mouse, so its texts say "click".
#include <string>
#include <variant>
#include <vector>

#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::GameTable;
using ovix_bundle::PageElementRecord;
using ovix_bundle::PageListRecord;
using ovix_bundle::PageRecord;

// What a page shows, top to bottom.
struct Title {
  const char* text;
};
struct Body {
  const char* text;
};
struct Gap {};
struct Picture {
  int image;
};
using Element = std::variant<Title, Body, Gap, Picture>;

struct DemoPage {
  std::vector<Element> elements;
};

struct DemoPageList {
  int entry;
  const char* what;
  bool hint;  // the tutorial's style
  std::vector<DemoPage> pages;
};

// The battle's messages (199, 200, 202, 233-242), the versus screen's error (201) and the
// campaign's notices (203-210). The popup says under each how to close it.
std::vector<DemoPageList> demoPageLists() {
  return {
      {199, "campaign warning", false,
       {{{Title{"A strong opponent"},
          Body{"This opponent has reached a higher level than you. Spend your skill points "
               "before the battle: it will be hard to win."}}}}},
      {200, "peer unreadable", false,
       {{{Title{"Connection ended"}, Body{"The other player sent something the game could not read."},
          Body{"The battle ends here."}}}}},
      {201, "versus error", false,
       {{{Title{"No match"},
          Body{"The match could not be set up. Check the network and try again."}}}}},
      {202, "connection lost", false,
       {{{Title{"Connection lost"}, Body{"The other player can no longer be reached."},
          Body{"The battle ends here."}}}}},
      {203, "beginner's hint", false,
       {{{Title{"Keep going"},
          Body{"A battle on a regular level earns experience, won or lost. A bonus level "
               "pays coins for a win and nothing else. Skill points make your army "
               "stronger."}}},
        {{Title{"Upgrades"},
          Body{"Open the upgrade screen from the map and choose where your points go."}}}}},
      {206, "campaign end", false,
       {{{Title{"The last battles"}, Picture{kImageStar},
          Body{"Only the final levels remain. They are marked on the map."}}}}},
      {208, "campaign introduction", false,
       {{{Title{"Welcome, commander"},
          Body{"Your army marches across the map, one level after another."}}},
        {{Title{"The reels"}, Picture{kImageCherry}, Picture{kImageDiamond},
          Body{"Each turn three reels choose what your army does. Matching symbols make the "
               "actions stronger."}}},
        {{Title{"Items"}, Picture{kImageCoin},
          Body{"You gain an item point each time your turn comes. Spend them on items before "
               "you spin."}, Gap{},
          Body{"Click a level on the map to begin."}}}}},
      {209, "level-up notice 1", false,
       {{{Title{"Level up!"}, Body{"A skill point is waiting on the upgrade screen."}}}}},
      {210, "level-up notice 2", false,
       {{{Title{"Level up!"}, Body{"New opponents join the map as you grow stronger. The map shows you the first of them."}}}}},
      {233, "tutorial hint: an item", true,
       {{{Title{"Buy an item"},
          Body{"You have enough item points for an item. Click it in the row at the bottom "
               "of the screen: its price stands under its picture."}}}}},
      {234, "tutorial hint: the opponent", true,
       {{{Title{"Item chosen"},
          Body{"It works once the reels have stopped. Click GO, or press Return, to spin."}}}}},
      // Shown after every end of the practice (and of a quick battle, which plays it
      // again) before the banner that gives the result: one text for a win and a defeat.
      {237, "tutorial end", true,
       {{{Title{"Practice over"},
          Body{"Now you know the basics: stop the reels on matching symbols and spend your "
               "item points on items."},
          Body{"The campaign on the map awaits you. Quick battle in the play menu plays "
               "this battle again."}}}}},
      {238, "tutorial hint: the results", true,
       {{{Title{"Results"},
          Body{"Each symbol on the line is one action. Three alike act strongest and give "
               "another turn."}}}}},
      {241, "tutorial hint: item points", true,
       {{{Title{"Item points"}, Picture{kImageCoin},
          Body{"You gain an item point each time your turn comes. Yours stand in the middle of "
               "the item row, and each item shows its price."}}}}},
      {242, "tutorial hint: the reels", true,
       {{{Title{"Spin the reels"},
          Body{"Click GO under the reels, or press Return, to spin."},
          Body{"Then click STOP, or press Return again, to stop them."}}}}},
  };
}

// Each element gets its own entry; the one spacer is shared, as pages may share
// elements.
class PageWriter {
 public:
  explicit PageWriter(GameTable& table) : table_(table) {
    // Light inks: the pages stand on the popup's black card.
    notice_ = table.allocate(ovix_bundle::PageStyleRecord{.font1 = kFontTitle,
                                                          .colour1 = 0xFFFFD27A,
                                                          .spacing1 = 30,
                                                          .font2 = kFontBody,
                                                          .colour2 = 0xFFEAE4D8,
                                                          .spacing2 = 15,
                                                          .spacerSpacing = 40},
                             "notice page style");
    // Stored without alpha: the game makes page colours opaque.
    hint_ = table.allocate(ovix_bundle::PageStyleRecord{.font1 = kFontTitle,
                                                        .colour1 = 0x0080C8FF,
                                                        .spacing1 = 20,
                                                        .font2 = kFontBody,
                                                        .colour2 = 0x00E0E4E8,
                                                        .spacing2 = 10,
                                                        .spacerSpacing = 30},
                           "hint page style");
    gap_ = table.allocate(PageElementRecord{.kind = ovix_bundle::kPageSpacerTypeId}, "page spacer");
  }

  PageListRecord list(const DemoPageList& l) {
    PageListRecord record;
    for (const DemoPage& p : l.pages) {
      PageRecord page{.style = l.hint ? hint_ : notice_};
      for (const Element& e : p.elements) page.elements.push_back(element(e));
      record.pages.push_back(page);
    }
    return record;
  }

 private:
  int element(const Element& e) {
    if (std::holds_alternative<Gap>(e)) return gap_;
    PageElementRecord r;
    std::string what;
    if (const auto* t = std::get_if<Title>(&e)) {
      r = {.kind = ovix_bundle::kPageText1TypeId, .text = t->text};
      what = std::string("page title ") + t->text;
    } else if (const auto* b = std::get_if<Body>(&e)) {
      r = {.kind = ovix_bundle::kPageText2TypeId, .text = b->text};
      what = "page text";
    } else {
      r = {.kind = ovix_bundle::kPageImageTypeId, .image = std::get<Picture>(e).image};
      what = "page image " + std::to_string(r.image);
    }
    return table_.allocate(r, what);
  }

  GameTable& table_;
  int notice_ = 0;
  int hint_ = 0;
  int gap_ = 0;
};

}  // namespace

void addPages(GameTable& table, const std::vector<std::string>& names) {
  PageWriter writer(table);
  for (const DemoPageList& l : demoPageLists()) {
    PageListRecord list = writer.list(l);
    if (l.entry == kBeginnersHintEntry) list.achievement = kBeginnersHintAchievement;
    table.place(l.entry, list, l.what);
  }
  ovix_bundle::SlideshowRecord slideshow{.background = 0xFF000000};
  for (const char* picture : kSlideshowPictures) {
    slideshow.pictures.push_back(nameIndex(names, picture));
  }
  table.place(kSlideshowEntry, slideshow, "slideshow");
}

}  // namespace ovix_bundlegen
