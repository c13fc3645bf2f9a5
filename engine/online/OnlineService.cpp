#include "engine/online/OnlineService.h"

#include <algorithm>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/Localization.h"
#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/JSONUtil.h"
#include "engine/online/NewsItem.h"
#include "engine/online/RankingEntry.h"
#include "engine/online/ServiceCodec.h"
#include "engine/online/ServiceSettings.h"
#include "engine/online/Strings.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"

StaticRef<ovix_OnlineService__ref> ovix_OnlineService::instance;
StaticRef<java_lang_String__ref> ovix_OnlineService::baseUrl;
StaticRef<java_lang_String__array__ref> ovix_OnlineService::requestPairs;
StaticRef<int__array__ref> ovix_OnlineService::bestSentStatistics;
StaticRef<int__array__ref> ovix_OnlineService::pendingStatistics;

namespace {

constexpr jlong kMillisPerHour = 3'600'000;

bool isStatistic(jint index) { return index >= 0 && index < ovix_OnlineService::kStatistics; }

bool hasText(const java_lang_String__ref& s) { return s && s->length() > 0; }

java_lang_String__ref boundedUserName(const java_lang_String__ref& name) {
  return ovix_StringUtil::cutToUnits(name, ovix_OnlineService::kMaxUserNameLength);
}

java_lang_String__ref boundedAccountInfo(const java_lang_String__ref& text) {
  return ovix_StringUtil::cutToUtfBytes(text, ovix_OnlineService::kMaxAccountInfoBytes);
}

java_lang_String__ref boundedAppInfo(const java_lang_String__ref& text) {
  return ovix_StringUtil::cutToUtfBytes(text, ovix_OnlineService::kMaxAppInfoBytes);
}

bool tokenTooLong(const java_lang_String__ref& token) {
  return ovix_StringUtil::utfLength(token) > ovix_OnlineService::kMaxTokenBytes;
}

void logLoginFailure(const java_lang_String__ref& why) {
  nativeLog(strings::serviceLoginFailed->concat(why));
}

// What record 4 keeps has changed: the next pause writes it. A token or a name kept only
// in memory would be lost to a run that ends before anything else is saved.
void markSaveDue() {
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setSettingsDirty();
}

java_lang_Object__ref unreadableReply() {
  return make<java_lang_Integer>(ovix_OnlineService::kReplyUnreadable);
}

}  // namespace

void ovix_OnlineService::clinit() {
  baseUrl = strings::serviceDefaultBaseUrl.ref();
  requestPairs = newStringArray(20);
  bestSentStatistics = newIntArray(kStatistics);
  pendingStatistics = newIntArray(kStatistics);
}

ovix_OnlineService::ovix_OnlineService(const java_lang_String__ref& id)
    : params(make<ovix_ObjectMap>()) {
  instance = ovix_OnlineService__ref(this);
  ovix_ServiceCodec::init();
  if (const std::string& url = serviceSettings().baseUrl; !url.empty()) baseUrl = jstrLatin1(url);
  for (jint i = 0; i < kStatistics; ++i) setPending(i, 0);
  appId = id;
  dataHeader2 = ovix_DataFile::getString1();
  dataHeader4 = ovix_DataFile::getString3();
  dataHeader3 = ovix_DataFile::getString2();
  ovix_StringBuilder__ref info = make<ovix_StringBuilder>();
  info->appendString(ovix_System::valueOf(dataHeader2));
  info->appendString(strings::serviceAppInfoSeparator);
  info->appendString(ovix_System::valueOf(dataHeader4));
  info->appendString(strings::serviceAppInfoSeparator);
  info->appendString(ovix_System::valueOf(dataHeader3));
  appInfo = boundedAppInfo(info->toString());
}

// ---- Record 4 -----------------------------------------------------------------------

