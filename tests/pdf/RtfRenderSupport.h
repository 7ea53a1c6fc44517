#pragma once
// Helpers of the RTF rendering tests: the text objects of the page under way
// read back from the canvas's content lines, in document units.

#include "pdf/Pdf.h"

#include <string>
#include <vector>

namespace pdftest {

struct DrawnText {
    std::string text;  // the bytes, unescaped
    std::string font;  // the font's face name
    int charset = 0;   // the PDF font's character set
    int size = 0;      // points
    int x = 0, y = 0;  // the line's left edge and top, document units
    std::string color; // "r g b"
};

// The text objects of the page under way, in drawing order.
std::vector<DrawnText> DrawnTexts(TPdfCanvas& canvas);

// The words of a text as a PDF reader extracts it (blanks, line and page
// breaks between them dropped).
std::vector<std::string> WordsOf(const std::string& text);

// The number at the start of the text, read with a full stop whatever the
// user's locale.
double NumberOf(const std::string& text);

// The texts alone.
std::vector<std::string> TextsOf(const std::vector<DrawnText>& drawn);

}  // namespace pdftest
