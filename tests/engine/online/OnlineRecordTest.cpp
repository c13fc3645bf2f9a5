// Record 4, the online service's saved state: every field written and read back, the
// older version without the second account text, and records that are cut short, count
// their statistics wrongly or come from other game data.
#include "engine/online/OnlineService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/online/NewsItem.h"
#include "engine/online/ServiceSettings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

using S = ovix_OnlineService;

std::string recordText(const java_lang_String__ref& s) { return s ? javaStringToPlatformString(s) : "<null>"; }

struct OnlineRecordTest : testing::Test {
  ServiceSettings saved = serviceSettings();

  void SetUp() override {
    serviceSettings() = {};
    ovix_DataFile::string1 = jstr(u"h2");
    ovix_DataFile::string2 = jstr(u"h3");
    ovix_DataFile::string3 = jstr(u"h4");
    ovix_NewsItem::lastNewsTime = 0;
  }
  void TearDown() override {
    serviceSettings() = saved;
    ovix_OnlineService::instance = nullptr;
    ovix_NewsItem::lastNewsTime = 0;
  }

  static ovix_OnlineService__ref fresh() {
    ovix_OnlineService::clinit();
    return make<ovix_OnlineService>(jstr(u"app"));
  }
  // A record written field by field; the reader over what was written.
  static ovix_DataBuffer__ref record(const std::function<void(ovix_DataBuffer&)>& write) {
    ovix_DataBuffer__ref out = make<ovix_DataBuffer>(1024);
    write(*out);
    ovix_DataBuffer__ref in = make<ovix_DataBuffer>(0);
    in->wrap(out->getBuffer(), 0, out->getPosition());
    return in;
  }
  static void writeHead(ovix_DataBuffer& out, jint version, jint n) {
    out.writeByte(version);
    out.writeShort(n);
    for (jint i = 0; i < std::max<jint>(n, 0); ++i) out.writeInt(10 * (i + 1));
  }
  // A whole record: n statistics 10, 20, ..., session "tk" under appInfo, no end, the
  // user name ("me"), the second account text from version 1 on, last-news time 5.
  static ovix_DataBuffer__ref wholeRecord(jint version, jint n, const char16_t* appInfo,
                                          const char16_t* userName = u"me") {
    return record([&](ovix_DataBuffer& out) {
      writeHead(out, version, n);
      out.writeUTF(jstr(appInfo));
      out.writeUTF(jstr(u"tk"));
      out.writeLong(0);
      out.writeUTF(jstr(u"i1"));
      out.writeUTF(jstr(userName));
      if (version > 0) out.writeUTF(jstr(u"i2"));
      out.writeLong(5);
      out.writeByte(0);
    });
  }
};

