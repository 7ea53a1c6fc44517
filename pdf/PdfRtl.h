#pragma once
// Right-to-left characters. RTLChars marks, per byte value and column (0
// none, 1 Arabic, 2 Hebrew), the codes written right to left in fonts of
// that column; the fonts build a column when they first need it.

#include <array>
#include <cstdint>
#include <string>

extern std::array<std::array<std::uint8_t, 3>, 256> RTLChars;
extern std::array<bool, 3> RTLCharsReady;

// The text in visual order for a font of the given column: right-to-left
// characters come out reversed, each run of other characters keeps its own
// order where it belongs (AB12CD with A..D right to left gives DC12BA).
// Column 0 gives the text unchanged.
std::string ReorderRightToLeft(const std::string& text, int column);
