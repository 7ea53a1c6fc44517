// The objects a TrueType font writes into the file, checked in the bytes and
// with real readers (qpdf, pdffonts, pdftotext, pdftoppm).

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using pdftest::ReadFile;

namespace {

// The object "n 0 obj ... endobj" of the file, header and "endobj" excluded.
std::string Object(const std::string& pdf, int n) {
    // The line break in front keeps a search for object 6 from stopping at object 16. An object
    // that is not found gives an empty string, so a comparison with it fails instead of reading
    // out of range.
    const std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    const size_t at = pdf.find(head);
    if (at == std::string::npos) return "";
    const size_t start = at + head.size();
    return pdf.substr(start, pdf.find("endobj\n", start) - start);
}

struct Written {
    std::string file;
    std::string pdf;
};

// A one-page document on which `draw` uses fonts.
template <typename F>
Written WriteDocument(const pdftest::TempDir& dir, const std::string& name, F&& draw, bool embed = false) {
    // The settings are made before BeginDoc, and the bytes are read only after EndDoc has finished
    // the file. The box is gone when the function returns, so a check on the canvas itself has to
    // be made inside draw.
    TPdfBox box;
    box.SetPaperSizeName("Letter");
    box.SetEmbedFonts(embed);
    box.SetFileName(dir.File(name));
    box.BeginDoc();
    draw(box, *box.Canvas());
    box.EndDoc();
    return {box.FileName(), ReadFile(box.FileName())};
}

// Two independent checks: qpdf reads the file on disk, while StructureProblems looks at the bytes
// already loaded and returns an empty string when it has nothing to report.
void ExpectReadable(const Written& w) {
    const auto check = pdftest::Run({"qpdf", "--check", w.file});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    EXPECT_EQ(pdftest::StructureProblems(w.pdf), "");
}

// Sets the locale variables for one scope (the system's ANSI code page follows them).
class ScopedLang {
public:
    explicit ScopedLang(const char* value) {
        // LC_ALL overrides LC_CTYPE, which overrides LANG, so all three are set and none left in
        // the environment can win over the value.
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* old = std::getenv(name);
            // The old value is copied before setenv runs, since that call may invalidate the
            // pointer from getenv. An unset variable is kept as nullopt, apart from one that is
            // set but empty.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(name, value, 1);
        }
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedLang() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(FontObjects, AFontWritesWidthsDescriptorAndDictionaryBeforeThePage) {
    pdftest::TempDir dir;
    // The document has a single font, so the object numbers below are fixed. Another object
    // written ahead of the font would shift them all.
    const Written w = WriteDocument(dir, "arial.pdf", [](TPdfBox&, TPdfCanvas& c) { c.TextOut(100, 100, "Hello"); });
    ExpectReadable(w);
    // Widths 6, descriptor 7, font dictionary 8, then the page's content 9 and page 10.
    const std::string widths = Object(w.pdf, 6);
    ASSERT_EQ(widths.substr(0, 2), "[\n");
    std::istringstream rows(widths.substr(2));
    std::string row;
    std::vector<std::string> lines;
    while (std::getline(rows, row)) lines.push_back(row);
    ASSERT_EQ(lines.size(), 15u);   // 224 widths (32..255), 16 a line, then "]"
    EXPECT_EQ(lines.back(), "]");
    // Space and '!' are 569/2048 em: 37 pixels at 100 points, 277.5
    // thousandths, to the even 278; '"' 727/2048: 47 pixels, 352.5, so 352;
    // '#' 1139/2048: 74 pixels, 555.
    EXPECT_EQ(lines[0].substr(0, 16), "278 278 352 555 ");
    // The ascent is 120 pixels at 100 points: 120 * 0.75 = 90 points, or 900 thousandths of the
    // size. CapHeight carries the same number.
    EXPECT_EQ(Object(w.pdf, 7),
              "<<\n/Type/FontDescriptor\n/FontName/Arial\n/Ascent 900\n/Descent -210\n/ItalicAngle 0\n"
              "/CapHeight 900\n/Flags 32\n/FontBBox[0 0 0 0]\n>>\n");
    EXPECT_EQ(Object(w.pdf, 8),
              "<<\n/Type/Font\n/Subtype/TrueType\n/Name/F0\n/BaseFont/Arial\n/Encoding/WinAnsiEncoding\n"
              "/FirstChar 32\n/LastChar 255\n/Widths 6 0 R\n/FontDescriptor 7 0 R\n>>\n");
    EXPECT_NE(Object(w.pdf, 9).find("/F0 10 Tf"), std::string::npos);
    EXPECT_NE(Object(w.pdf, 10).find("/Type/Page\n"), std::string::npos);
    // The page's resources tie the name used by Tf in the content to the font dictionary, object
    // 8.
    EXPECT_NE(w.pdf.find("/Font<<\n/F0 8 0 R\n>>\n"), std::string::npos);
}

TEST(FontObjects, NamesAreEscapedAndStylesGoIntoTheBaseFont) {
    pdftest::TempDir dir;
    const Written w = WriteDocument(dir, "names.pdf", [](TPdfBox&, TPdfCanvas& c) {
        c.GetFont() = TFont{"Times New Roman", 10, {}, DEFAULT_CHARSET, fsItalic};
        c.TextOut(0, 0, "Roman");
        c.GetFont() = TFont{"Courier New", 10, {}, DEFAULT_CHARSET, fsBold | fsItalic};
        c.TextOut(0, 100, "Courier");
    });
    ExpectReadable(w);
    EXPECT_NE(w.pdf.find("/FontName/Times#20New#20Roman\n"), std::string::npos);
    EXPECT_NE(w.pdf.find("/BaseFont/Times#20New#20Roman,Italic\n"), std::string::npos);
    // The comma before the style is not escaped, only the blank inside the name.
    EXPECT_NE(w.pdf.find("/BaseFont/Courier#20New,BoldItalic\n"), std::string::npos);
    // Roman family and italic: 32 + 2 + 64; modern family, italic: 32 + 2 + 64.
    // Ascent 119 pixels at 100 points: 892.5 thousandths, to the even 892.
    EXPECT_NE(Object(w.pdf, 7).find("/ItalicAngle -16\n/CapHeight 892\n/Flags 98\n"), std::string::npos)
        << Object(w.pdf, 7);
    EXPECT_NE(w.pdf.find("/ItalicAngle -12\n"), std::string::npos);
    // Each font takes three objects here, widths, descriptor and dictionary: 6, 7 and 8 for the
    // first, 9, 10 and 11 for the second.
    EXPECT_NE(w.pdf.find("/Font<<\n/F0 8 0 R\n/F1 11 0 R\n>>\n"), std::string::npos);
}

TEST(FontObjects, EscapedNamesAreValidPdfNames) {
    struct Case { const char* name; const char* escaped; };
    const Case cases[] = {
        {"Times New Roman", "Times#20New#20Roman"},
        {"Arial", "Arial"},
        {"A(b)<c>[d]{e}/f%g#h", "A#28b#29#3Cc#3E#5Bd#5D#7Be#7D#2Ff#25g#23h"},
        {"Caf\xE9\tX\x7F", "Caf#E9#09X#7F"},
        {"", ""},
    };
    // An escaped byte becomes # and two upper-case hexadecimal digits. The # itself has to be
    // escaped too, as #23, or a reader would take it for the start of an escape.
    for (const auto& c : cases) EXPECT_EQ(TPdfFont::EscapeName(c.name), c.escaped) << c.name;
}

TEST(FontObjects, WidthsArrayHasSixteenWidthsALine) {
    struct Case { size_t count; size_t lines; size_t lastLineWidths; };
    const Case cases[] = {{224, 14, 16}, {226, 15, 2}, {16, 1, 16}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // With 226 widths there are 14 full lines of 16 and a fifteenth with the 2 left over; no
        // widths give no lines at all.
        std::vector<std::int32_t> widths(c.count);
        for (size_t i = 0; i < c.count; ++i) widths[i] = static_cast<std::int32_t>(100 + i);
        const auto lines = TPdfFont::WidthsLines(widths);
        ASSERT_EQ(lines.size(), c.lines) << c.count;
        // back() on an empty vector is undefined, so the case without widths ends here.
        if (lines.empty()) continue;
        // Each width is followed by a blank, the last one included, so counting blanks counts
        // widths.
        EXPECT_EQ(std::count(lines.back().begin(), lines.back().end(), ' '), std::ptrdiff_t(c.lastLineWidths));
        EXPECT_EQ(lines.back().back(), ' ');
        EXPECT_EQ(lines[0].substr(0, 4), "100 ");
    }
}

TEST(FontObjects, DescriptorFlagsFollowFamilyItalicAndSymbol) {
    // The flags are a sum: 32 for a text font or 4 for a symbolic one, 2 for roman and modern, 8
    // for script, 10 for decorative, and 64 for italic. The family is the upper hexadecimal digit
    // of pitchAndFamily. So 0x27 in italic gives 32 + 64 = 96, and the symbolic 0x57 gives 4 + 10
    // = 14.
    struct Case { bool symbolic; unsigned pitchAndFamily; bool italic; std::int32_t flags; };
    const Case cases[] = {
        {false, 0x27, false, 32},  // swiss
        {false, 0x27, true, 96},
        {true, 0x57, false, 14},   // decorative symbol font
        {false, 0x17, false, 34},  // roman
        {false, 0x36, false, 34},  // modern
        {false, 0x47, false, 40},  // script
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPdfFont::DescriptorFlags(c.symbolic, c.pitchAndFamily, c.italic), c.flags) << c.pitchAndFamily;
}

TEST(FontObjects, CharsetsWithAnEncodingWriteTheirDifferences) {
    pdftest::TempDir dir;
    struct Case { std::uint8_t charset; int rows; const char* firstRow; };
    const Case cases[] = {{204, 21, "128/afii10051/afii10052"}, {238, 32, "140/Sacute/Tcaron"},
                          {161, 9, "161/dieresistonos/Alphatonos"}, {162, 4, "208/Gbreve"},
                          {186, 20, "141/dieresis/caron/cedilla"}, {177, 8, "164/afii57636"},
                          {178, 19, "129/afii57506"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.charset));
        const Written w = WriteDocument(dir, "enc.pdf", [&](TPdfBox&, TPdfCanvas& canvas) {
            canvas.GetFont().Charset = c.charset;
            canvas.TextOut(0, 0, "\xC0\xC1\xC2");
        });
        ExpectReadable(w);
        // Widths 6, descriptor 7, encoding 8, font 9.
        const std::string encoding = Object(w.pdf, 8);
        // rfind with position 0 can match only at the very start, so this is a test of how the
        // object begins.
        EXPECT_EQ(encoding.rfind("<<\n/Type/Encoding\n/BaseEncoding/WinAnsiEncoding\n/Differences [\n", 0), 0u);
        EXPECT_NE(encoding.find(std::string("[\n") + c.firstRow + "\n"), std::string::npos);
        // Besides the rows there are six lines: the four checked above and two that close the
        // array and the dictionary. Charset 162 with 4 rows thus has 10 line breaks.
        EXPECT_EQ(std::count(encoding.begin(), encoding.end(), '\n'), c.rows + 6);
        // The encoding object comes between descriptor and dictionary and moves the font from 8 to
        // 9.
        EXPECT_NE(Object(w.pdf, 9).find("/Encoding 8 0 R\n"), std::string::npos);
    }
}

TEST(FontObjects, DefaultCharsetFollowsTheSystemCodePage) {
    pdftest::TempDir dir;
    {
        // The variables have to be set before the document is written and restored before the
        // western one below, which is why this part has its own scope.
        ScopedLang russian("ru_RU.CP1251");
        const Written w = WriteDocument(dir, "ru.pdf", [](TPdfBox&, TPdfCanvas& c) {
            c.TextOut(0, 0, "\xCF\xF0\xE8\xE2\xE5\xF2");   // "Privet" in code page 1251
            EXPECT_EQ(c.Fonts()[0]->Charset(), 204);
            // The key keeps the charset that was asked for, 1, while Charset() gives the one it
            // stands for under this code page, 204.
            EXPECT_EQ(c.Fonts()[0]->Key(), "Arial|1");
        });
        ExpectReadable(w);
        EXPECT_NE(Object(w.pdf, 8).find("/Differences [\n128/afii10051/afii10052\n"), std::string::npos);
        const auto text = pdftest::Run({"pdftotext", w.file, "-"});
        // The expected bytes are the same word in UTF-8. Finding them shows that a reader gets
        // from the codes through the glyph names to the right letters.
        EXPECT_NE(text.output.find("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"), std::string::npos)
            << text.output;
    }
    // This document uses the locale of the test run itself, so the check holds only where that
    // means code page 1252.
    const Written w = WriteDocument(dir, "west.pdf", [](TPdfBox&, TPdfCanvas& c) { c.TextOut(0, 0, "x"); });
    EXPECT_NE(Object(w.pdf, 8).find("/Encoding/WinAnsiEncoding\n"), std::string::npos);
    EXPECT_EQ(w.pdf.find("/Type/Encoding"), std::string::npos);
}

TEST(FontObjects, EmbeddedFontIsReadBackByRealReaders) {
    pdftest::TempDir dir;
    // Arial is in NonEmbeddedFonts by default; Liberation Sans is not.
    const Written w = WriteDocument(
        dir, "embedded.pdf",
        [](TPdfBox&, TPdfCanvas& c) {
            c.TextOut(100, 100, "Arial stays out");
            c.GetFont().Name = "Liberation Sans";
            c.GetFont().Size = 24;
            c.TextOut(100, 300, "Embedded Quality");
        },
        true);
    ExpectReadable(w);
    const auto fonts = pdftest::Run({"pdffonts", w.file});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.output;
    // The two columns at the end say whether the font is embedded and whether it is a subset. The
    // leading line break ties the match to the start of a row.
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"(\nArial +TrueType +WinAnsi +no +no)"))) << fonts.output;
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"(\nLiberation Sans +TrueType +WinAnsi +yes +no)")))
        << fonts.output;
    const auto text = pdftest::Run({"pdftotext", w.file, "-"});
    EXPECT_NE(text.output.find("Embedded Quality"), std::string::npos) << text.output;

    // Arial: 6, 7, 8; Liberation Sans: font program 9, widths 10, descriptor 11, font 12.
    const std::string program = Object(w.pdf, 9);
    EXPECT_EQ(program.rfind("<<\n/Filter[/ASCII85Decode/FlateDecode]\n/Length ", 0), 0u);
    // The installed file is embedded whole: /Length1 is its size, and the decoded stream must
    // equal it byte for byte.
    const std::string original = ReadFile(platform::MeasuringFont({"Liberation Sans", 133}).FilePath());
    EXPECT_NE(program.find("/Length1 " + std::to_string(original.size()) + "\n>>\nstream\n"), std::string::npos);
    EXPECT_NE(program.find("~>\nendstream\n"), std::string::npos);
    EXPECT_EQ(pdftest::DecodedStream(w.file, 9), original);
    EXPECT_NE(Object(w.pdf, 11).find("/FontFile2 9 0 R\n"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(program, m, std::regex(R"(\n/Length (\d+)\n)")));
    // The first "stream" and its line break are 7 characters, so the data starts right behind
    // them. Going /Length bytes further must land exactly on the line break before endstream.
    const size_t data = program.find("stream\n") + 7;
    EXPECT_EQ(program.substr(data + std::stoul(m[1]), 11), "\nendstream\n");   // the length is exact
}

