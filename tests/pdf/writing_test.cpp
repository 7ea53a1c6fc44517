// Styled writing: texts written with the current style through the text box,
// line ends, paragraphs with bullets, tab stops and outline entries.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class Writing : public ::testing::Test {
protected:
    Writing() {
        box.SetPaperSizeName("Letter");
        box.SetFileName(dir.File("w.pdf"));
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    void Set(const std::string& param, const std::string& value) { canvas().SetStyleParam("S", param, value); }
    // The texts of the text objects on the page under way.
    Lines Texts() {
        Lines out;
        for (const auto& l : canvas().ContentLines())
            if (l.size() > 3 && l.compare(l.size() - 3, 3, " Tj") == 0) out.push_back(l);
        return out;
    }
    std::string Pdf() { return pdftest::ReadFile(dir.File("w.pdf")); }

    pdftest::TempDir dir;
    TPdfBox box;
};

TEST_F(Writing, TabStops) {
    Set("LeftMargin", "72");
    Set("Tab1", "100");
    box.BeginDoc();
    canvas().SetStyle("S");
    const std::int32_t h = canvas().LineHeight();
    struct Case { std::int32_t x; std::int32_t xAfter; bool newLine; };
    const Case cases[] = {{50, 172, false}, {172, 172, false}, {173, 172, true}};
    for (const auto& c : cases) {
        canvas().SetX(c.x);
        canvas().SetY(500);
        canvas().SetTabIndex(0);
        canvas().WriteTab("", "");
        EXPECT_EQ(canvas().X(), c.xAfter) << c.x;
        EXPECT_EQ(canvas().Y(), c.newLine ? 500 + h : 500) << c.x;
        EXPECT_EQ(canvas().TabIndex(), 1) << c.x;
    }
    // A second tab on the line searches from stop 2: the line ends.
    canvas().SetY(500);
    canvas().WriteTab("", "");
    EXPECT_EQ(canvas().X(), 172);
    EXPECT_EQ(canvas().Y(), 500 + h);
    // Every line starts without a tab stop.
    canvas().WriteLn("", "");
    EXPECT_EQ(canvas().TabIndex(), 0);
    canvas().SetTabIndex(3);
    canvas().BeginParagraph("", "");
    EXPECT_EQ(canvas().TabIndex(), 0);
    box.EndDoc();
    EXPECT_EQ(canvas().TabIndex(), 0);
}

TEST_F(Writing, TabsThatHaveNoEffect) {
    box.BeginDoc();
    struct Case { const char* param; const char* value; };
    const Case cases[] = {{"Tab2", "50"}, {"Alignment", "Right"}, {"Alignment", "Center"}};
    for (const auto& c : cases) {
        canvas().SetStyleParam("T", "Tab1", c.param == std::string("Tab2") ? "" : "100");
        canvas().SetStyleParam("T", c.param, c.value);
        canvas().SetStyle("T");
        canvas().SetX(30);
        canvas().SetY(200);
        canvas().WriteTab("", "");
        EXPECT_EQ(canvas().X(), 30) << c.param << "=" << c.value;
        EXPECT_EQ(canvas().Y(), 200) << c.param << "=" << c.value;
        canvas().SetStyleParam("T", c.param, "");
    }
    // No style current: the tab is ignored too.
    canvas().SetStyle("");
    canvas().SetX(30);
    canvas().WriteTab("", "");
    EXPECT_EQ(canvas().X(), 30);
}

TEST_F(Writing, ATabWhoseStopsAllLieLeftOfTheLineStartEnds) {
    Set("LeftMargin", "72");
    Set("FirstIndent", "500");
    Set("Tab1", "100");
    box.BeginDoc();
    canvas().BeginParagraph("a", "S");
    const std::int32_t y = canvas().Y();
    canvas().WriteTab("b", "");
    // The line ends once; the text goes on at the new line's start.
    EXPECT_EQ(canvas().Y(), y + canvas().LineHeight());
    EXPECT_EQ(Texts(), (Lines{"(a) Tj", "(b) Tj"}));
    box.EndDoc();
}

TEST_F(Writing, NumberedBulletsCountThroughTheDocument) {
    canvas().SetStyleParam("Num", "Bullet", "1)");
    canvas().SetStyleParam("Num", "FontName", "Courier New");
    Set("BulletStyle", "Num");
    Set("FontName", "Arial");
    Set("FirstIndent", "40");
    Set("SpaceBefore", "10");
    box.BeginDoc();
    for (int i = 0; i < 3; ++i) canvas().BeginParagraph("item", "S");
    EXPECT_EQ(Texts(), (Lines{"(1\\)) Tj", "(item) Tj", "(2\\)) Tj", "(item) Tj", "(3\\)) Tj", "(item) Tj"}));
    // The paragraph's font is back after the bullet.
    EXPECT_EQ(canvas().GetFont().Name, "Arial");
    EXPECT_EQ(canvas().ParagraphCounter(), 4);
    box.NewPage();
    canvas().BeginParagraph("more", "");
    EXPECT_EQ(Texts(), (Lines{"(4\\)) Tj", "(more) Tj"}));
    box.EndDoc();
    EXPECT_EQ(canvas().ParagraphCounter(), 1);
    // A plain bullet, drawn at the bullet style's first-line edge with Y unchanged.
    canvas().SetStyleParam("Dot", "Bullet", "-");
    canvas().SetStyleParam("P", "BulletStyle", "Dot");
    canvas().SetStyleParam("P", "SpaceBefore", "10");
    box.BeginDoc();
    canvas().SetY(100);
    canvas().BeginParagraph("x", "P");
    EXPECT_EQ(Texts(), (Lines{"(-) Tj", "(x) Tj"}));
    EXPECT_EQ(canvas().Y(), 110);
    box.EndDoc();
}

