#pragma once
// The font that the page canvas draws and measures with: name, size in whole
// points, colour, character set and the four font styles.

#include <cstdint>
#include <string>
#include <utility>

#include "pdf/PdfCharsets.h"
#include "pdf/PdfStyleColor.h"

enum TFontStyle : unsigned {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
using TFontStyles = unsigned;  // a set of TFontStyle bits

class TFont {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    std::int32_t Size() const { return size_; }
    void SetSize(std::int32_t v) { size_ = v; }
    TPdfColor Color() const { return color_; }
    void SetColor(TPdfColor v) { color_ = v; }
    std::uint8_t Charset() const { return charset_; }
    void SetCharset(std::uint8_t v) { charset_ = v; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles v) { style_ = v; }
    bool Has(TFontStyle s) const { return (style_ & s) != 0; }

private:
    std::string name_ = "Arial";
    std::int32_t size_ = 10;
    TPdfColor color_;
    std::uint8_t charset_ = DEFAULT_CHARSET;
    TFontStyles style_ = 0;
};
