// Renders a fixed set of inputs through the export's road and writes what
// comes out into a folder: the PDF files (creation date and file identifier
// replaced by fixed text) and the RTF files the view saves of each page.
// Two builds that render the same set to byte-identical folders produce the
// same output; scripts/compare-output.sh compares a build with an older
// revision this way.
//
// The set: report pages as the export's bench makes them, the sample report
// and pages that hold every printer code (through the view, the formatting
// pass and the export's page loop); the RTF fixtures and RTF written here
// for tabs, bullets, character sets and page flow (in both document units);
// and styled writing with the parameters the styles know.
//
//     render_samples OUTPUT_FOLDER [FIXTURE_FOLDER [SAMPLE_REPORT]]

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Formatting.h"
#include "app/PageList.h"
#include "app/Unit1.h"
#include "bench/LedgerPages.h"
#include "pdf/Pdf.h"
#include "tests/pdf/PdfTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Set once in main before anything is rendered; every function that writes results builds its
// paths from it.
fs::path output;

using pdftest::Normalized;
using pdftest::ReadFile;
using pdftest::WriteFile;

// A document of its own in the box, written by body; its normalised file
// goes to the output as name.pdf. A failure is written there instead.
void Document(TPdfBox& box, const std::string& name, const std::function<void()>& body) {
    // The box writes to a .raw file first, because its date and identifier differ from run to run.
    // Only the normalised copy stays in the folder.
    const fs::path file = output / (name + ".raw");
    box.SetFileName(file.string());
    try {
        body();
        // The body may leave the document open or end it itself. It has to be ended before the
        // file is read, or the end of the PDF would be missing.
        if (box.DocumentOpen()) box.EndDoc();
        WriteFile((output / (name + ".pdf")).string(), Normalized(ReadFile(file.string())));
    } catch (const std::exception& e) {
        // Drops the document left half made. The .error file then stands where a .pdf would, so a
        // failure in one build shows up as a difference between the folders, and the remaining
        // documents are still rendered.
        box.Abort();
        WriteFile((output / (name + ".error")).string(), e.what());
    }
    // Runs after success and failure alike; removing a file that was never created is no error.
    fs::remove(file);
}

// --- report pages through the export's page loop ---

// Lines with every printer code, where it is unpaired or nested too, and
// the bytes the view converts.
Page CodePage() {
    // \x0e and \x14 turn enlarged writing on and off, \x1bG and \x1bH do the same for bold. The
    // literal is split after \x0e where the text goes on with E, a or b, since these are hex
    // digits and would be taken into the escape. The last two lines leave bold and enlarged open
    // on purpose.
    Page page = {
        "\x0eTITLE AT THE START\x14 after the title",
        "  \x0e" "ENLARGED\x14 plain \x1bG" "bold\x1bH plain \x0e" "again\x14",
        "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4 dashes \xc4",
        "  \x1bG" "bold \x0e" "inside\x14 still bold\x1bH end",
        "\x0e\x14\x0e" "SO right after a DC4\x14",
        "tab\there\tand\tthere",
        "accents: Caf\xe9 Z\xfcrich \xc6\xd8\xc5 \x80 \x93quoted\x94 \x81\x8d\x8f\x90\x9d",
        "braces {and} back\\slash",
        "a lone CR\rinside and a form feed \x0c here",
        "",
        std::string(250, 'W') + " a line too wide for the page",
        "  \x1bGbold without its end",
        "  \x0eSO without its DC4",
    };
    // Fills the 13 lines up to 81, the page length SampleReport also splits by.
    page.resize(81, "");
    return page;
}

// Without a sample the list is empty: the export then runs with no pages and SavePages writes
// nothing, so the rest of the set does not depend on the file.
PageList SampleReport(const std::string& path) {
    if (path.empty() || !fs::exists(path)) return {};
    return SplitIntoPages(LoadTextFile(path), 81);
}

