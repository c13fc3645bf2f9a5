// The single client of the game's web service. It keeps the player's session (a token
// with an end, bound to the game data it was opened with), sends five kinds of request
// as signed envelopes over HTTP (log in, rename, news, submit a statistic, a ranking
// list), decodes the replies and reports every outcome to its listeners:
//
//   1 log-in failed          2 logged in (also at once while the session is valid)
//   3 statistic not sent     4 statistic submitted
//   5 ranking list failed    6 ranking list (an ovix_RankingEntry array)
//   7 news failed            8 news (an ovix_NewsItem array)
//   11 name not changed      12 name changed
//
// A failure event's argument says why when the game knows: the reply came but could not
// be read (isUnreadable); null when no usable answer came at all. A request that needs a
// session reports its failure inside the call when there is none. Only one log-in runs at
// a time. It also holds four statistics waiting to be submitted (masked in memory) and
// saves everything in record 4. Main thread only.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/net/Forward.h"
#include "engine/online/Forward.h"

struct ovix_OnlineService : ovix_EventSource {
  OVIX_CLASS(ovix_OnlineService, ovix_EventSource)

  // Request kinds, kept as the transaction's tag.
  static constexpr jint kLoginRequest = 1;
  static constexpr jint kRenameRequest = 2;
  static constexpr jint kNewsRequest = 3;
  static constexpr jint kStatisticRequest = 5;
  static constexpr jint kListRequest = 6;

  static constexpr jint kLoginFailed = 1;
  static constexpr jint kLoggedIn = 2;
  static constexpr jint kStatisticFailed = 3;
  static constexpr jint kStatisticSubmitted = 4;
  static constexpr jint kListFailed = 5;
  static constexpr jint kListReceived = 6;
  static constexpr jint kNewsFailed = 7;
  static constexpr jint kNewsReceived = 8;
  static constexpr jint kRenameFailed = 11;
  static constexpr jint kRenamed = 12;
  // A failure event's argument (boxed): the reply came but could not be read.
  static constexpr jint kReplyUnreadable = 1;
  // Whether a failure event's argument says that the reply could not be read.
  static bool isUnreadable(const java_lang_Object__ref& failure);

  static constexpr jint kStatistics = 4;
  static constexpr jint kStatisticMask = 0x2B5D17C3;
  static constexpr jint kRecordVersion = 1;
  static constexpr jint kDefaultHours = 168;
  // Rows of a list request that names no count.
  static constexpr jint kDefaultRows = 10;
  // News items read of a reply, its first: a day's news holds a few, and each item's
  // picture is loaded behind the news screen's busy popup and kept for the run (a
  // download may be 2048 pixels square, 16 MiB).
  static constexpr jint kMaxNewsItems = 10;
  static constexpr jlong kExpired = 1;  // an expiry of 0 never ends
  // Record 4 must always fit the application's record buffer, or it would never be saved
  // again: every text it holds is bounded as it is taken in (from a reply, the game data
  // or the record itself). The user name is cut to the longest the account form sends, in
  // UTF-16 units; the others are measured in the bytes of their modified UTF-8.
  static constexpr jint kMaxUserNameLength = 20;
  // A longer token is a credential that cannot be cut: the reply that brings it is refused.
  static constexpr jint kMaxTokenBytes = 512;
  // The account texts are only kept and shown: cut.
  static constexpr jint kMaxAccountInfoBytes = 128;
  // The game data's texts that bind a session; cut alike when joined and when read back,
  // so that a session still matches the data it was opened with.
  static constexpr jint kMaxAppInfoBytes = 64;
  // The longest record 4: version, count, the statistics, expiry, last-news time and end
  // byte; a 16-bit length before each of the five texts; each text at its longest (a
  // UTF-16 unit takes at most three bytes).
  static constexpr jint kMaxRecordBytes = 1 + 2 + 4 * kStatistics + 8 + 8 + 1 + 5 * 2 +
                                          kMaxAppInfoBytes + kMaxTokenBytes +
                                          2 * kMaxAccountInfoBytes + 3 * kMaxUserNameLength;

