// Modular exponentiation by Montgomery multiplication on 64-bit limbs: the fast path of
// BigInteger::modPow for odd moduli. Multiplying in Montgomery form (x R mod m, with R
// the power of two 2^(64 * limbs) above the modulus) reduces each product by additions
// and word products instead of a long division. It needs an odd modulus; BigInteger
// keeps its division-based path for even ones.
#pragma once

#include <cstdint>
#include <vector>

class MontgomeryModulus {
 public:
  // The modulus as `count` unsigned 32-bit words, least significant first; it must be
  // odd and its top word non-zero.
  MontgomeryModulus(const uint32_t* words, int count);

  // out = x^e mod m, for x below m (as many words as the modulus) and an unsigned
  // exponent of eWords words. out has room for the modulus' word count. The modulus
  // must be above 1.
  void power(const uint32_t* x, const uint32_t* e, int eWords, uint32_t* out) const;

 private:
  using Limbs = std::vector<uint64_t>;

  // Words of the modulus' length as limbs.
  Limbs toLimbs(const uint32_t* words) const;
  // x R mod m, for x below m.
  Limbs toForm(const Limbs& x) const;
  // r = a b / R mod m, for a and b below m; r may be a or b.
  void multiply(uint64_t* r, const uint64_t* a, const uint64_t* b) const;

  int words_;
  int limbs_;
  Limbs m_;
  uint64_t negInverse_;     // -1/m mod 2^64
  mutable Limbs scratch_;   // a product being reduced (n + 1 limbs) and its n quotient limbs
};
