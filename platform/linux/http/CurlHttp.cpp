#include "platform/linux/http/CurlHttp.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/DeferredEvent.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/NetNatives.h"
#include "platform/linux/http/HttpConfig.h"
#include "platform/linux/net/NetGuard.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace ovix_platform {

using Clock = std::chrono::steady_clock;

namespace {

// A body as it arrives, in blocks filled in turn: one string grown to megabytes would be
// copied whole each time it outgrew its room, a pause of its own on the game thread.
class BodyBlocks {
 public:
  size_t size() const { return size_; }
  void append(const char* data, size_t n) {
    while (n > 0) {
      if (blocks_.empty() || blocks_.back().size() == kBlockBytes) {
        blocks_.emplace_back().reserve(kBlockBytes);
      }
      std::string& last = blocks_.back();
      const size_t take = std::min(n, kBlockBytes - last.size());
      last.append(data, take);
      data += take;
      n -= take;
      size_ += take;
    }
  }
  void copyTo(jbyte* out) const {
    for (const std::string& block : blocks_) {
      std::memcpy(out, block.data(), block.size());
      out += block.size();
    }
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }

 private:
  static constexpr size_t kBlockBytes = size_t{64} << 10;
  std::vector<std::string> blocks_;
  size_t size_ = 0;
};

}  // namespace

struct CurlHttp::Transfer {
  ovix_HTTP__ref transaction;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string method;
  bool hasBody = false;
  std::string requestBody;
  bool hasUserAgent = false;
  std::string userAgent;
  bool hasContentType = false;
  std::string contentType;
  // The response being received; a redirect starts it afresh.
  BodyBlocks body;
  size_t maxBody = 0;
  bool bodyTooLarge = false;
  // The back end's share of body bytes for the pump under way, and whether this transfer
  // waits for the next pump.
  PumpBudget* budget = nullptr;
  bool paused = false;
  int redirects = 0;
  Clock::time_point started;
  Clock::time_point lastProgress;
  curl_off_t lastDown = 0;
  curl_off_t lastUp = 0;
  // Host and path of the current address: all a log line may name (never the query,
  // which may carry a device id, a token or an envelope).
  std::string where;
};