TEST(FontObjects, FontsAreEmbeddedOnlyWhenAskedAndAllowed) {
    pdftest::TempDir dir;
    auto draw = [](TPdfBox&, TPdfCanvas& c) {
        c.GetFont().Name = "Liberation Serif";
        c.TextOut(0, 0, "x");
    };
    EXPECT_EQ(WriteDocument(dir, "off.pdf", draw, false).pdf.find("/FontFile2"), std::string::npos);
    // The same drawing with embedding on does write a font program, so its absence in the other
    // two documents comes from the setting and from the list.
    EXPECT_NE(WriteDocument(dir, "on.pdf", draw, true).pdf.find("/FontFile2"), std::string::npos);
    const Written listed = WriteDocument(
        dir, "listed.pdf",
        [&](TPdfBox& box, TPdfCanvas& c) {
            // The list is changed while the document is open but before the font is first used.
            // The upper-case name must still match Liberation Serif.
            box.SetNonEmbeddedFonts({"LIBERATION SERIF"});
            draw(box, c);
        },
        true);
    EXPECT_EQ(listed.pdf.find("/FontFile2"), std::string::npos);
}

TEST(FontObjects, AFontWhoseLicenceForbidsEmbeddingIsNotEmbedded) {
    // A copy of Liberation Sans renamed "Restricted Sans" (same length) whose
    // OS/2 table says: restricted licence.
    pdftest::TempDir dir;
    const std::string fonts = dir.File("fonts");
    std::filesystem::create_directories(fonts);
    std::string ttf = ReadFile(platform::MeasuringFont({"Liberation Sans", 133}).FilePath());
    // Both names have ten letters, so the replacement moves nothing and the offsets in the table
    // directory stay right.
    auto replaceAll = [&](const std::string& from, const std::string& to) {
        for (size_t at = ttf.find(from); at != std::string::npos; at = ttf.find(from, at + to.size()))
            ttf.replace(at, from.size(), to);
    };
    replaceAll("Liberation", "Restricted");
    // The same name as stored in two bytes per letter, high byte first. The search starts at the
    // first letter's low byte, so ten letters take 19 bytes.
    replaceAll(std::string("L\0i\0b\0e\0r\0a\0t\0i\0o\0n", 19), std::string("R\0e\0s\0t\0r\0i\0c\0t\0e\0d", 19));
    // The table directory follows a 12-byte header, with 16 bytes per entry: tag, checksum, offset
    // and length, four bytes each. The offset is therefore at entry + 8, highest byte first. If no
    // entry matches, os2 stays 0 and the assertion below ends the test.
    const size_t tables = 12;
    size_t os2 = 0;
    for (size_t t = 0; t < 64; ++t)
        if (ttf.compare(tables + 16 * t, 4, "OS/2") == 0) {
            const auto* p = reinterpret_cast<const unsigned char*>(ttf.data() + tables + 16 * t + 8);
            os2 = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
            break;
        }
    ASSERT_NE(os2, 0u);
    ttf[os2 + 8] = 0;   // fsType, big-endian: 0x0002
    ttf[os2 + 9] = 2;
    pdftest::WriteFile(fonts + "/restricted.ttf", ttf);
    FcInit();
    // A null configuration means the current one, so the font becomes available to the whole
    // process, including the lookups made by the canvas.
    ASSERT_TRUE(FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(fonts.c_str())));
    const auto outline = platform::MeasuringFont({"Restricted Sans", 133}).GetOutlineTextMetrics();
    ASSERT_TRUE(outline);
    // Makes sure the patched bits are really seen through the font interface; otherwise a missing
    // font program below would prove nothing about the licence.
    EXPECT_EQ(outline->fsType & platform::kEmbeddingForbidden, platform::kEmbeddingForbidden);

    const Written w = WriteDocument(
        dir, "restricted.pdf",
        [](TPdfBox&, TPdfCanvas& c) {
            c.GetFont().Name = "Restricted Sans";
            c.TextOut(0, 0, "x");
        },
        true);
    ExpectReadable(w);
    EXPECT_EQ(w.pdf.find("/FontFile2"), std::string::npos);
    // The text still names its font, leaving it to the reader to find or replace it.
    EXPECT_NE(w.pdf.find("/BaseFont/Restricted#20Sans\n"), std::string::npos);
}