TEST_F(OnlineRecordTest, EveryFieldIsWrittenAndReadBack) {
  ovix_OnlineService__ref a = fresh();
  for (jint i = 0; i < S::kStatistics; ++i) a->setStatistic(i, 100 + i);
  a->sessionAppInfo = a->appInfo;
  a->token = jstr(u"tk");
  a->expiry = 1'750'000'000'123;
  a->accountInfo1 = jstr(u"i1");
  a->userName = jstr(u"Zo\u00eb \u20ac");
  a->accountInfo2 = jstr(u"i2");
  ovix_NewsItem::lastNewsTime = 777;
  ovix_DataBuffer__ref out = make<ovix_DataBuffer>(1024);
  a->save(out);
  const byte__array__ref bytes = out->getBuffer();
  EXPECT_EQ(bytes->data[0], 1);                      // version
  EXPECT_EQ(bytes->data[1] << 8 | bytes->data[2], 4);  // statistics
  EXPECT_EQ(bytes->data[out->getPosition() - 1], 0);   // end byte

  ovix_NewsItem::lastNewsTime = 0;
  ovix_OnlineService__ref b = fresh();
  ovix_DataBuffer__ref in = make<ovix_DataBuffer>(0);
  in->wrap(bytes, 0, out->getPosition());
  EXPECT_TRUE(b->load(in));
  for (jint i = 0; i < S::kStatistics; ++i) EXPECT_EQ(b->pendingStatistic(i), 100 + i);
  EXPECT_EQ(recordText(b->sessionAppInfo), "h2|h4|h3");
  EXPECT_EQ(recordText(b->token), "tk");
  EXPECT_EQ(b->expiry, 1'750'000'000'123);
  EXPECT_EQ(recordText(b->accountInfo1), "i1");
  EXPECT_EQ(recordText(b->userName), "Zo\u00eb \u20ac");
  EXPECT_EQ(recordText(b->accountInfo2), "i2");
  EXPECT_EQ(ovix_NewsItem::lastNewsTime, 777);
  EXPECT_EQ(in->position, out->getPosition());

  // Null texts come back empty, which is no session.
  ovix_OnlineService__ref c = fresh();
  ovix_DataBuffer__ref blank = make<ovix_DataBuffer>(1024);
  c->save(blank);
  ovix_OnlineService__ref d = fresh();
  ovix_DataBuffer__ref back = make<ovix_DataBuffer>(0);
  back->wrap(blank->getBuffer(), 0, blank->getPosition());
  d->load(back);
  EXPECT_EQ(recordText(d->token), "");
  EXPECT_EQ(recordText(d->userName), "");
  EXPECT_FALSE(d->isSessionValid());
  // No record yet: nothing changes, and nothing is refused.
  EXPECT_TRUE(d->load(nullptr));
  EXPECT_EQ(recordText(d->token), "");
}

TEST_F(OnlineRecordTest, VersionZeroHasNoSecondAccountText) {
  ovix_OnlineService__ref s = fresh();
  s->load(wholeRecord(0, 4, u"h2|h4|h3"));
  EXPECT_EQ(recordText(s->userName), "me");
  EXPECT_FALSE(s->accountInfo2);
  EXPECT_EQ(ovix_NewsItem::lastNewsTime, 5);
  EXPECT_TRUE(s->isSessionValid());  // expiry 0: no end
  EXPECT_EQ(s->pendingStatistic(3), 40);
}

// A record holds a user name of any length (a damaged or edited one): it is bounded as a
// log-in reply's is, a character beyond U+FFFF never cut in half, and the rest is kept.
TEST_F(OnlineRecordTest, AStoredUserNameIsBoundedAsAReplysIs) {
  const struct {
    const char16_t* stored;
    const char16_t* read;
  } cases[] = {
      {u"twenty characters ok", u"twenty characters ok"},
      {u"a name of thirty characters ok", u"a name of thirty cha"},
      {u"nineteen characters\U0001F600 and more", u"nineteen characters"},
  };
  for (const auto& c : cases) {
    ovix_OnlineService__ref s = fresh();
    s->load(wholeRecord(1, 4, u"h2|h4|h3", c.stored));
    EXPECT_EQ(std::u16string(s->userName->view()), c.read);
    EXPECT_TRUE(s->isSessionValid());
    EXPECT_EQ(recordText(s->accountInfo2), "i2");
    EXPECT_EQ(ovix_NewsItem::lastNewsTime, 5);
  }
}

