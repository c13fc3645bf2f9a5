#include "runtime/Montgomery.h"

#include <algorithm>
#include <bit>

namespace {

__extension__ typedef unsigned __int128 u128;

// Sliding-window width for an exponent of this many bits: a table of 2^(w-1) odd powers
// pays for itself only on long exponents; short ones (such as 65537) use plain binary.
int windowBits(int bits) {
  if (bits > 671) return 6;
  if (bits > 239) return 5;
  if (bits > 79) return 4;
  if (bits > 23) return 3;
  return 1;
}

int bitAt(const uint32_t* e, int i) { return (e[i >> 5] >> (i & 31)) & 1; }

// A 192-bit column sum of 128-bit word products.
struct ColumnSum {
  uint64_t low = 0, mid = 0, high = 0;

  void add(uint64_t x, uint64_t y) {
    const u128 p = static_cast<u128>(x) * y;
    u128 sum = (static_cast<u128>(mid) << 64 | low) + p;
    high += sum < p;
    low = static_cast<uint64_t>(sum);
    mid = static_cast<uint64_t>(sum >> 64);
  }
  // Adds twice the other sum, which is below 2^191.
  void addTwice(const ColumnSum& other) {
    const uint64_t twiceLow = other.low << 1;
    const uint64_t twiceMid = other.mid << 1 | other.low >> 63;
    const uint64_t twiceHigh = other.high << 1 | other.mid >> 63;
    const u128 x = static_cast<u128>(twiceMid) << 64 | twiceLow;
    const u128 total = (static_cast<u128>(mid) << 64 | low) + x;
    high += twiceHigh + (total < x);
    low = static_cast<uint64_t>(total);
    mid = static_cast<uint64_t>(total >> 64);
  }
  // Moves on to the next column: the sum shifts down by one word.
  uint64_t next() {
    const uint64_t out = low;
    low = mid;
    mid = high;
    high = 0;
    return out;
  }
};

// Montgomery products summed column by column (product scanning): column k of the
// double-length result collects the word products a[i] b[k - i] and the reduction
// products q[i] m[k - i], so the running sum stays in registers instead of a row in
// memory. In each of the low n columns, q[k] is chosen so that the column's low word
// vanishes; the high n columns are the result, (a b + q m) / R, below 2m. q is scratch
// of n words.
void montgomeryProduct(uint64_t* __restrict t, const uint64_t* __restrict a,
                       const uint64_t* __restrict b, const uint64_t* __restrict m,
                       uint64_t negInverse, int n, uint64_t* __restrict q) {
  ColumnSum sum;
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < k; ++i) {
      sum.add(a[i], b[k - i]);
      sum.add(q[i], m[k - i]);
    }
    sum.add(a[k], b[0]);
    q[k] = sum.low * negInverse;
    sum.add(q[k], m[0]);
    sum.next();  // zero by the choice of q[k]
  }
  for (int k = n; k < 2 * n; ++k) {
    for (int i = k - n + 1; i < n; ++i) {
      sum.add(a[i], b[k - i]);
      sum.add(q[i], m[k - i]);
    }
    t[k - n] = sum.next();
  }
  t[n] = sum.low;
}

// The same for a a: each cross product a[i] a[j] appears twice in its column, so it is
// summed once and doubled, which saves nearly half the word products.
void montgomerySquare(uint64_t* __restrict t, const uint64_t* __restrict a,
                      const uint64_t* __restrict m, uint64_t negInverse, int n,
                      uint64_t* __restrict q) {
  ColumnSum sum;
  // Column k's products of a: a[i] a[k - i] for i from first to k - first.
  auto addSquareColumn = [a, &sum](int k, int first) {
    ColumnSum cross;
    for (int i = first, j = k - first; i < j; ++i, --j) cross.add(a[i], a[j]);
    sum.addTwice(cross);
    if ((k & 1) == 0) sum.add(a[k / 2], a[k / 2]);
  };
  for (int k = 0; k < n; ++k) {
    addSquareColumn(k, 0);
    for (int i = 0; i < k; ++i) sum.add(q[i], m[k - i]);
    q[k] = sum.low * negInverse;
    sum.add(q[k], m[0]);
    sum.next();
  }
  for (int k = n; k < 2 * n; ++k) {
    addSquareColumn(k, k - n + 1);
    for (int i = k - n + 1; i < n; ++i) sum.add(q[i], m[k - i]);
    t[k - n] = sum.next();
  }
  t[n] = sum.low;
}

}  // namespace