namespace {

HttpConfig g_config;

constexpr uint16_t kPlainPort = 9;  // the probe's port: connecting a UDP socket sends nothing

void logLine(const std::string& text) { nativeLog("http " + text); }

// A printable ASCII text without blanks: what an address we send may hold. Anything else
// is refused before libcurl sees it (a NUL would cut the address short in C).
bool isPlainUrlText(const java_lang_String__ref& url) {
  if (!url || url->length() == 0) return false;
  for (char16_t u : url->view()) {
    if (u <= 0x20 || u >= 0x7F) return false;
  }
  return true;
}

// An http or https address, checked by the loopback guard; false (with why) otherwise.
// Fills `where` with its host and path.
bool checkAddress(const std::string& url, std::string& where, std::string& why) {
  CURLU* parsed = curl_url();
  bool ok = false;
  char* scheme = nullptr;
  char* host = nullptr;
  char* path = nullptr;
  if (!parsed || curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    why = "not an address";
  } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0)) {
    why = std::string("not an http or https address") + (scheme ? std::string(" (") + scheme + ")" : "");
  } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
    why = "an address without a host";
  } else if (isUnderInvalidDomain(host)) {
    // Such names never resolve (the built-in service address is one): nothing is looked up.
    why = "a host under .invalid";
  } else {
    checkHostName(host);
    if (curl_url_get(parsed, CURLUPART_PATH, &path, 0) != CURLUE_OK) path = nullptr;
    where = std::string(host) + (path ? path : "/");
    ok = true;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(path);
  curl_url_cleanup(parsed);
  return ok;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlHttp::Transfer*>(user);
  const size_t n = size * count;
  // Once too large, for good: a smaller piece after a refused one would leave a hole.
  if (t.bodyTooLarge || n > t.maxBody - std::min(t.maxBody, t.body.size())) {
    t.bodyTooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  CurlHttp::PumpBudget& budget = *t.budget;
  if (budget.bytes >= CurlHttp::kPumpBodyBytes ||
      Clock::now() - budget.started >= CurlHttp::kPumpBodyTime) {
    // libcurl keeps this piece and hands it over again when the transfer resumes.
    t.paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  t.body.append(data, n);
  budget.bytes += n;
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto& t = *static_cast<CurlHttp::Transfer*>(user);
  if (down != t.lastDown || up != t.lastUp) {
    t.lastDown = down;
    t.lastUp = up;
    t.lastProgress = Clock::now();
  }
  return 0;
}

curl_socket_t openSocket(void*, curlsocktype purpose, curl_sockaddr* address) {
  if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
  checkSocketAddress(&address->addr);
  // Closed on exec, as every descriptor of the game (libcurl's own socket would not be).
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Builds the easy handle of the transfer's current request for url.
CURL* openEasy(CurlHttp::Transfer& t, const std::string& url) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Removing a transfer whose host name is still being looked up would otherwise wait for
  // libcurl's resolver thread to finish, holding the frame for as long as the name
  // server takes; with this the thread is left to end on its own.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
  if (t.hasUserAgent) curl_easy_setopt(easy, CURLOPT_USERAGENT, t.userAgent.c_str());
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
  if (t.hasBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.requestBody.data());
    if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    // libcurl would add a form type of its own when the request has none.
    const std::string type = "Content-Type:" + (t.hasContentType ? " " + t.contentType : "");
    t.headers = curl_slist_append(t.headers, type.c_str());
    // Without this libcurl waits for a "100 Continue" before sending a longer body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  } else if (t.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
  }
  t.body.clear();
  t.bodyTooLarge = false;
  t.lastDown = t.lastUp = 0;
  t.lastProgress = Clock::now();
  return easy;
}

// Whether a route to the address exists: connecting a UDP socket asks the routing table
// and sends nothing.
bool routeExists(uint32_t address) {
  checkDestination(address);
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(kPlainPort);
  to.sin_addr.s_addr = htonl(address);
  const bool routed = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
  ::close(fd);
  return routed;
}

// Why a transfer failed, in words that name the cause; libcurl's own text for the rarer
// ones. Never the address: the caller's line names its host and path.
std::string failureText(CURLcode result, long osError) {
  switch (result) {
    case CURLE_COULDNT_CONNECT:
      return osError == ECONNREFUSED ? "connection refused" : "could not connect";
    case CURLE_COULDNT_RESOLVE_HOST: return "host not found";
    case CURLE_OPERATION_TIMEDOUT: return "timed out";
    case CURLE_PARTIAL_FILE: return "reply cut short";
    case CURLE_GOT_NOTHING: return "closed without a reply";
    // The scheme was checked before the transfer started: after it, libcurl says this of
    // a reply without an HTTP status line.
    case CURLE_UNSUPPORTED_PROTOCOL: return "not an HTTP reply";
    case CURLE_WEIRD_SERVER_REPLY: return "a malformed HTTP reply";
    case CURLE_RECV_ERROR:
      if (osError == ECONNRESET) return "connection reset";
      // Without a system error libcurl refused what it read: headers too long, a broken
      // chunk.
      return osError != 0 ? "receiving failed" : "an unreadable reply";
    case CURLE_SEND_ERROR:
      return osError == ECONNRESET || osError == EPIPE ? "connection reset" : "sending failed";
    case CURLE_PEER_FAILED_VERIFICATION: return "the server's certificate is not trusted";
    case CURLE_SSL_CONNECT_ERROR: return "the TLS handshake failed";
    default: return curl_easy_strerror(result);
  }
}

}  // namespace

HttpConfig& httpConfig() { return g_config; }

CurlHttp::CurlHttp() = default;

CurlHttp::~CurlHttp() {
  while (!transfers_.empty()) remove(*transfers_.back());
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlHttp::startLibcurl() {
  if (multi_) return true;
  // At the first request, not at start-up: a run that sends nothing never loads the
  // TLS library's set-up.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (initialised) multi_ = curl_multi_init();
  if (!multi_) logLine("cannot start libcurl: the request is not sent");
  return multi_ != nullptr;
}

bool CurlHttp::start(const ovix_HTTP__ref& transaction) {
  if (!startLibcurl()) return false;
  ovix_net_HTTPRequest__ref request = transaction->getRequest();
  const java_lang_String__ref url = request->getURL();
  if (!isPlainUrlText(url)) {
    logLine("refused: an address with blanks, control or non-ASCII characters");
    return false;
  }
  auto t = std::make_unique<Transfer>();
  const std::string text = javaStringToPlatformString(url);
  std::string why;
  if (!checkAddress(text, t->where, why)) {
    logLine("refused: " + why);
    return false;
  }
  t->transaction = transaction;
  t->method = javaStringToPlatformString(request->getMethodName());
  if (byte__array__ref body = request->getBody()) {
    t->hasBody = true;
    t->requestBody.assign(reinterpret_cast<const char*>(body->data), static_cast<size_t>(body->length));
    if (java_lang_String__ref type = request->getContentType()) {
      t->hasContentType = true;
      t->contentType = javaStringToPlatformString(type);
    }
  }
  if (java_lang_String__ref agent = request->getUserAgent()) {
    t->hasUserAgent = true;
    t->userAgent = javaStringToPlatformString(agent);
  }
  t->maxBody = g_config.maxBodyBytes;
  t->budget = &budget_;
  t->started = Clock::now();
  t->easy = openEasy(*t, text);
  if (!t->easy || curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) {
    if (t->easy) curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    logLine(t->where + ": cannot start");
    return false;
  }
  transfers_.push_back(std::move(t));
  return true;
}

void CurlHttp::pump() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  budget_ = {0, Clock::now()};
  resumePaused();
  int running = 0;
  curl_multi_perform(multi, &running);
  mostPumpBytes_ = std::max(mostPumpBytes_, budget_.bytes);
  int waiting = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    // The result is read before finishing, which may free the message's handle.
    const CURLcode result = message->data.result;
    if (t) finish(*t, result);
  }
  const Clock::time_point now = Clock::now();
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    if (now - t.started > g_config.overallTimeout) {
      fail(t, "took longer than allowed");
    } else if (now - t.lastProgress > g_config.idleTimeout) {
      fail(t, "timed out");
    }
  }
}

