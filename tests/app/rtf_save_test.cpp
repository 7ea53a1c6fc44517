// The view's formatted report pages saved as RTF read back to the same text
// and formats: enlarged, bold and underlined runs, the $97 dash, accented
// bytes.

#include "app/Formatting.h"
#include "app/PageList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/qt/RichView.h"
#include "rtf/RtfReader.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestApp.h"

namespace {

// One size serves as the view's font size and as the base for formatting; an enlarged run is four
// points above it, 8 + 4 = 12.
constexpr int kZoom = 8;

class RtfSaveTest : public testing::Test, WithTestApp {
protected:
    RtfSaveTest() {
        view.SetFontName("Courier New");
        view.SetFontSize(kZoom);
    }
    // Formats the lines as the viewer does, saves them and reads them back.
    rtf::Document SavedPage(const std::vector<std::string>& lines) {
        // The lines replace the view's text, so the view still holds this page when the document
        // is returned. ExpectSameAsTheView has to run before the next call, or it compares with
        // the wrong page.
        view.SetLines(lines);
        FormatPrinterCodes(view, kZoom);
        view.SaveToRtfFile(dir.File("temp.rtf"));
        return rtf::LoadFile(dir.File("temp.rtf"));
    }
    void ExpectSameAsTheView(const rtf::Document& d) {
        // Equal texts make one position valid in both. A failed ASSERT leaves only this helper, so
        // the calling test goes on.
        ASSERT_EQ(d.Text(), view.Text());
        for (int p = 0; p < view.TextLength(); ++p) {
            // Formats are compared on visible text only, not on the characters that end a line.
            if (d.Text()[p] == '\r' || d.Text()[p] == '\n') continue;
            const rtf::CharFormat& f = d.FormatAt(p);
            const platform::RichView::Attributes a = view.AttributesAt(p);
            ASSERT_EQ(f.size, a.size) << p;
            ASSERT_EQ(f.bold, (a.style & platform::fsBold) != 0) << p;
            ASSERT_EQ(f.underline, (a.style & platform::fsUnderline) != 0) << p;
            ASSERT_FALSE(f.italic || f.strikeOut) << p;
        }
    }

    TempFolder dir;
    platform::RichView view;
};

TEST_F(RtfSaveTest, EveryPageOfTheSampleReport) {
    const auto lines = LoadTextFile(std::string(PRINTPRE_SOURCE_DIR) + "/samples/report.txt");
    const PageList pages = SplitIntoPages(lines, PageStrideFor("P"));
    // With two pages or more, the loop also shows that nothing of one page stays in the view for
    // the next.
    ASSERT_GE(pages.size(), 2u);
    for (const Page& page : pages) {
        const rtf::Document d = SavedPage(page);
        ExpectSameAsTheView(d);
        // Each line of the page, blank ones included, must come back as one paragraph.
        EXPECT_EQ(d.Paragraphs().size(), page.size());
    }
}

TEST_F(RtfSaveTest, CodesDashesAndAccents) {
    // A hex escape in a literal takes in every hex digit that follows, so the character after each
    // one here is no hex digit.
    const std::vector<std::string> lines = {
        "  \x0eTITLE \xc4 ONE\x14 after",
        "\x1bGbold\x1bH plain Caf\xe9 Z\xfcrich \xc4\xc4",
        "tab\there {braces} back\\slash",
    };
    const rtf::Document d = SavedPage(lines);
    ExpectSameAsTheView(d);
    EXPECT_NE(d.Text().find("TITLE \x97 ONE"), std::string::npos);
    EXPECT_NE(d.Text().find("Caf\xe9 Z\xfcrich \x97\x97"), std::string::npos);
    EXPECT_TRUE(d.FormatAt(d.Text().find("TITLE")).bold);
    EXPECT_EQ(d.FormatAt(d.Text().find("TITLE")).size, kZoom + 4);
    // The committed file in the shape the view writes is this page.
    std::stringstream saved, fixture;
    // SavedPage has written temp.rtf by now. The comparison is byte for byte, so a change in how
    // the view writes RTF needs a new fixture even if the text reads back the same.
    saved << std::ifstream(dir.File("temp.rtf"), std::ios::binary).rdbuf();
    fixture << std::ifstream(std::string(PRINTPRE_FIXTURES) + "/rtf/view-page.rtf", std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), fixture.str());
}

}  // namespace
