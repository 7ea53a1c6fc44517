#pragma once
// 32-bit arithmetic of the writer's lengths: sums and products that leave the
// signed 32-bit range raise EIntOverflow instead of wrapping, and rounding to
// a whole number takes the nearest one, an exact half going to the even
// neighbour.

#include <cstdint>

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);

// Nearest whole number, halves to even; EIntOverflow outside the 32-bit range.
std::int32_t RoundHalfEven(long double value);
