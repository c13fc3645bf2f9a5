// CAST-128 ECB and SHA-256 over 1 MiB and a 2048-bit RSA verification, each timed
// beside OpenSSL's EVP interface on the same data in the same iteration. The counter
// "ours/openssl" is our time over theirs.
#include <benchmark/benchmark.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "engine/core/CAST128.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/RSASigner.h"
#include "runtime/BigInteger.h"

namespace {

// One MiB is both the data size and the byte count passed to runPair for throughput.
constexpr jint kMiB = 1 << 20;

byte__array__ref patternBytes(jint n) {
  byte__array__ref a = newByteArray(n);
  // This is a deterministic pattern that keeps the low byte of the sum: for example, i = 256 gives
  // 33536 + 1 = 33537, stored as 1.
  for (jint i = 0; i < n; ++i) a->data[i] = static_cast<jbyte>(i * 131 + (i >> 8));
  return a;
}

// CAST5 lives in OpenSSL 3's legacy provider. Loading one provider by hand stops the
// default one from loading by itself, so both are loaded, once, for the whole run.
bool loadProviders() {
  // A function-local static is initialised once, so later calls return the cached result. && stops
  // early, so the default provider is not loaded if the legacy one fails.
  static const bool loaded = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr &&
                             OSSL_PROVIDER_load(nullptr, "default") != nullptr;
  return loaded;
}

void BM_CAST128EcbOneMiB(benchmark::State& state) {
  EVP_CIPHER* cast5 = loadProviders() ? EVP_CIPHER_fetch(nullptr, "CAST5-ECB", nullptr) : nullptr;
  if (!cast5) {
    state.SkipWithError("OpenSSL's legacy provider with CAST5 is not available");
    return;
  }
  const byte__array__ref key = patternBytes(16);
  const byte__array__ref in = patternBytes(kMiB);
  const byte__array__ref out = newByteArray(kMiB);
  // EVP_EncryptUpdate may write up to the input length plus one block minus one byte, so 8 spare
  // bytes cover CAST5's 8-byte block.
  std::vector<unsigned char> theirsOut(kMiB + 8);
  ovix_CAST128__ref cipher = make<ovix_CAST128>(key);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // ECB takes no IV, so nullptr is passed; both ciphers use the same 16 key bytes.
  EVP_EncryptInit_ex2(ctx, cast5, reinterpret_cast<const unsigned char*>(key->data), nullptr,
                      nullptr);
  // One MiB is a whole number of 8-byte blocks, so no padding is wanted and the output length
  // equals the input length.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  ovix_bench::runPair(
      state, "openssl", [&] { cipher->encrypt(in, 0, kMiB, out, 0); },
      [&] {
        int n = 0;
        EVP_EncryptUpdate(ctx, theirsOut.data(), &n,
                          reinterpret_cast<const unsigned char*>(in->data), kMiB);
        benchmark::DoNotOptimize(n);
      },
      kMiB);
  // This compares the outputs of the last round of each side.
  if (std::memcmp(theirsOut.data(), out->data, kMiB) != 0) state.SkipWithError("outputs differ");
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(cast5);
}
BENCHMARK(BM_CAST128EcbOneMiB)->Unit(benchmark::kMicrosecond);

void BM_SHA256OneMiB(benchmark::State& state) {
  const byte__array__ref in = patternBytes(kMiB);
  const byte__array__ref ours = newByteArray(32);
  unsigned char theirs[32];
  ovix_SHA256Digest__ref digest = make<ovix_SHA256Digest>();
  ovix_bench::runPair(
      state, "openssl",
      [&] {
        digest->update(in, 0, kMiB);
        digest->doFinal(ours, 0);
      },
      [&] { EVP_Digest(in->data, kMiB, theirs, nullptr, EVP_sha256(), nullptr); }, kMiB);
  if (std::memcmp(theirs, ours->data, 32) != 0) state.SkipWithError("digests differ");
}
BENCHMARK(BM_SHA256OneMiB)->Unit(benchmark::kMicrosecond);

// BN_bn2bin writes the unsigned big-endian magnitude in BN_num_bytes bytes, and sign 1 makes it
// positive. BN_free releases the copy that EVP_PKEY_get_bn_param allocated.
java_math_BigInteger__ref bigParam(EVP_PKEY* key, const char* name) {
  BIGNUM* bn = nullptr;
  EVP_PKEY_get_bn_param(key, name, &bn);
  byte__array__ref bytes = newByteArray(BN_num_bytes(bn));
  BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes->data));
  BN_free(bn);
  return java_math_BigInteger::fromSignMagnitude(1, bytes);
}

void BM_RSAVerify2048(benchmark::State& state) {
  // Key generation and signing happen before runPair, so only verification is timed.
  EVP_PKEY* key = EVP_RSA_gen(2048);
  const byte__array__ref message = patternBytes(200);
  const auto* m = reinterpret_cast<const unsigned char*>(message->data);
  // EVP_PKEY_get_size is 256 bytes for a 2048-bit key; EVP_DigestSign then overwrites sigLength
  // with the length actually written.
  std::vector<unsigned char> sig(static_cast<size_t>(EVP_PKEY_get_size(key)));
  size_t sigLength = sig.size();
  EVP_MD_CTX* signCtx = EVP_MD_CTX_new();
  EVP_DigestSignInit(signCtx, nullptr, EVP_sha256(), nullptr, key);
  EVP_DigestSign(signCtx, sig.data(), &sigLength, m, 200);
  EVP_MD_CTX_free(signCtx);

  ovix_RSASigner__ref signer = make<ovix_RSASigner>(
      make<ovix_SHA256Digest>(), make<ovix_RSAPublicKey>(bigParam(key, OSSL_PKEY_PARAM_RSA_N),
                                                         bigParam(key, OSSL_PKEY_PARAM_RSA_E)));
  byte__array__ref signature = newByteArray(static_cast<jint>(sigLength));
  std::memcpy(signature->data, sig.data(), sigLength);
  bool oursOk = true, theirsOk = true;
  ovix_bench::runPair(
      state, "openssl",
      [&] {
        signer->update(message, 0, 200);
        // The &= keeps a failure from any round, not just the last.
        oursOk &= signer->verify(signature);
      },
      [&] {
        // A fresh context per round puts context set-up on OpenSSL's timed side.
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        theirsOk &= EVP_DigestVerify(ctx, sig.data(), sigLength, m, 200) == 1;
        EVP_MD_CTX_free(ctx);
      },
      0);
  if (!oursOk || !theirsOk) state.SkipWithError("a verification failed");
  EVP_PKEY_free(key);
}
BENCHMARK(BM_RSAVerify2048)->Unit(benchmark::kMicrosecond);

}  // namespace
