// RTF rendering: a rich-text file written onto the pages of the open
// document through the style "$" based on the caller's style.

#include "PdfTestSupport.h"
#include "RtfRenderFixture.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using pdftest::DrawnText;
using pdftest::DrawnTexts;
using pdftest::TextsOf;
using Texts = std::vector<std::string>;

// The braces confine \b to the first word, so World comes back in the plain font. With no spacing
// parameters set, the second paragraph lies exactly one line height below the first.
TEST_F(RtfRender, ParagraphsStartAtTheLeftMargin) {
    Render(R"({\b Hello}\par World)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"Hello", "World"}));  // one run each
    EXPECT_EQ(drawn[0].x, 72);
    EXPECT_EQ(drawn[1].x, 72);
    EXPECT_EQ(drawn[0].y, 0);
    EXPECT_EQ(drawn[1].y, LineHeight());
    EXPECT_EQ(drawn[0].font, "Arial");
    EXPECT_TRUE(canvas().GetFont().Name == "Arial");
    // Bold and plain are two fonts.
    ASSERT_EQ(canvas().Fonts().size(), 2u);
    // Fonts are listed in the order of first use, and the bold word is drawn first.
    EXPECT_EQ(canvas().Fonts()[0]->BaseFont(), "Arial,Bold");
    // The position after the call lies below the last line, "$" is current.
    EXPECT_EQ(canvas().Y(), 2 * LineHeight());
    // The last paragraph is closed although no \par follows it, so the position is back at the
    // margin, ready for a third line.
    EXPECT_EQ(canvas().X(), 72);
    ASSERT_NE(canvas().CurrentStyle(), nullptr);
    EXPECT_EQ(canvas().CurrentStyle()->Name(), "$");
    box.EndDoc();
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("out.pdf"), 1, "612 x 792"), "");
}

// A point is 254/72 tenths of a millimetre, and a result halfway between two units goes to the
// even one: 18 points are 63.5 and give 64, but 54 points are 190.5 and give 190. Negative lengths
// mirror the positive ones. The positions expected in the other tests (64, 127, 190, 254) rest on
// this rounding.
TEST_F(RtfRender, PointsToUnits) {
    struct Case { std::int32_t points; std::int32_t tenths; };
    const Case cases[] = {{0, 0}, {1, 4}, {18, 64}, {36, 127}, {54, 190}, {-18, -64}, {-54, -190}, {72, 254}};
    for (const auto& c : cases) EXPECT_EQ(canvas().PointsToUnits(c.points), c.tenths) << c.points;
    box.SetLengthUnit(luPoint);
    for (const auto& c : cases) EXPECT_EQ(canvas().PointsToUnits(c.points), c.points) << c.points;
}

// RTF gives stops in twips, 20 to a point: \tx720 is 36 points, so 127 units, counted from the
// left margin at 72 and not from the end of the text before the tab.
TEST_F(RtfRender, TabStops) {
    struct Case {
        const char* name;
        std::string body;
        int cdAt;
    };
    // In the last case the sixteen letters reach beyond the first stop (1440 twips, 254 units), so
    // the tab takes the second one, 2880 twips or 508 units.
    const Case cases[] = {
        {"a stop at 36 points", R"(\tx720 ab\tab cd)", 72 + 127},
        {"a stop at 18 points", R"(\tx360 ab\tab cd)", 72 + 64},
        {"a stop at 54 points", R"(\tx1080 ab\tab cd)", 72 + 190},
        {"no stops of its own: every 36 points", R"(ab\tab cd)", 72 + 127},
        {"no stops of its own: every 18 points", R"(\deftab360 ab\tab cd)", 72 + 64},
        {"a stop the text has passed", R"(\tx1440\tx2880 abcdefghijklmnop\tab cd)", 72 + 508},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Render(c.body);
        const auto drawn = DrawnTexts(canvas());
        // The text before the tab differs from case to case and is compared with itself here; what
        // this asserts is that there are exactly two runs and that the second is "cd", which the
        // indexing below needs.
        ASSERT_EQ(TextsOf(drawn), (Texts{drawn[0].text, "cd"}));
        EXPECT_EQ(drawn[0].x, 72);
        EXPECT_EQ(drawn[1].x, c.cdAt);
        EXPECT_EQ(drawn[1].y, drawn[0].y);
        Again();
    }
}

