#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

std::string PdfIntToStr(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// |value| in thousandths, rounded half away from zero on the value's 18
// significant decimal digits (the precision of the extended type), so that
// a number written as 0.0005 rounds up like its decimal text.
std::uint64_t Thousandths(long double magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    // d.ddddddddddddddddde[+-]xx
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int kept = exponent + 1 + 3;  // digits up to the thousandths
    if (kept < 0) return 0;
    if (kept >= static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(kept) - digits.size(), '0');
        return std::stoull(digits);
    }
    const bool up = digits[static_cast<std::size_t>(kept)] >= '5';
    const std::uint64_t n = kept == 0 ? 0 : std::stoull(digits.substr(0, static_cast<std::size_t>(kept)));
    return n + (up ? 1 : 0);
}

}  // namespace

std::string PdfFloatToStr(long double value) {
    if (!std::isfinite(value)) return "0";
    // The writer's numbers come from 32-bit lengths; the clamp only keeps the
    // conversion below defined.
    value = std::clamp(value, -9.0e15L, 9.0e15L);
    const std::uint64_t magnitude = Thousandths(std::fabs(value));
    if (magnitude == 0) return "0";
    std::string text = value < 0 ? "-" : "";
    text += PdfIntToStr(static_cast<std::int64_t>(magnitude / 1000));
    const auto fraction = static_cast<unsigned>(magnitude % 1000);
    if (fraction != 0) {
        const char digits[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                                char('0' + fraction % 10)};
        std::size_t length = 3;
        while (digits[length - 1] == '0') --length;
        text += '.';
        text.append(digits, length);
    }
    return text;
}
