#pragma once
// Helpers of the RTF tests: documents written out as short texts that a
// table of cases can compare.

#include "rtf/RtfDocument.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <string>

namespace rtftest {

// "Arial 12" followed by " b", " i", " u", " s", " p" for the styles that are
// on, " #rrggbb" for a colour of its own and " cs<code>" for a character set
// other than ANSI.
std::string Describe(const rtf::CharFormat& f);

// Each run as "[text]" and its format, joined by blanks; CR LF shows as "|".
std::string RunsOf(const rtf::Document& d);

// Each paragraph as its alignment (L R C J), "F.L.Q" indents, "*" for a
// bullet and its tab stops after "t", joined by blanks: "L0.0.0 C0.0.0*t36,72".
std::string ParagraphsOf(const rtf::Document& d);

// The text with CR LF shown as "|".
std::string Shown(const std::string& text);

// A temporary folder that writes files.
class TempFolder : public ::TempFolder {
public:
    // Writes the bytes to the file of that name; its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
};

}  // namespace rtftest
