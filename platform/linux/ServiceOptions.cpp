/*
 * Checks the two web-service options before a run starts. The address is checked character by
 * character and loses its trailing slashes. The key file is read whole up to a size limit,
 * trimmed, and split at its first '.'. Each half is decoded from Base64 so that the modulus size
 * and the signs can be checked. Each entry point returns an empty string on success and a reason
 * otherwise, and fills its output only on success.
 */
#include "platform/linux/ServiceOptions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace ovix_platform {

namespace {

constexpr size_t kMaxKeyFileBytes = 64 * 1024;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so each prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Base64 of either alphabet, '=' padding allowed at the end only; none for anything else.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // After the padding is removed, a lone last character holds only six bits, less than a byte, so
  // these lengths are refused.
  if (text.empty() || text.size() % 4 == 1) return std::nullopt;
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+' || c == '-') v = 62;
    if (c == '/' || c == '_') v = 63;
    if (v < 0) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    // Every 8 gathered bits give one byte: four characters give 24 bits, which is three bytes, and
    // two characters give 12 bits, which is one byte with four bits left over.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

// The bits of a big-endian two's complement number that is positive; 0 for zero, -1 for
// a negative one.
long positiveBits(const std::vector<uint8_t>& bytes) {
  // The decoded halves passed in always hold at least one byte, so bytes[0] exists.
  if (bytes[0] & 0x80) return -1;
  size_t first = 0;
  while (first < bytes.size() && bytes[first] == 0) ++first;
  if (first == bytes.size()) return 0;
  long bits = static_cast<long>(bytes.size() - first) * 8;
  // The leading zero bits of the first non-zero byte are taken off: bytes 00 01 00 give 2*8 - 7 =
  // 9 bits.
  for (uint8_t top = bytes[first]; !(top & 0x80); top = static_cast<uint8_t>(top << 1)) --bits;
  return bits;
}

}  // namespace

std::string readServiceUrl(const char* text, std::string& url) {
  std::string_view v(text);
  size_t schemeLength = 0;
  if (startsWithIgnoringCase(v, "http://")) schemeLength = 7;
  if (startsWithIgnoringCase(v, "https://")) schemeLength = 8;
  if (schemeLength == 0) return "not an http or https address";
  for (char c : v) {
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      return "a blank, control or non-ASCII character";
    }
  }
  if (v.find_first_of("?#") != std::string_view::npos) return "a query or fragment";
  // When no '/' follows the scheme, find gives npos and the host runs to the end; a host starting
  // with ':' has only a port.
  const std::string_view host = v.substr(schemeLength, v.find('/', schemeLength) - schemeLength);
  if (host.empty() || host.front() == ':') return "no host";
  while (v.size() > schemeLength && v.back() == '/') v.remove_suffix(1);
  url = std::string(v);
  return {};
}

std::string readServiceKey(const char* path, std::string& keyText) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // Reading one byte past the limit lets a longer file show up as got > kMaxKeyFileBytes.
  std::string text(kMaxKeyFileBytes + 1, '\0');
  size_t got = 0;
  int readError = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    // A read interrupted by a signal is retried, not reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (readError != 0) return std::strerror(readError);
  text.resize(got);
  if (text.size() > kMaxKeyFileBytes) return "longer than a key file is";
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "an empty file";
  text = text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
  const size_t dot = text.find('.');
  // Only the first '.' splits the text; any further '.' lands in the exponent and fails the Base64
  // check.
  if (dot == std::string::npos) return "not Base64 modulus '.' Base64 exponent";
  std::optional<std::vector<uint8_t>> modulus = decodeBase64(std::string_view(text).substr(0, dot));
  std::optional<std::vector<uint8_t>> exponent = decodeBase64(std::string_view(text).substr(dot + 1));
  if (!modulus || !exponent) return "not Base64 modulus '.' Base64 exponent";
  const long bits = positiveBits(*modulus);
  if (bits <= 0) return "a modulus that is not positive";
  if (bits < kMinServiceKeyBits) {
    return "a " + std::to_string(bits) + "-bit modulus; at least " +
           std::to_string(kMinServiceKeyBits) + " bits are needed";
  }
  if (positiveBits(*exponent) <= 0) return "an exponent that is not positive";
  // The stored key is the trimmed text, not the decoded bytes.
  keyText = text;
  return {};
}

}  // namespace ovix_platform
