/*
 * Generates RSA keys and a self-signed certificate with OpenSSL, and provides Base64 and
 * HMAC-SHA256 helpers. publicText reads the modulus and exponent through parameter and
 * signedBytes. sign and writeSelfSignedCertificate use the EVP key directly.
 */
#include "tests/support/net/TestKeys.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

namespace ovix_test {

namespace {

// The number as big-endian two's complement: a zero byte first when its top bit is set.
std::vector<uint8_t> signedBytes(const BIGNUM* n) {
  std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(n)));
  BN_bn2bin(n, bytes.data());
  // A leading 0x00 keeps the top bit clear: 0x80 becomes 00 80. Zero, which has no bytes, becomes
  // a single 00.
  if (bytes.empty() || (bytes[0] & 0x80)) bytes.insert(bytes.begin(), 0);
  return bytes;
}

std::vector<uint8_t> parameter(EVP_PKEY* key, const char* name) {
  BIGNUM* n = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &n) != 1) return {};
  std::vector<uint8_t> bytes = signedBytes(n);
  BN_free(n);
  return bytes;
}

bool writePem(const std::string& path, bool (*write)(std::FILE*, void*), void* what) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = write(f, what);
  // The file is closed even when writing failed, and both must succeed.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

// EVP_RSA_gen returns null on failure, which valid() reports.
TestRsaKey::TestRsaKey(int bits) { key_ = EVP_RSA_gen(static_cast<unsigned>(bits)); }

const TestRsaKey& sharedTestKey() {
  // The key is made on first use and kept for the life of the program.
  static const TestRsaKey key;
  return key;
}

TestRsaKey::~TestRsaKey() { EVP_PKEY_free(key_); }

std::string TestRsaKey::publicText() const {
  return base64Of(parameter(key_, OSSL_PKEY_PARAM_RSA_N)) + "." +
         base64Of(parameter(key_, OSSL_PKEY_PARAM_RSA_E));
}

std::vector<uint8_t> TestRsaKey::sign(const std::vector<uint8_t>& bytes) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  size_t length = 0;
  // Signing takes two passes: the first, with no buffer, asks for the maximum length, and the
  // second writes the signature and its real length.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &length, bytes.data(), bytes.size()) != 1) {
    return {};
  }
  std::vector<uint8_t> signature(length);
  if (EVP_DigestSign(ctx.get(), signature.data(), &length, bytes.data(), bytes.size()) != 1) {
    return {};
  }
  signature.resize(length);
  return signature;
}

bool writeSelfSignedCertificate(const std::string& folder) {
  TestRsaKey key;
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  if (!key.valid() || !cert) return false;
  // Version value 2 means an X.509 v3 certificate. It is valid from a minute before now until a
  // day later.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.key());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, which makes the certificate self-signed.
  X509_set_issuer_name(cert.get(), name);
  if (X509_sign(cert.get(), key.key(), EVP_sha256()) == 0) return false;
  return writePem(folder + "/cert.pem",
                  [](std::FILE* f, void* c) { return PEM_write_X509(f, static_cast<X509*>(c)) == 1; },
                  cert.get()) &&
         writePem(folder + "/key.pem",
                  [](std::FILE* f, void* k) {
                    return PEM_write_PrivateKey(f, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0,
                                                nullptr, nullptr) == 1;
                  },
                  key.key());
}

std::string base64Of(const std::vector<uint8_t>& bytes) {
  // EVP_EncodeBlock writes 4 characters per 3 bytes plus a NUL, so 5 bytes need 9 characters. The
  // returned count, 8, leaves the NUL out.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

std::vector<uint8_t> hmacSha256(const std::vector<uint8_t>& key, const std::vector<uint8_t>& data) {
  // The buffer takes the largest digest; resizing to length leaves SHA-256's 32 bytes.
  std::vector<uint8_t> mac(EVP_MAX_MD_SIZE);
  unsigned length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(),
       mac.data(), &length);
  mac.resize(length);
  return mac;
}

}  // namespace ovix_test
