#pragma once
// The encodings of the non-ANSI character sets: the /Differences rows that
// name, over WinAnsiEncoding, the glyphs of each set's code page, and the
// right-to-left table built from the Arabic and Hebrew rows.

#include <cstdint>
#include <span>
#include <string_view>

// The /Differences rows of a character set (each "code/name/name..."); empty
// for ANSI and for sets without rows.
std::span<const std::string_view> CharsetDifferences(int charset);

// Right-to-left column of a character set: 1 Arabic, 2 Hebrew, else 0.
std::uint8_t RightToLeftColumn(int charset);

// Marks in RTLChars (pdf/PdfRtl.h) the codes that the rows name in the column: a row's first code and
// one more code for each further glyph name.
void AssignRTLChars(std::uint8_t column, std::span<const std::string_view> rows);

// Builds the column from its charset's rows when that has not happened yet
// in this run; column 0 stays without right-to-left codes.
void EnsureRTLColumn(std::uint8_t column);
