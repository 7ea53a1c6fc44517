#pragma once
// A TrueType font resource of the open document: one per face name, bold and
// italic setting and character set, shared by every size. At its first use it
// measures the font at 100 points and writes its objects (font program when
// embedded, widths array, font descriptor, encoding of a non-ANSI set, font
// dictionary); the canvas then uses its resource name ("/F" and its place in
// the canvas font list) and its metrics per point of font size.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/Font.h"
#include "platform/core/FontQuery.h"

class TPdfCanvas;

class TPdfFont {
public:
    // Notes the source font's name, styles and character set; writes nothing.
    TPdfFont(TPdfCanvas& canvas, const TFont& source);
    TPdfFont(const TPdfFont&) = delete;
    TPdfFont& operator=(const TPdfFont&) = delete;
    virtual ~TPdfFont() = default;

    // Measures the font and writes its objects; raises through the canvas
    // (abandoning the document) when the font is not a TrueType font.
    void LoadMetrics();

    // The face name as installed (else as given) with ",Bold", ",Italic" or
    // ",BoldItalic".
    static std::string BaseFontName(const TFont& font);
    // BaseFontName, "|" and the character set as given (DEFAULT unresolved).
    static std::string FontKey(const TFont& font);
    // A valid PDF name of any text: bytes outside '!'..'~', the delimiters
    // and '#' become '#' and two hex digits (a blank is "#20").
    static std::string EscapeName(std::string_view name);
    // The lines of a widths array: 16 widths to a line, each followed by a blank.
    static std::vector<std::string> WidthsLines(const std::vector<std::int32_t>& widths);
    // The descriptor flags of a font.
    static std::int32_t DescriptorFlags(bool symbolic, unsigned pitchAndFamily, bool italic);
    // The character set that DEFAULT stands for on a system of that ANSI code page.
    static std::uint8_t CharsetOfCodePage(int codePage);

    const std::string& Key() const { return key_; }
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(std::string name) { resourceName_ = std::move(name); }
    std::int32_t FontDictNumber() const { return fontDictNumber_; }
    const std::string& FontName() const { return fontName_; }
    const std::string& BaseFont() const { return baseFontName_; }
    std::uint8_t Charset() const { return charset_; }
    std::uint8_t RtlColumn() const { return rtlColumn_; }
    bool Embedded() const { return embedded_; }
    bool Symbolic() const { return symbolic_; }
    std::uint8_t FirstChar() const { return firstChar_; }
    std::uint8_t LastChar() const { return lastChar_; }

    // Metrics per point of font size.
    long double AscentPerPoint() const { return ascentPerPoint_; }
    long double UnderlineThickness() const { return underlineThickness_; }
    long double UnderlinePosition() const { return underlinePosition_; }
    long double StrikeOutThickness() const { return strikeOutThickness_; }
    long double StrikeOutPosition() const { return strikeOutPosition_; }

private:
    void SelectCharset(const TFont& source);
    void EmbedFontFile();
    void WriteFontObjects();
    std::int32_t WriteWidths();
    std::int32_t WriteDescriptor();
    void WriteEncoding();
    void WriteFontDictionary(std::int32_t widths, std::int32_t descriptor);
    bool InNonEmbeddedFonts() const;
    std::int32_t Scaled(long double value) const;

    long double ascentPerPoint_ = 0;
    platform::FontRequest request_;  // the source font, sized when measured
    TPdfCanvas& canvas_;
    std::uint8_t charset_ = 0;
    bool embedded_ = false;
    std::int32_t fontFileNumber_ = 0;
    std::int32_t encodingNumber_ = 0;
    std::uint8_t firstChar_ = 0;
    std::string key_;
    std::string fontName_;
    std::string resourceName_;
    std::uint8_t lastChar_ = 0;
    std::int32_t fontDictNumber_ = 0;
    platform::OutlineTextMetrics outline_;
    std::string baseFontName_;
    std::uint8_t rtlColumn_ = 0;
    long double scale_ = 0;
    long double strikeOutThickness_ = 0;
    long double strikeOutPosition_ = 0;
    bool symbolic_ = false;
    platform::TextMetrics textMetrics_;
    long double underlineThickness_ = 0;
    long double underlinePosition_ = 0;
};