// Each paragraph, empty or not, takes 10 + h + 5 units, and its text is drawn below the space
// before. In the first case "b" is the third paragraph, so it stands at 10 + 2 * (10 + h + 5). A
// final \par opens one more empty paragraph, which is why "a\par" ends a whole paragraph lower
// than "a".
TEST_F(RtfRender, LineEndsAndEmptyParagraphs) {
    Define("SpaceBefore", "10");
    Define("SpaceAfter", "5");
    const std::int32_t h = LineHeight();
    struct Case {
        const char* name;
        std::string body;
        Texts texts;
        std::vector<int> ys;
        int yAfter;
    };
    const Case cases[] = {
        {"two line ends give an empty line", R"(a\par\par b)", {"a", "b"}, {10, 10 + 2 * (10 + h + 5)},
         3 * (10 + h + 5)},
        {"a text without a final line end", R"(a)", {"a"}, {10}, 10 + h + 5},
        {"a text with a final line end", R"(a\par)", {"a"}, {10}, 2 * (10 + h + 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Render(c.body);
        const auto drawn = DrawnTexts(canvas());
        EXPECT_EQ(TextsOf(drawn), c.texts);
        // The text comparison above does not stop the test, so the loop is bounded by both lists
        // and a missing run cannot be read past the end.
        for (std::size_t k = 0; k < c.ys.size() && k < drawn.size(); ++k) EXPECT_EQ(drawn[k].y, c.ys[k]) << k;
        EXPECT_EQ(canvas().Y(), c.yAfter);
        Again();
    }
}

// The text starts at the position the caller left, here 100, and not at the top of the page. Even
// without content one paragraph is written, with its space before and after.
TEST_F(RtfRender, AnEmptyFileMovesDownOneEmptyParagraph) {
    Define("SpaceBefore", "10");
    Define("SpaceAfter", "5");
    box.BeginDoc();
    canvas().SetY(100);
    RenderFile(Write(""));
    EXPECT_TRUE(DrawnTexts(canvas()).empty());
    // The line height depends on the font at hand, so the font has to be set before the expected
    // height is measured. The document must still be open for that measurement.
    canvas().GetFont() = TFont{"Courier New", 10};  // the plain-text default
    EXPECT_EQ(canvas().Y(), 100 + 10 + canvas().LineHeight() + 5);
}

// Both "\r\n" and a bare "\n" end a line, and neither character is drawn. The final line end adds
// no text.
TEST_F(RtfRender, APlainTextFileLineByLine) {
    RenderFile(Write("first line\r\nsecond\tline\n", "plain.txt"));
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"first line", "second", "line"}));
    for (const auto& d : drawn) {
        EXPECT_EQ(d.font, "Courier New");
        EXPECT_EQ(d.size, 10);
    }
    EXPECT_EQ(drawn[0].x, 72);
    EXPECT_EQ(drawn[1].x, 72);
    // Six Courier New letters at 10 points are about 36 points wide, so "second" ends right about
    // at the first default stop. The tab still takes that stop, 127 units in, and not the next one
    // at 254.
    EXPECT_EQ(drawn[2].x, 72 + 127);  // the default stops
    EXPECT_GT(drawn[1].y, drawn[0].y);
}

