/*
 * Checks sip_hash::of against OpenSSL's SipHash MAC on random keys and UTF-16 inputs. The helper
 * serialises the 128-bit key and each code unit little-endian, runs OpenSSL's 8-byte SipHash, and
 * rebuilds the digest little-endian. Both sides therefore hash the same bytes and yield comparable
 * 64-bit values.
 */
#include "engine/core/SipHash.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// OpenSSL's SipHash-2-4 of the units' little-endian bytes under the key.
uint64_t opensslSipHash(const sip_hash::Key& key, std::u16string_view units) {
  unsigned char keyBytes[16];
  for (int i = 0; i < 8; ++i) {
    keyBytes[i] = static_cast<unsigned char>(key.k0 >> (8 * i));
    keyBytes[8 + i] = static_cast<unsigned char>(key.k1 >> (8 * i));
  }
  std::string bytes;
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  EVP_MAC* mac = EVP_MAC_fetch(nullptr, "SIPHASH", nullptr);
  EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
  // An output size of 8 selects the 64-bit SipHash variant rather than the 128-bit one.
  size_t size = 8;
  OSSL_PARAM params[] = {OSSL_PARAM_construct_size_t(OSSL_MAC_PARAM_SIZE, &size),
                         OSSL_PARAM_construct_end()};
  unsigned char out[8] = {};
  size_t written = 0;
  EXPECT_EQ(EVP_MAC_init(ctx, keyBytes, sizeof keyBytes, params), 1);
  EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EVP_MAC_final(ctx, out, &written, sizeof out);
  EVP_MAC_CTX_free(ctx);
  EVP_MAC_free(mac);
  EXPECT_EQ(written, 8u);
  uint64_t h = 0;
  // The loop runs from out[7] down, so out[0] ends as the lowest byte of h.
  for (int i = 7; i >= 0; --i) h = h << 8 | out[i];
  return h;
}

TEST(SipHash, AgreesWithOpenSslOverEveryLengthOfABlockOrTwo) {
  std::mt19937_64 rng(57);
  // Lengths of 0 to 40 units are 0 to 80 bytes, so each even tail of 0, 2, 4 or 6 bytes after the
  // 8-byte blocks is met many times. The fixed seed keeps the cases repeatable.
  for (size_t length = 0; length <= 40; ++length) {
    for (int round = 0; round < 8; ++round) {
      const sip_hash::Key key{rng(), rng()};
      std::u16string units;
      for (size_t i = 0; i < length; ++i) units.push_back(static_cast<char16_t>(rng()));
      ASSERT_EQ(sip_hash::of(key, units), opensslSipHash(key, units)) << "length " << length;
    }
  }
}

}  // namespace
