#include "app/Formatting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/RichView.h"
#include "tests/common/TestApp.h"

namespace {

// The attributes of every character of the result, one letter each:
// '.' plain, 'E' enlarged (zoom + 4, bold, underlined), 'B' bold at the
// zoom size, 'b' bold at the enlarged size without underline; line breaks
// are written as "  ".
std::string Marks(platform::RichView& view, int zoom) {
    const std::string text = view.Text();
    std::string marks;
    for (size_t p = 0; p < text.size(); ++p) {
        if (text[p] == '\r' || text[p] == '\n') {
            marks += ' ';
            continue;
        }
        const auto a = view.AttributesAt(static_cast<int>(p));
        const unsigned boldUnderline = platform::fsBold | platform::fsUnderline;
        if (a.size == zoom && a.style == 0) marks += '.';
        else if (a.size == zoom + 4 && a.style == boldUnderline) marks += 'E';
        else if (a.size == zoom && a.style == platform::fsBold) marks += 'B';
        else if (a.size == zoom + 4 && a.style == platform::fsBold) marks += 'b';
        else marks += '?';
    }
    return marks;
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;   // the view's text afterwards, lines joined by CR LF
    std::string marks;  // as Marks() writes them
};

class FormattingTest : public testing::Test, WithTestApp {
protected:
    FormattingTest() {
        view.SetFontName("Courier New");
        view.SetFontSize(8);
    }
    void Check(const Case& c, int zoom) {
        SCOPED_TRACE(c.name);
        view.SetFontSize(zoom);
        view.SetLines(c.lines);
        FormatPrinterCodes(view, zoom);
        EXPECT_EQ(view.Text(), c.text);
        EXPECT_EQ(Marks(view, zoom), c.marks);
    }
    platform::RichView view;
};

}  // namespace

TEST_F(FormattingTest, CodePairsBecomeAttributes) {
    const Case cases[] = {
        {"enlarged", {"x\x0e" "BIG\x14y"}, "xBIGy", ".EEE."},
        {"bold", {"x\x1bGbold\x1bHy"}, "xboldy", ".BBBB."},
        {"lower-case bold codes", {"a\x1bgb\x1bhc"}, "abc", ".B."},
        {"no codes", {"plain", "text"}, "plain\r\ntext", ".....  ...."},
        {"stretch over two lines", {"x\x0e" "ab", "cd\x14y"}, "xab\r\ncdy", ".EE  EE."},
        {"line-drawing byte", {"a\xc4\xc4", "\xc4"}, "a\x97\x97\r\n\x97", "...  ."},
        {"line-drawing byte inside a stretch", {"a\x0e\xc4\x14" "b"}, "a\x97" "b", ".E."},
        {"bold inside enlarged keeps the size, loses the underline",
         {"a\x0e" "b\x1bGc\x1bHd\x14" "e"}, "abcde", ".EbE."},
        {"empty stretch", {"a\x0e\x14" "b"}, "ab", ".."},
        {"several pairs", {"\x20\x0e" "A\x14 \x0e" "B\x14 \x1bGC\x1bH"}, " A B C", ".E.E.B"},
    };
    for (const auto& c : cases) Check(c, 8);
}

TEST_F(FormattingTest, SearchRulesOfThePass) {
    const Case cases[] = {
        // The searches start at the second character: a code in front stays,
        // and so does its closing code; a later pair is still formatted.
        {"enlarge code first", {"\x0e" "A\x14 \x0e" "B\x14"}, "\x0e" "A\x14 B", "....E"},
        {"bold code first", {"\x1bGA\x1bH \x1bGB\x1bH"}, "\x1bGA\x1bH B", "......B"},
        // After a DC4 the search goes on one character later: an SO right
        // after it stays with its text and DC4; the next SO is found.
        {"SO right after DC4", {"a\x0eX\x14\x0eY\x14\x0eZ\x14"}, "aX\x0eY\x14Z", ".E...E"},
        // After ESC H it goes on at the same place: ESC H ESC G are two pairs.
        {"ESC G right after ESC H", {"a\x1bGb\x1bH\x1bGc\x1bHd"}, "abcd", ".BB."},
        // An opening code without a closing one is deleted and ends its step.
        {"SO without DC4", {"a\x0e" "b \x0e" "c \x1bGd\x1bH"}, "ab \x0e" "c d", "......B"},
        {"ESC G without ESC H", {"a\x1bGb\x1bGc \x0e" "d\x14"}, "ab\x1bGc d", "......E"},
        // Two SO before one DC4: the second one stays inside the stretch.
        {"two SO, one DC4", {"a\x0e" "b\x0e" "c\x14" "d"}, "ab\x0e" "cd", ".EEE."},
    };
    for (const auto& c : cases) Check(c, 8);
}

TEST_F(FormattingTest, EnlargedTextFollowsTheZoomSize) {
    const Case c{"zoom", {"a\x0e" "b\x14\x1bGc\x1bH"}, "abc", ".EB"};
    for (const int zoom : {3, 8, 14}) {
        Check(c, zoom);
        EXPECT_EQ(view.AttributesAt(1).size, zoom + 4);
    }
}

// A long report with codes on every line is formatted to its last line (its
// speed is measured by the activation bench).
TEST_F(FormattingTest, LongReportWithCodesOnEveryLine) {
    std::vector<std::string> lines;
    for (int i = 0; i < 24000; ++i)
        lines.push_back("  \x1bGTotal " + std::to_string(i) + "\x1bH and \x0e" "big\x14 \xc4\xc4");
    view.SetVisible(false);  // as every caller formats it
    view.SetLines(lines);
    FormatPrinterCodes(view, 8);
    EXPECT_EQ(view.Line(23999), "  Total 23999 and big \x97\x97");
    const int last = view.FindText("Total 23999", 0);
    EXPECT_EQ(view.AttributesAt(last).style, platform::fsBold);
    EXPECT_EQ(view.AttributesAt(view.FindText("big", last)).size, 12);
}
