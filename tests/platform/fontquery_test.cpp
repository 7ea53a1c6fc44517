#include "platform/core/FontQuery.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

// The Liberation fonts are installed by the project's set-up; they have the
// advance widths of Arial, Courier New and Times New Roman, so the design
// widths below are those fonts' own.

using namespace platform;

namespace {

MeasuringFont Font(const std::string& name, int ppem, bool bold = false, bool italic = false,
                   int set = charset::kAnsi) {
    return MeasuringFont(FontRequest{name, ppem, bold, italic, set});
}

std::string FileName(const MeasuringFont& f) {
    return std::filesystem::path(f.FilePath()).filename().string();
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t UInt32At(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Int16At(const std::string& bytes, size_t at) {
    if (at + 2 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::int16_t>((p[0] << 8) | p[1]);
}

// Offset and length of a table of a TrueType file, from its table
// directory; 0 and 0 when missing.
std::pair<size_t, size_t> SfntTablePlace(const std::string& file, const char* tag) {
    const size_t tables = static_cast<std::uint16_t>(Int16At(file, 4));
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + 16 * t;
        if (file.compare(entry, 4, tag) == 0) {
            const size_t offset = UInt32At(file, entry + 8), length = UInt32At(file, entry + 12);
            if (offset + length <= file.size()) return {offset, length};
        }
    }
    return {0, 0};
}

std::string SfntTable(const std::string& file, const char* tag) {
    const auto [offset, length] = SfntTablePlace(file, tag);
    return file.substr(offset, length);
}

}  // namespace

TEST(FontQuery, ResolvesNamesAndStylesToTrueTypeFaces) {
    struct Case { const char* name; bool bold, italic; const char* file; };
    const Case cases[] = {
        {"Arial", false, false, "LiberationSans-Regular.ttf"},
        {"arial", true, false, "LiberationSans-Bold.ttf"},
        {"Arial", false, true, "LiberationSans-Italic.ttf"},
        {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
        {"Courier New", false, false, "LiberationMono-Regular.ttf"},
        {"Times New Roman", true, false, "LiberationSerif-Bold.ttf"},
        {"Liberation Serif", false, true, "LiberationSerif-Italic.ttf"},
    };
    for (const auto& c : cases) {
        const MeasuringFont f = Font(c.name, 13, c.bold, c.italic);
        EXPECT_EQ(FileName(f), c.file) << c.name << c.bold << c.italic;
        EXPECT_TRUE(f.IsTrueType()) << c.name;
    }
    // A name that is not installed still measures, with a TrueType substitute.
    const MeasuringFont missing = Font("No Such Font Anywhere", 13);
    EXPECT_TRUE(missing.IsTrueType());
    EXPECT_GT(missing.GetTextExtent("abc").cx, 0);
}

TEST(FontQuery, AdvanceWidthsAtTheEmSizeAreTheDesignWidths) {
    // At 2048 pixels per em a pixel is one design unit of these fonts.
    struct Case { const char* name; int set; unsigned char code; int width; };
    const Case cases[] = {
        {"Arial", charset::kAnsi, 'A', 1366},
        {"Arial", charset::kAnsi, ' ', 569},
        {"Arial", charset::kAnsi, 'i', 455},
        {"Arial", charset::kAnsi, 'W', 1933},
        {"Arial", charset::kAnsi, 0x97, 2048},      // em dash in code page 1252
        {"Arial", charset::kRussian, 0xDF, 1479},   // Cyrillic ya in 1251; 0xDF is sharp s in 1252
        {"Arial", charset::kAnsi, 0xDF, 1251},
        {"Courier New", charset::kAnsi, 'i', 1229},
        {"Courier New", charset::kEastEurope, 0x8A, 1229},
        {"Times New Roman", charset::kAnsi, 'A', 1479},
    };
    for (const auto& c : cases) {
        const MeasuringFont f = Font(c.name, 2048, false, false, c.set);
        EXPECT_EQ(f.AdvanceWidth(c.code), c.width) << c.name << " " << c.set << " " << int(c.code);
    }
}

TEST(FontQuery, TextExtentSumsWholePixelAdvances) {
    const MeasuringFont f = Font("Arial", 133);  // 100 points at 96 pixels per inch
    // 'A' is 1366/2048 em: 88.7 pixels, taken as 89 for every 'A'.
    EXPECT_EQ(f.AdvanceWidth('A'), 89);
    EXPECT_EQ(f.GetTextExtent("AAAA").cx, 4 * 89);
    EXPECT_EQ(f.GetTextExtent("").cx, 0);
    EXPECT_EQ(f.GetTextExtent("AAAA").cy, f.GetTextMetrics().height);
    EXPECT_EQ(f.GetTextExtent("").cy, f.GetTextMetrics().height);
    const MeasuringFont mono = Font("Courier New", 133);
    EXPECT_EQ(mono.GetTextExtent("iiii").cx, mono.GetTextExtent("WWWW").cx);
}

TEST(FontQuery, TextMetricsFollowTheWindowsConventions) {
    struct Case { const char* name; bool italic; int pitchAndFamily; int ascent, descent; };
    // Ascent and descent are the OS/2 win metrics at 133 pixels per em.
    const Case cases[] = {
        {"Arial", false, 0x27, 120, 28},            // swiss, variable pitch, TrueType
        {"Arial", true, 0x27, 120, 28},
        {"Courier New", false, 0x36, 111, 40},      // modern, fixed pitch
        {"Times New Roman", false, 0x17, 119, 29},  // roman
    };
    for (const auto& c : cases) {
        const TextMetrics m = Font(c.name, 133, false, c.italic).GetTextMetrics();
        EXPECT_EQ(m.pitchAndFamily, c.pitchAndFamily) << c.name;
        EXPECT_EQ(m.ascent, c.ascent) << c.name;
        EXPECT_EQ(m.descent, c.descent) << c.name;
        EXPECT_EQ(m.height, c.ascent + c.descent) << c.name;
        EXPECT_EQ(m.internalLeading, m.height - 133) << c.name;
        EXPECT_EQ(m.italic, c.italic) << c.name;
        EXPECT_EQ(m.firstChar, 32) << c.name;
        EXPECT_EQ(m.lastChar, 255) << c.name;
    }
    EXPECT_EQ(Font("Arial", 13, true).GetTextMetrics().weight, 700);
    EXPECT_EQ(Font("Arial", 13).GetTextMetrics().weight, 400);
}

TEST(FontQuery, CharsetOfTheMetricsResolvesDefaultThroughTheSystemCodePage) {
    EXPECT_EQ(Font("Arial", 13, false, false, charset::kRussian).GetTextMetrics().charSet, 204);
    EXPECT_EQ(Font("Arial", 13, false, false, charset::kAnsi).GetTextMetrics().charSet, 0);
    // The tests run under C.UTF-8, whose code page is taken as 1252.
    EXPECT_EQ(Font("Arial", 13, false, false, charset::kDefault).GetTextMetrics().charSet, 0);
    EXPECT_EQ(CodePageOfCharset(charset::kDefault), 1252);
    const char* oldLcAll = std::getenv("LC_ALL");
    const std::string saved = oldLcAll ? oldLcAll : "";
    for (const auto& [lang, cp] : {std::pair{"ru_RU.CP1251", 1251}, {"vi_VN.CP1258", 1252}}) {
        ::setenv("LC_ALL", lang, 1);
        EXPECT_EQ(CodePageOfCharset(charset::kDefault), cp) << lang;
    }
    // A font measured before the code page changed measures in the new one.
    const MeasuringFont west = Font("Arial", 2048, false, false, charset::kDefault);
    EXPECT_EQ(west.AdvanceWidth(0xDF), 1251);   // sharp s in 1252
    ::setenv("LC_ALL", "ru_RU.CP1251", 1);
    const MeasuringFont russian = Font("Arial", 2048, false, false, charset::kDefault);
    EXPECT_EQ(russian.GetTextMetrics().charSet, 204);
    EXPECT_EQ(russian.AdvanceWidth(0xDF), 1479);   // Cyrillic ya in 1251
    if (oldLcAll) ::setenv("LC_ALL", saved.c_str(), 1);
    else ::unsetenv("LC_ALL");
    EXPECT_EQ(CodePageOfCharset(charset::kHebrew), 1255);
    EXPECT_EQ(CodePageOfCharset(charset::kSymbol), 1252);
}

TEST(FontQuery, FamilyFollowsThePanoseSerifStyle) {
    // Copies of Liberation Sans under other names whose PANOSE serif style
    // says: cove (a serif), normal sans, flared, rounded; and none, which
    // leaves the IBM class (8, sans serif).
    struct Case { const char* name; unsigned char serifStyle; int family; };
    const Case cases[] = {
        {"Serifsty02", 2, kFamilyRoman}, {"Serifsty11", 11, kFamilySwiss},
        {"Serifsty14", 14, kFamilySwiss}, {"Serifsty15", 15, kFamilySwiss}, {"Serifsty00", 0, kFamilySwiss},
    };
    const std::string original = ReadWholeFile(Font("Liberation Sans", 13).FilePath());
    const auto folder = std::filesystem::temp_directory_path() /
                        ("fontquery-panose-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        std::string ttf = original;
        auto replaceAll = [&](const std::string& from, const std::string& to) {
            for (size_t at = ttf.find(from); at != std::string::npos; at = ttf.find(from, at + to.size()))
                ttf.replace(at, from.size(), to);
        };
        auto wide = [](const std::string& s) {
            std::string w;
            for (const char ch : s) w += {'\0', ch};
            return w;
        };
        replaceAll("Liberation", c.name);
        replaceAll(wide("Liberation"), wide(c.name));
        const size_t os2 = SfntTablePlace(ttf, "OS/2").first;
        ASSERT_NE(os2, 0u);
        ttf[os2 + 33] = static_cast<char>(c.serifStyle);   // panose[1]
        std::ofstream(folder / (std::string(c.name) + ".ttf"), std::ios::binary) << ttf;
    }
    FcInit();
    ASSERT_TRUE(FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())));
    for (const auto& c : cases) {
        const MeasuringFont f = Font(std::string(c.name) + " Sans", 13);
        ASSERT_EQ(f.FamilyName(), std::string(c.name) + " Sans");
        EXPECT_EQ(f.GetTextMetrics().pitchAndFamily & 0xF0, c.family) << c.name;
    }
    std::filesystem::remove_all(folder);
}

TEST(FontQuery, OutlineMetricsGiveLicenceAngleAndDecorations) {
    const auto plain = Font("Arial", 2048).GetOutlineTextMetrics();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->emSquare, 2048);
    EXPECT_EQ(plain->fsType, 0u);
    EXPECT_EQ(plain->italicAngle, 0);
    EXPECT_EQ(plain->underscoreSize, 150);
    EXPECT_EQ(plain->underscorePosition, -142);   // centre of the stroke, below the baseline
    EXPECT_EQ(plain->strikeoutSize, 102u);
    EXPECT_EQ(plain->strikeoutPosition, 530 - 51);
    const auto italic = Font("Arial", 2048, false, true).GetOutlineTextMetrics();
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic->italicAngle, -120);         // twelve degrees to the right
    const auto small = Font("Arial", 13).GetOutlineTextMetrics();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->underscoreSize, 1);
    EXPECT_EQ(small->underscorePosition, -1);
}

