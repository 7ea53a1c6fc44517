// The settings of TPdfBox: defaults, the paper table, orientation, the
// document unit and the checks of the setters.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Runs f and expects an EPdfError whose message equals text exactly, not just in part. If f
// returns, the failure is recorded by hand; an exception of another type is not caught here and
// fails the test through the framework. Both checks are non-fatal, so the caller still goes on to
// examine the state the refused call left behind.
void ExpectPdfError(const std::function<void()>& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no error, expected: " << text;
    } catch (const EPdfError& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

}  // namespace

TEST(PdfSettings, NewBoxHasTheDefaults) {
    TPdfBox box;  // the tests run under the C locale, whose paper is A4
    EXPECT_EQ(box.About(), "Orbenial PDF Quenlow version 3.0");
    EXPECT_EQ(box.Author(), "");
    EXPECT_FALSE(box.EmbedFonts());
    EXPECT_EQ(box.FileName(), "");
    EXPECT_EQ(box.ImageCompressMode(), cpJpeg);
    EXPECT_EQ(box.JpegQuality(), 90);
    EXPECT_EQ(box.LengthUnit(), luTenth);
    EXPECT_EQ(box.NonEmbeddedFonts(), (std::vector<std::string>{"Arial", "Courier New", "Symbol", "Times New Roman"}));
    EXPECT_EQ(box.Orientation(), poPortrait);
    EXPECT_EQ(box.PaperSizeName(), "A4");
    EXPECT_EQ(box.PageWidth(), 2100);
    EXPECT_EQ(box.PageHeight(), 2970);
    EXPECT_TRUE(box.SmartStretchDraw());
    EXPECT_FALSE(box.WantShow());
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(box.Aborted());
    EXPECT_EQ(box.PageCounter(), 0);
    EXPECT_NE(box.Canvas(), nullptr);
    EXPECT_TRUE(box.IsSymbolFont("symbol"));
    EXPECT_TRUE(box.IsSymbolFont("Wingdings"));
    EXPECT_TRUE(box.IsSymbolFont("WEBDINGS"));
    EXPECT_FALSE(box.IsSymbolFont("Arial"));
    // An inch is 72 points or 254 tenths of a millimetre, so one unit is about 0.2835 points.
    EXPECT_DOUBLE_EQ(static_cast<double>(box.PointsPerUnit()), 72.0 / 254.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(box.UnitsPerPixel()), 254.0 / box.Canvas()->LogPixelsX());
    box.SetAbout("something else");
    EXPECT_EQ(box.About(), "Orbenial PDF Quenlow version 3.0");
}

