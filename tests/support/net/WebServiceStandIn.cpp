/*
 * Answers the client's web service requests over HTTP. One handler decodes and checks each request
 * in check, records it in requests_, and answers through reply, with loginReply building the
 * signed login envelope. The single parameter is Base64url of scrambled modified-UTF-8 JSON, a
 * '.', and Base64url of those scrambled bytes' HMAC-SHA256 keyed by the device id. Login binds a
 * new token to its device, and every other kind must present such a token. queueFault's faults are
 * taken one per request, refused requests included. Server handlers and the test share the fields,
 * which are used under mutex_.
 */
#include "tests/support/net/WebServiceStandIn.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/online/ServiceSettings.h"

namespace ovix_test {

namespace {

// The protocol's texts, taken from the client's list as plain ASCII.
namespace protocol {
// Each OVIX_STRING entry of the definition list becomes a u16string_view constant here.
#define OVIX_STRING(name, text) constexpr std::u16string_view name = text;
#include "engine/online/StringConstants.def"
#undef OVIX_STRING
}  // namespace protocol

std::string ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

const std::string kParam = ascii(protocol::serviceParamName);
const std::string kNonce = ascii(protocol::serviceNonceKey);
const std::string kLogin = ascii(protocol::serviceLoginPath);
const std::string kRename = ascii(protocol::serviceRenamePath);
const std::string kNews = ascii(protocol::serviceNewsPath);
const std::string kStats = ascii(protocol::serviceStatisticsPath);
const std::string kToken = ascii(protocol::serviceTokenKey);
const std::string kDevice = ascii(protocol::serviceDeviceKey);
const std::string kName = ascii(protocol::serviceUserNameKey);
const std::string kStat = ascii(protocol::serviceStatisticKey);
const std::string kValue = ascii(protocol::serviceValueKey);
const std::string kFormType = "application/x-www-form-urlencoded";
// The text a kInvalidUtf8 fault sends as bytes that are not UTF-8.
constexpr std::string_view kBadMarker = "@bad@";
constexpr std::string_view kBadBytes = "\xC3\x28";

// Code points of standard UTF-8; none when malformed (overlong forms and surrogates too).
std::optional<std::u32string> decodeUtf8(std::string_view in) {
  std::u32string out;
  for (size_t i = 0; i < in.size();) {
    const auto b = static_cast<uint8_t>(in[i]);
    // The lead byte sets the count of continuation bytes: 1 for 110xxxxx, 2 for 1110xxxx, 3 for
    // 11110xxx. A stray continuation byte or a 5-byte or longer lead gives -1.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= in.size()) return std::nullopt;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(in[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (next & 0x3F);
    }
    // Each length has a smallest value it may carry: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void appendUnit(std::string& out, char16_t u) {
  // Modified UTF-8 writes U+0000 as the two bytes C0 80 and each surrogate unit as three bytes, so
  // U+1F600 (units D83D DE00) takes six bytes.
  if (u != 0 && u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | u >> 6));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | u >> 12));
    out.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// The device id as the client keys its HMAC: the low byte of each UTF-16 unit.