void ExportPages(TPrintPre& window, const std::string& name, const PageList& pages, int zoom, TPrinterOrientation orientation) {
    window.Pages = pages;
    // PageCount is kept apart from Pages and has to be set along with it. These values stay in the
    // window after the call, so each export sets all of them anew.
    window.PageCount = static_cast<int>(pages.size());
    window.CurrentPage = 0;
    window.ZoomFontSize = zoom;
    TPdfBox& box = window.PdfBox1();
    box.SetOrientation(orientation);
    Document(box, name, [&] {
        // The margin and the orientation are set before BeginDoc, so that the first page already
        // has them. EndDoc is left to Document.
        box.Canvas()->SetStyleParam("PrintStyle", "LeftMargin", "72");
        box.BeginDoc();
        window.ExportPages();
    });
}

// The view's RTF of each page, formatted and flattened, as the export saves it.
void SavePages(TPrintPre& window, const std::string& name, const PageList& pages) {
    // The same view serves every page, so its text and font are set again each time round.
    platform::RichView& view = window.RichEdit1();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        view.SetVisible(false);
        view.SetLines(pages[p]);
        view.SetFontName("Courier New");
        // Formats the text already in the view, so the lines and the font must be set first.
        // Text() is read only afterwards and thus gives the text as the formatting pass left it.
        FormatPrinterCodes(view, window.ZoomFontSize);
        const std::string stem = (output / (name + "-" + std::to_string(p + 1))).string();
        view.SaveToRtfFile(stem + "-formatted.rtf");
        WriteFile(stem + "-text.txt", view.Text());
        // Puts the view's own formatted text back as lines and saves again, so the second file
        // shows what remains once the text has gone through plain lines. The page numbers in the
        // names start at 1, as in view-codes-1-flat.rtf.
        view.SetLines(SplitTextLines(view.Text()));
        view.SaveToRtfFile(stem + "-flat.rtf");
    }
}

void RenderReports(const std::string& sampleReport) {
    // A working folder for the window, inside the output and removed at the end so that it takes
    // no part in the comparison.
    const fs::path folder = output / "program";
    fs::create_directories(folder);
    TPrintPre window({(folder / "printpre").string(), "", "N", "P"}, folder.string());
    window.FormCreate();
    // The same page twice: it ends with bold and enlarged left open, so the second copy shows
    // whether either carries over to the next page.
    const PageList codes = {CodePage(), CodePage()};
    const PageList sample = SampleReport(sampleReport);
    ExportPages(window, "export-bench", LedgerPages(3), 8, poPortrait);
    ExportPages(window, "export-codes", codes, 8, poPortrait);
    // The same pages at size 14 on landscape paper, where fewer lines fit and more have to be cut
    // or moved than at size 8.
    ExportPages(window, "export-codes-zoomed", codes, 14, poLandscape);
    ExportPages(window, "export-sample", sample, 8, poPortrait);
    ExportPages(window, "export-empty", {}, 8, poPortrait);
    // SavePages formats with the window's zoom, which each export overwrites, so it is set here
    // rather than left to whichever export ran last.
    window.ZoomFontSize = 8;
    SavePages(window, "view-codes", {CodePage()});
    SavePages(window, "view-sample", sample);
    fs::remove_all(folder);
}

// --- RTF files ---

const std::string kHead = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;})"
                          R"({\f2\fcharset2 Symbol;}{\f3\fcharset0 Courier New;}{\f4\fcharset161 Times New Roman;}})"
                          R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\f0\fs24 )";

