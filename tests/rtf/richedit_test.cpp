// The selection questions of the control, answered from the run and
// paragraph tables.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfRichEdit.h"

#include <gtest/gtest.h>

namespace {

using rtf::RichEdit;

RichEdit Loaded(const std::string& rtf) {
    RichEdit edit;
    edit.SetDocument(rtf::ReadRtf(rtf));
    return edit;
}

const std::string kText =
    R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial;}}\f0 ab{\b cd}\par\qc\tx720 e\tab{\f1 f}\par})";

TEST(RichEdit, SelectionIsClippedToTheText) {
    RichEdit edit = Loaded(kText);
    // "ab" "cd" CR LF "e" TAB "f" CR LF, then the empty last paragraph
    edit.SelectAll();
    EXPECT_EQ(edit.SelStart(), 0u);
    EXPECT_EQ(edit.SelLength(), 11u);
    EXPECT_EQ(edit.SelText(), "abcd\r\ne\tf\r\n");
    struct Case {
        std::size_t start, length;
        std::size_t selStart, selLength;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, 1, 3, "bcd"}, {4, 2, 4, 2, "\r\n"}, {9, 5, 9, 2, "\r\n"}, {11, 1, 11, 0, ""}, {40, 3, 11, 0, ""},
    };
    for (const auto& c : cases) {
        edit.SetSelStart(c.start);
        EXPECT_EQ(edit.SelLength(), 0u);
        edit.SetSelLength(c.length);
        EXPECT_EQ(edit.SelStart(), c.selStart) << c.start;
        EXPECT_EQ(edit.SelLength(), c.selLength) << c.start;
        EXPECT_EQ(edit.SelText(), c.text) << c.start;
    }
}

TEST(RichEdit, AttributesOfTheSelection) {
    RichEdit edit = Loaded(kText);
    struct Case {
        std::size_t start, length;
        const char* first;  // format of the first character
        unsigned same;      // attributes the same over the selection
        const char* paragraph;
    };
    const unsigned all = rtf::sameAll;
    const unsigned noBold = all & ~rtf::sameBold;
    const unsigned noCharset = all & ~rtf::sameCharset;
    const Case cases[] = {
        {0, 2, "Arial 12", all, "L"},
        {1, 2, "Arial 12", noBold, "L"},
        {2, 2, "Arial 12 b", all, "L"},
        {0, 7, "Arial 12", noBold, "L"},
        {7, 2, "Arial 12", noCharset, "C"},       // the tab and f, a run of another set
        {8, 0, "Arial 12 cs204", all, "C"},       // empty: the character at its place
        {11, 0, "Arial 12", all, "C"},            // the end: the last character's
        {4, 1, "Arial 12", all, "L"},             // the paragraph end: the format at \par, after the bold group
    };
    for (const auto& c : cases) {
        edit.SetSelStart(c.start);
        edit.SetSelLength(c.length);
        EXPECT_EQ(rtftest::Describe(edit.SelAttributes()), c.first) << c.start << "+" << c.length;
        EXPECT_EQ(edit.SelSameAttributes(), c.same) << c.start << "+" << c.length;
        const rtf::ParaFormat& p = edit.SelParagraph();
        EXPECT_EQ(std::string(1, "LRCJ"[static_cast<int>(p.alignment)]), c.paragraph) << c.start;
    }
}

TEST(RichEdit, SameAttributesOfGrowingAndMovingSelections) {
    // A scan from one start over a growing selection, then from other starts,
    // then back: each answer must be that of its own selection.
    RichEdit edit = Loaded(R"({\rtf1 a{\b b}{\i c}d{\b e}})");
    const unsigned bold = rtf::sameBold, italic = rtf::sameItalic;
    struct Case {
        std::size_t start, length;
        unsigned differs;
    };
    const Case cases[] = {
        {0, 1, 0}, {0, 2, bold}, {0, 3, bold | italic}, {0, 4, bold | italic}, {0, 5, bold | italic},
        {3, 1, 0}, {3, 2, bold}, {2, 1, 0}, {2, 2, italic}, {0, 2, bold}, {1, 1, 0}, {1, 3, bold | italic},
        {0, 1, 0},
    };
    for (const auto& c : cases) {
        edit.SetSelStart(c.start);
        edit.SetSelLength(c.length);
        EXPECT_EQ(edit.SelSameAttributes(), rtf::sameAll & ~c.differs) << c.start << "+" << c.length;
    }
}

TEST(RichEdit, AnEmptyText) {
    RichEdit edit = Loaded(R"({\rtf1{\fonttbl{\f0 Arial;}}\fs30\qr})");
    edit.SelectAll();
    EXPECT_EQ(edit.SelLength(), 0u);
    EXPECT_EQ(edit.SelText(), "");
    EXPECT_EQ(rtftest::Describe(edit.SelAttributes()), "Arial 15");
    EXPECT_EQ(edit.SelSameAttributes(), rtf::sameAll);
    EXPECT_EQ(edit.SelParagraph().alignment, rtf::Alignment::Right);
}

}  // namespace
