// The runs of a rich text, cut in one pass: the same runs as a scan that asks
// the control about every character (tab, CR LF, then whether the
// attributes are still the same from the run's start).

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfRichEdit.h"
#include "rtf/RtfRunScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rtf::RunScanner;
using Cut = RunScanner::Cut;

constexpr unsigned kAll = rtf::sameAll;

// The runs as "[text]" and a mark for what ends each: T tab, L line end,
// F format, E the end of the text.
std::string Shown(const rtf::Document& doc, const std::vector<RunScanner::Run>& runs) {
    std::ostringstream out;
    for (const auto& r : runs)
        out << "[" << rtftest::Shown(doc.Text().substr(r.start, r.length)) << "]"
            << "TLFE"[static_cast<int>(r.cut)];
    return out.str();
}

std::vector<RunScanner::Run> ScannedRuns(const rtf::Document& doc, unsigned compared) {
    RunScanner scanner(doc, compared);
    std::vector<RunScanner::Run> runs;
    for (std::size_t start = 0;;) {
        runs.push_back(scanner.RunFrom(start));
        if (runs.back().cut == Cut::End) return runs;
        start = runs.back().next;
    }
}

// The scan character by character through the control's selection.
std::vector<RunScanner::Run> RunsAskedCharacterByCharacter(const rtf::Document& doc, unsigned compared) {
    rtf::RichEdit edit;
    edit.SetDocument(doc);
    edit.SelectAll();
    const std::size_t total = edit.SelLength();
    std::vector<RunScanner::Run> runs;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= total; ++i) {
        if (i < start) continue;
        edit.SetSelStart(i);
        edit.SetSelLength(1);
        if (edit.SelText() == "\t") {
            runs.push_back({start, i - start, Cut::Tab, i + 1});
            start = i + 1;
            continue;
        }
        edit.SetSelLength(2);
        if (edit.SelText() == "\r\n") {
            runs.push_back({start, i - start, Cut::LineEnd, i + 2});
            start = i + 2;
            continue;
        }
        edit.SetSelStart(start);
        edit.SetSelLength(i - start + 1);
        if ((edit.SelSameAttributes() & compared) != compared) {
            runs.push_back({start, i - start, Cut::Format, i});
            start = i;
        }
    }
    runs.push_back({start, total - start, Cut::End, total});
    return runs;
}

TEST(RunScanner, CutsAtTabsLineEndsAndFormatChanges) {
    struct Case { const char* body; std::string runs; };
    const Case cases[] = {
        {"", "[]E"},
        {R"({\b Hello}\par World\par)", "[Hello]L[World]L[]E"},
        {R"(ab\tab cd)", "[ab]T[cd]E"},
        {R"(\tab\tab x)", "[]T[]T[x]E"},
        {R"(a{\b b}{\i c}d)", "[a]F[b]F[c]F[d]E"},
        // A tab or a line end in a new format ends the run as a tab or a line end.
        {R"(a{\b\tab b}\par)", "[a]T[b]L[]E"},
        {R"(a{\b\par b})", "[a]L[b]E"},
        // A lone CR or LF stays in the run.
        {"a\\'0db\\'0ac\\'0d", "[a\rb\nc\r]E"},
        {"a\\'0d\\par", "[a\r]L[]E"},
    };
    for (const auto& c : cases) {
        const rtf::Document doc = rtf::ReadRtf(std::string(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 )") + c.body + "}");
        EXPECT_EQ(Shown(doc, ScannedRuns(doc, kAll)), rtftest::Shown(c.runs)) << c.body;
        EXPECT_EQ(Shown(doc, RunsAskedCharacterByCharacter(doc, kAll)), rtftest::Shown(c.runs)) << c.body;
    }
}

// Random texts of tabs, line ends, lone CRs and LFs and letters in a few
// formats, cut with every attribute compared and with some only.
TEST(RunScanner, GivesTheRunsOfTheCharacterByCharacterScan) {
    std::mt19937 random(7);
    const char pieces[] = {'a', 'b', '\t', '\r', '\n', ' '};
    std::vector<rtf::CharFormat> formats(4);
    formats[1].bold = true;
    formats[2].face = "Courier New";
    formats[3].bold = true;
    formats[3].charset = 204;
    for (int round = 0; round < 2000; ++round) {
        rtf::Document doc;
        std::vector<std::uint32_t> indexes;
        for (const auto& f : formats) indexes.push_back(doc.AddFormat(f));
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) {
            const std::uint32_t format = indexes[random() % indexes.size()];
            if (random() % 6 == 0) doc.EndParagraph(doc.AddParaFormat({}), format);
            else doc.AppendChar(pieces[random() % sizeof pieces], format);
        }
        doc.Finish(doc.AddParaFormat({}), indexes[0]);
        for (const unsigned compared : {kAll, unsigned{rtf::sameBold}, unsigned{rtf::sameCharset}, 0u}) {
            const std::string expected = Shown(doc, RunsAskedCharacterByCharacter(doc, compared));
            ASSERT_EQ(Shown(doc, ScannedRuns(doc, compared)), expected) << rtftest::Shown(doc.Text());
        }
    }
}

}  // namespace
