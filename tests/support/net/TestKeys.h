// Keys and certificates that tests make for themselves with OpenSSL: an RSA key that
// signs the stand-in web service's replies (the client holds only its public text), and
// a self-signed certificate no client trusts. Nothing here is the client's code.
#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ovix_test {

class TestRsaKey {
 public:
  explicit TestRsaKey(int bits = 2048);
  ~TestRsaKey();
  TestRsaKey(const TestRsaKey&) = delete;
  TestRsaKey& operator=(const TestRsaKey&) = delete;

  bool valid() const { return key_ != nullptr; }
  // Base64 of the modulus (big-endian two's complement, so a leading zero byte when its
  // top bit is set), '.', Base64 of the public exponent.
  std::string publicText() const;
  // RSASSA-PKCS1-v1_5 with SHA-256 over the bytes.
  std::vector<uint8_t> sign(const std::vector<uint8_t>& bytes) const;
  EVP_PKEY* key() const { return key_; }

 private:
  EVP_PKEY* key_ = nullptr;
};

// One 2048-bit key per test program: making a key takes long enough to share it.
const TestRsaKey& sharedTestKey();

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files into the folder,
// "cert.pem" and "key.pem"; false when it cannot.
bool writeSelfSignedCertificate(const std::string& folder);

// Standard Base64 with padding, and HMAC-SHA256, by OpenSSL.
std::string base64Of(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> hmacSha256(const std::vector<uint8_t>& key, const std::vector<uint8_t>& data);

}  // namespace ovix_test
