#pragma once
// A rich text as a rich-text control holds it: single-byte text in which a
// paragraph ends with CR LF and a tab is a tab character, a table of character
// runs (each run a start position and a format) and a table of paragraphs
// (each a start position and a paragraph format). Formats are kept once each
// and shared by index, so the tables cost a few bytes per run and paragraph.

#include "rtf/RtfFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf {

class Document {
public:
    struct Run {
        std::uint32_t start = 0;
        std::uint32_t format = 0;
        std::uint16_t differs = 0;  // SameAttribute bits that differ from the run before
    };
    struct Paragraph {
        std::uint32_t start = 0;
        std::uint32_t format = 0;
    };

    Document();

    // --- building, in reading order ---
    std::uint32_t AddFormat(const CharFormat& format);
    std::uint32_t AddParaFormat(const ParaFormat& format);
    // Appends the bytes in the character format of that index.
    void AppendText(std::string_view bytes, std::uint32_t format);
    void AppendChar(char c, std::uint32_t format) { AppendText(std::string_view(&c, 1), format); }
    // Appends CR LF in the character format and ends the open paragraph with
    // the paragraph format; the next paragraph starts after it.
    void EndParagraph(std::uint32_t paraFormat, std::uint32_t charFormat);
    // Ends the last paragraph (it may be empty). endFormat is the character
    // format at the end of the text, which an empty text reports.
    void Finish(std::uint32_t paraFormat, std::uint32_t endFormat);
    void SetDefaultTab(int twips) { defaultTab_ = twips; }

    // --- reading ---
    const std::string& Text() const { return text_; }
    std::size_t Length() const { return text_.size(); }
    const std::vector<Run>& Runs() const { return runs_; }
    const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }
    const CharFormat& Format(std::uint32_t index) const { return formats_[index]; }
    const ParaFormat& ParaFormatOf(std::uint32_t index) const { return paraFormats_[index]; }
    std::size_t FormatCount() const { return formats_.size(); }
    std::size_t ParaFormatCount() const { return paraFormats_.size(); }
    // The run holding the character at position (clamped to the text); the
    // text must not be empty.
    std::size_t RunIndexAt(std::size_t position) const { return RunIndexAt(position, runHint_); }
    // The same, looking first at the run of hint and the one after it, and
    // leaving the answer in hint.
    std::size_t RunIndexAt(std::size_t position, std::size_t& hint) const;
    // The paragraph holding the position (the last one for the end).
    std::size_t ParagraphIndexAt(std::size_t position) const;
    // The format of the character at position; at or after the end that of
    // the last character, and endFormat for an empty text.
    const CharFormat& FormatAt(std::size_t position) const;
    const ParaFormat& ParaFormatAt(std::size_t position) const { return paraFormats_[ParaFormatIndexAt(position)]; }
    // The index of that format.
    std::uint32_t ParaFormatIndexAt(std::size_t position) const;
    // The stop distance of the paragraphs without stops of their own, twips.
    int DefaultTab() const { return defaultTab_; }

private:
    struct FormatHash {
        std::size_t operator()(const CharFormat& f) const;
        std::size_t operator()(const ParaFormat& f) const;
    };

    std::string text_;
    std::vector<Run> runs_;
    std::vector<Paragraph> paragraphs_;
    std::vector<CharFormat> formats_;
    std::vector<ParaFormat> paraFormats_;
    std::unordered_map<CharFormat, std::uint32_t, FormatHash> formatIndex_;
    std::unordered_map<ParaFormat, std::uint32_t, FormatHash> paraFormatIndex_;
    std::uint32_t endFormat_ = 0;
    std::uint32_t openParagraph_ = 0;  // start of the paragraph not yet ended
    bool finished_ = false;
    int defaultTab_ = 720;
    // Where the last position questions were answered: a scan from the
    // start to the end asks about the same or the next run each time.
    mutable std::size_t runHint_ = 0;
    mutable std::size_t paragraphHint_ = 0;
};

}  // namespace rtf