TEST(FontObjects, AFontWithoutTrueTypeOutlinesAbandonsTheDocument) {
    FcInit();
    ASSERT_TRUE(FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(PRINTPRE_FIXTURES "/fonts")));
    pdftest::TempDir dir;
    TPdfBox box;
    int aborts = 0;
    box.SetOnAbort([&](void*) { ++aborts; });
    box.SetFileName(dir.File("type1.pdf"));
    box.BeginDoc();
    // This puts a font and content lines into the document, so the empty lists at the end show
    // that they were cleared, not that they were never filled.
    box.Canvas()->TextOut(0, 0, "before");
    box.Canvas()->GetFont().Name = "Printpre PS";
    try {
        box.Canvas()->TextOut(0, 100, "A");
        // Reached only when TextOut does not throw. The failure does not end the test, so the
        // checks after the try block still run.
        ADD_FAILURE() << "a Type 1 font was taken";
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "This font is not TrueType: Printpre PS");
    }
    // The box has abandoned the document by the time the exception arrives here: the handler ran
    // once, the document is closed and no file is left.
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(box.DocumentOpen());
    EXPECT_FALSE(std::filesystem::exists(box.FileName()));
    EXPECT_TRUE(box.Canvas()->Fonts().empty());
    EXPECT_TRUE(box.Canvas()->ContentLines().empty());
}

