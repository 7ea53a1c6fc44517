/*
 * Puts text into visual order in one pass by inserting characters near the front of the result.
 * The column's marks in RTLChars have to be filled beforehand.
 */
#include "pdf/PdfRtl.h"

std::array<std::array<std::uint8_t, 3>, 256> RTLChars{};
std::array<bool, 3> RTLCharsReady{};

std::string ReorderRightToLeft(const std::string& text, int column) {
    if (column <= 0 || column > 2) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t k = 0;  // insertion point of the run of other characters
    for (const char c : text) {
        if (RTLChars[static_cast<unsigned char>(c)][static_cast<std::size_t>(column)] != 0) {
            result.insert(result.begin(), c);
            k = 0;
        } else {
            // After BA, 1 goes in at 0 and 2 at 1, giving 12BA.
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(k), c);
            ++k;
        }
    }
    return result;
}
