// The news screen against the stand-in web service on loopback: when it checks, local
// items offline, the list's order and rows, one picture request per frame, cache events
// that are not the awaited picture's, a reply while loading, pictures that cannot load,
// refused picture names and links, the last-news time and the settings' dirty flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/System.h"
#include "engine/net/ImageCache.h"
#include "engine/online/NewsItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UITheme.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/engine/ui/OnlineScreenFixture.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/EventLog.h"

namespace ovix_test {
namespace {

constexpr jlong kHour = 3600000;


// A theme that adds the given items to every list it is offered.
OVIX_REF(NewsTheme, RecordingTheme);
struct NewsTheme : RecordingTheme {
  using ref = NewsTheme__ref;
  using RecordingTheme::RecordingTheme;
  void addNewsItems(const java_lang_Object__ref& list) override {
    for (const auto& item : local) ref_cast<ovix_ObjectList__ref>(list)->add(item);
  }
  std::vector<ovix_NewsItem__ref> local;
};

ovix_NewsItem__ref newsItem(const char16_t* title, const char16_t* link, const char16_t* picture) {
  auto item = make<ovix_NewsItem>();
  item->title = jstr(title);
  item->text = jstr(u"one|two");
  if (link) item->link = jstr(link);
  if (picture) item->imageName = jstr(picture);
  return item;
}

class NewsOnlineTest : public OnlineScreenTest {
 protected:
  void SetUp() override {
    OnlineScreenTest::SetUp();
    newsTheme = make<NewsTheme>(&display.log());
    ovix_NewsScreen::instance = make<ovix_NewsScreen>();
    news = ovix_NewsScreen::instance.ref();
    news->addListener(events);
    cache = ovix_net_ImageCache::getInstance();
    // Pictures already in the cache answer at once, as a finished download does.
    for (const char* name : {"https://pics.test/a.png", "https://pics.test/b.png", "local/c.png"}) {
      cache->images->put(jstrLatin1(name), make<RecordingImage>(name, 40, 30));
    }
    standIn.setNews(nlohmann::json::array({
        {{"age", 100}, {"title", "First"}, {"text", "a|b"}, {"image", "https://pics.test/a.png"}},
        {{"age", 50}, {"title", "Second"}, {"link", "https://example.test/2"},
         {"image", "https://pics.test/b.png"}},
    }));
  }
  void TearDown() override {
    ovix_NewsScreen::instance = make<ovix_NewsScreen>();
    cache->images = make<ovix_ObjectMap>();
  }
  // A check that ends with the reply taken.
  void checkAndSettle(size_t requests) {
    news->checkForNews();
    ASSERT_TRUE(settle(requests));
  }
  void showNews() {
    news->parent = opener;
    display.show(news);
  }
  // The titles of the listed rows, top down, with "+link" for rows that react.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    auto list = ref_cast<ovix_Container__ref>(news->content->getChild(0));
    for (jint i = 0; i < list->getChildCount(); ++i) {
      ovix_Widget__ref w = list->getChild(i);
      if (isInstanceOf<ovix_Separator>(w)) {
        out.push_back("--");
        continue;
      }
      auto row = ref_cast<ovix_Container__ref>(w);
      auto textBox = ref_cast<ovix_Container__ref>(row->getChild(row->getChildCount() - 1));
      auto titleLine = ref_cast<ovix_Container__ref>(textBox->getChild(0));
      std::string line = textOf(ref_cast<ovix_Label__ref>(titleLine->getChild(0))->getText());
      if (row->getChildCount() == 2) line += " +picture";
      if (titleLine->getChildCount() == 2) line += " +mark";
      if ((row->getId() & 0xFF) == 2) line += " +reacts";
      out.push_back(line);
    }
    return out;
  }

