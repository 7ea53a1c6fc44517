// The text box on the canvas with real fonts (the Liberation fonts of the
// project's set-up): where each line is drawn, how X and Y move on, page
// breaks at the bottom limit, and the cases that end in empty lines.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using pdftest::ErrorOf;

class TextBoxTest : public ::testing::Test {
protected:
    TextBoxTest() {
        box.SetPaperSizeName("Letter");  // 2159 x 2794 tenths of a millimetre
        box.SetFileName(dir.File("box.pdf"));
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    std::size_t LineCount() { return canvas().ContentLines().size(); }
    template <typename F>
    Lines Added(F&& draw) {
        const std::size_t before = LineCount();
        draw();
        const auto& all = canvas().ContentLines();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }
    // What TextOut draws for these lines, each at its (x, y).
    Lines Drawn(const std::vector<std::tuple<std::int32_t, std::int32_t, std::string>>& calls) {
        Lines all;
        for (const auto& [x, y, text] : calls) {
            const Lines one = Added([&] { canvas().TextOut(x, y, text); });
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }
    std::int32_t W(const std::string& s) { return canvas().TextWidth(s); }
    // A right edge that holds `fits` but not `fitsNot` from Left 0.
    std::int32_t Between(const std::string& fits, const std::string& fitsNot) {
        const std::int32_t a = W(fits), b = W(fitsNot);
        EXPECT_LT(a, b);
        return a + (b - a) / 2;
    }

    pdftest::TempDir dir;
    TPdfBox box;
};

TEST_F(TextBoxTest, AnEmptyTextDrawsNothingEvenWithoutADocument) {
    canvas().SetX(5);
    canvas().SetY(7);
    EXPECT_NO_THROW(canvas().TextBox(0, 100, 1000, 0, 0, ""));
    EXPECT_EQ(canvas().X(), 5);
    EXPECT_EQ(canvas().Y(), 7);
    EXPECT_EQ(ErrorOf([&] { canvas().TextBox(0, 100, 1000, 0, 0, "x"); }), "Document not opened");
    box.BeginDoc();
    box.Abort();
    EXPECT_NO_THROW(canvas().TextBox(0, 100, 1000, 0, 0, "x"));  // abandoned: nothing
    EXPECT_EQ(LineCount(), 0u);
}

TEST_F(TextBoxTest, PieceWidthsAreTheTextWidthsOfThePieces) {
    box.BeginDoc();
    std::string text;
    unsigned seed = 7;
    for (int i = 0; i < 120; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += static_cast<char>(32 + (seed >> 16) % 224);
    }
    struct Case { const char* name; std::int32_t size; TFontStyles style; std::int32_t spacing; };
    const Case cases[] = {{"Arial", 10, 0, 0}, {"Times New Roman", 13, fsBold, 7}, {"Courier New", 9, fsItalic, -4},
                          {"Arial", 72, fsBold | fsItalic, -31}};
    for (const auto& c : cases) {
        canvas().GetFont().Name = c.name;
        canvas().GetFont().Size = c.size;
        canvas().GetFont().Style = c.style;
        canvas().SetCharacterSpacing(c.spacing);
        const TPieceWidth widths = canvas().PieceWidths(text);
        for (std::size_t start = 0; start < text.size(); start += 13)
            for (std::size_t count = 0; start + count <= text.size(); count += 5)
                ASSERT_EQ(widths(start, count), canvas().TextWidth(text.substr(start, count)))
                    << c.name << " " << start << "+" << count;
    }
}

TEST_F(TextBoxTest, HelloWorldBreaksAfterTheBlank) {
    box.BeginDoc();
    const std::int32_t right = Between("Hello wo", "Hello wor");
    const std::int32_t h = canvas().LineHeight();
    EXPECT_EQ(Added([&] { canvas().TextBox(0, 100, right, 0, 0, "Hello world"); }),
              Drawn({{0, 100, "Hello "}, {0, 100 + h, "world"}}));
    EXPECT_EQ(canvas().X(), W("world"));
    EXPECT_EQ(canvas().Y(), 100 + h);  // the top of the last line
    // Right alignment: the first line ends at Right, its blank included.
    EXPECT_EQ(Added([&] { canvas().TextBox(0, 100, right, 0, 1, "Hello world"); }),
              Drawn({{right - W("Hello "), 100, "Hello "}, {right - W("world"), 100 + h, "world"}}));
    EXPECT_EQ(canvas().X(), right);

    const std::int32_t narrow = Between("well-kn", "well-kno");
    EXPECT_EQ(Added([&] { canvas().TextBox(0, 0, narrow, 0, 0, "well-known"); }),
              Drawn({{0, 0, "well-"}, {0, h, "known"}}));
}

TEST_F(TextBoxTest, LineEndsAndTabs) {
    box.BeginDoc();
    const std::int32_t h = canvas().LineHeight();
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\tb", {"a\tb"}},  // a tab is measured and drawn like any character
    };
    for (const auto& c : cases) {
        std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> expected;
        for (std::size_t k = 0; k < c.lines.size(); ++k)
            expected.emplace_back(0, static_cast<std::int32_t>(k) * h, c.lines[k]);
        EXPECT_EQ(Added([&] { canvas().TextBox(0, 0, 2000, 0, 0, c.text); }), Drawn(expected)) << c.text;
    }
}

TEST_F(TextBoxTest, PageBreakBoundary) {
    box.BeginDoc();
    const std::int32_t h = canvas().LineHeight();
    canvas().TextBox(0, 2794 - h - 1, 2000, 0, 0, "stays");
    EXPECT_EQ(box.PageCounter(), 1);
    EXPECT_EQ(canvas().Y(), 2794 - h - 1);
    canvas().TextBox(0, 2794 - h, 2000, 0, 0, "goes");
    EXPECT_EQ(box.PageCounter(), 2);
    EXPECT_EQ(canvas().Y(), 0);  // no style: the new page starts at 0, 0
    EXPECT_EQ(canvas().ContentLines()[4], "(goes) Tj");

    // The current style's bottom margin and space after move the limit up.
    canvas().SetStyleParam("S", "BottomMargin", "100");
    canvas().SetStyleParam("S", "SpaceAfter", "20");
    canvas().SetStyleParam("S", "TopMargin", "50");
    canvas().SetStyle("S");
    canvas().TextBox(0, 2794 - 100 - h - 20 - 1, 2000, 0, 0, "stays");
    EXPECT_EQ(box.PageCounter(), 2);
    canvas().TextBox(0, 2794 - 100 - h - 20, 2000, 0, 0, "goes");
    EXPECT_EQ(box.PageCounter(), 3);
    EXPECT_EQ(canvas().Y(), 50);
    // Lines of one call break onto as many pages as they need.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "line\n";
    canvas().TextBox(0, 50, 2000, 0, 0, many);
    EXPECT_GT(box.PageCounter(), 4);
    box.EndDoc();
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("box.pdf"), box.PageCounter(), "612 x 792"), "");
}

