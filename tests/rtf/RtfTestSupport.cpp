/*
 * Turns a document into short texts that a failed comparison shows in readable form. RunsOf() cuts
 * the text at the runs' starts and passes each piece through Shown() and its format through
 * Describe(); ParagraphsOf() does the like for paragraph formats.
 */
#include "RtfTestSupport.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace rtftest {

std::string Describe(const rtf::CharFormat& f) {
    std::string s = f.face + " " + std::to_string(f.size);
    if (f.bold) s += " b";
    if (f.italic) s += " i";
    if (f.underline) s += " u";
    if (f.strikeOut) s += " s";
    if (f.protect) s += " p";
    if (!f.color.automatic) {
        // Room for "#", six hex digits and the closing null.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", f.color.red, f.color.green, f.color.blue);
        s += " ";
        s += hex;
    }
    if (f.charset != 0) s += " cs" + std::to_string(f.charset);
    return s;
}

std::string Shown(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair becomes "|"; a lone CR or LF is copied, so a wrong line end shows up in a
        // comparison.
        if (text.compare(i, 2, "\r\n") == 0) {
            s += '|';
            ++i;
        } else {
            s += text[i];
        }
    }
    return s;
}

std::string RunsOf(const rtf::Document& d) {
    std::string s;
    const auto& runs = d.Runs();
    for (std::size_t k = 0; k < runs.size(); ++k) {
        // A run stores only its start: it ends where the next begins, the last one at the
        // document's length.
        const std::size_t end = k + 1 < runs.size() ? runs[k + 1].start : d.Length();
        if (!s.empty()) s += ' ';
        s += "[" + Shown(d.Text().substr(runs[k].start, end - runs[k].start)) + "]" + Describe(d.Format(runs[k].format));
    }
    return s;
}

std::string ParagraphsOf(const rtf::Document& d) {
    // Indexed by the alignment's enum value, so the order must match it.
    static const char kAlign[] = {'L', 'R', 'C', 'J'};
    std::string s;
    for (const auto& p : d.Paragraphs()) {
        const rtf::ParaFormat& f = d.ParaFormatOf(p.format);
        if (!s.empty()) s += ' ';
        s += kAlign[static_cast<int>(f.alignment)];
        s += std::to_string(f.firstIndent) + "." + std::to_string(f.offset) + "." + std::to_string(f.rightIndent);
        if (f.bullet) s += '*';
        for (std::size_t k = 0; k < f.tabs.size(); ++k) s += (k == 0 ? "t" : ",") + std::to_string(f.tabs[k]);
    }
    return s;
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    // The unnamed stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path() / name, std::ios::binary) << bytes;
    return File(name);
}

}  // namespace rtftest