bool ovix_OnlineService::load(const ovix_DataBuffer__ref& in) {
  if (!in) return true;
  try {
    const jint version = in->readByte();
    // Only the layouts this reader knows: another version's fields would be misread.
    if (version != 0 && version != kRecordVersion) throwNew<java_lang_RuntimeException>();
    const jint n = in->readShort();
    // A negative count cannot come from a save: the record is damaged.
    if (n < 0) throwNew<java_lang_RuntimeException>();
    // Statistics past the table's four are read and dropped.
    for (jint i = 0; i < n; ++i) {
      const jint value = in->readInt();
      if (isStatistic(i)) setPending(i, value);
    }
    sessionAppInfo = boundedAppInfo(in->readUTF());
    token = in->readUTF();
    // Longer than a reply may bring: it cannot be cut, and kept it could make the record
    // too large to be saved again.
    if (tokenTooLong(token)) throwNew<java_lang_RuntimeException>();
    expiry = in->readLong();
    // A session opened with other game data is over; its token goes with the next log-in.
    if (!ovix_System::equals(appInfo, sessionAppInfo)) expiry = kExpired;
    // As long as a reply may make them: a damaged or edited record holds any length.
    accountInfo1 = boundedAccountInfo(in->readUTF());
    userName = boundedUserName(in->readUTF());
    if (version > 0) accountInfo2 = boundedAccountInfo(in->readUTF());
    ovix_NewsItem::lastNewsTime = in->readLong();
    in->readByte();
    // Bytes left over: the version byte does not match the layout (or more was written
    // than this reader knows), and what was read in between is not what it seems.
    if (in->getPosition() != in->limit) throwNew<java_lang_RuntimeException>();
  } catch (const java_lang_Exception__ref&) {
    // Refused, not only reset: the caller keeps a copy of the record before a save
    // replaces it, or the account it holds would be lost for good.
    reset();
    return false;
  }
  return true;
}

void ovix_OnlineService::save(const ovix_DataBuffer__ref& out) {
  out->writeByte(kRecordVersion);
  out->writeShort(kStatistics);
  for (jint i = 0; i < kStatistics; ++i) out->writeInt(pendingStatistic(i));
  out->writeUTF(sessionAppInfo);
  out->writeUTF(token);
  out->writeLong(expiry);
  out->writeUTF(accountInfo1);
  out->writeUTF(userName);
  out->writeUTF(accountInfo2);
  out->writeLong(ovix_NewsItem::lastNewsTime);
  out->writeByte(0);
}

void ovix_OnlineService::reset() {
  sessionAppInfo = nullptr;
  token = nullptr;
  accountInfo1 = nullptr;
  userName = nullptr;
  accountInfo2 = nullptr;
  expiry = kExpired;
  ovix_NewsItem::lastNewsTime = 0;
}

// ---- Session --------------------------------------------------------------------------

bool ovix_OnlineService::isSessionValid() const {
  return hasText(token) && (expiry == 0 || expiry > java_lang_System::currentTimeMillis());
}

void ovix_OnlineService::login() {
  if (isSessionValid()) {
    fireEvent(kLoggedIn, nullptr);
    return;
  }
  if (loginBusy) return;
  // The built-in address reaches no service: nothing is tried, and the account is left
  // as it is.
  if (!serviceSettings().hasOwnService()) {
    fireEvent(kLoginFailed, nullptr);
    return;
  }
  putPair(0, strings::serviceAppIdKey, appId);
  putPair(1, strings::serviceHeader2Key, dataHeader2);
  putPair(2, strings::serviceHeader4Key, dataHeader4);
  putPair(3, strings::serviceLanguageKey, ovix_Localization::getLanguage());
  putPair(4, strings::serviceDeviceKey, ovix_System::getDeviceId());
  jint count = 5;
  if (hasText(token)) putPair(count++, strings::servicePreviousTokenKey, token);
  loginBusy = 1;
  // The token, and the account it links, stay until a reply opens a session in their
  // place: cleared here, a log-in that failed would lose the player's account for good.
  request(kLoginRequest, false, strings::serviceLoginPath, requestPairs, count);
}

void ovix_OnlineService::setUserName(const java_lang_String__ref& name) {
  if (!isSessionValid()) {
    fireEvent(kRenameFailed, nullptr);
    return;
  }
  putPair(0, strings::serviceUserNameKey, name);
  pendingUserName = name;
  request(kRenameRequest, true, strings::serviceRenamePath, requestPairs, 1);
}

// ---- Statistics -----------------------------------------------------------------------

jint ovix_OnlineService::pendingStatistic(jint index) const {
  return isStatistic(index) ? pendingStatistics->data[index] ^ kStatisticMask : 0;
}

void ovix_OnlineService::setPending(jint index, jint value) {
  pendingStatistics->data[index] = value ^ kStatisticMask;
}

void ovix_OnlineService::raiseStatistic(jint index, jint value) {
  if (!isStatistic(index) || value <= bestSentStatistics->data[index]) return;
  setPending(index, std::max(pendingStatistic(index), value));
}