TEST(FontQuery, DecorationsAreCentredBelowTheTopsTheFontGives) {
    // The post table's underline position and the OS/2 table's strike-out
    // position are the tops of their strokes; the metrics give the centres,
    // half a stroke lower. Read here from the files themselves, at one pixel
    // per design unit.
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        const MeasuringFont f = Font(name, 2048);
        const std::string file = ReadWholeFile(f.FilePath());
        const std::string os2 = SfntTable(file, "OS/2");
        const std::string post = SfntTable(file, "post");
        ASSERT_GE(os2.size(), 30u) << name;
        ASSERT_GE(post.size(), 12u) << name;
        ASSERT_EQ(Int16At(SfntTable(file, "head"), 18), 2048) << name;   // units per em
        const int strikeSize = Int16At(os2, 26), strikeTop = Int16At(os2, 28);
        const int underlineTop = Int16At(post, 8), underlineSize = Int16At(post, 10);
        const auto o = f.GetOutlineTextMetrics();
        ASSERT_TRUE(o) << name;
        EXPECT_EQ(o->strikeoutSize, static_cast<unsigned>(strikeSize)) << name;
        EXPECT_EQ(o->strikeoutPosition, strikeTop - strikeSize / 2) << name;
        EXPECT_EQ(o->underscoreSize, underlineSize) << name;
        EXPECT_EQ(o->underscorePosition, underlineTop - underlineSize / 2) << name;
    }
}

