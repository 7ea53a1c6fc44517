#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string PdfIntToStr(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PdfFloatToStr(long double value) {
    if (!std::isfinite(value)) return "0";
    // The writer's numbers come from 32-bit lengths; the clamp only keeps the
    // conversion below defined.
    value = std::clamp(value, -9.0e15L, 9.0e15L);
    const long double scaled = std::round(value * 1000.0L);  // halves away from zero
    const auto thousandths = static_cast<std::int64_t>(scaled);
    if (thousandths == 0) return "0";
    const std::uint64_t magnitude =
        thousandths < 0 ? static_cast<std::uint64_t>(-thousandths) : static_cast<std::uint64_t>(thousandths);
    std::string text = thousandths < 0 ? "-" : "";
    text += PdfIntToStr(static_cast<std::int64_t>(magnitude / 1000));
    unsigned fraction = static_cast<unsigned>(magnitude % 1000);
    if (fraction != 0) {
        char digits[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                          char('0' + fraction % 10), 0};
        int length = 3;
        while (digits[length - 1] == '0') --length;
        text += '.';
        text.append(digits, static_cast<size_t>(length));
    }
    return text;
}
