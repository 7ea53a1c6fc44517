// Styles in the document lifecycle: selection applies the font and the text
// state, new pages start at the style's margins, failures abandon the open
// document (the colour errors alone leave it open), and a document's end
// frees its styles.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using pdftest::ErrorOf;

// No document is open after construction, so a test may set style parameters before BeginDoc or
// after it. The folder is declared before the box and is therefore destroyed after it, so the
// output path exists for as long as the box does.
class StyledCanvas : public ::testing::Test {
protected:
    StyledCanvas() {
        box.SetPaperSizeName("Letter");
        box.SetFileName(dir.File("out.pdf"));
        box.SetOnAbort([this](void*) { ++aborts; });
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    bool FileExists() const { return std::filesystem::exists(dir.File("out.pdf")); }

    pdftest::TempDir dir;
    TPdfBox box;
    int aborts = 0;
};

// Style names and character set names match in any case of letters: "head" finds "Head", and
// "greek" gives 161.
TEST_F(StyledCanvas, SelectingAStyleSetsTheFontAndTheTextState) {
    canvas().SetStyleParam("Head", "FontName", "Times New Roman");
    canvas().SetStyleParam("Head", "FontSize", "14");
    canvas().SetStyleParam("Head", "FontColor", "255, 0, 0");
    canvas().SetStyleParam("Head", "FontBold", "1");
    // Only the value 1 is shown to switch a font style on here; with 2 the italic stays off, as
    // the expected set of bold and underline shows.
    canvas().SetStyleParam("Head", "FontItalic", "2");
    canvas().SetStyleParam("Head", "FontUnderline", "1");
    canvas().SetStyleParam("Head", "FontCharset", "greek");
    canvas().SetStyleParam("Head", "CharacterSpacing", "10");
    canvas().SetStyleParam("Head", "FontDegreeAngle", "90");
    canvas().SetStyleParam("Head", "LineSpacing", "5");
    box.BeginDoc();
    canvas().SetStyle("head");
    // This is a reference to the canvas's own font, so the checks after the second SetStyle see
    // the new values without fetching it again.
    const TFont& f = canvas().GetFont();
    EXPECT_EQ(canvas().CurrentStyle(), canvas().FindStyle("Head", false));
    EXPECT_EQ(f.Name, "Times New Roman");
    EXPECT_EQ(f.Size, 14);
    EXPECT_EQ(f.Color, (TPdfColor{255, 0, 0}));
    EXPECT_EQ(f.Style, TFontStyles{fsBold | fsUnderline});
    EXPECT_EQ(f.Charset, 161);
    EXPECT_EQ(canvas().CharSpacing(), 10);
    EXPECT_NEAR(static_cast<double>(canvas().TextAngle()), 1.5707963, 1e-6);
    EXPECT_EQ(canvas().LineSpacing(), 5);
    // Ten tenths of a millimetre are 10 * 72 / 254 = 2.835 points, the unit the content stream
    // uses. The spacing is written at once when the style is selected, before any text is drawn.
    EXPECT_EQ(canvas().ContentLines().back(), "2.835 Tc");

    canvas().SetStyle("");  // no style: the default attributes
    EXPECT_EQ(canvas().CurrentStyle(), nullptr);
    EXPECT_EQ(f.Name, "Arial");
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.Style, 0u);
    EXPECT_EQ(f.Charset, DEFAULT_CHARSET);
    EXPECT_EQ(canvas().CharSpacing(), 0);
    EXPECT_EQ(canvas().LineSpacing(), 0);
    EXPECT_EQ(canvas().ContentLines().back(), "0 Tc");
    box.EndDoc();
}

// Name, size and colour stay as the previous style left them when the new style does not set them.
// The font styles and the character set do not carry over: they fall back to plain and to the
// default set.
TEST_F(StyledCanvas, UnsetFontParametersCarryOverFromTheStyleBefore) {
    canvas().SetStyleParam("A", "FontName", "Courier New");
    canvas().SetStyleParam("A", "FontSize", "12");
    canvas().SetStyleParam("A", "FontColor", "Navy");
    canvas().SetStyleParam("A", "FontBold", "1");
    canvas().SetStyleParam("A", "FontCharset", "RUSSIAN");
    canvas().SetStyleParam("B", "FontItalic", "1");
    canvas().SetStyleParam("C", "FontCharset", "KOREAN");
    canvas().SetStyle("A");
    canvas().SetStyle("B");
    const TFont& f = canvas().GetFont();
    EXPECT_EQ(f.Name, "Courier New");
    EXPECT_EQ(f.Size, 12);
    EXPECT_EQ(f.Color, (TPdfColor{0, 0, 128}));
    EXPECT_EQ(f.Style, TFontStyles{fsItalic});  // unset styles are off
    EXPECT_EQ(f.Charset, DEFAULT_CHARSET);      // unset: the default character set
    // Selecting A again puts the character set back to 204. After B it would be the default one,
    // and the check for C could not tell "left alone" from "reset".
    canvas().SetStyle("A");
    canvas().SetStyle("C");
    EXPECT_EQ(f.Charset, 204);                  // a name not in the table leaves it
}

