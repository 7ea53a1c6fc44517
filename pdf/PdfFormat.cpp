#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

TPdfIntText::TPdfIntText(std::int64_t value) {
    const auto result = std::to_chars(digits_, digits_ + sizeof digits_, value);
    length_ = static_cast<std::size_t>(result.ptr - digits_);
}

std::string PdfIntToStr(std::int64_t value) { return std::string(TPdfIntText(value).View()); }

namespace {

// |value| in thousandths, rounded half away from zero on the value's 18
// significant decimal digits (the precision of the extended type), so that
// a number written as 0.0005 rounds up like its decimal text. From the
// value's text: slow, for every value.
std::uint64_t ThousandthsFromText(long double magnitude) {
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

__extension__ typedef unsigned __int128 UInt128;  // GCC's and clang's

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

// The same by exact integer arithmetic, for magnitudes from 0.01 below
// 10^15 (the numbers of pages, colours and text): the value is
// mantissa × 2^-shift, so magnitude × 10^q is mantissa × 10^q / 2^shift,
// whose quotient and remainder a 128-bit product gives exactly. With q such
// that the quotient has 18 digits, rounding it half to even (as the text
// above is rounded) gives the 18 significant digits N; the thousandths are
// N / 10^(q-3), rounded half up. Nothing when the magnitude lies outside.
std::optional<std::uint64_t> ThousandthsExactly(long double magnitude) {
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent);  // [0.5, 1) × 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - exponent;
    if (exponent < -6 || exponent > 50) return std::nullopt;
    // 10^(e10) <= magnitude < 10^(e10 + 1) with e10 about exponent × log10(2).
    int q = 17 - static_cast<int>(std::floor((exponent - 1) * 0.30102999566398120));
    UInt128 product = 0;
    std::uint64_t quotient = 0;
    for (int tries = 0; tries < 3; ++tries) {
        if (q < 3 || q > 19) return std::nullopt;
        product = static_cast<UInt128>(mantissa) * kPowersOfTen[q];
        const UInt128 whole = product >> shift;
        if (whole >= kPowersOfTen[18]) {
            --q;
        } else if (whole < kPowersOfTen[17]) {
            ++q;
        } else {
            quotient = static_cast<std::uint64_t>(whole);
            break;
        }
    }
    if (quotient == 0) return std::nullopt;
    const UInt128 remainder = product - (static_cast<UInt128>(quotient) << shift);
    const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
    const std::uint64_t digits = quotient + ((remainder > half || (remainder == half && quotient % 2 != 0)) ? 1 : 0);
    const std::uint64_t unit = kPowersOfTen[q - 3];
    return digits / unit + ((digits % unit) * 2 >= unit ? 1 : 0);
}

std::uint64_t Thousandths(long double magnitude) {
    if (magnitude == 0) return 0;
    if (const auto exact = ThousandthsExactly(magnitude)) return *exact;
    return ThousandthsFromText(magnitude);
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