// The bullet is drawn as character 0x95 in the paragraph's font, whatever character and font the
// file names for it. With \li360\fi-360 it hangs 18 points left of the text: the bullet falls on
// the margin and the text 64 units to its right.
TEST_F(RtfRender, ABulletWithAnOffsetOfEighteenPoints) {
    Render(R"({\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}\li360\fi-360 first\par second\par\pard plain)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"\x95", "first", "\x95", "second", "plain"}));
    // Entries 0 and 2 are the bullets, and each is followed by the text of its own line.
    for (const int k : {0, 2}) {
        EXPECT_EQ(drawn[k].x, 72);
        EXPECT_EQ(drawn[k].font, "Arial");
        EXPECT_EQ(drawn[k].size, 12);
        EXPECT_EQ(drawn[k].y, drawn[k + 1].y);
        EXPECT_EQ(drawn[k + 1].x, 72 + 64);
    }
    // \pard drops both the bullet and the indent.
    EXPECT_EQ(drawn[4].x, 72);
    const TPdfStyle* bullet = canvas().FindStyle("$Bullet", false);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->BaseStyle(), nullptr);
    // The style has no base to inherit from, so this margin must be a value of its own, taken over
    // from the caller's style.
    EXPECT_EQ(bullet->LookupParam("LeftMargin"), "72");
}

// The same attributes taken again restore what was changed in between:
// parameters of "$" and "$Bullet", the caller's margin, the length unit.
TEST_F(RtfRender, AttributesTakenAgainRestoreWhatChangedInBetween) {
    // The character and paragraph formats stay the same throughout the test. Skipping the work
    // because these two have not changed would therefore leave the altered parameters in place and
    // fail the checks below.
    TPdfStyle& style = *canvas().FindStyle("$", true);
    canvas().SetStyleParam("$", "BaseStyle", "PrintStyle");
    rtf::CharFormat chars;
    chars.face = "Arial";
    chars.bold = true;
    rtf::ParaFormat para;
    para.offset = 18;
    para.bullet = true;
    para.tabs = {36, 72};
    const auto take = [&] { style.AssignRichTextAttributes(chars, para, canvas()); };
    const auto bullet = [&](const char* name) { return canvas().FindStyle("$Bullet", false)->LookupParam(name); };
    take();
    EXPECT_EQ(style.LookupParam("Tab2"), "254");
    EXPECT_EQ(bullet("LeftMargin"), "72");
    canvas().SetStyleParam("$", "FontBold", "0");
    canvas().SetStyleParam("$", "Tab2", "");
    // The paragraph has two stops only, so taking the attributes again must also clear a third one
    // that was set from elsewhere.
    canvas().SetStyleParam("$", "Tab3", "5");
    canvas().SetStyleParam("$Bullet", "LeftIndent", "7");
    take();
    EXPECT_EQ(style.LookupParam("FontBold"), "1");
    EXPECT_EQ(style.LookupParam("Tab2"), "254");
    EXPECT_EQ(style.LookupParam("Tab3"), "");
    EXPECT_EQ(bullet("LeftIndent"), "64");
    // "$Bullet" holds a copy of the caller's margin, so a change there has to be copied again.
    Define("LeftMargin", "100");
    take();
    EXPECT_EQ(bullet("LeftMargin"), "100");
    // The parameters hold converted lengths. In points the stop at 72 is stored as "72" instead of
    // "254" and the offset as "18" instead of "64", so a change of unit makes the stored values
    // stale.
    box.SetLengthUnit(luPoint);  // no document is open
    take();
    EXPECT_EQ(style.LookupParam("Tab2"), "72");
    EXPECT_EQ(bullet("LeftIndent"), "18");
}

// The second font of this table has character set 2, for which there is no entry. A run in it
// keeps the set of the run before, or else the one of the caller's style, or else the default set
// 1.
TEST_F(RtfRender, ACharacterSetOutsideTheTableKeepsTheOneBefore) {
    const std::string head = R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}{\f1\fcharset2 Arial;}}\fs24 )";
    struct Case {
        const char* name;
        std::string body;
        const char* callerCharset;
        int charset;
    };
    const Case cases[] = {
        {"after a Cyrillic run", R"(\f0 a\f1 b)", "", 204},
        {"the caller's style decides", R"(\f1 b)", "GREEK", 161},
        {"unset there: the default set", R"(\f1 b)", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas().SetStyleParam("PrintStyle", "FontCharset", c.callerCharset);
        RenderFile(Write(head + c.body + "}"));
        EXPECT_EQ(canvas().GetFont().Charset, c.charset);
        // The first case also draws "a", so the run in question is the last one.
        EXPECT_EQ(DrawnTexts(canvas()).back().text, "b");
        Again();
    }
}

