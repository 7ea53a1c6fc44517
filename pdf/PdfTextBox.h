#pragma once
// Line breaking and placement of the text box: a text is broken into lines
// that fit a horizontal band (at line ends, after break characters, at changes
// of writing direction and inside words too long for a line), and each line
// is placed by the alignment. The canvas draws the lines and breaks pages.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct TTextBand {
    std::int32_t Left = 0;           // left edge of every line but the first
    std::int32_t Right = 0;          // right edge of every line
    std::int32_t FirstLineLeft = 0;  // left edge of the first line
    int Alignment = 0;               // 0 left, 1 right, 2 centre
};

// A line of the text: Length characters from Start (line-end characters excluded).
struct TTextLine {
    std::size_t Start = 0;
    std::size_t Length = 0;
    friend bool operator==(const TTextLine&, const TTextLine&) = default;
};

// Width of the Count characters of the text from Start, as the canvas measures them.
using TPieceWidth = std::function<std::int32_t(std::size_t start, std::size_t count)>;

// The lines of text in the band. rtl is the font's right-to-left column (256
// flags, a character is right-to-left where it is not 0), or null for a font
// without right-to-left breaking. Every line after at most one empty first line
// takes at least one character, so the breaking always ends.
std::vector<TTextLine> BreakTextLines(std::string_view text, const TTextBand& band, const TPieceWidth& width,
                                      const std::uint8_t* rtl);

// Left edge of line number `line` (0 the first) of width w by the alignment,
// never left of band.Left. Centring rounds an exact half to the even neighbour.
std::int32_t LineLeftEdge(const TTextBand& band, std::size_t line, std::int32_t w);
