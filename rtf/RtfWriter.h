#pragma once
// Writing rich text as RTF, the way a rich-text control saves its text: the
// header with \ansi\ansicpg1252, the font table, a colour table when a run
// has a colour of its own, each line a paragraph (a \par between lines),
// "\", "{" and "}" escaped, tabs as \tab, bytes above 127 and control
// characters as \'hh, and the character formats of the runs. What it writes
// the reader reads back to the same text and formats.

#include "rtf/RtfFormat.h"

#include <string>
#include <vector>

namespace rtf {

struct TextRun {
    std::string text;  // single-byte, in the code page of the format's character set
    CharFormat format;
};
using TextLine = std::vector<TextRun>;

// The RTF of the lines; defaultFormat is the format of the text before the
// first run (and of an empty text).
std::string WriteRtf(const std::vector<TextLine>& lines, const CharFormat& defaultFormat);

// Writes WriteRtf's text to the file. When the file cannot be created or
// written raises Exception "Cannot create file "<path>". <system's reason>"
// and leaves no file of that name behind.
void SaveRtfFile(const std::string& path, const std::vector<TextLine>& lines, const CharFormat& defaultFormat);

}  // namespace rtf
