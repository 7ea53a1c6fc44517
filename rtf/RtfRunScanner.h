#pragma once
// Cuts the text of a rich text into the runs that a renderer writes, as a
// scan that asks a rich-text control about each character would: a run
// ends before a tab, before a paragraph end (CR LF) and before the first
// character at which one of the compared attributes is no longer the same
// over the run; the last run ends at the end of the text. Where a tab or a
// paragraph end is also where an attribute changes, the tab or the
// paragraph end ends the run.
//
// Each question looks at the text and the run table from where the last
// answer left off, so cutting a whole text costs one pass over it.

#include "rtf/RtfDocument.h"

#include <cstddef>

namespace rtf {

class RunScanner {
public:
    enum class Cut { Tab, LineEnd, Format, End };
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        Cut cut = Cut::End;
        std::size_t next = 0;  // where the run after it starts: past the tab or the CR LF
    };

    // compared: the SameAttribute bits whose change ends a run.
    RunScanner(const Document& doc, unsigned compared) : doc_(doc), compared_(compared) {}

    // The run that starts at start (at most the text's length).
    Run RunFrom(std::size_t start);

private:
    // The answer to a question from `from`: it answers the questions from
    // every later position up to it, too.
    struct Found {
        std::size_t from = 0;
        std::size_t at = 0;
        bool known = false;
    };
    std::size_t NextTab(std::size_t from);          // the first tab at or after from
    std::size_t NextLineEnd(std::size_t from);      // the first CR LF at or after from
    std::size_t NextFormatChange(std::size_t from); // the first run start after from that changes a compared attribute

    const Document& doc_;
    unsigned compared_;
    Found tab_;
    Found lineEnd_;
    Found format_;
    std::size_t runHint_ = 0;
};

}  // namespace rtf