void ovix_OnlineService::setStatistic(jint index, jint value) {
  if (isStatistic(index)) setPending(index, value);
}

bool ovix_OnlineService::hasPendingStatistic(jint index) const {
  return pendingStatistic(index) > 0;
}

bool ovix_OnlineService::sendPendingStatistic(jint index) {
  const jint value = pendingStatistic(index);
  if (value <= 0) return false;
  submitStatistic(index, value);
  return true;
}

void ovix_OnlineService::submitStatistic(jint index, jint value) {
  if (!isSessionValid() || !isStatistic(index)) {
    fireEvent(kStatisticFailed, nullptr);
    return;
  }
  putPair(0, strings::serviceStatisticKey, java_lang_String::valueOfInt(index));
  putPair(1, strings::serviceValueKey, java_lang_String::valueOfInt(value));
  sentStatisticIndex = index;
  sentStatisticValue = value;
  request(kStatisticRequest, true, strings::serviceStatisticsPath, requestPairs, 2);
}

// ---- Lists and news -------------------------------------------------------------------

void ovix_OnlineService::requestList(jint board, jint listParameter, jint rows) {
  if (!isSessionValid()) {
    fireEvent(kListFailed, nullptr);
    return;
  }
  listRows = rowsAsked(rows);
  jint count = 0;
  if (board > 0) putPair(count++, strings::serviceStatisticKey, java_lang_String::valueOfInt(board));
  if (rows > kDefaultRows) putPair(count++, strings::serviceRowsKey, java_lang_String::valueOfInt(rows));
  putPair(count++, strings::serviceListKey, java_lang_String::valueOfInt(listParameter));
  request(kListRequest, false, strings::serviceStatisticsPath, requestPairs, count);
}

void ovix_OnlineService::requestNews() {
  if (!isSessionValid()) {
    fireEvent(kNewsFailed, nullptr);
    return;
  }
  request(kNewsRequest, false, strings::serviceNewsPath, requestPairs, 0);
}

// ---- Sending --------------------------------------------------------------------------

void ovix_OnlineService::putPair(jint i, const java_lang_String__ref& key,
                                 const java_lang_String__ref& value) {
  requestPairs->data[2 * i] = key;
  requestPairs->data[2 * i + 1] = value;
}

void ovix_OnlineService::request(jint kind, bool post, const java_lang_String__ref& path,
                                 const java_lang_String__array__ref& pairs, jint count) {
  sendRequest(kind, post, path, pairs, count);
}

void ovix_OnlineService::sendRequest(jint kind, bool post, const java_lang_String__ref& path,
                                     const java_lang_String__array__ref& pairs, jint count) {
  // The built-in address reaches no service: with none of the player's own set, nothing
  // is tried (and nothing logged); the kind fails at once, and the screens say why.
  if (!serviceSettings().hasOwnService()) {
    failKind(kind);
    return;
  }
  params->clear();
  for (jint i = 0; i < count; ++i) params->put(pairs->data[2 * i], pairs->data[2 * i + 1]);
  // A log-in sends the token it holds only as the previous one.
  if (hasText(token) && kind != kLoginRequest) params->put(strings::serviceTokenKey, token);
  java_lang_String__ref url = baseUrl.ref()->concat(path);
  startTransaction(kind, ovix_ServiceCodec::encode(post, url, params));
}

void ovix_OnlineService::startTransaction(jint kind, const ovix_net_HTTPRequest__ref& request) {
  ovix_EventSource__ref made = ovix_System::newHTTP(request, make<ovix_net_HTTPResponse>());
  if (!isInstanceOf<ovix_HTTP>(made)) {
    failKind(kind);
    return;
  }
  ovix_HTTP__ref transaction = ref_cast<ovix_HTTP__ref>(made);
  transaction->setTag(kind);
  transaction->addListener(ovix_EventListener__ref(this));
  transaction->nativeSend();
}

// ---- Outcomes -------------------------------------------------------------------------

void ovix_OnlineService::handleEvent(jint id, const java_lang_Object__ref& source,
                                     const java_lang_Object__ref&) {
  if (isInstanceOf<ovix_net_HTTPConnection>(source)) {
    dispatchHttpEvent(id, ref_cast<ovix_net_HTTPConnection__ref>(source));
  }
}