  // The base URL (the built-in one), the pair table and the statistics tables.
  static void clinit();

  // Registers the service as the instance, starts the codec, takes the base URL from the
  // settings and joins the application information from the master data file.
  explicit ovix_OnlineService(const java_lang_String__ref& appId);

  // Record 4. load with null does nothing; a record that is not read exactly to its end
  // (cut short, bytes left over, a version other than 0 or 1, a text that is not modified
  // UTF-8, a token longer than any reply may bring) resets the account, keeps the
  // statistics read before and answers false. Texts longer than their bounds are cut.
  bool load(const ovix_DataBuffer__ref& in);
  void save(const ovix_DataBuffer__ref& out);
  // Forgets the account (the statistics stay).
  void reset();

  bool isSessionValid() const;
  // Fires 2 at once while the session is valid; else asks the service, sending the token
  // held as the previous one and keeping it, with the account it links, until a reply
  // opens a session in its place. With no service set it fires 1 at once.
  void login();
  java_lang_String__ref getUserName() const { return userName; }
  void setUserName(const java_lang_String__ref& name);

  // Statistics 0 to 3; other indexes are ignored (and never sent).
  void raiseStatistic(jint index, jint value);
  void setStatistic(jint index, jint value);
  bool hasPendingStatistic(jint index) const;
  bool sendPendingStatistic(jint index);
  void submitStatistic(jint index, jint value);
  jint pendingStatistic(jint index) const;

  // Of the reply, no more than the rows asked for (rowsAsked) are read.
  void requestList(jint board, jint listParameter, jint rows);
  // The rows a list request for `rows` asks for: the default for none.
  static jint rowsAsked(jint rows) { return rows > 0 ? rows : kDefaultRows; }
  void requestNews();

  // Transactions of its own report here.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  void request(jint kind, bool post, const java_lang_String__ref& path,
               const java_lang_String__array__ref& pairs, jint count);
  void sendRequest(jint kind, bool post, const java_lang_String__ref& path,
                   const java_lang_String__array__ref& pairs, jint count);
  void startTransaction(jint kind, const ovix_net_HTTPRequest__ref& request);
  void dispatchHttpEvent(jint code, const ovix_net_HTTPConnection__ref& transaction);
  // The kind's failure; `why` is the event's argument.
  void onRequestFailed(const ovix_net_HTTPConnection__ref& transaction,
                       const java_lang_Object__ref& why = nullptr);
  void onRequestCompleted(const ovix_net_HTTPConnection__ref& transaction);
  void onLoginReply(const ovix_net_HTTPConnection__ref& transaction);
  void onNewsReply(const ovix_net_HTTPConnection__ref& transaction);
  void onListReply(const ovix_net_HTTPConnection__ref& transaction);

  java_lang_String__ref appId;
  java_lang_String__ref dataHeader2;
  java_lang_String__ref dataHeader4;
  java_lang_String__ref dataHeader3;
  java_lang_String__ref appInfo;
  java_lang_String__ref accountInfo1;
  java_lang_String__ref userName;
  java_lang_String__ref accountInfo2;
  java_lang_String__ref sessionAppInfo;
  java_lang_String__ref token;
  jlong expiry = 0;
  jbyte loginBusy = 0;
  jint sentStatisticIndex = 0;
  jint sentStatisticValue = 0;
  java_lang_String__ref pendingUserName;
  ovix_ObjectMap__ref params;
  jint listRows = kDefaultRows;  // the rows the last list request asked for

  static StaticRef<ovix_OnlineService__ref> instance;
  static StaticRef<java_lang_String__ref> baseUrl;
  static StaticRef<java_lang_String__array__ref> requestPairs;
  static StaticRef<int__array__ref> bestSentStatistics;
  static StaticRef<int__array__ref> pendingStatistics;

 private:
  // Puts key and value at pair i of requestPairs.
  static void putPair(jint i, const java_lang_String__ref& key, const java_lang_String__ref& value);
  void setPending(jint index, jint value);
  // The failure event of a request kind, fired with the kind's own clean-up and `why` as
  // its argument.
  void failKind(jint kind, const java_lang_Object__ref& why = nullptr);
};