// Selecting a style again gives the font it gives from the font at hand,
// after any change of the style, of its base, of the link to the base, or
// of the font in between.
TEST_F(StyledCanvas, SelectingAgainFollowsEveryChangeInBetween) {
    // The rows below build on each other and must run in this order, since each change stays in
    // force for the rows after it. The size, for example, goes from 12 to 14 when the base changes
    // and to 16 when S is linked to another base.
    canvas().SetStyleParam("Base", "FontSize", "12");
    canvas().SetStyleParam("Other", "FontSize", "16");
    canvas().SetStyleParam("S", "BaseStyle", "Base");
    canvas().SetStyleParam("S", "FontName", "Courier New");
    const TFont& f = canvas().GetFont();
    struct Case { std::function<void()> change; std::string name; int size; TFontStyles style; };
    // Once S has lost its own font name, a name assigned directly to the canvas font survives the
    // selection. Directly assigned font styles do not, because S decides each of them, set or
    // unset: italic and underline are replaced by bold.
    const Case cases[] = {
        {[] {}, "Courier New", 12, 0},
        {[&] { canvas().SetStyleParam("S", "FontBold", "1"); }, "Courier New", 12, fsBold},
        {[&] { canvas().SetStyleParam("Base", "FontSize", "14"); }, "Courier New", 14, fsBold},
        {[&] { canvas().SetStyleParam("S", "BaseStyle", "Other"); }, "Courier New", 16, fsBold},
        {[&] { canvas().SetStyleParam("S", "fontname", ""); }, "Courier New", 16, fsBold},  // kept from before
        {[&] { canvas().GetFont().Name = "Times New Roman"; }, "Times New Roman", 16, fsBold},
        {[&] { canvas().GetFont().Style = fsItalic | fsUnderline; }, "Times New Roman", 16, fsBold},
        {[&] { canvas().SetStyleParam("S", "FontBold", "0"); }, "Times New Roman", 16, 0},
    };
    for (const auto& c : cases) {
        c.change();
        canvas().SetStyle("S");
        EXPECT_EQ(f.Name, c.name) << c.size;
        EXPECT_EQ(f.Size, c.size) << c.name;
        EXPECT_EQ(f.Style, c.style) << c.name << " " << c.size;
        // Nothing has changed since the selection just above, so this one must give the same font.
        canvas().SetStyle("S");  // the same once more
        EXPECT_EQ(f.Size, c.size) << c.name;
    }
    // A base named before it existed is linked once it does.
    canvas().SetStyleParam("T", "FontName", "Arial");
    // The call reports the missing base, but with no document open there is nothing to abandon,
    // and T can still be selected. It has no base then, so the size 16 left by S carries over.
    EXPECT_NE(ErrorOf([&] { canvas().SetStyleParam("T", "BaseStyle", "Later"); }), "");
    canvas().SetStyle("T");
    EXPECT_EQ(f.Size, 16);
    // Creating the named style does not link T to it; the size stays at 16 until the parameter is
    // set once more.
    canvas().SetStyleParam("Later", "FontSize", "9");
    canvas().SetStyle("T");
    EXPECT_EQ(f.Size, 16);
    canvas().SetStyleParam("T", "BaseStyle", "Later");  // the same text, now a link
    canvas().SetStyle("T");
    EXPECT_EQ(f.Size, 9);
}

// Each error fires the abort handler once, closes the document, leaves no output file and empties
// the style sheet. That is why each case opens a document of its own and defines the style it
// needs.
TEST_F(StyledCanvas, StyleErrorsAbandonTheOpenDocument) {
    struct Case { std::function<void(TPdfCanvas&)> act; std::string error; };
    const Case cases[] = {
        {[](TPdfCanvas& c) { c.SetStyle("Missing"); }, "Invalid style name: Missing"},
        {[](TPdfCanvas& c) { c.SetStyleParam("", "LeftMargin", "1"); }, "Invalid style name"},
        {[](TPdfCanvas& c) { c.SetStyleParam("S", "BaseStyle", "Nope"); }, "Invalid style name: Nope"},
        {[](TPdfCanvas& c) { c.SetStyleParam("S", "FontSize", "12pt"); c.SetStyle("S"); },
         "Numeric value expected for style parameter: FontSize = 12pt"},
        {[](TPdfCanvas& c) { c.SetStyleParam("S", "BaseStyle", "S"); c.SetStyle("S"); },
         "Circular reference in style sheet: S"},
    };
    for (const auto& c : cases) {
        // The counter belongs to the fixture and runs through all cases, so it is reset to count
        // the aborts of one case only.
        aborts = 0;
        box.BeginDoc();
        EXPECT_EQ(ErrorOf([&] { c.act(canvas()); }), c.error);
        EXPECT_EQ(aborts, 1) << c.error;
        EXPECT_FALSE(box.DocumentOpen()) << c.error;
        EXPECT_FALSE(FileExists()) << c.error;
        EXPECT_EQ(canvas().Styles().Count(), 0u) << c.error;
    }
}