void ovix_OnlineService::dispatchHttpEvent(jint code,
                                           const ovix_net_HTTPConnection__ref& transaction) {
  const bool login = transaction->getTag() == kLoginRequest;
  if (code == ovix_net_HTTPConnection::kFailed || code == ovix_net_HTTPConnection::kFailed2) {
    // The HTTP layer has logged the one line of a failed transfer, with its true cause
    // (a status, or what broke the connection); the response holds no more than that.
    onRequestFailed(transaction);
  } else if (code == ovix_net_HTTPConnection::kCompleted) {
    try {
      onRequestCompleted(transaction);
    } catch (const java_lang_Exception__ref&) {
      // It came with status 200: what went wrong is the reading, and only that is logged.
      if (login) logLoginFailure(strings::serviceReplyUnreadable);
      onRequestFailed(transaction, unreadableReply());
    }
  }
}

void ovix_OnlineService::failKind(jint kind, const java_lang_Object__ref& why) {
  switch (kind) {
    case kLoginRequest:
      loginBusy = 0;
      fireEvent(kLoginFailed, why);
      break;
    case kRenameRequest: fireEvent(kRenameFailed, why); break;
    case kNewsRequest: fireEvent(kNewsFailed, why); break;
    case kStatisticRequest: fireEvent(kStatisticFailed, why); break;
    case kListRequest: fireEvent(kListFailed, why); break;
    default: break;
  }
}

bool ovix_OnlineService::isUnreadable(const java_lang_Object__ref& failure) {
  return isInstanceOf<java_lang_Integer>(failure) &&
         ref_cast<java_lang_Integer__ref>(failure)->intValue() == kReplyUnreadable;
}

void ovix_OnlineService::onRequestFailed(const ovix_net_HTTPConnection__ref& transaction,
                                         const java_lang_Object__ref& why) {
  const jint status = transaction->getResponse()->getStatus();
  if (status >= 400 && status <= 499) expiry = kExpired;
  failKind(transaction->getTag(), why);
}

void ovix_OnlineService::onRequestCompleted(const ovix_net_HTTPConnection__ref& transaction) {
  switch (transaction->getTag()) {
    case kLoginRequest:
      loginBusy = 0;
      onLoginReply(transaction);
      break;
    case kRenameRequest:
      userName = boundedUserName(pendingUserName);
      markSaveDue();
      fireEvent(kRenamed, nullptr);
      break;
    case kNewsRequest: onNewsReply(transaction); break;
    case kStatisticRequest: {
      jint& best = bestSentStatistics->data[sentStatisticIndex];
      best = std::max(best, sentStatisticValue);
      setPending(sentStatisticIndex, 0);
      markSaveDue();
      fireEvent(kStatisticSubmitted, nullptr);
      break;
    }
    case kListRequest: onListReply(transaction); break;
    default: break;
  }
}

void ovix_OnlineService::onLoginReply(const ovix_net_HTTPConnection__ref& transaction) {
  java_lang_String__ref why;
  ovix_ObjectMap__ref reply =
      ovix_ServiceCodec::decode(params, transaction->getResponse()->getBodyText(), &why);
  if (!reply) {
    logLoginFailure(why);
    // It came, but could not be read or trusted: not a server out of reach.
    fireEvent(kLoginFailed, unreadableReply());
    return;
  }
  const java_lang_String__ref newToken =
      ovix_net_JSONUtil::getString(reply, strings::serviceTokenKey);
  const jint hours = ovix_net_JSONUtil::getInt(reply, strings::serviceHoursKey, kDefaultHours);
  const jlong now = java_lang_System::currentTimeMillis();
  jlong newExpiry = hours;
  if (hours >= 1) newExpiry = now + hours * kMillisPerHour;
  // A reply that opens no session (an empty token, hours below 0) is a failure: reported
  // as a success, the screens that log in on success would log in for ever. It leaves the
  // token held, and the account it links, for the next log-in to send.
  if (!hasText(newToken)) {
    logLoginFailure(strings::serviceLoginNoToken);
    fireEvent(kLoginFailed, nullptr);
    return;
  }
  // A credential cut would be none, and one too long to save would keep record 4 from
  // being saved again: the reply is refused, as one that does not decode.
  if (tokenTooLong(newToken)) {
    logLoginFailure(strings::serviceLoginTokenTooLong
                        ->concat(java_lang_String::valueOfInt(kMaxTokenBytes))
                        ->concat(strings::serviceBytesUnit));
    fireEvent(kLoginFailed, nullptr);
    return;
  }
  if (newExpiry != 0 && newExpiry <= now) {
    logLoginFailure(strings::serviceLoginSessionOver);
    fireEvent(kLoginFailed, nullptr);
    return;
  }
  token = newToken;
  expiry = newExpiry;
  accountInfo1 =
      boundedAccountInfo(ovix_net_JSONUtil::getString(reply, strings::serviceAccountInfo1Key));
  userName = boundedUserName(ovix_net_JSONUtil::getString(reply, strings::serviceUserNameKey));
  accountInfo2 =
      boundedAccountInfo(ovix_net_JSONUtil::getString(reply, strings::serviceAccountInfo2Key));
  if (!userName) {
    // The session is open; only the log-in is reported failed.
    logLoginFailure(strings::serviceLoginNoUserName);
    fireEvent(kLoginFailed, nullptr);
    return;
  }
  sessionAppInfo = appInfo;
  markSaveDue();
  fireEvent(kLoggedIn, nullptr);
}