MontgomeryModulus::MontgomeryModulus(const uint32_t* words, int count)
    : words_(count), limbs_((count + 1) / 2), m_(toLimbs(words)),
      scratch_(2 * static_cast<size_t>(limbs_) + 1, 0) {
  // Newton's iteration doubles the correct low bits of 1/m each step; an odd m is its
  // own inverse modulo 8.
  const uint64_t m0 = m_[0];
  uint64_t inv = m0;
  for (int i = 0; i < 5; ++i) inv *= 2 - m0 * inv;
  negInverse_ = 0 - inv;
}

void MontgomeryModulus::multiply(uint64_t* r, const uint64_t* a, const uint64_t* b) const {
  const int n = limbs_;
  const uint64_t* m = m_.data();
  uint64_t* t = scratch_.data();
  if (a == b) {
    montgomerySquare(t, a, m, negInverse_, n, t + n + 1);
  } else {
    montgomeryProduct(t, a, b, m, negInverse_, n, t + n + 1);
  }
  // Below 2m: one subtraction at most brings it below m.
  bool subtract = t[n] != 0;
  if (!subtract) {
    subtract = true;  // equal counts as not below
    for (int j = n - 1; j >= 0; --j) {
      if (t[j] != m[j]) {
        subtract = t[j] > m[j];
        break;
      }
    }
  }
  if (subtract) {
    uint64_t borrow = 0;
    for (int j = 0; j < n; ++j) {
      const u128 d = static_cast<u128>(t[j]) - m[j] - borrow;
      r[j] = static_cast<uint64_t>(d);
      borrow = static_cast<uint64_t>(d >> 64) & 1;
    }
  } else {
    std::copy(t, t + n, r);
  }
}

MontgomeryModulus::Limbs MontgomeryModulus::toForm(const Limbs& x) const {
  // x R mod m is the remainder of x shifted up by n limbs: a long division (Knuth's
  // algorithm D) with the divisor shifted so that its top bit is set, which makes each
  // quotient word estimated from the top divisor word at most two too large.
  const int n = limbs_;
  const size_t size = static_cast<size_t>(n);
  const int shift = std::countl_zero(m_[size - 1]);
  auto shiftedUp = [shift](const uint64_t* w, int i) {
    return shift == 0 ? w[i] : w[i] << shift | (i > 0 ? w[i - 1] >> (64 - shift) : 0);
  };
  Limbs v(size), u(2 * size + 1, 0);
  for (int i = 0; i < n; ++i) {
    v[static_cast<size_t>(i)] = shiftedUp(m_.data(), i);
    u[size + static_cast<size_t>(i)] = shiftedUp(x.data(), i);
  }
  if (shift != 0) u[2 * size] = x[size - 1] >> (64 - shift);
  const uint64_t top = v[size - 1];
  for (int j = n; j >= 0; --j) {
    uint64_t* r = u.data() + j;  // the n + 1 words that this quotient word reduces
    // The remainder stays below the divisor, so r[n] is at most its top word.
    const uint64_t estimate =
        r[n] == top ? ~uint64_t{0}
                    : static_cast<uint64_t>((static_cast<u128>(r[n]) << 64 | r[n - 1]) / top);
    uint64_t carry = 0, borrow = 0;
    for (int i = 0; i < n; ++i) {
      const u128 p = static_cast<u128>(estimate) * v[static_cast<size_t>(i)] + carry;
      carry = static_cast<uint64_t>(p >> 64);
      const u128 d = static_cast<u128>(r[i]) - static_cast<uint64_t>(p) - borrow;
      r[i] = static_cast<uint64_t>(d);
      borrow = static_cast<uint64_t>(d >> 64) & 1;
    }
    const u128 d = static_cast<u128>(r[n]) - carry - borrow;
    r[n] = static_cast<uint64_t>(d);
    // Too large an estimate leaves a negative remainder: add the divisor back until
    // the sum carries out of the top word, at most twice.
    for (bool negative = (d >> 64) != 0; negative;) {
      uint64_t c = 0;
      for (int i = 0; i <= n; ++i) {
        const u128 sum = static_cast<u128>(r[i]) + (i < n ? v[static_cast<size_t>(i)] : 0) + c;
        r[i] = static_cast<uint64_t>(sum);
        c = static_cast<uint64_t>(sum >> 64);
      }
      negative = c == 0;
    }
  }
  Limbs out(size);
  for (size_t i = 0; i < size; ++i) {
    out[i] = shift == 0 ? u[i] : u[i] >> shift | u[i + 1] << (64 - shift);
  }
  return out;
}

