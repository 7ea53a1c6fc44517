#pragma once
// The current font of the page canvas, in the terms of the class library the
// writer was built against: a face name, a whole point size, a colour, a
// character set and the font styles.

#include "pdf/PdfCharsets.h"
#include "pdf/PdfStyleColor.h"

#include <cstdint>
#include <string>

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle bits

struct TFont {
    std::string Name = "Arial";
    std::int32_t Size = 10;  // points
    TPdfColor Color{};       // black
    std::uint8_t Charset = DEFAULT_CHARSET;
    TFontStyles Style = 0;

    bool Has(TFontStyle s) const { return (Style & s) != 0; }
    friend bool operator==(const TFont&, const TFont&) = default;
};
