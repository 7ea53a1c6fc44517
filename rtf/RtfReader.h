#pragma once
// Reading rich text into a Document, as the rich-text control loads a file:
// RTF when the bytes begin with "{\rtf", else plain text in the default
// format (one paragraph per line, "Courier New" 10 points, Windows-1252).
//
// RTF is read in reading order. The text, the character formats (face, size,
// colour, bold, italic, underline, strike-out, protection, character set) and
// the paragraph formats (alignment, indents, tab stops, bullets of \pn and of
// list levels) are kept; destinations that are not text (font, colour, style
// and list tables, info, pictures, objects, field instructions, headers,
// footers, footnotes, {\*\...}) and hidden text are skipped; a field's result
// is kept; a table cell end reads as a tab and a row end as a paragraph end.
// Broken input is read as far as it goes: it never fails, and costs memory
// and time in proportion to its length.

#include "rtf/RtfDocument.h"

#include "platform/core/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rtf {

// A file that cannot be read as rich text: missing, a folder, unreadable,
// not a regular file, or larger than kMaxFileBytes.
class LoadError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

inline constexpr const char* kPlainTextFace = "Courier New";
inline constexpr int kPlainTextSize = 10;
// The face of RTF text whose font the font table does not name.
inline constexpr const char* kDefaultFace = "Arial";

bool IsRtf(std::string_view bytes);
Document ReadRtf(std::string_view bytes);
Document ReadPlainText(std::string_view bytes);
// RTF, else plain text.
Document ReadRichText(std::string_view bytes);
// Reads the file; LoadError when it cannot.
Document LoadFile(const std::string& path);

}  // namespace rtf