// Setting a colour checks nothing; the text is parsed when the style is selected. A component
// above 255 is refused, and a word is looked up with "cl" put before it, which is why the message
// names clReddish.
TEST_F(StyledCanvas, ColourErrorsLeaveTheDocumentOpen) {
    box.BeginDoc();
    canvas().SetStyleParam("S", "FontColor", "300,0,0");
    EXPECT_EQ(ErrorOf([&] { canvas().SetStyle("S"); }), "Invalid color specification:300,0,0,");
    canvas().SetStyleParam("S", "FontColor", "Reddish");
    EXPECT_EQ(ErrorOf([&] { canvas().SetStyle("S"); }), "'clReddish' is not a valid integer value");
    EXPECT_TRUE(box.DocumentOpen());
    EXPECT_EQ(aborts, 0);
    // The document is not only still open after the two errors but can be finished into a file
    // that the readers accept.
    box.EndDoc();
    EXPECT_EQ(pdftest::ReaderProblems(dir.File("out.pdf"), 1, "612 x 792"), "");
}

// Parameters set before BeginDoc are kept for that document, and its end frees them. A caller that
// prints a second document has to define its styles again, as the last lines do.
TEST_F(StyledCanvas, StylesLiveUntilTheEndOfTheNextDocument) {
    canvas().SetStyleParam("PrintStyle", "LeftMargin", "72");
    box.BeginDoc();
    EXPECT_EQ(canvas().CurrentStyle(), nullptr);  // none current when a document begins
    canvas().SetStyle("PrintStyle");
    box.EndDoc();
    EXPECT_EQ(canvas().CurrentStyle(), nullptr);
    EXPECT_EQ(ErrorOf([&] { canvas().SetStyle("PrintStyle"); }), "Invalid style name: PrintStyle");
    canvas().SetStyleParam("PrintStyle", "LeftMargin", "72");
    EXPECT_NO_THROW(canvas().SetStyle("PrintStyle"));
}

// A new page puts the position at the left margin plus the indent, 72 + 8 = 80, and at the top
// margin, 100. Without a current style it starts at 0, 0.
TEST_F(StyledCanvas, NewPagesStartAtTheCurrentStylesMargins) {
    canvas().SetStyleParam("S", "LeftMargin", "72");
    canvas().SetStyleParam("S", "TopMargin", "100");
    canvas().SetStyleParam("S", "Indent", "8");
    canvas().SetStyleParam("S", "FontSize", "20");
    box.BeginDoc();
    EXPECT_EQ(canvas().X(), 0);
    EXPECT_EQ(canvas().Y(), 0);
    canvas().SetStyle("S");
    // A position far from both margins shows that the new page sets it and does not keep the old
    // one.
    canvas().SetX(500);
    canvas().SetY(900);
    // A handler that changes the font: the style's font comes back after it.
    box.SetOnNewPage([](void* sender) { static_cast<TPdfCanvas*>(sender)->GetFont().Size = 7; });
    box.NewPage();
    EXPECT_EQ(canvas().X(), 80);
    EXPECT_EQ(canvas().Y(), 100);
    EXPECT_EQ(canvas().GetFont().Size, 20);
    EXPECT_EQ(canvas().CurrentStyle(), canvas().FindStyle("S", false));
    canvas().SetStyle("");
    box.NewPage();
    EXPECT_EQ(canvas().X(), 0);
    EXPECT_EQ(canvas().Y(), 0);
    EXPECT_EQ(canvas().GetFont().Size, 7);
    box.EndDoc();
}

// Abandoning the document frees the styles while NewPage is still running. After the handler
// returns, NewPage must not go back to the style that was current before it, and it ends here
// without an error.
TEST_F(StyledCanvas, AHandlerThatAbandonsTheDocumentLeavesNoStaleStyle) {
    canvas().SetStyleParam("S", "LeftMargin", "72");
    box.BeginDoc();
    canvas().SetStyle("S");
    box.SetOnNewPage([this](void*) { box.Abort(); });
    box.NewPage();
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_EQ(canvas().CurrentStyle(), nullptr);
    EXPECT_EQ(canvas().Styles().Count(), 0u);
}

// The margin is not read when the style is selected, only when a new page needs it for its start
// position. The bad value thus passes SetStyle and fails in NewPage, which abandons the document
// like the other style errors.
TEST_F(StyledCanvas, ALeftMarginThatIsNoNumberAbandonsAndLeavesNoFile) {
    box.BeginDoc();
    canvas().SetStyleParam("PrintStyle", "LeftMargin", "7x");  // setting tests nothing
    canvas().SetStyle("PrintStyle");
    EXPECT_EQ(ErrorOf([&] { box.NewPage(); }), "Numeric value expected for style parameter: LeftMargin = 7x");
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(aborts, 1);
}

}  // namespace