std::vector<std::pair<std::string, std::string>> RtfCases() {
    std::string flow;
    for (int i = 0; i < 150; ++i)
        flow += "\\pard Line " + std::to_string(i) + " of a text that flows onto further pages, " +
                (i % 7 == 0 ? "{\\b bold} " : "") + (i % 11 == 0 ? "{\\fs40 large} " : "") + "\\par\n";
    // Each pair is a file name and a body without head or closing brace; RenderRtf adds both.
    // "empty" therefore is a valid document with tables but no text.
    return {
        {"runs", R"({\b Hello}\par World\par {\i it}{\ul ul}{\strike st}{\cf1 red}{\cf2 green}{\fs36 big}{\f3 mono}\par)"},
        {"tabs", R"(\pard\tx720 ab\tab cd\par\pard ab\tab cd\tab ef\tab\tab gh\par)"
                 R"(\pard\tx360\tx1080 x\tab y\tab z\tab past the last stop\par)"},
        {"deftab", R"({\*\deftab360}\pard a\tab b\tab c\par)"},
        {"indents", R"(\pard\li720\fi-360\ri720 Indented paragraph with a hanging first line that is long )"
                    R"(enough to wrap at the right indent of the paragraph, and then some more words.\par)"},
        {"aligned", R"(\pard\qc Centred {\b two} runs\par\pard\qr Right\par\pard\qj Justified text\par)"},
        {"bullets", R"({\*\pn\pnlvlblt}\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnf2\pnindent360{\pntxtb\'b7}})"
                    R"(\li360\fi-360 First item\par{\pntext\'b7\tab}Second {\b bold} item\par\pard Plain\par)"},
        {"charsets", R"(Western Caf\'e9 {\f1 \'c0\'c1\'c2 Cyrillic} {\f4 \'e1\'e2 Greek} {\f2 \'b7 symbol})"
                     R"( back \u8364? euro\par)"},
        {"lineends", R"(one\par\par three\line four)"},
        {"empty", ""},
        {"flow", flow},
    };
}

void RenderRtf(const std::string& fixtures) {
    std::vector<std::pair<std::string, fs::path>> files;
    // The fixtures are optional, and a path that is not a folder is passed over; the cases written
    // here are rendered either way.
    if (!fixtures.empty() && fs::is_directory(fixtures))
        for (const auto& entry : fs::directory_iterator(fixtures))
            if (entry.path().extension() == ".rtf") files.emplace_back(entry.path().stem().string(), entry.path());
    for (const auto& [name, body] : RtfCases()) {
        // The extra .in ending marks the files made here. The clean-up below goes by it and so
        // leaves the fixtures, which end in .rtf, untouched.
        const fs::path file = output / (name + ".rtf.in");
        WriteFile(file.string(), kHead + body + "}");
        files.emplace_back(name, file);
    }
    const fs::path plain = output / "plain.txt.in";
    WriteFile(plain.string(), "a plain text file\r\nwith two lines\tand a tab\r\n");
    files.emplace_back("plain", plain);
    // A directory is listed in no fixed order; sorting by name makes every run render in the same
    // order.
    std::sort(files.begin(), files.end());

    for (const TLengthUnit unit : {luTenth, luPoint}) {
        for (const auto& [name, file] : files) {
            // A new box for each document, so that no style, margin or unit carries over from the
            // one before.
            TPdfBox box;
            box.SetPaperSizeName("Letter");
            box.SetLengthUnit(unit);
            const bool points = unit == luPoint;
            // The init-capture gives the lambda a copy of file, because before C++20 a structured
            // binding cannot be captured by the default [&].
            Document(box, "rtf-" + name + (points ? "-points" : ""), [&, file = file] {
                TPdfCanvas& canvas = *box.Canvas();
                // The margins are the same lengths in both units: 254 tenths of a millimetre and
                // 72 points are one inch, 127 and 36 half an inch. Differences between the two
                // files thus come from how units are handled, not from another layout.
                canvas.SetStyleParam("PrintStyle", "LeftMargin", points ? "72" : "254");
                canvas.SetStyleParam("PrintStyle", "TopMargin", points ? "36" : "127");
                canvas.SetStyleParam("PrintStyle", "BottomMargin", points ? "36" : "127");
                box.BeginDoc();
                canvas.WriteRtfFile(file.string(), "PrintStyle");
                // The second writing of the same file begins on a fresh page, so that what the
                // first one left behind shows at a known place.
                box.NewPage();
                canvas.WriteRtfFile(file.string(), "PrintStyle");  // "$" as the last run left it
            });
        }
    }
    // Only after both units are done, since the second pass reads the same input files again.
    for (const auto& [name, file] : files)
        if (file.extension() == ".in") fs::remove(file);
}

