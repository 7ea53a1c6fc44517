#pragma once
// The character-set names of the "FontCharset" style parameter and the
// character-set codes they select.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct TPdfCharsetName {
    const char* Name;
    std::uint8_t Code;
};

inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

inline constexpr std::array<TPdfCharsetName, 8> CharsetTable{{
    {"ANSI", 0},
    {"ARABIC", 178},
    {"BALTIC", 186},
    {"EASTEUROPE", 238},
    {"GREEK", 161},
    {"HEBREW", 177},
    {"RUSSIAN", 204},
    {"TURKISH", 162},
}};

// The code of the first table name equal to the value upper-cased, if any.
std::optional<std::uint8_t> CharsetFromName(std::string_view name);
