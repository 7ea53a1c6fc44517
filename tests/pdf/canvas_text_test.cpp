// Text on the page canvas: the content lines of one line of text, measuring,
// and the relations between the fonts a document uses. The fonts are the
// Liberation fonts of the project's set-up (metric twins of Arial, Courier New
// and Times New Roman).

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// An open Letter document in tenths of a millimetre; the canvas's lines of
// the first page are what the tests look at.
class OpenDocument {
public:
    OpenDocument() {
        box.SetPaperSizeName("Letter");
        box.SetFileName(dir.File("text.pdf"));
        box.BeginDoc();
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    TFont& font() { return canvas().GetFont(); }
    Lines LinesFrom(size_t first) const {
        const auto& all = box.Canvas()->ContentLines();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
    }
    size_t LineCount() const { return box.Canvas()->ContentLines().size(); }
    // Lines that one call adds.
    template <typename F>
    Lines Added(F&& draw) {
        const size_t before = LineCount();
        draw();
        return LinesFrom(before);
    }

    pdftest::TempDir dir;
    TPdfBox box;
};

}  // namespace

// Arial 10 (Liberation Sans) has an ascent of 120 pixels at 100 points,
// 0.9 per point: a line at Y 0 of a Letter page has its baseline at 783.
TEST(CanvasText, TextOutWritesOneTextObject) {
    OpenDocument doc;
    EXPECT_EQ(doc.Added([&] { doc.canvas().TextOut(100, 0, "Hello"); }),
              (Lines{"BT", "/F0 10 Tf", "0 0 0 rg", "28.346 783 Td", "(Hello) Tj", "ET"}));
    EXPECT_EQ(doc.Added([&] { doc.canvas().TextOut(0, 2794, ""); }),
              (Lines{"BT", "/F0 10 Tf", "0 0 0 rg", "0 -9 Td", "() Tj", "ET"}));
    doc.font().Color = TPdfColor{128, 0, 255};
    doc.font().Size = 20;
    doc.canvas().SetFontDegreeAngle(30);
    EXPECT_EQ(doc.Added([&] { doc.canvas().TextOut(100, 0, "a(b)"); }),
              (Lines{"BT", "/F0 20 Tf", "0.502 0 1 rg", "0.866 0.5 -0.5 0.866 28.346 774 Tm", "(a\\(b\\)) Tj",
                     "ET"}));
}

TEST(CanvasText, UnderlineAndStrikeOutFollowTheText) {
    OpenDocument doc;
    doc.font().Style = fsUnderline | fsStrikeOut;
    doc.font().Color = TPdfColor{255, 0, 0};
    const Lines lines = doc.Added([&] { doc.canvas().TextOut(100, 0, "Hello"); });
    ASSERT_EQ(lines.size(), 14u);
    // "Hello" is 22.7 points wide: its lines are 23 points long. The underline
    // lies 0.675 points below the baseline and is 0.75 thick; the strike-out
    // 2.325 above it (31 pixels at 100 points) and 0.525 thick.
    EXPECT_EQ(Lines(lines.begin() + 6, lines.end()),
              (Lines{"1 0 0 RG", "[]0 d", "0.75 w", "28.346 782.325 m 51.346 782.325 l S",
                     "1 0 0 RG", "[]0 d", "0.525 w", "28.346 785.325 m 51.346 785.325 l S"}));
    // At 90 degrees the text runs upwards and the underline lies to its right.
    doc.font().Style = fsUnderline;
    doc.canvas().SetFontDegreeAngle(90);
    const Lines up = doc.Added([&] { doc.canvas().TextOut(100, 0, "Hello"); });
    ASSERT_EQ(up.size(), 10u);
    EXPECT_EQ(up[3], "0 1 -1 0 28.346 783 Tm");
    EXPECT_EQ(up[9], "29.021 783 m 29.021 806 l S");
}