// --- styled writing ---

void Styles(TPdfCanvas& c) {
    // The styles form chains: Listed builds on Body, which builds on Base, and Sub builds on Head.
    // A changed value in Base or Head therefore moves the output of several styles at once.
    c.SetStyleParam("Base", "FontName", "Times New Roman");
    c.SetStyleParam("Base", "FontSize", "11");
    c.SetStyleParam("Base", "LeftMargin", "100");
    c.SetStyleParam("Base", "RightMargin", "150");
    c.SetStyleParam("Base", "TopMargin", "200");
    c.SetStyleParam("Base", "BottomMargin", "300");
    c.SetStyleParam("Body", "BaseStyle", "Base");
    c.SetStyleParam("Body", "SpaceBefore", "13");
    c.SetStyleParam("Body", "SpaceAfter", "7");
    c.SetStyleParam("Body", "FirstIndent", "50");
    c.SetStyleParam("Body", "LineSpacing", "3");
    // Three stops, while StyledText writes four tabs in a row, so the last one has no stop of its
    // own.
    c.SetStyleParam("Body", "Tab1", "300");
    c.SetStyleParam("Body", "Tab2", "700");
    c.SetStyleParam("Body", "Tab3", "1100");
    c.SetStyleParam("Num", "Bullet", "1)");
    c.SetStyleParam("Num", "FontName", "Courier New");
    c.SetStyleParam("Num", "FontColor", "Navy");
    c.SetStyleParam("Listed", "BaseStyle", "Body");
    // The bullet has a style of its own, with another font and colour than the text, so that both
    // have to be switched between bullet and item.
    c.SetStyleParam("Listed", "BulletStyle", "Num");
    c.SetStyleParam("Listed", "LeftIndent", "120");
    c.SetStyleParam("Dot", "FontName", "Arial");
    c.SetStyleParam("Dotted", "BaseStyle", "Base");
    c.SetStyleParam("Dotted", "BulletStyle", "Dot");
    c.SetStyleParam("Dotted", "Indent", "60");
    c.SetStyleParam("Head", "FontName", "Arial");
    c.SetStyleParam("Head", "FontSize", "18");
    c.SetStyleParam("Head", "FontBold", "1");
    // Values are spelled unevenly on purpose, with blanks around the commas here and with center,
    // RIGHT, greek and HEBREW below, so that the reading of parameters is covered as well.
    c.SetStyleParam("Head", "FontColor", "0, 128 ,255");
    c.SetStyleParam("Head", "Alignment", "center");
    c.SetStyleParam("Head", "BookmarkLevel", "1");
    c.SetStyleParam("Sub", "BaseStyle", "Head");
    c.SetStyleParam("Sub", "FontSize", "14");
    c.SetStyleParam("Sub", "Alignment", "RIGHT");
    c.SetStyleParam("Sub", "BookmarkLevel", "2");
    c.SetStyleParam("Sub", "FontUnderline", "1");
    c.SetStyleParam("Fancy", "BaseStyle", "Base");
    c.SetStyleParam("Fancy", "FontItalic", "1");
    c.SetStyleParam("Fancy", "FontStrikeOut", "1");
    c.SetStyleParam("Fancy", "CharacterSpacing", "2");
    c.SetStyleParam("Fancy", "FontDegreeAngle", "30");
    c.SetStyleParam("Fancy", "FontColor", "Maroon");
    c.SetStyleParam("Greek", "BaseStyle", "Base");
    c.SetStyleParam("Greek", "FontCharset", "greek");
    c.SetStyleParam("Greek", "FontName", "Arial");
    c.SetStyleParam("Hebrew", "BaseStyle", "Base");
    c.SetStyleParam("Hebrew", "FontCharset", "HEBREW");
    c.SetStyleParam("Hebrew", "FontName", "Arial");
    c.SetStyleParam("Hebrew", "Alignment", "Right");
}

