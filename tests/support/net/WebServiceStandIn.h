// A stand-in for the game's web service, for the online service's tests: cpp-httplib on
// 127.0.0.1, written from what the client is to send and to rely on, sharing only the
// protocol's constants with it (the texts of engine/online's list and the keystream's
// seed). It has its own keystream, Base64url and modified UTF-8, checks request HMACs
// with OpenSSL (keyed by the device id learnt at log-in), signs log-in replies with a
// test key's RSA, and reads and writes JSON with nlohmann-json.
//
// Every request is checked and recorded: one form parameter, an envelope that decodes,
// a valid HMAC, a nonce of 1 to 16 lower-case hex digits without leading zeros, a token
// it issued (except for log-in), the parameters of its kind. A request failing a check
// gets status 400 (401 for a token it did not issue). Log-in replies come enveloped;
// news and ranking lists as plain JSON arrays; both in standard UTF-8, as a web service
// writes them (or in modified UTF-8 when asked); renames and statistics as a short text.
// Faults are queued per reply: each request takes the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/net/HttpTestServer.h"
#include "tests/support/net/TestKeys.h"

namespace ovix_test {

enum class ServiceFault {
  kStatus,            // the status `value`, with a short text body
  kStall,             // no answer until the test ends
  kTrickle,           // a byte every `value` ms, for ever
  kOversized,         // a body of `value` bytes
  kCutBody,           // a Content-Length above the bytes sent, then the connection closes
  kBadSignature,      // one bit of the signature turned
  kOtherKey,          // signed by another key
  kWrongNonce,        // another nonce in the reply
  kNoNonce,           // no nonce in the reply
  kNoDot,             // the envelope without its '.'
  kTwoDots,           // a second '.' inside the signature part
  kEmptySignature,    // nothing after the '.'
  kInvalidUtf8,       // bytes that are not UTF-8 (C3 28): in a log-in reply's payload; in a
                      // news or ranking reply, in place of each text "@bad@"
  kArrayForObject,    // the payload is a JSON array
  kNonObjectElement,  // a news or list array with a number among its objects
  kRedirect,          // a redirect (302, 307 for a POST) to the same request elsewhere
  kRedirectToFile,    // a redirect to a file: address
};

// What one request held and whether it passed.
struct ServiceRequest {
  std::string path;  // the kind's path, without the redirect's prefix
  std::string method;
  std::map<std::string, std::string> params;  // the envelope's, the nonce included
  std::string problem;                        // empty when every check passed
};

class WebServiceStandIn {
 public:
  explicit WebServiceStandIn(const TestRsaKey& key);
  ~WebServiceStandIn();

  bool start() { return server_.start(); }
  // The base URL the client is given.
  std::string baseUrl() const { return server_.url(""); }
  HttpTestServer& server() { return server_; }

  // The account its log-in replies describe. An empty token is sent as it is; no hours
  // leaves the key out.
  struct Account {
    std::optional<std::string> token;  // none: a new one per log-in
    std::optional<int> hours;
    std::optional<std::string> userName = "player";
    std::string info1 = "info-1";
    std::string info2 = "info-2";
    // Each device its own name: the user name and the order of its first log-in.
    bool namePerDevice = false;
  };
  void setAccount(const Account& account);
  // The objects of the news and ranking-list replies.
  void setNews(const nlohmann::json& items);
  void setRanking(const nlohmann::json& entries);
  // Log-in, news and ranking replies in modified UTF-8 (U+0000 as C0 80, a character
  // beyond U+FFFF as two three-byte surrogates) instead of standard UTF-8.
  void writeInModifiedUtf8(bool on);
  // Ranking replies list every device's latest value of the statistic instead, highest
  // first, under the device's account name, the asking device's own row marked.
  void rankStatistic(int statistic);

  // The next reply carries the fault; later calls queue further replies.
  void queueFault(ServiceFault fault, long value = 0);

  std::vector<ServiceRequest> requests() const;
  size_t requestCount() const;
  // The names set by renames and the statistics submitted, in order.
  std::vector<std::string> renames() const;
  std::vector<std::pair<int, int>> statistics() const;
  // Tokens issued so far.
  std::vector<std::string> tokens() const;

 private:
  struct Fault {
    ServiceFault kind;
    long value;
  };
  void handle(const httplib::Request& request, httplib::Response& response,
              const std::string& path);
  // Checks the envelope and the parameters; fills `seen` and answers whether it passed.
  bool check(const httplib::Request& request, ServiceRequest& seen, int& status);
  void reply(const httplib::Request& request, httplib::Response& response,
             const ServiceRequest& seen, std::optional<Fault> fault);
  std::string loginReply(const ServiceRequest& seen, std::optional<Fault> fault);
  void transportFault(httplib::Response& response, const Fault& fault);

  const TestRsaKey& key_;
  HttpTestServer server_;
  mutable std::mutex mutex_;
  Account account_;
  nlohmann::json news_ = nlohmann::json::array();
  nlohmann::json ranking_ = nlohmann::json::array();
  bool inModifiedUtf8_ = false;
  std::deque<Fault> faults_;
  std::vector<ServiceRequest> requests_;
  std::map<std::string, std::string> deviceByToken_;
  std::vector<std::string> tokens_;
  std::vector<std::string> renames_;
  std::vector<std::pair<int, int>> statistics_;
  int issued_ = 0;
  std::optional<int> rankedStatistic_;
  std::map<std::string, std::string> nameByDevice_;
  // Each device's latest value of each statistic.
  std::map<std::string, std::map<int, int>> latestByDevice_;
  nlohmann::json rankingFor(const std::string& device) const;
};

// The stand-in's own codings, independent of the client's, for tests that build or
// read envelopes themselves.
namespace service_codings {
// XORs the multiply-with-carry keystream of the seed into the bytes.
void scramble(uint32_t seed, std::vector<uint8_t>& bytes);
std::string base64Url(const std::vector<uint8_t>& bytes);
// Base64url without padding, strictly; none for any other character.
std::optional<std::vector<uint8_t>> fromBase64Url(const std::string& text);
// Standard UTF-8 to modified UTF-8 (a supplementary character as two three-byte
// surrogates, U+0000 as C0 80) and back; none for malformed input.
std::optional<std::string> toModifiedUtf8(const std::string& utf8);
std::optional<std::string> fromModifiedUtf8(const std::string& modified);
}  // namespace service_codings

}  // namespace ovix_test