TEST(CanvasText, RightToLeftTextEndsAtX) {
    struct Case { std::uint8_t charset; std::string text; std::string shown; };
    const Case cases[] = {
        // The letters reversed; the run after them keeps its order, in front.
        {177, "\xE0\xE1\xE2 12", "( 12\xE2\xE1\xE0) Tj"},
        {178, "\xC7\xE1 ab", "( ab\xE1\xC7) Tj"},
    };
    for (const auto& c : cases) {
        OpenDocument doc;
        doc.font().Charset = c.charset;
        ASSERT_TRUE(doc.canvas().IsRightToLeft());
        const std::int32_t w = doc.canvas().TextWidth(c.text);
        const Lines lines = doc.Added([&] { doc.canvas().TextOut(1000, 0, c.text); });
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[3], PdfFloatToStr(doc.canvas().UnitsToPoints(1000 - w)) + " 783 Td") << int(c.charset);
        EXPECT_EQ(lines[4], c.shown);
    }
}

TEST(CanvasText, MeasuringFollowsTheFontAndTheSpacing) {
    OpenDocument doc;
    TPdfCanvas& canvas = doc.canvas();
    // 'A' at 100 points is 89 pixels: 89 * 254 / 96 / 10 = 23.55 tenths of a
    // millimetre, so 24; five of them 117.7, so 118.
    EXPECT_EQ(canvas.TextWidth("A"), 24);
    EXPECT_EQ(canvas.TextWidth("AAAAA"), 118);
    const std::int32_t plain = canvas.TextWidth("Hello");
    canvas.SetCharacterSpacing(10);
    EXPECT_EQ(canvas.TextWidth("Hello"), plain + 40);
    EXPECT_EQ(canvas.TextWidth("A"), 24);
    EXPECT_EQ(canvas.TextWidth(""), 0);   // no gap in an empty text
    canvas.SetCharacterSpacing(0);
    // The cell height at 1000 points: 1207 + 282 pixels, 1489 * 254 / 96 / 100.
    EXPECT_EQ(canvas.TextHeight("A"), 39);
    EXPECT_EQ(canvas.TextHeight("Wy"), 39);
    canvas.SetLineSpacing(5);
    EXPECT_EQ(canvas.LineHeight(), 44);
    doc.font().Size = 20;
    EXPECT_NEAR(canvas.TextWidth("Hello"), 2 * plain, 1);
    doc.font().Name = "Courier New";
    EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("WWWW"));
    // Sizes whose measuring em (ten or a hundred times the size, in pixels at
    // 96 per inch) leaves 32 bits.
    struct Huge { std::int32_t size; bool width; };
    for (const Huge h : {Huge{300000000, true}, Huge{200000000, true}, Huge{20000000, false}}) {
        SCOPED_TRACE(h.size);
        doc.font().Size = h.size;
        if (h.width)
            EXPECT_THROW(canvas.TextWidth("x"), EIntOverflow);
        else
            EXPECT_THROW(canvas.TextHeight("x"), EIntOverflow);
    }
}

TEST(CanvasText, MeasuringOutsideAnOpenDocument) {
    TPdfBox box;
    TPdfCanvas& canvas = *box.Canvas();
    for (auto call : {+[](TPdfCanvas& c) { c.TextWidth("x"); }, +[](TPdfCanvas& c) { c.TextHeight("x"); },
                      +[](TPdfCanvas& c) { c.TextOut(0, 0, "x"); }}) {
        try {
            call(canvas);
            ADD_FAILURE() << "no error while idle";
        } catch (const EPdfError& e) {
            EXPECT_STREQ(e.what(), "Document not opened");
        }
    }
    pdftest::TempDir dir;
    box.SetFileName(dir.File("abandoned.pdf"));
    box.BeginDoc();
    canvas.TextOut(0, 0, "kept out");
    box.Abort();
    EXPECT_EQ(canvas.TextWidth("anything"), 1);
    EXPECT_EQ(canvas.TextHeight("anything"), 1);
    canvas.SetLineSpacing(7);
    EXPECT_EQ(canvas.LineHeight(), 8);
    canvas.TextOut(0, 0, "x");
    EXPECT_TRUE(canvas.ContentLines().empty());
}

