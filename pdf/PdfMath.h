#pragma once
// Signed 32-bit length arithmetic that raises instead of wrapping.

#include "platform/core/Exception.h"

#include <cmath>
#include <cstdint>
#include <limits>

class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("Integer overflow") {}
};

namespace pdfmath {

inline std::int32_t Add(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline std::int32_t Sub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

inline std::int32_t Mul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

// The nearest whole number, an exact half going to the even neighbour;
// EIntOverflow outside the 32-bit range.
inline std::int32_t RoundHalfEven(long double value) {
    if (!std::isfinite(value)) throw EIntOverflow();
    long double r = std::floor(value);
    const long double diff = value - r;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    return static_cast<std::int32_t>(r);
}

}  // namespace pdfmath
