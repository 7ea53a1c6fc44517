#pragma once
// The attributes of rich text as a rich-text control reports them: per
// character a face, a size in whole points, a colour, the font styles,
// protection and a character set; per paragraph an alignment, indents and tab
// stops in whole points and a bullet.

#include <cstdint>
#include <string>
#include <vector>

namespace rtf {

struct Color {
    bool automatic = true;  // the window-text colour; red, green, blue unused
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {false, r, g, b}; }

struct CharFormat {
    std::string face;
    int size = 12;  // whole points
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protect = false;
    int charset = 0;  // the Windows character-set code of the font
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// The attributes a selection compares: each bit set when that attribute is
// the same over the whole selection.
enum SameAttribute : unsigned {
    sameBold = 1u << 0,
    sameColor = 1u << 1,
    sameFace = 1u << 2,
    sameItalic = 1u << 3,
    sameSize = 1u << 4,
    sameStrikeOut = 1u << 5,
    sameUnderline = 1u << 6,
    sameProtect = 1u << 7,
    sameCharset = 1u << 8,
};
inline constexpr unsigned sameAll = (1u << 9) - 1;

// The attributes in which two formats differ, as SameAttribute bits.
unsigned DifferingAttributes(const CharFormat& a, const CharFormat& b);

enum class Alignment { Left, Right, Center, Justify };

// A rich-text control keeps at most this many tab stops per paragraph.
inline constexpr std::size_t kMaxTabStops = 32;

struct ParaFormat {
    Alignment alignment = Alignment::Left;
    int firstIndent = 0;  // the first line's indent from the left margin, points
    int offset = 0;       // the other lines' offset from the first line's indent
    int rightIndent = 0;  // from the right margin
    bool bullet = false;
    std::vector<int> tabs;  // stop positions from the left margin, ascending, points
    friend bool operator==(const ParaFormat&, const ParaFormat&) = default;
};

}  // namespace rtf