void MontgomeryModulus::power(const uint32_t* base, const uint32_t* e, int eWords,
                              uint32_t* out) const {
  const size_t size = static_cast<size_t>(limbs_);

  int bits = 32 * eWords;
  while (bits > 0 && !bitAt(e, bits - 1)) --bits;
  if (bits == 0) {
    std::fill(out, out + words_, 0);
    out[0] = 1;
    return;
  }
  const int w = windowBits(bits);
  const Limbs x = toForm(toLimbs(base));

  // The odd powers x, x^3, ..., x^(2^w - 1), in Montgomery form.
  std::vector<Limbs> odd(size_t{1} << (w - 1), Limbs(size));
  odd[0] = x;
  if (odd.size() > 1) {
    Limbs square(size);
    multiply(square.data(), x.data(), x.data());
    for (size_t k = 1; k < odd.size(); ++k) {
      multiply(odd[k].data(), odd[k - 1].data(), square.data());
    }
  }

  // Left to right: the top bit is set, so the accumulator starts as a window's power and
  // never needs the form of 1.
  Limbs acc;
  bool started = false;
  for (int i = bits - 1; i >= 0;) {
    if (!bitAt(e, i)) {
      multiply(acc.data(), acc.data(), acc.data());
      --i;
      continue;
    }
    // The longest window of at most w bits from bit i down that ends in a set bit.
    int low = std::max(i - w + 1, 0);
    while (!bitAt(e, low)) ++low;
    uint32_t value = 0;
    for (int k = i; k >= low; --k) value = value << 1 | static_cast<uint32_t>(bitAt(e, k));
    const Limbs& power = odd[value >> 1];
    if (!started) {
      acc = power;
      started = true;
    } else {
      for (int k = i; k >= low; --k) multiply(acc.data(), acc.data(), acc.data());
      multiply(acc.data(), acc.data(), power.data());
    }
    i = low - 1;
  }

  // Out of the form: a Montgomery product with 1 divides by R once more.
  Limbs one(size, 0);
  one[0] = 1;
  multiply(acc.data(), acc.data(), one.data());
  for (int i = 0; i < words_; ++i) {
    out[i] = static_cast<uint32_t>(acc[static_cast<size_t>(i / 2)] >> (32 * (i & 1)));
  }
}

MontgomeryModulus::Limbs MontgomeryModulus::toLimbs(const uint32_t* words) const {
  Limbs limbs(static_cast<size_t>(limbs_), 0);
  for (int i = 0; i < words_; ++i) {
    limbs[static_cast<size_t>(i / 2)] |= uint64_t{words[i]} << (32 * (i & 1));
  }
  return limbs;
}
