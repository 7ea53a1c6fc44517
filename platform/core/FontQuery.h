#pragma once
// Font queries for measuring text and for writing fonts into documents, built
// on fontconfig (finding the font file) and FreeType (reading it). The values
// are given the way the Windows font queries give them: whole pixels of a font
// whose em is a whole number of pixels, at a stated resolution (96 pixels per
// inch for the measuring device), for the 8-bit codes of the code page that
// the font's character set selects.
//
// Faces are opened once per process and their per-code-page tables built once,
// so a query never reopens a font file; only GetFontData reads the file again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Windows character-set codes used by the program.
namespace charset {
inline constexpr int kAnsi = 0;
inline constexpr int kDefault = 1;
inline constexpr int kSymbol = 2;
inline constexpr int kTurkish = 162;
inline constexpr int kGreek = 161;
inline constexpr int kHebrew = 177;
inline constexpr int kArabic = 178;
inline constexpr int kBaltic = 186;
inline constexpr int kRussian = 204;
inline constexpr int kEastEurope = 238;
}  // namespace charset

// Bits of TextMetrics::pitchAndFamily.
inline constexpr int kVariablePitch = 0x01;  // set for proportional fonts
inline constexpr int kVectorFont = 0x02;
inline constexpr int kTrueTypeFont = 0x04;
// Family, the high nibble of pitchAndFamily.
inline constexpr int kFamilyDontCare = 0x00;
inline constexpr int kFamilyRoman = 0x10;
inline constexpr int kFamilySwiss = 0x20;
inline constexpr int kFamilyModern = 0x30;
inline constexpr int kFamilyScript = 0x40;
inline constexpr int kFamilyDecorative = 0x50;

// The code page of a character set: DEFAULT takes the system's ANSI code
// page when it is one of 1250..1257, SYMBOL and sets without a code page of
// their own take 1252.
int CodePageOfCharset(int charsetCode);

// Em height in pixels of a font of the given point size at the resolution
// (rounded, halves away from zero), and back. A result beyond the int range
// stops at its limit; so do the pixel values of a MeasuringFont.
int PixelsOfPoints(int points, int pixelsPerInch);
int PointsOfPixels(int pixels, int pixelsPerInch);

// What a font is asked for by. The name is single-byte text in the system's
// ANSI code page.
struct FontRequest {
    std::string name;
    int pixelsPerEm = 13;
    bool bold = false;
    bool italic = false;
    int charset = charset::kDefault;
};

struct TextMetrics {
    int height = 0;            // ascent + descent: the cell height
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;   // height - em
    int externalLeading = 0;
    int weight = 400;
    bool italic = false;
    unsigned char firstChar = 0;
    unsigned char lastChar = 0;
    unsigned char pitchAndFamily = 0;
    unsigned char charSet = 0;  // the requested set, DEFAULT resolved
};

// Licence bits of OutlineTextMetrics::fsType, as the Windows outline metrics
// give them (not the raw bits of the font's OS/2 table): a font whose licence
// is restricted, or allows bitmaps only, may not be embedded.
inline constexpr unsigned kEmbeddingForbidden = 0x01;
inline constexpr unsigned kReadOnlyEmbedding = 0x02;

// The outline metrics of a TrueType font; positions are of the centre line of
// the stroke, negative below the baseline.
struct OutlineTextMetrics {
    int emSquare = 0;             // design units per em
    int italicAngle = 0;          // tenths of a degree, negative leaning right
    unsigned fsType = 0;          // licence: kEmbeddingForbidden, kReadOnlyEmbedding
    int underscoreSize = 0;
    int underscorePosition = 0;
    unsigned strikeoutSize = 0;
    int strikeoutPosition = 0;
};

// Left bearing, black box and right bearing of a character, in pixels;
// a + b + c is its advance width.
struct AbcWidth {
    int a = 0;
    unsigned b = 0;
    int c = 0;
};

struct TextExtent {
    int cx = 0;
    int cy = 0;
};

struct FaceTables;  // the shared data of one face in one code page

// A font selected for measuring: what the Windows device context answers
// about its selected font. Cheap to copy.
class MeasuringFont {
public:
    // Resolves the request through fontconfig. A name that is not installed
    // is served by fontconfig's substitute, a TrueType one where there is one.
    explicit MeasuringFont(const FontRequest& request);

    // The font file has TrueType outlines.
    bool IsTrueType() const;
    // The file and face the request resolved to.
    const std::string& FilePath() const;
    const std::string& FamilyName() const;

    const TextMetrics& GetTextMetrics() const { return metrics_; }
    // Empty for a font without TrueType outlines.
    std::optional<OutlineTextMetrics> GetOutlineTextMetrics() const;
    // The widths of the codes first..last (within 0..255); false when the
    // range is outside 0..255 or reversed.
    bool GetCharAbcWidths(int first, int last, std::vector<AbcWidth>& out) const;
    // Advance width of the 8-bit text and the cell height, whole pixels.
    TextExtent GetTextExtent(std::string_view text) const;
    int AdvanceWidth(unsigned char code) const { return (*advances_)[code]; }
    // The whole font file; empty when it cannot be read.
    std::optional<std::vector<std::uint8_t>> GetFontData() const;

private:
    std::shared_ptr<const FaceTables> face_;
    std::shared_ptr<const std::vector<int>> advances_;  // 256 pixel advances
    int pixelsPerEm_ = 0;
    TextMetrics metrics_;
};

// The family names of the installed fonts, letter case as installed, sorted
// and without duplicates, in the system's ANSI code page.
const std::vector<std::string>& InstalledFontNames();

// The installed name that equals the name with letter case ignored, or empty.
std::string InstalledFontName(std::string_view name);

}  // namespace platform