TEST_F(TextBoxTest, ShortenedFirstLineThatHoldsNothingStaysEmpty) {
    box.BeginDoc();
    const std::int32_t h = canvas().LineHeight();
    const std::int32_t word = W("Extraordinary");
    // From 1500 to 1500 + word - 1 the word does not fit; from Left it does.
    EXPECT_EQ(Added([&] { canvas().TextBox(100, 0, 1500 + word - 1, 1500, 0, "Extraordinary"); }),
              Drawn({{1500, 0, ""}, {100, h, "Extraordinary"}}));
}

TEST_F(TextBoxTest, TwoCallsContinueOnOneLine) {
    box.BeginDoc();
    const std::int32_t h = canvas().LineHeight();
    canvas().TextBox(100, 0, 2000, 100, 0, "Hello ");
    const std::int32_t x = canvas().X();
    EXPECT_EQ(x, 100 + W("Hello "));
    EXPECT_EQ(Added([&] { canvas().TextBox(100, canvas().Y(), 2000, x, 0, "world"); }), Drawn({{x, 0, "world"}}));
    // A text that ended at Right: the next text's first line is empty and it starts at Left below.
    EXPECT_EQ(Added([&] { canvas().TextBox(100, 0, 2000, 2000, 0, "next"); }),
              Drawn({{2000, 0, ""}, {100, h, "next"}}));
}

TEST_F(TextBoxTest, AFirstLineLeftOfLeftIsDrawnAtLeftAndMeasuredFromThere) {
    box.BeginDoc();
    const std::int32_t h = canvas().LineHeight();
    // Negative: drawn at Left, X is the end of the line as drawn, Y one line lower.
    EXPECT_EQ(Added([&] { canvas().TextBox(200, 0, 2000, -50, 0, "abc"); }), Drawn({{200, 0, "abc"}}));
    EXPECT_EQ(canvas().X(), 200 + W("abc"));
    EXPECT_EQ(canvas().Y(), h);
    // Between 0 and Left: the line that is drawn from Left ends at Right at the latest.
    const std::int32_t right = 200 + Between("abcd", "abcde");
    canvas().TextBox(200, 0, right, 10, 0, "abcdefgh");
    EXPECT_EQ(canvas().ContentLines()[LineCount() - 8], "(abcd) Tj");
    EXPECT_EQ(canvas().X(), 200 + W("efgh"));
}

TEST_F(TextBoxTest, EveryCallEndsWhenNoCharacterFits) {
    box.BeginDoc();
    // A band narrower than one character: one character per line.
    const Lines lines = Added([&] { canvas().TextBox(100, 0, 101, 100, 0, "abc"); });
    Lines texts;
    for (const auto& l : lines)
        if (l.size() > 3 && l.substr(l.size() - 3) == " Tj") texts.push_back(l);
    EXPECT_EQ(texts, (Lines{"(a) Tj", "(b) Tj", "(c) Tj"}));
}

TEST_F(TextBoxTest, HebrewFontsBreakOnlyNextToHebrewLetters) {
    box.BeginDoc();
    const auto firstLine = [&](std::uint8_t charset, const std::string& text, std::int32_t right) {
        canvas().GetFont().Charset = charset;
        const Lines lines = Added([&] { canvas().TextBox(0, 0, right, 0, 0, text); });
        return lines.at(4);
    };
    canvas().GetFont().Charset = 177;
    const std::int32_t right = Between("abc d", "abc de");
    EXPECT_EQ(firstLine(177, "abc def", right), "(abc d) Tj");   // a blank between Latin letters is no break
    EXPECT_EQ(firstLine(0, "abc def", right), "(abc ) Tj");
    const std::string hebrew = "abc \xe0\xe1\xe2";               // a blank before a Hebrew letter is one
    EXPECT_EQ(firstLine(177, hebrew, Between("abc \xe0", "abc \xe0\xe1")), "(abc ) Tj");
}

TEST_F(TextBoxTest, RightToLeftTextEndsAtItsPosition) {
    box.BeginDoc();
    canvas().GetFont().Charset = 177;
    const std::string text = "\xe0\xe1\xe2";  // three Hebrew letters
    const std::int32_t w = W(text);
    const Lines lines = Added([&] { canvas().TextBox(100, 0, 2000, 100, 1, text); });
    // Right alignment: x = Right - W; drawn from x + W, where TextOut ends it.
    EXPECT_EQ(lines, Drawn({{2000, 0, text}}));
    EXPECT_EQ(canvas().X(), 2000);
    EXPECT_GT(w, 0);
}

}  // namespace