void CurlHttp::resumePaused() {
  for (size_t i = transfers_.size(); i-- > 0;) {
    Transfer& t = *transfers_[i];
    if (!t.paused) continue;
    t.paused = false;
    // The piece it paused on is handed over inside this call; a failure there (the body
    // grown too long) would otherwise go unreported, the transfer reading on past it.
    const CURLcode result = curl_easy_pause(t.easy, CURLPAUSE_CONT);
    if (result != CURLE_OK) finish(t, result);
  }
}

void CurlHttp::finish(Transfer& t, int result) {
  if (result != CURLE_OK) {
    long osError = 0;
    curl_easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osError);
    fail(t, t.bodyTooLarge ? "the body is longer than allowed"
                           : failureText(static_cast<CURLcode>(result), osError));
    return;
  }
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  if (status >= 300 && status <= 399 &&
      curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    const std::string why = follow(t, status, location);
    if (!why.empty()) fail(t, why);
    return;
  }
  complete(t, status);
}

void CurlHttp::complete(Transfer& t, long status) {
  ovix_net_HTTPResponse__ref response = t.transaction->getResponse();
  response->setStatus(static_cast<jint>(status));
  char* type = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
  response->setContentType(jstrLatin1(type ? type : ""));
  byte__array__ref body = newByteArray(static_cast<jint>(t.body.size()));
  t.body.copyTo(body->data);
  response->setBody(body);
  const jint outcome =
      status == 200 ? ovix_net_HTTPConnection::kCompleted : ovix_net_HTTPConnection::kFailed;
  if (outcome != ovix_net_HTTPConnection::kCompleted) {
    logLine(t.where + ": status " + std::to_string(status));
  }
  ovix_DeferredEvent::post(t.transaction, outcome, nullptr);
  remove(t);
}

void CurlHttp::fail(Transfer& t, const std::string& why) {
  logLine(t.where + ": " + why);
  ovix_DeferredEvent::post(t.transaction, ovix_net_HTTPConnection::kFailed, nullptr);
  remove(t);
}

std::string CurlHttp::follow(Transfer& t, long status, const char* location) {
  if (++t.redirects > g_config.maxRedirects) return "too many redirects";
  const std::string next = location;
  std::string why;
  // The line names the address that sent the redirect: `where` changes only once the
  // new one passes.
  if (!checkAddress(next, t.where, why)) return "redirect refused: " + why;
  // As browsers do: only 307 and 308 repeat the method and body; the others go on with a
  // GET.
  if (status != 307 && status != 308 && t.method != "GET") {
    t.method = "GET";
    t.hasBody = false;
    t.requestBody.clear();
  }
  auto* multi = static_cast<CURLM*>(multi_);
  curl_multi_remove_handle(multi, t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = openEasy(t, next);
  if (!t.easy) return "cannot start the redirect";
  if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    return "cannot start the redirect";
  }
  return {};
}

void CurlHttp::remove(Transfer& t) {
  if (t.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
  }
  curl_slist_free_all(t.headers);
  auto at = std::find_if(transfers_.begin(), transfers_.end(),
                         [&t](const std::unique_ptr<Transfer>& p) { return p.get() == &t; });
  if (at != transfers_.end()) transfers_.erase(at);
}

bool CurlHttp::isNetworkReachable() {
  if (reachability_ == Reachability::kUnknown) {
    const uint32_t address = g_config.probeAddress;
    const bool reachable = g_config.probe ? g_config.probe(address) : routeExists(address);
    reachability_ = reachable ? Reachability::kReachable : Reachability::kUnreachable;
  }
  return reachability_ == Reachability::kReachable;
}

void CurlHttp::resetReachability() { reachability_ = Reachability::kUnknown; }

void installHttpBackend() {
  static CurlHttp* backend = new CurlHttp();  // kept for the process
  setHttpBackend(backend);
}

}  // namespace ovix_platform