  NewsTheme__ref newsTheme;
  ovix_NewsScreen__ref news;
  EventLog__ref events = make<EventLog>();
  ovix_net_ImageCache__ref cache;
};

TEST_F(NewsOnlineTest, ChecksOnceADayAfterTheLastCompletedCheck) {
  service->login();
  ASSERT_TRUE(settle(1));
  for (jlong hours : {23, 24}) {
    SCOPED_TRACE(hours);
    ovix_NewsScreen::instance = make<ovix_NewsScreen>();
    news = ovix_NewsScreen::instance.ref();
    ovix_NewsItem::lastNewsTime = kNow - hours * kHour;
    const size_t before = standIn.requestCount();
    news->checkForNews();
    ASSERT_TRUE(settle(before + (hours == 24 ? 1 : 0)));
    EXPECT_EQ(standIn.requestCount(), before + (hours == 24 ? 1 : 0));
  }
  // Both items are newer than the check: unseen, so the screen has news.
  EXPECT_EQ(news->state, ovix_NewsScreen::kToLoad);
  // A second check in the same run waits a day as well.
  const size_t before = standIn.requestCount();
  ovix_NewsItem::lastNewsTime = 0;
  news->checkForNews();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(standIn.requestCount(), before);
}

TEST_F(NewsOnlineTest, ListsTheLastItemOnTopWithPicturesMarksAndLinks) {
  checkAndSettle(2);  // log-in, then the news
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /login", "GET /news"}));
  EXPECT_EQ(events->ids(), std::vector<jint>{ovix_NewsScreen::kNewsEvent});
  showNews();
  ASSERT_TRUE(runUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }));
  EXPECT_FALSE(news->isPopupShown());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Second +picture +mark +reacts", "--", "First +picture"}));
  // Listed items are seen, the check time is kept and the settings are to be saved.
  EXPECT_EQ(ovix_NewsItem::lastNewsTime, kNow);
  EXPECT_TRUE(ovix_Display::instance->settingsDirty);
  for (jint i = 0; i < news->itemCount(); ++i) EXPECT_TRUE(news->itemAt(i)->seen);
  // Choosing the linked row reports its item; the screen stays.
  events->events.clear();
  news->onButton(1 << 8 | 2, nullptr);
  ASSERT_EQ(events->ids(), std::vector<jint>{ovix_NewsScreen::kChosenEvent});
  EXPECT_EQ(textOf(ref_cast<ovix_NewsItem__ref>(events->events[0].arg)->title), "Second");
  // A text with a bar shows as two lines.
  auto list = ref_cast<ovix_Container__ref>(news->content->getChild(0));
  auto row = ref_cast<ovix_Container__ref>(list->getChild(2));
  auto textBox = ref_cast<ovix_Container__ref>(row->getChild(1));
  EXPECT_EQ(textOf(ref_cast<ovix_Label__ref>(textBox->getChild(1))->getText()), "a\nb");
}

TEST_F(NewsOnlineTest, OnePictureRequestPerFrameAndOnlyTheAwaitedPictureCounts) {
  checkAndSettle(2);
  // Bundle pictures are asked for one by one (the cache answers inside each request).
  news->itemAt(0)->imageName = jstr(u"local/c.png");
  news->itemAt(1)->imageName = jstr(u"local/d.png");
  cache->images->put(jstr(u"local/d.png"), make<RecordingImage>("d", 40, 30));
  auto cacheEvents = make<EventLog>();
  cache->addListener(cacheEvents);
  showNews();
  EXPECT_EQ(cacheEvents->events.size(), 1u) << "the first picture at activation";
  EXPECT_EQ(news->loadIndex, 1);
  // An event naming another picture, or a repeat of the first, is not the second's.
  cache->fireEvent(ovix_net_ImageCache::kLoaded, jstr(u"https://pics.test/a.png"));
  cache->fireEvent(ovix_net_ImageCache::kNotLoaded, jstr(u"https://elsewhere.test/x.png"));
  EXPECT_FALSE(news->itemAt(1)->image);
  EXPECT_FALSE(news->isPopupShown() && !popupBusy(news)) << "no false error";
  frame();
  EXPECT_EQ(cacheEvents->events.size(), 4u) << "one more request in the frame";
  EXPECT_TRUE(news->itemAt(1)->image);
  frame();
  EXPECT_EQ(news->state, ovix_NewsScreen::kLoaded);
  EXPECT_EQ(cacheEvents->events.size(), 4u);
  cache->removeListener(cacheEvents);
}

TEST_F(NewsOnlineTest, AReplyWhileLoadingStartsLoadingAgainAndRowsKeepTheirItems) {
  checkAndSettle(2);
  // The second picture is a download the stand-in does not have: it fails a few frames on.
  const std::string missing = standIn.baseUrl() + "/pictures/missing.png";
  news->itemAt(1)->imageName = jstrLatin1(missing);
  showNews();
  frame();
  ASSERT_EQ(news->loadIndex, 1);
  ASSERT_EQ(http.backend().transfersUnderWay(), 1u);
  // A reply arrives while that download is under way: loading starts again on it.
  auto fresh = make<ovix_NewsItem__array>(1);
  fresh->data[0] = newsItem(u"Fresh", u"https://example.test/f", u"local/c.png");
  news->onServiceEvent(ovix_OnlineService::kNewsReceived, ref_cast<java_lang_Object__ref>(fresh));
  EXPECT_EQ(news->loadIndex, 0);
  ASSERT_TRUE(runUntil([&] {
    return news->state == ovix_NewsScreen::kLoaded && http.backend().transfersUnderWay() == 0;
  }));
  for (int i = 0; i < 3; ++i) frame();
  // The old download's failure was not the awaited picture's: no error popup.
  EXPECT_FALSE(news->isPopupShown());
  EXPECT_EQ(rows(), std::vector<std::string>{"Fresh +picture +mark +reacts"});
  // A later reply replaces the items, not what the rows show.
  auto other = make<ovix_NewsItem__array>(2);
  other->data[0] = newsItem(u"Other", u"https://example.test/o", nullptr);
  other->data[1] = newsItem(u"Another", nullptr, nullptr);
  news->onServiceEvent(ovix_OnlineService::kNewsReceived, ref_cast<java_lang_Object__ref>(other));
  events->events.clear();
  news->onButton(0 << 8 | 2, nullptr);
  ASSERT_EQ(events->events.size(), 1u);
  EXPECT_EQ(textOf(ref_cast<ovix_NewsItem__ref>(events->events[0].arg)->title), "Fresh");
  news->onButton(1 << 8 | 2, nullptr);
  EXPECT_EQ(events->events.size(), 1u) << "no row 1 is shown";
}

