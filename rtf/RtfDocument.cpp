/*
 * Builds a text with its run and paragraph tables, then answers which format holds at a position.
 * Formats are added first, as text and paragraphs refer to them by index; text is appended in
 * reading order, and Finish enters the last paragraph. Both tables stay sorted by start, which the
 * lookups rely on. Even const lookups write the remembered hints, so readers of one document share
 * state.
 */
#include "rtf/RtfDocument.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace rtf {
namespace {

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Narrows a size to the tables' 32-bit type and throws where it would otherwise wrap around.
std::uint32_t Position(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw Exception("Rich text too long");
    return static_cast<std::uint32_t>(size);
}

}  // namespace

// A set bit means different here: formats unlike in bold and size only give 1 | 16 = 17.
unsigned DifferingAttributes(const CharFormat& a, const CharFormat& b) {
    unsigned bits = 0;
    if (a.bold != b.bold) bits |= sameBold;
    if (a.color != b.color) bits |= sameColor;
    if (a.face != b.face) bits |= sameFace;
    if (a.italic != b.italic) bits |= sameItalic;
    if (a.size != b.size) bits |= sameSize;
    if (a.strikeOut != b.strikeOut) bits |= sameStrikeOut;
    if (a.underline != b.underline) bits |= sameUnderline;
    if (a.protect != b.protect) bits |= sameProtect;
    if (a.charset != b.charset) bits |= sameCharset;
    return bits;
}

std::size_t Document::FormatHash::operator()(const CharFormat& f) const {
    std::size_t h = std::hash<std::string>()(f.face);
    Mix(h, static_cast<std::size_t>(f.size));
    // The automatic flag takes bit 24, above red's bits 16 to 23, so it can't overlap a colour
    // value.
    Mix(h, (f.color.automatic ? 1u << 24 : 0u) | (f.color.red << 16) | (f.color.green << 8) | f.color.blue);
    Mix(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strikeOut ? 8u : 0u) |
               (f.protect ? 16u : 0u));
    Mix(h, static_cast<std::size_t>(f.charset));
    return h;
}

std::size_t Document::FormatHash::operator()(const ParaFormat& f) const {
    std::size_t h = static_cast<std::size_t>(f.alignment);
    Mix(h, static_cast<std::size_t>(f.firstIndent));
    Mix(h, static_cast<std::size_t>(f.offset));
    Mix(h, static_cast<std::size_t>(f.rightIndent));
    Mix(h, f.bullet ? 1 : 0);
    for (const int t : f.tabs) Mix(h, static_cast<std::size_t>(t));
    return h;
}

// Puts the default formats at index 0 of both tables, so index 0 is valid before anything is
// added.
Document::Document() {
    AddFormat(CharFormat{});
    AddParaFormat(ParaFormat{});
}

std::uint32_t Document::AddFormat(const CharFormat& format) {
    // The size before insertion is the index a new format will get; for a duplicate the earlier
    // index is kept and returned.
    const auto [it, added] = formatIndex_.try_emplace(format, Position(formats_.size()));
    if (added) formats_.push_back(format);
    return it->second;
}

std::uint32_t Document::AddParaFormat(const ParaFormat& format) {
    const auto [it, added] = paraFormatIndex_.try_emplace(format, Position(paraFormats_.size()));
    if (added) paraFormats_.push_back(format);
    return it->second;
}

void Document::AppendText(std::string_view bytes, std::uint32_t format) {
    if (bytes.empty()) return;
    const std::uint32_t start = Position(text_.size());
    // Checks the new end before anything is appended, so a text that grows too long throws with
    // the tables unchanged.
    Position(text_.size() + bytes.size());
    text_.append(bytes);
    // Equal formats share an index, so comparing indexes is enough to extend the last run. "ab"
    // and "c" in format 1, then "d" in format 2, give runs starting at 0 and 3.
    if (!runs_.empty() && runs_.back().format == format) return;
    const unsigned differs = runs_.empty() ? 0 : DifferingAttributes(formats_[runs_.back().format], formats_[format]);
    runs_.push_back({start, format, static_cast<std::uint16_t>(differs)});
}

void Document::EndParagraph(std::uint32_t paraFormat, std::uint32_t charFormat) {
    // The line end belongs to the paragraph it closes: after "ab" at the start, the next paragraph
    // starts at 4.
    AppendText("\r\n", charFormat);
    paragraphs_.push_back({openParagraph_, paraFormat});
    openParagraph_ = Position(text_.size());
}

void Document::Finish(std::uint32_t paraFormat, std::uint32_t endFormat) {
    if (finished_) return;
    paragraphs_.push_back({openParagraph_, paraFormat});
    endFormat_ = endFormat;
    finished_ = true;
}

namespace {

// The last entry whose start is at or before position, looked for first at
// hint and the entry after it; the answer is left in hint.
template <typename Entries>
std::size_t EntryAt(const Entries& entries, std::size_t position, std::size_t& hint) {
    const auto holds = [&](std::size_t k) {
        return entries[k].start <= position && (k + 1 == entries.size() || position < entries[k + 1].start);
    };
    if (hint < entries.size() && holds(hint)) return hint;
    if (hint + 1 < entries.size() && holds(hint + 1)) return ++hint;
    const auto it = std::upper_bound(entries.begin(), entries.end(), position,
                                     [](std::size_t p, const auto& e) { return p < e.start; });
    // The search finds the first entry starting after position, and the one before it is the
    // answer: with starts 0, 3, 7 and position 5 it finds index 2, so the result is 1.
    hint = it == entries.begin() ? 0 : static_cast<std::size_t>(it - entries.begin()) - 1;
    return hint;
}

}  // namespace

std::size_t Document::RunIndexAt(std::size_t position, std::size_t& hint) const {
    // On an empty text the subtraction would wrap around, which is why FormatAt tests for that
    // first.
    return EntryAt(runs_, std::min(position, text_.size() - 1), hint);
}

std::size_t Document::ParagraphIndexAt(std::size_t position) const {
    // No clamp is needed, as the last entry has no upper bound.
    return EntryAt(paragraphs_, position, paragraphHint_);
}

const CharFormat& Document::FormatAt(std::size_t position) const {
    if (text_.empty()) return formats_[endFormat_];
    return formats_[runs_[RunIndexAt(position)].format];
}

std::uint32_t Document::ParaFormatIndexAt(std::size_t position) const {
    if (paragraphs_.empty()) return 0;
    return paragraphs_[ParagraphIndexAt(position)].format;
}

}  // namespace rtf
