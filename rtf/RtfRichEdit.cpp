#include "rtf/RtfRichEdit.h"

#include "rtf/RtfReader.h"

#include <algorithm>

namespace rtf {

void RichEdit::LoadFromFile(const std::string& path) { SetDocument(LoadFile(path)); }

void RichEdit::SetDocument(Document doc) {
    doc_ = std::move(doc);
    start_ = length_ = 0;
    firstRun_ = lastRun_ = 0;
    differs_ = 0;
    startHint_ = endHint_ = 0;
}

void RichEdit::SelectAll() {
    start_ = 0;
    length_ = doc_.Length();
}

void RichEdit::SetSelStart(std::size_t start) {
    start_ = std::min(start, doc_.Length());
    length_ = 0;
}

void RichEdit::SetSelLength(std::size_t length) { length_ = std::min(length, doc_.Length() - start_); }

std::string RichEdit::SelText() const { return doc_.Text().substr(start_, length_); }

const CharFormat& RichEdit::SelAttributes() const { return doc_.FormatAt(start_); }

unsigned RichEdit::SelSameAttributes() const {
    if (length_ <= 1) return sameAll;
    const auto& runs = doc_.Runs();
    const std::size_t first = doc_.RunIndexAt(start_, startHint_);
    const std::size_t last = doc_.RunIndexAt(start_ + length_ - 1, endHint_);
    if (first != firstRun_ || last < lastRun_) {
        firstRun_ = lastRun_ = first;
        differs_ = 0;
    }
    for (; lastRun_ < last; ++lastRun_) differs_ |= runs[lastRun_ + 1].differs;
    return sameAll & ~differs_;
}

const ParaFormat& RichEdit::SelParagraph() const { return doc_.ParaFormatAt(start_); }

}  // namespace rtf