std::vector<uint8_t> latin1Key(const std::string& utf8) {
  // Only each unit's low byte is kept: U+00E9 gives E9, U+0101 gives 01, and a surrogate keeps its
  // low byte. Malformed UTF-8 gives an empty key.
  std::vector<uint8_t> key;
  std::optional<std::u32string> points = decodeUtf8(utf8);
  if (!points) return key;
  for (char32_t c : *points) {
    if (c >= 0x10000) {
      key.push_back(static_cast<uint8_t>(0xD800 + ((c - 0x10000) >> 10)));
      key.push_back(static_cast<uint8_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      key.push_back(static_cast<uint8_t>(c));
    }
  }
  return key;
}

bool isNonce(const std::string& s) {
  if (s == "0") return true;
  // Lowercase hex of 1 to 16 digits without a leading zero, or "0" itself: "a" passes, "0a" and
  // "A" do not.
  if (s.empty() || s.size() > 16 || s[0] == '0') return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  // An optional leading '-' followed by digits; "-" alone and "" are refused.
  for (size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return s != "-";
}

// Empty when the parameters hold every required key, nothing outside the two lists.
std::string keyProblem(const std::map<std::string, std::string>& params,
                       std::set<std::string> required, const std::set<std::string>& optional) {
  // required is taken by value, so the nonce is added without touching the caller's set. Keys are
  // checked in the set's sorted order.
  required.insert(kNonce);
  for (const std::string& k : required) {
    if (!params.count(k)) return "no " + k;
  }
  for (const auto& [k, v] : params) {
    if (!required.count(k) && !optional.count(k)) return "an unexpected " + k;
  }
  return {};
}

// A second key, separate from the one the client knows, is used for the kOtherKey fault.
const TestRsaKey& otherKey() {
  static const TestRsaKey key;
  return key;
}

}  // namespace

namespace service_codings {

void scramble(uint32_t seed, std::vector<uint8_t>& bytes) {
  // Each 4-byte block is XORed with a word, lowest byte first, before the two 16-bit halves
  // advance. A tail of 1 to 3 bytes uses the next word's low bytes. Applying it twice with the
  // same seed restores the bytes, which is how check unscrambles.
  uint32_t high = seed >> 16, low = seed & 0xFFFF;
  size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    const uint32_t word = (high << 16) + low;
    for (size_t k = 0; k < 4; ++k) bytes[i + k] ^= static_cast<uint8_t>(word >> (8 * k));
    high = 36969 * (high & 0xFFFF) + (high >> 16);
    low = 18000 * (low & 0xFFFF) + (low >> 16);
  }
  const uint32_t word = (high << 16) + low;
  for (size_t k = 0; i + k < bytes.size(); ++k) bytes[i + k] ^= static_cast<uint8_t>(word >> (8 * k));
}

// This is the URL-safe alphabet without padding, the form fromBase64Url reads.
std::string base64Url(const std::vector<uint8_t>& bytes) {
  std::string text = base64Of(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return text;
}

std::optional<std::vector<uint8_t>> fromBase64Url(const std::string& text) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // A length leaving one character over cannot hold a byte. Each 6 bits are gathered until 8 are
  // ready, so "QQ" gives 0x41, and spare low bits are dropped. '=' is refused.
  if (text.size() % 4 == 1) return std::nullopt;
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t v = kAlphabet.find(c);
    if (v == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

std::optional<std::string> toModifiedUtf8(const std::string& utf8) {
  std::optional<std::u32string> points = decodeUtf8(utf8);
  if (!points) return std::nullopt;
  std::string out;
  for (char32_t c : *points) {
    if (c >= 0x10000) {
      appendUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      appendUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      appendUnit(out, static_cast<char16_t>(c));
    }
  }
  return out;
}

std::optional<std::string> fromModifiedUtf8(const std::string& modified) {
  std::u16string units;
  for (size_t i = 0; i < modified.size();) {
    const auto b = static_cast<uint8_t>(modified[i]);
    // Only 1- to 3-byte forms occur in modified UTF-8; a 4-byte lead is refused.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= modified.size()) return std::nullopt;
    char16_t u = extra == 0 ? b : static_cast<char16_t>(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(modified[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      u = static_cast<char16_t>(u << 6 | (next & 0x3F));
    }
    units.push_back(u);
    i += static_cast<size_t>(extra) + 1;
  }
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A high surrogate followed by a low one is joined into one code point; an unpaired surrogate
    // fails.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return std::nullopt;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace service_codings

using namespace service_codings;

WebServiceStandIn::WebServiceStandIn(const TestRsaKey& key) : key_(key) {
  // Each kind's path, also under "/moved" for the redirect fault.
  const std::string pattern = "(/moved)?(" + kLogin + "|" + kRename + "|" + kNews + "|" + kStats + ")";
  // The second capture is the kind's path without the "/moved" prefix, so redirected requests are
  // handled as the original kind.
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response, request.matches[2]);
  };
  server_.server().Get(pattern, handler);
  server_.server().Post(pattern, handler);
}

// Stopping the server first keeps handlers, which use this object, from running while its members
// are destroyed.
WebServiceStandIn::~WebServiceStandIn() { server_.stop(); }

void WebServiceStandIn::setAccount(const Account& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  account_ = account;
}

void WebServiceStandIn::setNews(const nlohmann::json& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  news_ = items;
}

void WebServiceStandIn::setRanking(const nlohmann::json& entries) {
  std::lock_guard<std::mutex> lock(mutex_);
  ranking_ = entries;
}

void WebServiceStandIn::writeInModifiedUtf8(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  inModifiedUtf8_ = on;
}

void WebServiceStandIn::rankStatistic(int statistic) {
  std::lock_guard<std::mutex> lock(mutex_);
  rankedStatistic_ = statistic;
}

nlohmann::json WebServiceStandIn::rankingFor(const std::string& device) const {
  std::vector<std::pair<int, std::string>> values;
  for (const auto& [who, stats] : latestByDevice_) {
    auto found = stats.find(*rankedStatistic_);
    if (found != stats.end()) values.emplace_back(found->second, who);
  }
  // Highest value first. stable_sort keeps equal values in iteration order, and ranks count from
  // 0. It is called with mutex_ held and only when rankedStatistic_ is set.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  nlohmann::json rows = nlohmann::json::array();
  for (size_t i = 0; i < values.size(); ++i) {
    auto name = nameByDevice_.find(values[i].second);
    nlohmann::json row = {{"name", name == nameByDevice_.end() ? "?" : name->second},
                          {"rank", static_cast<int>(i)},
                          {"value", values[i].first}};
    if (values[i].second == device) row["own"] = 1;
    rows.push_back(row);
  }
  return rows;
}

void WebServiceStandIn::queueFault(ServiceFault fault, long value) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.push_back({fault, value});
}

std::vector<ServiceRequest> WebServiceStandIn::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

size_t WebServiceStandIn::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

std::vector<std::string> WebServiceStandIn::renames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return renames_;
}

std::vector<std::pair<int, int>> WebServiceStandIn::statistics() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return statistics_;
}

std::vector<std::string> WebServiceStandIn::tokens() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tokens_;
}