// Names match without regard to case, and the box reports the table's own spelling, so LETTER
// reads back as Letter. B4 stands in the table more than once: by name it gives a height of 3540,
// while index 33 in the next test gives 3530. Ledger is wider than high although the box is
// portrait, so the size is taken from the table as it stands.
TEST(PdfSettings, PaperSizeNameSelectsTheFirstEntryOfThatName) {
    struct Case {
        const char* name;
        const char* selected;
        int width, height;
    };
    const Case cases[] = {
        {"a4", "A4", 2100, 2970},       {"LETTER", "Letter", 2159, 2794}, {"B4", "B4", 2500, 3540},
        {"b5", "B5", 1820, 2570},       {"Ledger", "Ledger", 4318, 2794}, {"envelope #10", "Envelope #10", 1048, 2413},
        {"German Legal Fanfold", "German Legal Fanfold", 2159, 3302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPdfBox box;
        box.SetPaperSizeName(c.name);
        EXPECT_EQ(box.PaperSizeName(), c.selected);
        EXPECT_EQ(box.PageWidth(), c.width);
        EXPECT_EQ(box.PageHeight(), c.height);
    }
}

TEST(PdfSettings, PaperSizeByIndex) {
    TPdfBox box;
    // The index reaches a B4 entry that the name cannot select.
    box.SetPaperSize(33);
    EXPECT_EQ(box.PaperSizeName(), "B4");
    EXPECT_EQ(box.PageWidth(), 2500);
    EXPECT_EQ(box.PageHeight(), 3530);
    // Index 0 is accepted and gives an empty custom page, while the name Custom is refused in the
    // next test.
    box.SetPaperSize(0);
    EXPECT_EQ(box.PaperSizeName(), "Custom");
    EXPECT_EQ(box.PageWidth(), 0);
    EXPECT_EQ(box.PageHeight(), 0);
    box.SetLengthUnit(luPoint);
    box.SetPaperSize(9);
    // The table size is converted to the unit in force and rounded to the nearest: 2100 * 72 / 254
    // = 595.28 gives 595, and 2970 * 72 / 254 = 841.89 gives 842.
    EXPECT_EQ(box.PageWidth(), 595);
    EXPECT_EQ(box.PageHeight(), 842);
}

TEST(PdfSettings, UnknownPaperIsRefusedAndTheOldSizeStays) {
    TPdfBox box;
    // Letter differs from the default A4, so a refused call that fell back to the default would
    // show below.
    box.SetPaperSizeName("Letter");
    ExpectPdfError([&] { box.SetPaperSizeName("Custom"); }, "Invalid property value: PaperSizeName");
    ExpectPdfError([&] { box.SetPaperSizeName("A6"); }, "Invalid property value: PaperSizeName");
    ExpectPdfError([&] { box.SetPaperSizeName(""); }, "Invalid property value: PaperSizeName");
    ExpectPdfError([&] { box.SetPaperSize(42); }, "Invalid property value: PaperSize");
    ExpectPdfError([&] { box.SetPaperSize(-1); }, "Invalid property value: PaperSize");
    EXPECT_EQ(box.PaperSizeName(), "Letter");
    EXPECT_EQ(box.PageWidth(), 2159);
    EXPECT_EQ(box.PageHeight(), 2794);
}

TEST(PdfSettings, OrientationSwapsTheSizeOnAChangeOnly) {
    TPdfBox box;
    box.SetOrientation(poLandscape);
    // Choosing a paper honours the landscape already set: the table's 2100 by 2970 goes in
    // swapped.
    box.SetPaperSizeName("A4");
    EXPECT_EQ(box.PageWidth(), 2970);
    EXPECT_EQ(box.PageHeight(), 2100);
    // A second swap here would make the page 2100 wide again while the box still says landscape.
    box.SetOrientation(poLandscape);
    EXPECT_EQ(box.PageWidth(), 2970);
    box.SetOrientation(poPortrait);
    EXPECT_EQ(box.PageWidth(), 2100);
    EXPECT_EQ(box.PageHeight(), 2970);
    EXPECT_EQ(box.PaperSizeName(), "A4");
}

TEST(PdfSettings, AnExplicitPageSizeMakesThePaperCustom) {
    TPdfBox box;
    box.SetPageWidth(2000);
    EXPECT_EQ(box.PaperSizeName(), "Custom");
    EXPECT_EQ(box.PageWidth(), 2000);
    // The page is now 2000 by 2970, so the swap moves 2000 to the height. A custom page is turned
    // like a named one.
    box.SetOrientation(poLandscape);
    EXPECT_EQ(box.PaperSizeName(), "Custom");
    EXPECT_EQ(box.PageHeight(), 2000);
    box.SetPaperSizeName("A4");
    box.SetPageHeight(-5);  // taken as it is: only BeginDoc refuses it
    EXPECT_EQ(box.PageHeight(), -5);
    EXPECT_EQ(box.PaperSizeName(), "Custom");
}

TEST(PdfSettings, LengthUnitConvertsThePageSize) {
    struct Case {
        const char* paper;
        int pointWidth, pointHeight, backWidth, backHeight;
    };
    // Letter survives the round trip, since 2159 * 72 / 254 is exactly 612. A4 does not: its width
    // becomes 595 points, and 595 * 254 / 72 = 2099.03 comes back as 2099, a tenth short. Its
    // height of 842 points gives 2970.39 and rounds back to 2970.
    const Case cases[] = {{"Letter", 612, 792, 2159, 2794}, {"A4", 595, 842, 2099, 2970}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        TPdfBox box;
        box.SetPaperSizeName(c.paper);
        box.SetLengthUnit(luPoint);
        EXPECT_EQ(box.PageWidth(), c.pointWidth);
        EXPECT_EQ(box.PageHeight(), c.pointHeight);
        EXPECT_EQ(box.PointsPerUnit(), 1.0L);
        EXPECT_DOUBLE_EQ(static_cast<double>(box.UnitsPerTenthMm()), 72.0 / 254.0);
        box.SetLengthUnit(luPoint);  // the same unit: nothing converted
        EXPECT_EQ(box.PageWidth(), c.pointWidth);
        box.SetLengthUnit(luTenth);
        EXPECT_EQ(box.PageWidth(), c.backWidth);
        EXPECT_EQ(box.PageHeight(), c.backHeight);
        EXPECT_EQ(box.UnitsPerTenthMm(), 1.0L);
    }
}

TEST(PdfSettings, LengthUnitOverflowChangesNothing) {
    TPdfBox box;
    // The height converts first and fits; the width's product does not.
    box.SetPageHeight(1000);
    // This is 42949672. Times 72 it is 3092376384, beyond the 32-bit maximum of 2147483647,
    // although the result after dividing by 254 would fit again.
    box.SetPageWidth(std::numeric_limits<std::int32_t>::max() / 50);
    EXPECT_THROW(box.SetLengthUnit(luPoint), EIntOverflow);
    // Nothing may be stored until both sizes have converted: a height kept early would read 283
    // here, in a box still set to tenths.
    EXPECT_EQ(box.LengthUnit(), luTenth);
    EXPECT_EQ(box.PageHeight(), 1000);
    EXPECT_EQ(box.PageWidth(), std::numeric_limits<std::int32_t>::max() / 50);
    EXPECT_DOUBLE_EQ(static_cast<double>(box.PointsPerUnit()), 72.0 / 254.0);
    EXPECT_EQ(box.UnitsPerTenthMm(), 1.0L);
    try {
        // The call throws again because the unit is still luTenth; had it been switched, this
        // would be a same-unit call that converts nothing.
        box.SetLengthUnit(luPoint);
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Integer overflow");
    }
}

TEST(PdfSettings, JpegQualityRange) {
    TPdfBox box;
    // The limits 1 and 100 are themselves valid, so the values just outside are tried.
    for (const int bad : {0, 101, -1}) ExpectPdfError([&] { box.SetJpegQuality(bad); }, "Invalid value for property: JpegQuality");
    EXPECT_EQ(box.JpegQuality(), 90);
    box.SetJpegQuality(1);
    EXPECT_EQ(box.JpegQuality(), 1);
    box.SetJpegQuality(100);
    EXPECT_EQ(box.JpegQuality(), 100);
}

TEST(PdfSettings, NonEmbeddedFontsAreReplacedNotExtended) {
    TPdfBox box;
    box.SetNonEmbeddedFonts({"Courier"});
    EXPECT_EQ(box.NonEmbeddedFonts(), std::vector<std::string>{"Courier"});
}

// Every setter that a document in progress refuses: the document is
// abandoned first, then the error names the setter, and the value stays.
TEST(PdfSettings, SettersRefusedWhileOpenAbandonTheDocument) {
    // context is the tail of the error text, set makes the refused call, and unchanged tells
    // whether the old value survived it.
    struct Case {
        const char* context;
        std::function<void(TPdfBox&)> set;
        std::function<bool(const TPdfBox&)> unchanged;
    };
    // PaperSizeName A4 and the empty Title repeat the value already held, so they show that a
    // setter is refused even when nothing would change.
    const Case cases[] = {
        {"Author", [](TPdfBox& b) { b.SetAuthor("x"); }, [](const TPdfBox& b) { return b.Author().empty(); }},
        {"EmbedFonts", [](TPdfBox& b) { b.SetEmbedFonts(true); }, [](const TPdfBox& b) { return !b.EmbedFonts(); }},
        {"FileName", [](TPdfBox& b) { b.SetFileName("/tmp/other.pdf"); },
         [](const TPdfBox& b) { return b.FileName() != "/tmp/other.pdf"; }},
        {"Keywords", [](TPdfBox& b) { b.SetKeywords("x"); }, [](const TPdfBox& b) { return b.Keywords().empty(); }},
        {"LengthUnit", [](TPdfBox& b) { b.SetLengthUnit(luPoint); },
         [](const TPdfBox& b) { return b.LengthUnit() == luTenth && b.PageWidth() == 2100; }},
        {"Orientation (use NewSection method)", [](TPdfBox& b) { b.SetOrientation(poLandscape); },
         [](const TPdfBox& b) { return b.Orientation() == poPortrait && b.PageWidth() == 2100; }},
        {"PageHeight (use NewSection method)", [](TPdfBox& b) { b.SetPageHeight(100); },
         [](const TPdfBox& b) { return b.PageHeight() == 2970 && b.PaperSizeName() == "A4"; }},
        {"PageWidth (use NewSection method)", [](TPdfBox& b) { b.SetPageWidth(100); },
         [](const TPdfBox& b) { return b.PageWidth() == 2100 && b.PaperSizeName() == "A4"; }},
        {"PaperSizeName (use NewSection method)", [](TPdfBox& b) { b.SetPaperSizeName("A4"); },
         [](const TPdfBox& b) { return b.PaperSizeName() == "A4"; }},
        {"PaperSize (use NewSection method)", [](TPdfBox& b) { b.SetPaperSize(1); },
         [](const TPdfBox& b) { return b.PaperSizeName() == "A4"; }},
        {"Producer", [](TPdfBox& b) { b.SetProducer("x"); }, [](const TPdfBox& b) { return b.Producer().empty(); }},
        {"Subject", [](TPdfBox& b) { b.SetSubject("x"); }, [](const TPdfBox& b) { return b.Subject().empty(); }},
        {"Title", [](TPdfBox& b) { b.SetTitle(""); }, [](const TPdfBox& b) { return b.Title().empty(); }},
    };
    pdftest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        // The refusal ends the document, so each case needs a box and a BeginDoc of its own. The
        // path can be shared because the abandoned file is deleted.
        TPdfBox box;
        box.SetPaperSizeName("A4");
        box.SetFileName(dir.File("open.pdf"));
        std::vector<std::string> events;
        box.SetOnAbort([&](void* sender) {
            events.push_back(std::filesystem::exists(box.FileName()) ? "abort, file there" : "abort, file gone");
            EXPECT_EQ(sender, &box);
        });
        box.BeginDoc();
        ExpectPdfError([&] { c.set(box); }, std::string("Can't modify property when opened: ") + c.context);
        // One entry means the event came once; its text means the file was deleted before the
        // handler ran.
        EXPECT_EQ(events, std::vector<std::string>{"abort, file gone"});
        EXPECT_FALSE(box.DocumentOpen());
        EXPECT_TRUE(box.Aborted());
        EXPECT_FALSE(std::filesystem::exists(box.FileName()));
        EXPECT_TRUE(c.unchanged(box));
    }
}

// These setters return without an error while a document is open. It must stay open through them
// and still end as a well-formed file.
TEST(PdfSettings, UncheckedSettersWorkWhileOpen) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("open.pdf"));
    box.BeginDoc();
    box.SetJpegQuality(1);
    box.SetImageCompressMode(cpZlib);
    box.SetNonEmbeddedFonts({});
    box.SetSmartStretchDraw(false);
    box.SetWantShow(false);
    box.SetAbout("x");
    box.SetOnEnd([](void*) {});
    EXPECT_TRUE(box.DocumentOpen());
    box.EndDoc();
    EXPECT_EQ(pdftest::StructureProblems(pdftest::ReadFile(box.FileName())), "");
}