void StyledText(TPdfCanvas& c) {
    // Longer than a line, so that each paragraph written with it has to wrap.
    const std::string words =
        "Styled writing wraps its lines at the right edge of the style, breaks at blanks and punctuation, "
        "and starts a new page by itself when a line would pass the bottom margin of the current style. ";
    c.BeginParagraph("Heading of the document", "Head");
    // BeginParagraph leaves its line open; writing an empty text with WriteLn ends it before the
    // next paragraph begins.
    c.WriteLn("", "");
    c.BeginParagraph("A sub heading", "Sub");
    c.WriteLn("", "");
    for (int i = 0; i < 3; ++i) {
        c.BeginParagraph(words, "Body");
        // Body has stops at 300, 700 and 1100, so "past" is written with no stop left. The closing
        // WriteLn then adds to the same line.
        c.WriteTab("tabbed", "");
        c.WriteTab("again", "");
        c.WriteTab("third", "");
        c.WriteTab("past", "");
        c.WriteLn(" end.", "");
    }
    // Numbered and dotted items alternate, which shows how the numbering goes on when paragraphs
    // of another style come between.
    for (int i = 0; i < 4; ++i) {
        c.BeginParagraph("Numbered item " + std::to_string(i) + ": " + words, "Listed");
        c.WriteLn("", "");
        c.BeginParagraph("Dotted item", "Dotted");
        c.WriteLn("", "");
    }
    c.BeginParagraph("Fancy text at an angle with spacing", "Fancy");
    c.WriteLn(" and more", "");
    // The same byte values stand for different letters here: \xe1 and \xe2 occur in both texts and
    // are read through each style's character set. The Hebrew line also mixes in Latin letters and
    // digits.
    c.Write("Greek \xe1\xe2\xe3 ", "Greek");
    c.WriteLn("", "");
    c.Write("Hebrew \xe0\xe1\xe2 abc 123", "Hebrew");
    c.WriteLn("", "");
    // Leaves the styles before the text is placed by coordinates. Parentheses and backslashes
    // delimit and escape strings in PDF, so this text must be escaped to come out whole.
    c.SetStyle("");
    c.TextOut(500, 600, "Unstyled (text) with \\ escapes");
    // No NewPage is called, so each page break in these 40 paragraphs comes from the writing
    // itself.
    for (int i = 0; i < 40; ++i) {
        c.BeginParagraph(words, "Body");
        c.WriteLn("", "");
    }
}

void RenderStyled() {
    // Unlike the RTF documents, these use the same numbers in both units, so the layouts differ.
    // Base's top and bottom margins of 200 and 300 leave 247 of 297 mm on A4 in tenths of a
    // millimetre, but only about 342 of 842 points, which gives many more page breaks.
    for (const TLengthUnit unit : {luTenth, luPoint}) {
        TPdfBox box;
        box.SetPaperSizeName("A4");
        box.SetLengthUnit(unit);
        Document(box, unit == luPoint ? "styled-points" : "styled", [&] {
            // Styles are defined before BeginDoc and used only after it, as in the other
            // documents.
            Styles(*box.Canvas());
            box.BeginDoc();
            StyledText(*box.Canvas());
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: render_samples OUTPUT_FOLDER [FIXTURE_FOLDER [SAMPLE_REPORT]]\n";
        return 2;
    }
    // Has to be set before QApplication is made, which picks its platform then. A value the caller
    // has set is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    output = fs::absolute(argv[1]);
    fs::create_directories(output);
    // An empty settings folder inside the output keeps the user's own settings from changing what
    // is rendered. It too must be in place before the application and the window exist.
    const std::string config = (output / "config").string();
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    QApplication app(argc, argv);
    // The optional arguments become empty strings when absent, which SampleReport and RenderRtf
    // take as nothing to read.
    RenderReports(argc > 3 ? argv[3] : "");
    RenderRtf(argc > 2 ? argv[2] : "");
    RenderStyled();
    // Removed so that the folder holds only rendered results. The exit status does not tell of
    // documents that failed inside Document; those are seen by their .error files.
    fs::remove_all(output / "config");
    return 0;
}