void WebServiceStandIn::handle(const httplib::Request& request, httplib::Response& response,
                               const std::string& path) {
  ServiceRequest seen;
  seen.path = path;
  seen.method = request.method;
  int status = 400;
  const bool passed = check(request, seen, status);
  std::optional<Fault> fault;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(seen);
    // The fault is taken whether or not check passed, so a refused request uses up the next queued
    // fault.
    if (!faults_.empty()) {
      fault = faults_.front();
      faults_.pop_front();
    }
  }
  if (!passed) {
    response.status = status;
    response.set_content("refused: " + seen.problem, "text/plain");
    return;
  }
  reply(request, response, seen, fault);
}

bool WebServiceStandIn::check(const httplib::Request& request, ServiceRequest& seen, int& status) {
  auto refuse = [&seen](std::string why) {
    seen.problem = std::move(why);
    return false;
  };
  const bool post = request.method == "POST";
  const bool postKind = seen.path == kRename || seen.path == kStats;
  const bool getKind = seen.path != kRename;
  // Rename is POST only, statistics take both POST (submit) and GET (list), and the other kinds
  // are GET only.
  if (post ? !postKind : !getKind) return refuse("the method " + request.method);
  if (post && request.get_header_value("Content-Type") != kFormType) {
    return refuse("the content type " + request.get_header_value("Content-Type"));
  }
  if (!post && (request.has_header("Content-Type") || request.has_header("Content-Length"))) {
    return refuse("a body's headers on a GET");
  }
  if (request.has_header("User-Agent")) return refuse("a User-Agent");
  // httplib merges query and form parameters here, so the envelope must be the only parameter from
  // either.
  if (request.params.size() != 1 || !request.has_param(kParam.c_str())) {
    return refuse("not one parameter " + kParam);
  }
  const std::string envelope = request.get_param_value(kParam.c_str());
  const size_t dot = envelope.find('.');
  if (dot == std::string::npos) return refuse("an envelope without '.'");
  std::optional<std::vector<uint8_t>> scrambled = fromBase64Url(envelope.substr(0, dot));
  std::optional<std::vector<uint8_t>> mac = fromBase64Url(envelope.substr(dot + 1));
  if (!scrambled || !mac) return refuse("an envelope that is not Base64url");
  std::vector<uint8_t> plain = *scrambled;
  // Scrambling is its own inverse. The HMAC below is checked over the scrambled bytes, not the
  // plain ones.
  scramble(kServiceScramblerSeed, plain);
  std::optional<std::string> text = fromModifiedUtf8(textOf(plain));
  if (!text) return refuse("a payload that is not modified UTF-8");
  nlohmann::json object = nlohmann::json::parse(*text, nullptr, false);
  if (!object.is_object()) return refuse("a payload that is not a JSON object");
  for (const auto& [k, v] : object.items()) {
    if (!v.is_string()) return refuse("a value that is not a text: " + k);
    seen.params[k] = v.get<std::string>();
  }
  // Indexing inserts an empty value for a missing nonce, so an absent one is refused here as ''.
  if (!isNonce(seen.params[kNonce])) return refuse("the nonce '" + seen.params[kNonce] + "'");
  std::string device;
  // Login is keyed by the device in its own payload; other kinds by the device their token was
  // issued for. An unknown token gives 401 rather than 400.
  if (seen.path == kLogin) {
    device = seen.params[kDevice];
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = deviceByToken_.find(seen.params[kToken]);
    if (found == deviceByToken_.end()) {
      status = 401;
      return refuse("a token not issued");
    }
    device = found->second;
  }
  // The HMAC is checked after the nonce and the token, so those refusals are reported first.
  if (hmacSha256(latin1Key(device), *scrambled) != *mac) return refuse("an HMAC that fails");
  const std::set<std::string> none;
  std::string why;
  if (seen.path == kLogin) {
    why = keyProblem(seen.params, {ascii(protocol::serviceAppIdKey), ascii(protocol::serviceHeader2Key),
                                   ascii(protocol::serviceHeader4Key), ascii(protocol::serviceLanguageKey), kDevice},
                     {ascii(protocol::servicePreviousTokenKey)});
  } else if (seen.path == kRename) {
    why = keyProblem(seen.params, {kName, kToken}, none);
  } else if (seen.path == kNews) {
    why = keyProblem(seen.params, {kToken}, none);
  } else if (post) {
    why = keyProblem(seen.params, {kStat, kValue, kToken}, none);
    if (why.empty() && !(isNumber(seen.params[kStat]) && isNumber(seen.params[kValue]))) {
      why = "a statistic that is not a number";
    }
  } else {
    // A statistics GET needs the list key and a token, and may add a statistic and a row count.
    why = keyProblem(seen.params, {ascii(protocol::serviceListKey), kToken},
                     {kStat, ascii(protocol::serviceRowsKey)});
  }
  // This is true when nothing is wrong; otherwise refuse records why and gives false.
  return why.empty() || refuse(why);
}