TEST_F(Writing, WriteContinuesAndWriteLnStartsTheNextLine) {
    Set("LeftMargin", "72");
    Set("SpaceAfter", "15");
    box.BeginDoc();
    canvas().SetStyle("S");
    canvas().SetX(72);
    canvas().Write("Hello ", "");
    const std::int32_t x = canvas().X();
    EXPECT_EQ(x, 72 + canvas().TextWidth("Hello "));
    canvas().WriteLn("world", "");
    EXPECT_EQ(canvas().X(), 72);
    EXPECT_EQ(canvas().Y(), canvas().LineHeight() + 15);
    EXPECT_EQ(Texts(), (Lines{"(Hello ) Tj", "(world) Tj"}));
    box.EndDoc();
}

TEST_F(Writing, WritingWithoutACurrentStyleUsesNoParameters) {
    box.BeginDoc();
    canvas().Write("plain", "");
    canvas().WriteLn("", "");
    canvas().BeginParagraph("para", "");
    canvas().WriteTab("tab", "");
    EXPECT_EQ(Texts(), (Lines{"(plain) Tj", "(para) Tj", "(tab) Tj"}));
    EXPECT_EQ(canvas().CurrentStyle(), nullptr);
    box.EndDoc();
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("w.pdf"), 1, "612 x 792"), "");
}

TEST_F(Writing, BookmarkLevelMakesOutlineEntries) {
    Set("BookmarkLevel", "1");
    canvas().SetStyleParam("Sub", "BookmarkLevel", "2");
    box.BeginDoc();
    canvas().WriteLn("Chapter", "S");
    canvas().WriteLn("", "");  // empty: no entry
    canvas().WriteLn(std::string(300, 'x'), "Sub");
    box.EndDoc();
    const auto shown = pdftest::Run({"mutool", "show", dir.File("w.pdf"), "outline"});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("\"Chapter\""), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\t\t\"" + std::string(255, 'x') + "\"\t"), std::string::npos) << shown.output;
    EXPECT_EQ(pdftest::Run({"qpdf", "--check", dir.File("w.pdf")}).exitCode, 0);
}

TEST_F(Writing, AnEntryWhoseFirstLineMovesToTheNextPagePointsThere) {
    // Page 2 at 300 tenths of a millimetre from the top: 85.039 points; x 2100: 595.276 points.
    struct Case { std::int32_t x; std::int32_t linesAboveBottom; std::int32_t y; const char* target; };
    const Case cases[] = {
        {0, 1, 0, "#page=2&zoom=100,0,85.039"},        // the first line goes to page 2
        // The word does not fit behind X: an empty first line stays on page 1, the text starts page 2.
        {2100, 2, 0, "#page=2&zoom=100,0,85.039"},
        {2100, 0, 1000, "#page=1&zoom=100,595.276,283.465"},  // no page break: where the text was written
    };
    for (const auto& c : cases) {
        Set("BookmarkLevel", "1");
        Set("TopMargin", "300");
        box.BeginDoc();
        canvas().SetStyle("S");
        canvas().SetX(c.x);
        canvas().SetY(c.linesAboveBottom > 0 ? 2794 - c.linesAboveBottom * canvas().LineHeight() : c.y);
        canvas().Write("Moved", "");
        box.EndDoc();
        const auto shown = pdftest::Run({"mutool", "show", dir.File("w.pdf"), "outline"});
        ASSERT_EQ(shown.exitCode, 0) << shown.output;
        EXPECT_EQ(shown.output, std::string("|\t\"Moved\"\t") + c.target + "\n") << c.x << " " << c.y;
    }
}

TEST_F(Writing, ADocumentAbandonedAtAPageBreakEndsTheCallQuietly) {
    Set("BookmarkLevel", "1");
    Set("TopMargin", "100");
    int aborts = 0;
    box.SetOnAbort([&](void*) { ++aborts; });
    box.BeginDoc();
    box.SetOnNewPage([this](void*) {
        if (box.PageCounter() == 3) box.Abort();  // a window event that abandons the document
    });
    std::string many;
    for (int i = 0; i < 300; ++i) many += "line\n";
    EXPECT_NO_THROW(canvas().WriteLn(many, "S"));
    EXPECT_NO_THROW(canvas().Write("after", ""));
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(std::filesystem::exists(dir.File("w.pdf")));
    // The next document starts clean: no entry, style or line of the abandoned one.
    box.SetOnNewPage(nullptr);
    box.BeginDoc();
    EXPECT_EQ(canvas().OutlineRoot().Children().size(), 0u);
    EXPECT_EQ(canvas().Styles().Count(), 0u);
    EXPECT_TRUE(canvas().ContentLines().empty());
    box.EndDoc();
}

TEST_F(Writing, StyleErrorsPassThrough) {
    Set("BookmarkLevel", "2");
    box.BeginDoc();
    EXPECT_EQ(pdftest::ErrorOf([&] { canvas().Write("x", "S"); }), "Bad bookmark level");
    EXPECT_FALSE(box.DocumentOpen());
}

}  // namespace