TEST(CanvasText, FontsAreSharedBySizeAndSeparatedByStyleAndCharset) {
    OpenDocument doc;
    TPdfCanvas& canvas = doc.canvas();
    auto resourceOf = [&](const std::string& name, std::int32_t size, TFontStyles style, std::uint8_t charset) {
        doc.font() = TFont{name, size, {}, charset, style};
        return canvas.GetPdfFont(doc.font()).ResourceName();
    };
    EXPECT_EQ(resourceOf("Arial", 10, 0, DEFAULT_CHARSET), "/F0");
    EXPECT_EQ(resourceOf("Arial", 24, 0, DEFAULT_CHARSET), "/F0");
    EXPECT_EQ(resourceOf("Arial", 10, fsUnderline | fsStrikeOut, DEFAULT_CHARSET), "/F0");
    EXPECT_EQ(resourceOf("ARIAL", 10, 0, DEFAULT_CHARSET), "/F0");
    EXPECT_EQ(resourceOf("Arial", 10, fsBold, DEFAULT_CHARSET), "/F1");
    EXPECT_EQ(resourceOf("Arial", 10, 0, 0), "/F2");   // ANSI and DEFAULT are two fonts
    EXPECT_EQ(resourceOf("Arial", 10, fsBold | fsItalic, DEFAULT_CHARSET), "/F3");
    ASSERT_EQ(canvas.Fonts().size(), 4u);
    const auto& fonts = canvas.Fonts();
    EXPECT_EQ(fonts[0]->Key(), "Arial|1");
    EXPECT_EQ(fonts[1]->Key(), "Arial,Bold|1");
    EXPECT_EQ(fonts[1]->BaseFont(), "Arial,Bold");
    EXPECT_EQ(fonts[2]->Key(), "Arial|0");
    EXPECT_EQ(fonts[2]->Charset(), 0);
    EXPECT_EQ(fonts[0]->Charset(), 0);   // DEFAULT under code page 1252
    EXPECT_EQ(fonts[3]->BaseFont(), "Arial,BoldItalic");
    EXPECT_EQ(TPdfFont::BaseFontName(TFont{"Arial", 10, {}, 1, fsItalic}), "Arial,Italic");
    // An installed font takes its installed letter case in /BaseFont only.
    doc.font() = TFont{"liberation sans", 10, {}, 1, 0};
    const TPdfFont& installed = canvas.GetPdfFont(doc.font());
    EXPECT_EQ(installed.BaseFont(), "Liberation Sans");
    EXPECT_EQ(installed.FontName(), "liberation sans");
}

TEST(CanvasText, CharacterSpacingLinesStandOutsideTextObjects) {
    OpenDocument doc;
    TPdfCanvas& canvas = doc.canvas();
    EXPECT_EQ(doc.Added([&] {
        canvas.SetCharacterSpacing(10);
        canvas.SetCharacterSpacing(10);
        canvas.TextOut(0, 0, "x");
        canvas.SetCharacterSpacing(0);
    }),
              (Lines{"2.835 Tc", "BT", "/F0 10 Tf", "0 0 0 rg", "0 783 Td", "(x) Tj", "ET", "0 Tc"}));
    canvas.SetCharacterSpacing(10);
    doc.box.NewPage();
    EXPECT_EQ(doc.LinesFrom(0), (Lines{"2.835 Tc"}));   // a new page writes the spacing again
    canvas.SetDefaultAttributes(false);
    EXPECT_EQ(doc.LinesFrom(0), (Lines{"2.835 Tc", "0 Tc"}));
    EXPECT_EQ(canvas.GetFont().Name, "Arial");
    EXPECT_EQ(canvas.GetFont().Size, 10);
}

TEST(CanvasText, ColoursAreThreeFractions) {
    struct Case { TPdfColor color; const char* text; };
    const Case cases[] = {
        {{0, 0, 0}, "0 0 0 "}, {{255, 0, 0}, "1 0 0 "}, {{128, 0, 255}, "0.502 0 1 "}, {{1, 2, 254}, "0.004 0.008 0.996 "},
    };
    for (const auto& c : cases) EXPECT_EQ(TPdfCanvas::ColorToPdf(c.color), c.text);
}

TEST(CanvasText, NumbersKeepAFullStopUnderADecimalCommaLocale) {
    pdftest::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    OpenDocument doc;
    doc.font().Style = fsUnderline;
    doc.font().Color = TPdfColor{128, 0, 255};
    doc.canvas().SetFontDegreeAngle(30);
    const Lines lines = doc.Added([&] { doc.canvas().TextOut(100, 0, "x"); });
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], "0.502 0 1 rg");
    EXPECT_EQ(lines[3], "0.866 0.5 -0.5 0.866 28.346 783 Tm");
    EXPECT_EQ(lines[8], "0.75 w");
}