namespace {

// The reply's first `limit` elements as maps; null when the reply is no array or one of
// them is no object (such a reply fails whole). Elements past the limit are not read:
// a reply far longer than asked for costs no more than the rows asked for.
ovix_ObjectList__ref objectsOf(const java_lang_String__ref& text, jint limit) {
  ovix_ObjectList__ref list = ovix_net_JSONUtil::parseArray(text, limit);
  if (!list) return nullptr;
  for (jint i = 0; i < list->size(); ++i) {
    if (!isInstanceOf<ovix_ObjectMap>(list->get(i))) return nullptr;
  }
  return list;
}

}  // namespace

void ovix_OnlineService::onNewsReply(const ovix_net_HTTPConnection__ref& transaction) {
  ovix_ObjectList__ref list = objectsOf(transaction->getResponse()->getBodyText(), kMaxNewsItems);
  if (!list) {
    fireEvent(kNewsFailed, unreadableReply());
    return;
  }
  const jlong now = java_lang_System::currentTimeMillis();
  ovix_NewsItem__array__ref items = make<ovix_NewsItem__array>(list->size());
  for (jint i = 0; i < list->size(); ++i) {
    auto element = ref_cast<ovix_ObjectMap__ref>(list->get(i));
    ovix_NewsItem__ref item = make<ovix_NewsItem>();
    const jint age = ovix_net_JSONUtil::getInt(element, strings::serviceAgeKey, 0);
    item->link = ovix_net_JSONUtil::getStringOr(element, strings::serviceLinkKey, nullptr);
    item->title = ovix_net_JSONUtil::getStringOr(element, strings::serviceTitleKey, nullptr);
    item->text = ovix_net_JSONUtil::getStringOr(element, strings::serviceTextKey, nullptr);
    item->imageName = ovix_net_JSONUtil::getStringOr(element, strings::serviceImageKey, nullptr);
    item->time = now - static_cast<jlong>(age) * 1000;
    item->seen = item->time <= ovix_NewsItem::lastNewsTime;
    items->data[i] = item;
  }
  fireEvent(kNewsReceived, ref_cast<java_lang_Object__ref>(items));
}

void ovix_OnlineService::onListReply(const ovix_net_HTTPConnection__ref& transaction) {
  ovix_ObjectList__ref list = objectsOf(transaction->getResponse()->getBodyText(), listRows);
  if (!list) {
    fireEvent(kListFailed, unreadableReply());
    return;
  }
  ovix_RankingEntry__array__ref entries = make<ovix_RankingEntry__array>(list->size());
  for (jint i = 0; i < list->size(); ++i) {
    auto element = ref_cast<ovix_ObjectMap__ref>(list->get(i));
    ovix_RankingEntry__ref entry = make<ovix_RankingEntry>();
    entry->own = ovix_net_JSONUtil::getInt(element, strings::serviceOwnKey, 0) != 0;
    entry->rank = ovix_net_JSONUtil::getInt(element, strings::serviceRankKey, -1);
    entry->value = ovix_net_JSONUtil::getInt(element, strings::serviceValueKey, 0);
    // No longer than a name the account form sends: a row never holds a name no player set.
    entry->name =
        boundedUserName(ovix_net_JSONUtil::getStringOr(element, strings::serviceUserNameKey, nullptr));
    if (entry->own) {
      userName = entry->name;
      markSaveDue();
    }
    entries->data[i] = entry;
  }
  fireEvent(kListReceived, ref_cast<java_lang_Object__ref>(entries));
}
