// The system's arithmetic conventions in one place: division by zero gives quotient 0
// and remainder = dividend, overflow wraps, shift counts are masked, float-to-int
// saturates with NaN giving 0. Never let INT_MIN / -1 reach the hardware divide.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace arith {

inline int32_t div(int32_t a, int32_t b) noexcept {
  if (b == 0) return 0;
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}
inline int32_t rem(int32_t a, int32_t b) noexcept {
  if (b == 0) return a;
  if (b == -1) return 0;
  return a % b;
}
inline int64_t div64(int64_t a, int64_t b) noexcept {
  if (b == 0) return 0;
  if (b == -1) return static_cast<int64_t>(0ull - static_cast<uint64_t>(a));
  return a / b;
}
inline int64_t rem64(int64_t a, int64_t b) noexcept {
  if (b == 0) return a;
  if (b == -1) return 0;
  return a % b;
}

// A word's bits as unsigned, for the multi-word arithmetic.
inline uint32_t u32(int32_t w) noexcept { return static_cast<uint32_t>(w); }

inline int32_t neg(int32_t a) noexcept { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int64_t neg64(int64_t a) noexcept {
  return static_cast<int64_t>(0ull - static_cast<uint64_t>(a));
}

inline int32_t shl(int32_t a, int32_t s) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << (s & 31));
}
inline int32_t shr(int32_t a, int32_t s) noexcept { return a >> (s & 31); }
inline int32_t ushr(int32_t a, int32_t s) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) >> (s & 31));
}
inline int64_t shl64(int64_t a, int32_t s) noexcept {
  return static_cast<int64_t>(static_cast<uint64_t>(a) << (s & 63));
}
inline int64_t shr64(int64_t a, int32_t s) noexcept { return a >> (s & 63); }
inline int64_t ushr64(int64_t a, int32_t s) noexcept {
  return static_cast<int64_t>(static_cast<uint64_t>(a) >> (s & 63));
}

// Float to integer: saturates at the type's range, NaN gives 0.
template <class I>
inline I toInt(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  if (v <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  return static_cast<I>(v);
}
inline int32_t f2i(double v) noexcept { return toInt<int32_t>(v); }
inline int64_t f2l(double v) noexcept { return toInt<int64_t>(v); }

}  // namespace arith
