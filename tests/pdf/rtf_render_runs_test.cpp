// RTF rendering of runs, alignments, tabs and bullets where a plain walk
// through the text would draw wrong glyphs or in wrong places.

#include "RtfRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using pdftest::DrawnTexts;
using pdftest::TextsOf;
using Texts = std::vector<std::string>;

std::size_t Bullets(const std::vector<pdftest::DrawnText>& drawn) {
    return static_cast<std::size_t>(
        std::count_if(drawn.begin(), drawn.end(), [](const auto& d) { return d.text == "\x95"; }));
}

TEST_F(RtfRender, ARunEndsWhereTheCharacterSetChanges) {
    // One face in two sets: each run in the encoding of its own set.
    Render(R"(ab\f1\'cf\'f0\f0 cd)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"ab", "\xcf\xf0", "cd"}));
    EXPECT_EQ(drawn[0].charset, 0);
    EXPECT_EQ(drawn[1].charset, 204);
    EXPECT_EQ(drawn[2].charset, 0);
    box.EndDoc();
    EXPECT_EQ(pdftest::Run({"pdftotext", dir.File("out.pdf"), "-"}).output, "ab\xd0\x9f\xd1\x80" "cd\n\n\f");
}

TEST_F(RtfRender, AJustifiedParagraphIsDrawnLeftAligned) {
    Render(R"(\qc centred\par\qj justified\par\qd distributed)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"centred", "justified", "distributed"}));
    EXPECT_GT(drawn[0].x, 500);
    EXPECT_EQ(drawn[1].x, 72);
    EXPECT_EQ(drawn[2].x, 72);
}

TEST_F(RtfRender, ATabPastTheLastStopGoesOnWithTheSameParagraph) {
    Define("SpaceBefore", "20");
    const std::int32_t h = LineHeight();
    // Bullet at the margin, text 64 further; one stop at 72 points (254).
    Render(R"({\*\pn\pnlvlblt}\li360\fi-360\tx1440 a\tab b\tab c\tab d\par e)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"\x95", "a", "b", "c", "d", "\x95", "e"}));
    EXPECT_EQ(drawn[2].x, 72 + 254);
    // The second tab of the line has no stop: the next line of the same
    // paragraph, no bullet, no space before, the search from the first stop.
    EXPECT_EQ(drawn[3].y, drawn[2].y + h);
    EXPECT_EQ(drawn[3].x, 72 + 254);
    EXPECT_EQ(drawn[4].y, drawn[3].y + h);
    EXPECT_EQ(drawn[6].y, drawn[4].y + h + 20);
}

TEST_F(RtfRender, ABulletGoesWithItsFirstLineToTheNextPage) {
    // Two lines fit above the bottom limit; the bulleted third one does not.
    const std::int32_t h = LineHeight();
    Define("BottomMargin", std::to_string(box.PageHeight() - 3 * h));
    Render(R"(one\par two\par{\*\pn\pnlvlblt}\li360\fi-360 three)");
    EXPECT_EQ(box.PageCounter(), 2);
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"\x95", "three"}));
    EXPECT_EQ(drawn[0].y, 0);
    EXPECT_EQ(drawn[1].y, 0);
    box.EndDoc();
    const auto page = [&](int n) {
        return pdftest::WordsOf(
            pdftest::Run({"pdftotext", "-f", std::to_string(n), "-l", std::to_string(n), dir.File("out.pdf"), "-"})
                .output);
    };
    EXPECT_EQ(page(1), (Texts{"one", "two"}));
    EXPECT_EQ(page(2), (Texts{"\xe2\x80\xa2", "three"}));
}

TEST_F(RtfRender, TheEmptyParagraphAfterTheLastLineEndHasNoBullet) {
    Render(R"({\*\pn\pnlvlblt}\li360\fi-360 one\par two\par)");
    EXPECT_EQ(Bullets(DrawnTexts(canvas())), 2u);
    // A bulleted empty paragraph inside the text keeps its bullet.
    Again();
    Render(R"({\*\pn\pnlvlblt}\li360\fi-360 one\par\par two)");
    EXPECT_EQ(Bullets(DrawnTexts(canvas())), 3u);
}

TEST_F(RtfRender, TheBulletShowsInThePdfReaders) {
    Define("LeftMargin", "254");  // one inch
    Render(R"(\fs48{\*\pn\pnlvlblt}\li720\fi-720 item)");
    box.EndDoc();
    const std::string pdf = dir.File("out.pdf");
    EXPECT_EQ(pdftest::WordsOf(pdftest::Run({"pdftotext", pdf, "-"}).output), (Texts{"\xe2\x80\xa2", "item"}));
    // The bullet's glyph inks a round spot of about a third of the 24-point
    // em at one inch from the left, near the top of the page: at 300 dpi some
    // hundreds of dark pixels in the inch square there.
    struct Reader {
        const char* name;
        std::vector<std::string> argv;
    };
    const std::string ppm = dir.File("page");
    const Reader readers[] = {
        {"poppler", {"pdftoppm", "-r", "300", "-gray", "-x", "300", "-y", "0", "-W", "120", "-H", "150", pdf, ppm}},
        {"mupdf", {"mutool", "draw", "-q", "-r", "300", "-c", "gray", "-o", ppm + "-mu.pgm", pdf, "1"}},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(pdftest::Run(r.argv).exitCode, 0);
        const bool poppler = std::string(r.name) == "poppler";
        std::ifstream in(poppler ? ppm + "-1.pgm" : ppm + "-mu.pgm", std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        in.get();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        const int x0 = poppler ? 0 : 300, y0 = 0, w = 120, hgt = 150;
        int dark = 0;
        for (int y = y0; y < y0 + hgt && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x) dark += pixels[static_cast<std::size_t>(y) * width + x] < 128;
        EXPECT_GT(dark, 300);
    }
}

TEST_F(RtfRender, TheSecondRunOfAHangingFirstLineStartsWhereTheFirstEnded) {
    Render(R"({\*\pn\pnlvlblt}\li360\fi-360{\b ab}cd)");
    const auto drawn = DrawnTexts(canvas());
    ASSERT_EQ(TextsOf(drawn), (Texts{"\x95", "ab", "cd"}));
    EXPECT_EQ(drawn[1].x, 72 + 64);
    EXPECT_EQ(drawn[2].x, 72 + 64 + Width("ab", fsBold));
    EXPECT_EQ(drawn[2].y, drawn[1].y);
}

}  // namespace