TEST(FontQuery, AbcWidthsAddUpToTheAdvances) {
    const MeasuringFont f = Font("Times New Roman", 133, false, true);
    std::vector<AbcWidth> abc;
    ASSERT_TRUE(f.GetCharAbcWidths(32, 255, abc));
    ASSERT_EQ(abc.size(), 224u);
    for (int code = 32; code <= 255; ++code) {
        const AbcWidth& w = abc[code - 32];
        EXPECT_EQ(w.a + static_cast<int>(w.b) + w.c, f.AdvanceWidth(static_cast<unsigned char>(code)))
            << code;
    }
    EXPECT_GT(abc['W' - 32].b, abc['i' - 32].b);
    EXPECT_FALSE(f.GetCharAbcWidths(200, 100, abc));
    EXPECT_FALSE(f.GetCharAbcWidths(0, 256, abc));
    EXPECT_FALSE(f.GetCharAbcWidths(-1, 10, abc));
}

TEST(FontQuery, FontDataIsTheWholeFontFile) {
    const MeasuringFont f = Font("Arial", 13);
    const auto data = f.GetFontData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), std::filesystem::file_size(f.FilePath()));
    ASSERT_GE(data->size(), 4u);
    EXPECT_EQ((*data)[0], 0x00);   // TrueType outlines: version 1.0
    EXPECT_EQ((*data)[1], 0x01);
}