// The other texts of a record are bounded as a reply's are too: the account texts are cut,
// and the session's game data as the game data's own texts are, so that a session opened
// before their cut still matches them. A token longer than any reply may bring cannot be
// cut: the record is refused.
TEST_F(OnlineRecordTest, StoredTextsAreBoundedAsARepliesAreAndAnOverlongTokenIsRefused) {
  const std::u16string data(40, u'd');
  ovix_DataFile::string1 = jstr(data);
  ovix_DataFile::string2 = jstr(data);
  ovix_DataFile::string3 = jstr(data);
  const std::u16string joined = data + u"|" + data + u"|" + data;
  auto stored = [&](const std::u16string& token) {
    return record([&](ovix_DataBuffer& out) {
      writeHead(out, 1, 4);
      out.writeUTF(jstr(joined));
      out.writeUTF(jstr(token));
      out.writeLong(0);
      out.writeUTF(jstr(std::u16string(200, u'a')));
      out.writeUTF(jstr(u"me"));
      out.writeUTF(jstr(std::u16string(S::kMaxAccountInfoBytes - 1, u'b') + u"\u00e9"));
      out.writeLong(5);
      out.writeByte(0);
    });
  };
  ovix_OnlineService__ref s = fresh();
  EXPECT_EQ(std::u16string(s->appInfo->view()), joined.substr(0, S::kMaxAppInfoBytes));
  const std::u16string longest(S::kMaxTokenBytes, u't');
  EXPECT_TRUE(s->load(stored(longest)));
  EXPECT_EQ(std::u16string(s->token->view()), longest);
  EXPECT_EQ(std::u16string(s->sessionAppInfo->view()), joined.substr(0, S::kMaxAppInfoBytes));
  EXPECT_TRUE(s->isSessionValid());
  EXPECT_EQ(std::u16string(s->accountInfo1->view()), std::u16string(S::kMaxAccountInfoBytes, u'a'));
  EXPECT_EQ(std::u16string(s->accountInfo2->view()), std::u16string(S::kMaxAccountInfoBytes - 1, u'b'));

  ovix_OnlineService__ref over = fresh();
  EXPECT_FALSE(over->load(stored(longest + u"t")));
  EXPECT_FALSE(over->token);
  EXPECT_FALSE(over->accountInfo1);
  EXPECT_EQ(over->pendingStatistic(3), 40) << "the statistics before the token stay";
}

TEST_F(OnlineRecordTest, ARecordCutAfterTheTokenResetsTheAccountAndKeepsTheStatistics) {
  ovix_OnlineService__ref s = fresh();
  ovix_NewsItem::lastNewsTime = 99;
  EXPECT_FALSE(s->load(record([&](ovix_DataBuffer& out) {
    writeHead(out, 1, 4);
    out.writeUTF(jstr(u"h2|h4|h3"));
    out.writeUTF(jstr(u"tk"));
  })));
  EXPECT_FALSE(s->token);
  EXPECT_FALSE(s->sessionAppInfo);
  EXPECT_FALSE(s->userName);
  EXPECT_EQ(s->expiry, S::kExpired);
  EXPECT_EQ(ovix_NewsItem::lastNewsTime, 0);
  for (jint i = 0; i < S::kStatistics; ++i) EXPECT_EQ(s->pendingStatistic(i), 10 * (i + 1));
}

TEST_F(OnlineRecordTest, StatisticsPastTheFourthAreDroppedAndANegativeCountIsDamage) {
  ovix_OnlineService__ref five = fresh();
  EXPECT_TRUE(five->load(wholeRecord(1, 5, u"h2|h4|h3")));
  EXPECT_EQ(five->pendingStatistic(3), 40);  // the fifth, 50, is read and dropped
  EXPECT_EQ(recordText(five->token), "tk");
  EXPECT_EQ(recordText(five->accountInfo2), "i2");
  EXPECT_TRUE(five->isSessionValid());

  ovix_OnlineService__ref negative = fresh();
  EXPECT_FALSE(negative->load(record([&](ovix_DataBuffer& out) {
    writeHead(out, 1, -1);
    out.writeUTF(jstr(u"h2|h4|h3"));
    out.writeUTF(jstr(u"tk"));
  })));
  EXPECT_FALSE(negative->token);
  EXPECT_EQ(negative->expiry, S::kExpired);
  EXPECT_EQ(negative->pendingStatistic(0), 0);
}

TEST_F(OnlineRecordTest, ASessionOpenedWithOtherGameDataIsOverButKeepsItsToken) {
  ovix_OnlineService__ref s = fresh();
  s->load(wholeRecord(1, 4, u"h2|h4|old"));
  EXPECT_EQ(s->expiry, S::kExpired);
  EXPECT_EQ(recordText(s->token), "tk");
  EXPECT_EQ(recordText(s->userName), "me");
  EXPECT_FALSE(s->isSessionValid());
}

}  // namespace
