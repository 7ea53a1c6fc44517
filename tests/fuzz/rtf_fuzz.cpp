// The rich-text reader on any bytes (RTF when they begin so, else plain
// text): it never fails, its text and tables agree (the runs and paragraphs
// cover the text in order, every paragraph but the last ends with CR LF),
// every selection answer lies inside the text and equals what a walk over
// the selection's characters gives, the renderer's runs are those of a walk
// character by character, and what the writer writes of the
// document reads back to the same text and character formats.

#include "FuzzCheck.h"
#include "platform/core/CodePage.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfRichEdit.h"
#include "rtf/RtfRunScanner.h"
#include "rtf/RtfWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void CheckTables(const rtf::Document& d) {
    const auto& runs = d.Runs();
    FUZZ_CHECK(runs.empty() == (d.Length() == 0));
    for (std::size_t k = 0; k < runs.size(); ++k) {
        FUZZ_CHECK(runs[k].format < d.FormatCount());
        FUZZ_CHECK(runs[k].start < d.Length());
        if (k == 0) {
            FUZZ_CHECK(runs[k].start == 0);
            continue;
        }
        FUZZ_CHECK(runs[k].start > runs[k - 1].start);
        FUZZ_CHECK(runs[k].format != runs[k - 1].format);
        FUZZ_CHECK(runs[k].differs == rtf::DifferingAttributes(d.Format(runs[k - 1].format), d.Format(runs[k].format)));
    }
    const auto& paragraphs = d.Paragraphs();
    FUZZ_CHECK(!paragraphs.empty() && paragraphs[0].start == 0);
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
        FUZZ_CHECK(paragraphs[k].format < d.ParaFormatCount());
        FUZZ_CHECK(paragraphs[k].start <= d.Length());
        const rtf::ParaFormat& f = d.ParaFormatOf(paragraphs[k].format);
        FUZZ_CHECK(f.tabs.size() <= rtf::kMaxTabStops && std::is_sorted(f.tabs.begin(), f.tabs.end()));
        if (k + 1 < paragraphs.size()) {
            const std::size_t end = paragraphs[k + 1].start;
            FUZZ_CHECK(end >= paragraphs[k].start + 2 && d.Text().compare(end - 2, 2, "\r\n") == 0);
        }
    }
    for (const auto& r : runs) FUZZ_CHECK(!d.Format(r.format).face.empty());
}

unsigned SameByWalking(const rtf::Document& d, std::size_t start, std::size_t length) {
    unsigned differs = 0;
    for (std::size_t p = start + 1; p < start + length; ++p)
        differs |= rtf::DifferingAttributes(d.FormatAt(start), d.FormatAt(p));
    return rtf::sameAll & ~differs;
}

void CheckSelection(rtf::RichEdit& edit, std::size_t start, std::size_t length) {
    const rtf::Document& d = edit.Doc();
    edit.SetSelStart(start);
    edit.SetSelLength(length);
    const std::size_t s = edit.SelStart(), n = edit.SelLength();
    FUZZ_CHECK(s <= d.Length() && s + n <= d.Length());
    FUZZ_CHECK(s == std::min(start, d.Length()));
    FUZZ_CHECK(n == std::min(length, d.Length() - s));
    FUZZ_CHECK(edit.SelText() == d.Text().substr(s, n));
    FUZZ_CHECK(edit.SelAttributes() == d.FormatAt(s));
    FUZZ_CHECK(edit.SelSameAttributes() == SameByWalking(d, s, n));
    FUZZ_CHECK(&edit.SelParagraph() == &d.ParaFormatAt(s));
}

// The renderer's scan: a selection growing from each run start, then
// selections of the input's own choosing.
void CheckSelections(rtf::RichEdit& edit, const std::uint8_t* data, std::size_t size) {
    const std::size_t total = edit.TextLength();
    const std::size_t limit = std::min<std::size_t>(total, 600);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= limit; ++i) {
        CheckSelection(edit, from, i - from + 1);
        if (edit.SelSameAttributes() != rtf::sameAll) from = i;
    }
    for (std::size_t k = 0; k + 4 <= size && k < 256; k += 4) {
        const std::size_t start = (data[k] | data[k + 1] << 8) % (total + 3);
        const std::size_t length = (data[k + 2] | data[k + 3] << 8) % (total + 3);
        CheckSelection(edit, start, length);
    }
}

// The runs cut in one pass against a walk that looks at every character:
// a tab or a CR LF ends the run, else the first character whose compared
// attributes differ from those of the run's first one.
void CheckRuns(const rtf::Document& d, unsigned compared) {
    const std::string& text = d.Text();
    const std::size_t total = std::min<std::size_t>(d.Length(), 2000);
    rtf::RunScanner scanner(d, compared);
    std::size_t start = 0;
    const auto expect = [&](std::size_t end, rtf::RunScanner::Cut cut, std::size_t next) {
        const rtf::RunScanner::Run run = scanner.RunFrom(start);
        FUZZ_CHECK(run.start == start && run.length == end - start && run.cut == cut && run.next == next);
        start = next;
    };
    for (std::size_t i = 0; i < total; ++i) {
        if (i < start) continue;
        if (text[i] == '\t') {
            expect(i, rtf::RunScanner::Cut::Tab, i + 1);
        } else if (text.compare(i, 2, "\r\n") == 0) {
            expect(i, rtf::RunScanner::Cut::LineEnd, i + 2);
        } else if ((rtf::DifferingAttributes(d.FormatAt(start), d.FormatAt(i)) & compared) != 0) {
            expect(i, rtf::RunScanner::Cut::Format, i);
        }
    }
    if (total == d.Length()) {
        const rtf::RunScanner::Run run = scanner.RunFrom(start);
        FUZZ_CHECK(run.start == start && run.length == total - start && run.cut == rtf::RunScanner::Cut::End);
    }
}

// The document cut into lines at CR LF and runs at format changes.
std::vector<rtf::TextLine> LinesOf(const rtf::Document& d) {
    std::vector<rtf::TextLine> lines(1);
    const std::string& text = d.Text();
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text.compare(p, 2, "\r\n") == 0) {
            lines.emplace_back();
            ++p;
            continue;
        }
        const rtf::CharFormat& f = d.FormatAt(p);
        if (lines.back().empty() || !(lines.back().back().format == f)) lines.back().push_back({std::string(), f});
        lines.back().back().text += text[p];
    }
    return lines;
}

void CheckRoundTrip(const rtf::Document& d) {
    // The default set's bytes are turned from the file's code page into the
    // system's, which is a round trip only where both are 1252.
    for (std::size_t k = 0; k < d.FormatCount(); ++k)
        if (d.Format(static_cast<std::uint32_t>(k)).charset == 1 && codepage::SystemAnsiCodePage() != 1252) return;
    const rtf::Document back = rtf::ReadRtf(rtf::WriteRtf(LinesOf(d), d.FormatAt(d.Length())));
    FUZZ_CHECK(back.Text() == d.Text());
    const std::string& text = d.Text();
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text.compare(p, 2, "\r\n") == 0) {
            ++p;
            continue;
        }
        FUZZ_CHECK(back.FormatAt(p) == d.FormatAt(p));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    rtf::RichEdit edit;
    edit.SetDocument(rtf::ReadRichText(bytes));
    CheckTables(edit.Doc());
    CheckSelections(edit, data, size);
    CheckRuns(edit.Doc(), rtf::sameAll);
    CheckRuns(edit.Doc(), rtf::sameAll & ~rtf::sameCharset);
    CheckRoundTrip(edit.Doc());
    return 0;
}