TEST(FontQuery, AFontWithoutTrueTypeOutlinesIsNotTrueType) {
    // A small Type 1 font (one letter A) made for this test.
    FcInit();
    ASSERT_TRUE(FcConfigAppFontAddDir(
        nullptr, reinterpret_cast<const FcChar8*>(PRINTPRE_FIXTURES "/fonts")));
    const MeasuringFont f = Font("Printpre PS", 1000);
    EXPECT_EQ(FileName(f), "outline-type1.pfa");
    EXPECT_FALSE(f.IsTrueType());
    EXPECT_EQ(f.GetTextMetrics().pitchAndFamily & kTrueTypeFont, 0);
    EXPECT_FALSE(f.GetOutlineTextMetrics());
    EXPECT_EQ(f.AdvanceWidth('A'), 600);   // still measures
}

TEST(FontQuery, InstalledFontNamesKeepTheirLetterCase) {
    const auto& names = InstalledFontNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(InstalledFontName("liberation sans"), "Liberation Sans");
    EXPECT_EQ(InstalledFontName("LIBERATION MONO"), "Liberation Mono");
    EXPECT_EQ(InstalledFontName("No Such Font Anywhere"), "");
}

TEST(FontQuery, PointSizesBecomeWholePixelsPerEm) {
    EXPECT_EQ(PixelsOfPoints(10, 96), 13);
    EXPECT_EQ(PixelsOfPoints(100, 96), 133);
    EXPECT_EQ(PixelsOfPoints(9, 96), 12);
    EXPECT_EQ(PixelsOfPoints(1000, 96), 1333);
    EXPECT_EQ(PointsOfPixels(133, 96), 100);
    EXPECT_EQ(PointsOfPixels(13, 96), 10);
    // Beyond the int range the pixels stop at its limit, as do the metrics of
    // such an em (ascent and descent of Liberation Sans add up to more than it).
    EXPECT_EQ(PixelsOfPoints(2147483647, 96), 2147483647);
    EXPECT_EQ(PixelsOfPoints(-2147483647, 96), -2147483647);
    const MeasuringFont huge = Font("Liberation Sans", 2147483647);
    const TextMetrics& m = huge.GetTextMetrics();
    EXPECT_EQ(m.height, 2147483647);
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_GT(m.descent, 0);
    EXPECT_EQ(huge.GetTextExtent("WW").cx, 2147483647);
    std::vector<AbcWidth> abc;
    ASSERT_TRUE(huge.GetCharAbcWidths('W', 'W', abc));
    EXPECT_GT(abc[0].b, 0u);
}
