// The outline in the file: its objects after the last page, numbered in
// pre-order, with /Count, /First, /Last, /Prev, /Next and /Dest, read back
// by a real reader; level errors abandon the document.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Outline : public ::testing::Test {
protected:
    Outline() {
        box.SetPaperSizeName("Letter");
        box.SetFileName(dir.File("out.pdf"));
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    std::string Pdf() const { return pdftest::ReadFile(dir.File("out.pdf")); }
    // The lines between "n 0 obj" and "endobj".
    std::string Object(int n) const {
        const std::string pdf = Pdf();
        const std::string head = "\n" + std::to_string(n) + " 0 obj\n";
        const auto at = pdf.find(head);
        if (at == std::string::npos) return "";
        const auto end = pdf.find("endobj\n", at);
        return pdf.substr(at + head.size(), end - at - head.size());
    }

    pdftest::TempDir dir;
    TPdfBox box;
};

TEST_F(Outline, EntriesAreNumberedInPreOrderAfterTheLastPage) {
    box.BeginDoc();
    canvas().AddTextBookmark(254, 0, "A", 1, true);
    box.NewPage();
    canvas().AddTextBookmark(0, 2794, "B (sub)", 2, true);
    canvas().AddTextBookmark(100, 1397, "C", 1, true);
    box.EndDoc();
    // 1..5 head; 6, 7 page 1; 8, 9 page 2; N = 9.
    EXPECT_EQ(Object(10), "<<\n/Count 3\n/First 11 0 R\n/Last 13 0 R\n>>\n");
    EXPECT_EQ(Object(11),
              "<<\n/Title (A)\n/Dest[7 0 R /XYZ 72 792 0]\n/Parent 10 0 R\n/Next 13 0 R\n/Count 1\n"
              "/First 12 0 R\n/Last 12 0 R\n>>\n");
    EXPECT_EQ(Object(12), "<<\n/Title (B \\(sub\\))\n/Dest[9 0 R /XYZ 0 0 0]\n/Parent 11 0 R\n/Count 0\n>>\n");
    EXPECT_EQ(Object(13), "<<\n/Title (C)\n/Dest[9 0 R /XYZ 28.346 396 0]\n/Parent 10 0 R\n/Prev 11 0 R\n/Count 0\n>>\n");
    EXPECT_EQ(Object(14), "<<\n/Type/Catalog\n/Pages 3 0 R\n/Outlines 10 0 R\n>>\n");
    EXPECT_EQ(pdftest::StructureProblems(Pdf()), "");
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("out.pdf"), 2, "612 x 792"), "");

    // A reader finds the tree and where each entry points (mutool gives y from the top).
    const auto shown = pdftest::Run({"mutool", "show", dir.File("out.pdf"), "outline"});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_EQ(shown.output,
              "-\t\"A\"\t#page=1&zoom=100,72,0\n"
              "|\t\t\"B (sub)\"\t#page=2&zoom=100,0,792\n"
              "|\t\"C\"\t#page=2&zoom=100,28.346,396\n");
}

TEST_F(Outline, LevelsDeeperThanOneBelowTheLatestEntryAbandonTheDocument) {
    struct Case { std::vector<int> levels; bool ok; };
    const Case cases[] = {
        {{1, 2, 3, 1, 2}, true},
        {{1, 3}, false},
        {{2}, false},
        {{1, 2, 2, 3, 1}, true},
    };
    for (const auto& c : cases) {
        int aborts = 0;
        box.SetOnAbort([&](void*) { ++aborts; });
        box.BeginDoc();
        std::string error;
        try {
            for (const int level : c.levels) canvas().AddTextBookmark(0, 0, "x", level, true);
            box.EndDoc();
        } catch (const EPdfError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.ok ? "" : "Bad bookmark level");
        EXPECT_EQ(aborts, c.ok ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(dir.File("out.pdf")), c.ok);
        EXPECT_EQ(canvas().OutlineRoot().Children().size(), 0u);  // freed with the document
    }
}

TEST_F(Outline, ADocumentWithoutEntriesHasNoOutline) {
    box.BeginDoc();
    box.EndDoc();
    EXPECT_EQ(Object(8), "<<\n/Type/Catalog\n/Pages 3 0 R\n>>\n");
    EXPECT_EQ(Pdf().find("/Outlines"), std::string::npos);
}

TEST_F(Outline, EntriesBelongToTheOpenDocumentOnly) {
    EXPECT_THROW(canvas().AddTextBookmark(0, 0, "early", 1, true), EPdfError);
    box.BeginDoc();
    box.Abort();
    canvas().AddTextBookmark(0, 0, "late", 1, true);  // abandoned: nothing happens
    box.BeginDoc();
    box.EndDoc();
    EXPECT_EQ(Pdf().find("/Outlines"), std::string::npos);
}

TEST_F(Outline, AnEntryWrittenBeforeTheFirstPagePointsToIt) {
    // Text written when the document starts lands on the first page, and so does its entry.
    canvas().SetStyleParam("S", "BookmarkLevel", "1");
    box.SetOnStart([this](void*) { canvas().Write("Title", "S"); });
    box.BeginDoc();
    box.EndDoc();
    EXPECT_FALSE(box.DocumentOpen());
    const auto shown = pdftest::Run({"mutool", "show", dir.File("out.pdf"), "outline"});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_EQ(shown.output, "|\t\"Title\"\t#page=1&zoom=100,0,0\n");
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("out.pdf"), 1, "612 x 792"), "");
}

}  // namespace