TEST_F(RtfRender, FailuresAbandonTheDocument) {
    const std::string good = Write(kHead + "x}");
    struct Case {
        const char* name;
        std::string file;
        std::string style;
        std::string message;
    };
    const std::string missing = dir.File("missing.rtf");
    // The first two cases name a valid style and fail on the file; the other two name a readable
    // file, so only the style can fail. "$" takes the caller's style as its base, so passing "$"
    // itself would make it its own base.
    const Case cases[] = {
        {"no such file", missing, "PrintStyle", "File not found: " + missing},
        {"a folder", dir.path().string(), "PrintStyle", "File format not supported: " + dir.path().string()},
        {"an unknown style", good, "NoSuchStyle", "Invalid style name: NoSuchStyle"},
        {"the run style itself", good, "$", "Circular reference in style sheet: $"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool aborted = false;
        box.SetOnAbort([&](void*) { aborted = true; });
        box.BeginDoc();
        EXPECT_EQ(pdftest::ErrorOf([&] { canvas().WriteRtfFile(c.file, c.style); }), c.message);
        EXPECT_TRUE(aborted);
        EXPECT_FALSE(box.DocumentOpen());
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
        Again();
    }
    // "$" in any case of letters is the run style.
    box.BeginDoc();
    // An empty style name is accepted and leaves "$" without a base, so there is no margin to
    // inherit and the text starts at 0 instead of 72.
    EXPECT_EQ(pdftest::ErrorOf([&] { canvas().WriteRtfFile(good, ""); }), "");
    EXPECT_EQ(DrawnTexts(canvas()).front().x, 0);  // no base: no margin
    box.EndDoc();
    // Without a document the first measurement fails.
    EXPECT_EQ(pdftest::ErrorOf([&] { canvas().WriteRtfFile(good, ""); }), "Document not opened");
}

// The body has 120 short paragraphs and then one that is wider than the page, so breaks between
// paragraphs and wrapping inside one are both exercised.
TEST_F(RtfRender, ALongTextFlowsOntoNewPagesAtTheTopMargin) {
    Define("TopMargin", "100");
    std::string body;
    // The space after \par ends the control word and is not part of the text; without it the next
    // "Line" would be read as part of the word.
    for (int k = 1; k <= 120; ++k) body += "Line number " + std::to_string(k) + R"(\par )";
    body += "A report line longer than the printable width of the page wraps inside the text box and goes on "
            "on the next line of the same paragraph without a break of its own.";
    Render(body);
    EXPECT_GE(box.PageCounter(), 3);
    box.EndDoc();
    const std::string pdf = dir.File("out.pdf");
    EXPECT_EQ(pdftest::ReaderProblems(pdf, box.PageCounter(), "612 x 792"), "");
    // The first line of a page that the text box began stands at "TopMargin"
    // (100 tenths of a millimetre, 28.35 points) below where page 1 began.
    const auto top = [&](int page) {
        const auto r = pdftest::Run({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
        const auto at = r.output.find("yMin=\"");
        // The offset 6 skips yMin and the equals sign and quote after it. A page without words
        // gives -1, which cannot meet the expected distance below.
        return at == std::string::npos ? -1.0 : pdftest::NumberOf(r.output.substr(at + 6));
    };
    EXPECT_NEAR(top(2) - top(1), 28.35, 0.05);
    const auto text = pdftest::Run({"pdftotext", pdf, "-"}).output;
    EXPECT_NE(text.find("Line number 120\n"), std::string::npos);
    EXPECT_NE(text.find("wraps inside the text box"), std::string::npos);
}

}  // namespace
