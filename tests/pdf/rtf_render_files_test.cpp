// RTF files of real writers rendered onto a page and read back with the PDF
// readers: the words in order, no control word leaking, the fonts and the
// positions their paragraph formats give.

#include "RtfRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using pdftest::DrawnText;
using pdftest::DrawnTexts;
using pdftest::WordsOf;
using Texts = std::vector<std::string>;

std::string Fixture(const std::string& name) { return std::string(PRINTPRE_FIXTURES) + "/rtf/" + name; }

const DrawnText& Find(const std::vector<DrawnText>& drawn, const std::string& text) {
    const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) { return d.text == text; });
    if (it == drawn.end()) throw std::runtime_error("not drawn: " + text);
    return *it;
}

class RtfRenderFiles : public RtfRender {
protected:
    // The words of the finished file line by line, after qpdf has checked it.
    Texts Words() {
        box.EndDoc();
        EXPECT_EQ(pdftest::ReaderProblems(dir.File("out.pdf"), 1, "612 x 792"), "");
        return WordsOf(pdftest::Run({"pdftotext", "-layout", dir.File("out.pdf"), "-"}).output);
    }
    std::string Pdf() { return pdftest::ReadFile(dir.File("out.pdf")); }
};

TEST_F(RtfRenderFiles, LibreOfficeFeatures) {
    RenderFile(Fixture("features.rtf"));
    const auto drawn = DrawnTexts(canvas());
    const std::int32_t width = box.PageWidth();
    // Centred and right-aligned lines: each run placed within the margins.
    const DrawnText& centred = Find(drawn, "Centred line");
    const std::int32_t w = canvas().TextWidth("Centred line");  // "$" holds that font still
    EXPECT_NEAR(centred.x, 72 + (width - 72 - w) / 2, 1);
    EXPECT_GT(Find(drawn, "Right line").x, width / 2);
    // Tab stops at 72 and 216 points.
    EXPECT_EQ(Find(drawn, "Name").x, 72);
    EXPECT_EQ(Find(drawn, "Amount").x, 72 + 254);
    EXPECT_EQ(Find(drawn, "Total").x, 72 + 762);
    // Left 72, first line -18, right 36 points: the text box never draws
    // the first line left of the other lines, which start at 72 points.
    const auto indented = std::find_if(drawn.begin(), drawn.end(),
                                       [](const DrawnText& d) { return d.text.rfind("Indented", 0) == 0; });
    ASSERT_NE(indented, drawn.end());
    EXPECT_EQ(indented->x, 72 + 254);
    EXPECT_EQ((indented + 1)->x, 72 + 254);
    EXPECT_LE((indented + 1)->x + canvas().TextWidth((indented + 1)->text), width - 127);
    // The bulleted items: the text 36 points in, the bullet at 36 - 18 points
    // (each converted by itself: 127 - 64).
    const DrawnText& first = Find(drawn, "First item");
    EXPECT_EQ(first.x, 72 + 127);
    const auto bullet = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
        return d.text == "\x95" && d.y == first.y;
    });
    ASSERT_NE(bullet, drawn.end());
    EXPECT_EQ(bullet->x, 72 + 127 - 64);
    EXPECT_EQ(Find(drawn, "large").size, 18);
    EXPECT_EQ(Find(drawn, "red").color, "1 0 0");
    EXPECT_EQ(Find(drawn, "\xcf\xf0\xe8\xe2\xe5\xf2").charset, 204);

    EXPECT_EQ(Words(), (Texts{"Bold", "italic", "underline", "strike", "red", "blue", "large", "mono", "sans",
                              "Centred", "line", "Right", "line", "Name", "Amount", "Total", "Indented", "paragraph",
                              "with", "a", "hanging", "first", "line", "that", "is", "long", "enough", "to", "wrap",
                              "onto", "a", "second", "line", "of", "the", "page,", "so", "the", "indents", "show.",
                              "\xe2\x80\xa2", "First", "item", "\xe2\x80\xa2", "Second", "item", "Caf\xc3\xa9",
                              "cr\xc3\xa8me,", "na\xc3\xafve", "Z\xc3\xbcrich,", "Espa\xc3\xb1" "a",
                              "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "\xd0\xbc\xd0\xb8\xd1\x80", "end"}));
    const std::string pdf = Pdf();
    for (const char* font : {"/BaseFont/Liberation#20Serif,Bold", "/BaseFont/Liberation#20Serif,Italic",
                             "/BaseFont/Liberation#20Serif\n", "/BaseFont/Liberation#20Mono\n",
                             "/BaseFont/Liberation#20Sans\n", "/BaseFont/Arial\n"})
        EXPECT_NE(pdf.find(font), std::string::npos) << font;
}

TEST_F(RtfRenderFiles, LibreOfficeHeadersFootnotesTablesAndFields) {
    RenderFile(Fixture("skips.rtf"));
    EXPECT_EQ(Words(), (Texts{"Before", "the", "table", "Cell", "A", "Cell", "B", "Cell", "C", "Cell", "D", "See",
                              "the", "link", "and", "page", "1.", "After", "all"}));
}

TEST_F(RtfRenderFiles, AFileInTheShapeTheViewWrites) {
    RenderFile(Fixture("view-page.rtf"));
    const auto drawn = DrawnTexts(canvas());
    const DrawnText& title = Find(drawn, "TITLE \x97 ONE");
    EXPECT_EQ(title.size, 12);
    EXPECT_EQ(title.font, "Courier New");
    EXPECT_EQ(Find(drawn, " after").size, 8);
    EXPECT_EQ(Find(drawn, "here {braces} back\\slash").x, 72 + 127);
    EXPECT_EQ(Words(), (Texts{"TITLE", "\xe2\x80\x94", "ONE", "after", "bold", "plain", "Caf\xc3\xa9",
                              "Z\xc3\xbcrich", "\xe2\x80\x94\xe2\x80\x94", "tab", "here", "{braces}",
                              "back\\slash"}));
    const std::string pdf = Pdf();
    EXPECT_NE(pdf.find("/BaseFont/Courier#20New,Bold\n"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont/Courier#20New\n"), std::string::npos);
}

}  // namespace
