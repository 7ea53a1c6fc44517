#pragma once
// The current font of the page canvas, in the terms of the class library the
// writer was built against: a face name, a whole point size, a colour, a
// character set and the font styles.

#include <cstdint>
#include <string>

// A colour as 0x00BBGGRR; system colours have the high bit set.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle bits

inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

struct TFont {
    std::string Name = "Arial";
    std::int32_t Size = 10;  // points
    TColor Color = clBlack;
    std::uint8_t Charset = DEFAULT_CHARSET;
    TFontStyles Style = 0;

    bool Has(TFontStyle s) const { return (Style & s) != 0; }
};
