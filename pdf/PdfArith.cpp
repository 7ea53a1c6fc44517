/*
 * Turns results that do not fit 32 bits into exceptions.
 */
#include "pdf/PdfArith.h"

#include "pdf/PdfError.h"

#include <cmath>
#include <limits>

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

std::int32_t RoundHalfEven(long double value) {
    if (!std::isfinite(value)) throw EIntOverflow();
    long double r = std::floor(value);
    const long double diff = value - r;
    // 2.5 stays 2 and 3.5 becomes 4; -2.5 has floor -3, which is odd, and becomes -2.
    if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
    // Tested after rounding, because 2147483647.5 leaves the range only by rounding up.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    return static_cast<std::int32_t>(r);
}
