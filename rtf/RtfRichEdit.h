#pragma once
// A rich-text control without a window: it loads a file and answers the
// selection questions of a rich edit from the document's run and paragraph
// tables. Positions count characters of the text from 0, a paragraph end
// (CR LF) counting two. A scan that moves the selection forward through the
// text costs O(1) per question.

#include "rtf/RtfDocument.h"

#include <cstddef>
#include <string>

namespace rtf {

class RichEdit {
public:
    // RTF, else plain text; LoadError when the file cannot be read.
    void LoadFromFile(const std::string& path);
    void SetDocument(Document doc);
    const Document& Doc() const { return doc_; }

    std::size_t TextLength() const { return doc_.Length(); }
    void SelectAll();
    std::size_t SelStart() const { return start_; }
    std::size_t SelLength() const { return length_; }
    // Both clip to the text; SetSelStart empties the selection.
    void SetSelStart(std::size_t start);
    void SetSelLength(std::size_t length);
    std::string SelText() const;

    // The character format of the selection's first character; for an empty
    // selection that of the character at its place (the last one at the end).
    const CharFormat& SelAttributes() const;
    // The SameAttribute bits of the attributes that are the same over the
    // whole selection.
    unsigned SelSameAttributes() const;
    // The format of the paragraph that holds the selection's start.
    const ParaFormat& SelParagraph() const;

private:
    Document doc_;
    std::size_t start_ = 0;
    std::size_t length_ = 0;
    // The differences found over the runs first..last when last asked: a
    // selection that grows from the same start adds only its new runs.
    mutable std::size_t firstRun_ = 0;
    mutable std::size_t lastRun_ = 0;
    mutable unsigned differs_ = 0;
    mutable std::size_t startHint_ = 0;
    mutable std::size_t endHint_ = 0;
};

}  // namespace rtf