TEST(FontObjects, EveryDocumentWritesItsFontsAgain) {
    pdftest::TempDir dir;
    TPdfBox box;
    // One box writes both documents. The second must start again with /F0 and object 8 and hold
    // only the bold font, so nothing may carry over from the first.
    for (int round = 0; round < 2; ++round) {
        box.SetFileName(dir.File("again" + std::to_string(round) + ".pdf"));
        box.BeginDoc();
        box.Canvas()->GetFont().Style = round ? TFontStyles{fsBold} : TFontStyles{0};
        box.Canvas()->TextOut(0, 0, "x");
        box.EndDoc();
        const std::string pdf = ReadFile(box.FileName());
        EXPECT_NE(Object(pdf, 8).find(round ? "/Name/F0\n/BaseFont/Arial,Bold\n" : "/Name/F0\n/BaseFont/Arial\n"),
                  std::string::npos);
    }
}

TEST(FontObjects, ARealReaderDrawsTheText) {
    pdftest::TempDir dir;
    const Written w = WriteDocument(dir, "drawn.pdf", [](TPdfBox&, TPdfCanvas& c) {
        c.GetFont().Size = 40;
        c.GetFont().Style = fsUnderline;
        c.TextOut(254, 254, "WWWW");   // one inch from the top left corner
    });
    ExpectReadable(w);
    const std::string prefix = dir.File("page");
    // At 36 pixels per inch a Letter page is 8.5 * 36 = 306 by 11 * 36 = 396 pixels. The
    // -singlefile option leaves the page number out of the file name, so the output is the prefix
    // plus .pgm.
    const auto render = pdftest::Run({"pdftoppm", "-r", "36", "-gray", "-singlefile", w.file, prefix});
    ASSERT_EQ(render.exitCode, 0) << render.output;
    // A binary PGM of 306 x 396 pixels: dark pixels in the text's band (one
    // inch = 36 pixels from the top and the left edge, 20 pixels high), none
    // above it or to its left.
    const std::string pgm = ReadFile(prefix + ".pgm");
    ASSERT_EQ(pgm.rfind("P5\n306 396\n255\n", 0), 0u);
    const std::string pixels = pgm.substr(std::string("P5\n306 396\n255\n").size());
    // Counts pixels in a half-open rectangle; the rows follow each other without padding, 306
    // bytes each. The cast matters where char is signed: white, 255, would be -1 there and count
    // as dark.
    auto darkIn = [&](int top, int bottom, int left, int right) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += static_cast<unsigned char>(pixels[y * 306 + x]) < 128;
        return n;
    };
    // Four letters W at 40 points are about 151 points wide, or 75 pixels, so they end near column
    // 111, inside the limit of 115. The empty areas below stop at 34, two pixels short of the
    // text, so a blurred edge does not count.
    EXPECT_GT(darkIn(36, 62, 36, 115), 100);
    EXPECT_EQ(darkIn(0, 34, 0, 306), 0);
    EXPECT_EQ(darkIn(36, 62, 0, 34), 0);
}