void WebServiceStandIn::transportFault(httplib::Response& response, const Fault& fault) {
  switch (fault.kind) {
    case ServiceFault::kStatus:
      response.status = static_cast<int>(fault.value);
      response.set_content("status " + std::to_string(fault.value), "text/plain");
      break;
    case ServiceFault::kStall:
      // The stall calls server_.pause with an hour before the late body is set.
      server_.pause(std::chrono::hours(1));
      response.set_content("late", "text/plain");
      break;
    case ServiceFault::kTrickle:
      // Each call writes one byte, then waits through server_.pause for value milliseconds. Its
      // result decides whether the chunks continue.
      response.set_chunked_content_provider("text/plain", [this, fault](size_t, httplib::DataSink& sink) {
        sink.write("x", 1);
        return server_.pause(std::chrono::milliseconds(fault.value));
      });
      break;
    case ServiceFault::kOversized:
      response.set_content(std::string(static_cast<size_t>(fault.value), 'x'), "text/plain");
      break;
    case ServiceFault::kCutBody:
      response.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'x').data(), 100);
        return false;  // the connection closes 900 bytes short
      });
      break;
    default: break;
  }
}

void WebServiceStandIn::reply(const httplib::Request& request, httplib::Response& response,
                              const ServiceRequest& seen, std::optional<Fault> fault) {
  if (fault) {
    switch (fault->kind) {
      case ServiceFault::kStatus:
      case ServiceFault::kStall:
      case ServiceFault::kTrickle:
      case ServiceFault::kOversized:
      case ServiceFault::kCutBody:
        transportFault(response, *fault);
        return;
      case ServiceFault::kRedirect:
        // 307 keeps a POST's method and body, while 302 is used for GET. The new target keeps
        // everything from the path on, query included, under "/moved".
        response.status = request.method == "POST" ? 307 : 302;
        response.set_header("Location", "/moved" + request.target.substr(request.target.find(seen.path)));
        return;
      case ServiceFault::kRedirectToFile:
        response.status = 302;
        response.set_header("Location", "file:///etc/hostname");
        return;
      default: break;
    }
  }
  std::string body;
  if (seen.path == kLogin) {
    body = loginReply(seen, fault);
  } else if (seen.path == kRename || request.method == "POST") {
    std::lock_guard<std::mutex> lock(mutex_);
    if (seen.path == kRename) {
      renames_.push_back(seen.params.at(kName));
    } else {
      const int stat = std::stoi(seen.params.at(kStat));
      const int value = std::stoi(seen.params.at(kValue));
      statistics_.emplace_back(stat, value);
      // The value is kept per device and statistic, replacing any earlier one; rankingFor reads
      // these.
      latestByDevice_[deviceByToken_[seen.params.at(kToken)]][stat] = value;
    }
    body = "ok";
  } else {
    nlohmann::json array;
    bool modified = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // News comes from setNews. Otherwise, once rankStatistic was called, the ranking is computed
      // from submitted values, and before that setRanking's list is used.
      if (seen.path == kNews) array = news_;
      else if (rankedStatistic_) array = rankingFor(deviceByToken_[seen.params.at(kToken)]);
      else array = ranking_;
      modified = inModifiedUtf8_;
    }
    // The 7 is a number, not an object, to test element checks; kArrayForObject replaces the whole
    // array with an empty object.
    if (fault && fault->kind == ServiceFault::kNonObjectElement) array.push_back(7);
    if (fault && fault->kind == ServiceFault::kArrayForObject) array = nlohmann::json::object();
    // With modified UTF-8 on, the JSON text is re-encoded; text that is not valid UTF-8 gives an
    // empty body.
    body = modified ? toModifiedUtf8(array.dump()).value_or("") : array.dump();
    if (fault && fault->kind == ServiceFault::kInvalidUtf8) {
      // Every marker the test placed in its texts becomes the bad bytes.
      for (size_t at = body.find(kBadMarker); at != std::string::npos; at = body.find(kBadMarker, at)) {
        body.replace(at, kBadMarker.size(), kBadBytes);
      }
    }
  }
  response.set_content(body, "text/plain; charset=utf-8");
}