TEST_F(NewsOnlineTest, PicturesThatCannotLoadLeaveTheirItemsPlainAndNeverStallAVisit) {
  standIn.server().server().Get("/pictures/text.png", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("not a picture", "image/png");
  });
  standIn.setNews(nlohmann::json::array({
      {{"age", 4}, {"title", "NoFile"}, {"image", "local/none.png"}},
      {{"age", 3}, {"title", "Gone"}, {"image", standIn.baseUrl() + "/pictures/gone.png"}},
      {{"age", 2}, {"title", "Text"}, {"image", standIn.baseUrl() + "/pictures/text.png"}},
      {{"age", 1}, {"title", "Ok"}, {"image", "https://pics.test/a.png"}},
  }));
  checkAndSettle(2);
  auto cacheEvents = make<EventLog>();
  cache->addListener(cacheEvents);
  showNews();
  ASSERT_TRUE(runUntil([&] { return news->state == ovix_NewsScreen::kLoaded; })) << popupText(news);
  EXPECT_FALSE(news->isPopupShown());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Ok +picture", "--", "Text", "--", "Gone", "--", "NoFile"}));
  // Each failed picture was asked for once (the cached one is taken without asking).
  EXPECT_EQ(cacheEvents->ids(), std::vector<jint>(3, ovix_net_ImageCache::kNotLoaded));
  // The next visit shows the list at once and asks for no picture again.
  const size_t requests = standIn.requestCount();
  switchTo(opener);
  showNews();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(news->isPopupShown());
  EXPECT_EQ(news->state, ovix_NewsScreen::kLoaded);
  EXPECT_EQ(cacheEvents->events.size(), 3u);
  EXPECT_EQ(standIn.requestCount(), requests);
  cache->removeListener(cacheEvents);
}

TEST_F(NewsOnlineTest, RefusedNamesAndLinksGivePlainRowsAndLoadingGoesOn) {
  standIn.setNews(nlohmann::json::array({
      {{"age", 1}, {"title", "Abs"}, {"image", "/etc/passwd"}, {"link", "file:///etc/passwd"}},
      {{"age", 1}, {"title", "Up"}, {"image", "../secret.png"}, {"link", "javascript:x"}},
      {{"age", 1}, {"title", "Ftp"}, {"image", "ftp://pics.test/a.png"}},
      {{"age", 1}, {"title", "Ok"}, {"image", "https://pics.test/a.png"}, {"link", "http://ok.test/"}},
  }));
  checkAndSettle(2);
  showNews();
  ASSERT_TRUE(runUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }));
  EXPECT_FALSE(news->isPopupShown()) << "no error popup for refused names";
  EXPECT_EQ(rows(), (std::vector<std::string>{"Ok +picture +mark +reacts", "--", "Ftp", "--", "Up",
                                              "--", "Abs"}));
}

TEST_F(NewsOnlineTest, OfflineTheThemesItemsAreAnnounced) {
  setReachable(false);
  newsTheme->local = {newsItem(u"Local", nullptr, u"local/c.png")};
  news->checkForNews();
  EXPECT_EQ(events->ids(), std::vector<jint>{ovix_NewsScreen::kNewsEvent});
  EXPECT_EQ(standIn.requestCount(), 0u);
  showNews();
  ASSERT_TRUE(runUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }));
  EXPECT_EQ(rows(), std::vector<std::string>{"Local +picture"});
  // Without a service at all, the same.
  noService();
  ovix_NewsScreen::instance = make<ovix_NewsScreen>();
  auto other = ovix_NewsScreen::instance.ref();
  auto log = make<EventLog>();
  other->addListener(log);
  other->checkForNews();
  EXPECT_EQ(log->ids(), std::vector<jint>{ovix_NewsScreen::kNewsEvent});
}

TEST_F(NewsOnlineTest, DateWindowInWholeDaysWithoutOverflow) {
  const jlong start = kNow;
  const jlong day = ovix_NewsScreen::kDayMillis;
  EXPECT_TRUE(ovix_NewsScreen::isInDateWindow(start + 30 * day, start, 0, 30));
  EXPECT_FALSE(ovix_NewsScreen::isInDateWindow(start + 30 * day + 1, start, 0, 30));
  EXPECT_FALSE(ovix_NewsScreen::isInDateWindow(start + day - 1, start, 1, 30));
  EXPECT_TRUE(ovix_NewsScreen::isInDateWindow(start + day, start, 1, 30));
}

}  // namespace
}  // namespace ovix_test