std::string WebServiceStandIn::loginReply(const ServiceRequest& seen, std::optional<Fault> fault) {
  auto is = [&fault](ServiceFault kind) { return fault && fault->kind == kind; };
  nlohmann::json object = nlohmann::json::object();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A fixed account token is reused for each login; otherwise tokens run "tok1", "tok2". The
    // latest login binds the token to its device.
    const std::string token = account_.token ? *account_.token : "tok" + std::to_string(++issued_);
    tokens_.push_back(token);
    deviceByToken_[token] = seen.params.at(kDevice);
    object[kToken] = token;
    if (account_.userName) {
      std::string name = *account_.userName;
      // Each new device gets the name and a count, "Ann 1" then "Ann 2"; a device seen before
      // keeps its earlier name.
      if (account_.namePerDevice) {
        const std::string& device = seen.params.at(kDevice);
        auto known = nameByDevice_.find(device);
        if (known == nameByDevice_.end()) {
          known = nameByDevice_.emplace(device, name + " " + std::to_string(nameByDevice_.size() + 1)).first;
        }
        name = known->second;
      } else {
        nameByDevice_[seen.params.at(kDevice)] = name;
      }
      object[kName] = name;
    }
    object[ascii(protocol::serviceAccountInfo1Key)] = account_.info1;
    object[ascii(protocol::serviceAccountInfo2Key)] = is(ServiceFault::kInvalidUtf8) ? std::string(kBadMarker) : account_.info2;
    if (account_.hours) object[ascii(protocol::serviceHoursKey)] = *account_.hours;
  }
  std::string nonce = seen.params.at(kNonce);
  // Flipping the last character between '1' and '2' always changes the echoed nonce: "0" becomes
  // "1".
  if (is(ServiceFault::kWrongNonce)) nonce.back() = nonce.back() == '1' ? '2' : '1';
  if (!is(ServiceFault::kNoNonce)) object[kNonce] = nonce;
  nlohmann::json payload = is(ServiceFault::kArrayForObject) ? nlohmann::json::array({object}) : object;
  bool modified = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    modified = inModifiedUtf8_;
  }
  std::string text = modified ? toModifiedUtf8(payload.dump()).value_or("") : payload.dump();
  if (is(ServiceFault::kInvalidUtf8)) text.replace(text.find(kBadMarker), kBadMarker.size(), kBadBytes);
  std::vector<uint8_t> bytes = bytesOf(text);
  // The signature, like the request's HMAC, covers the scrambled bytes.
  scramble(kServiceScramblerSeed, bytes);
  std::vector<uint8_t> signature = (is(ServiceFault::kOtherKey) ? otherKey() : key_).sign(bytes);
  // Flipping one bit of byte 10 keeps the signature's length but makes it fail.
  if (is(ServiceFault::kBadSignature)) signature[10] ^= 0x01;
  std::string data = base64Url(bytes);
  std::string sig = base64Url(signature);
  if (is(ServiceFault::kEmptySignature)) sig.clear();
  // kTwoDots splits the signature with a second '.', and kEmptySignature leaves "data.".
  if (is(ServiceFault::kTwoDots)) sig.insert(sig.size() / 2, ".");
  // A line feed after the envelope, as servers often send: the client trims it.
  return is(ServiceFault::kNoDot) ? data + sig + "\n" : data + "." + sig + "\n";
}

}  // namespace ovix_test
