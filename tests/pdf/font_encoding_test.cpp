/*
 * Checks the encoding rows of each character set against its code page, and the column flags for
 * right-to-left text. The expected codes are computed by comparing the code page with 1252, so a
 * missing name and a surplus one both show up. The last test works on global tables, so it has to
 * put back what it changes there.
 */
#include "pdf/PdfFontEncoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pdf/PdfRtl.h"
#include "platform/core/CodePage.h"

namespace {

// A row is a first code followed by the names of consecutive codes: 253/afii299/afii300/afii57519
// covers 253, 254 and 255. std::stoi stops at the first slash.
std::set<int> CoveredCodes(std::span<const std::string_view> rows) {
    std::set<int> codes;
    for (const std::string_view row : rows) {
        const int first = std::stoi(std::string(row));
        int k = 0;
        for (const char ch : row) if (ch == '/') codes.insert(first + k++);
    }
    return codes;
}

}  // namespace

TEST(FontEncoding, EachCharsetHasItsRows) {
    struct Case { int charset; size_t rows; const char* first; const char* last; };
    const Case cases[] = {
        {178, 19, "129/afii57506", "253/afii299/afii300/afii57519"},
        {186, 20, "141/dieresis/caron/cedilla", "253/zdotaccent/zcaron/dotaccent"},
        {238, 32, "140/Sacute/Tcaron", "254/tcedilla/dotaccent"},
        {161, 9, "161/dieresistonos/Alphatonos",
         "250/iotadieresis/upsilondieresis/omicrontonos/upsilontonos/omegatonos"},
        {177, 8, "164/afii57636", "253/afii299/afii300"},
        {204, 21, "128/afii10051/afii10052",
         "250/afii10092/afii10093/afii10094/afii10095/afii10096/afii10097"},
        {162, 4, "208/Gbreve", "253/dotlessi/scedilla"},
    };
    size_t total = 0;
    for (const auto& c : cases) {
        const auto rows = CharsetDifferences(c.charset);
        ASSERT_EQ(rows.size(), c.rows) << c.charset;
        EXPECT_EQ(rows.front(), c.first) << c.charset;
        EXPECT_EQ(rows.back(), c.last) << c.charset;
        total += rows.size();
    }
    EXPECT_EQ(total, 113u);
    for (const int none : {0, 1, 2, 77, 255}) EXPECT_TRUE(CharsetDifferences(none).empty()) << none;
}

TEST(FontEncoding, RowsNameExactlyTheCodesWhereTheCodePageDiffersFromWinAnsi) {
    struct Case { int charset; int codePage; std::set<int> unnamed; };
    const Case cases[] = {
        {178, 1256, {152, 170, 192}}, {186, 1257, {}}, {238, 1250, {}}, {161, 1253, {}},
        {177, 1255, {202, 215, 216}}, {204, 1251, {}}, {162, 1254, {}},
    };
    for (const auto& c : cases) {
        std::set<int> differing;
        for (int code = 128; code < 256; ++code) {
            const char32_t own = codepage::ToUnicode(c.codePage, static_cast<unsigned char>(code));
            // A byte from 128 to 159 that maps to its own number counts as having no character in
            // the code page, so no name is expected for it.
            const bool undefined = own == static_cast<char32_t>(code) && code < 0xA0;
            // Codes listed as unnamed are left out of the expected set, so the test also fails if
            // a row does name one, such as 192 in charset 178.
            if (!undefined && !c.unnamed.count(code) &&
                own != codepage::ToUnicode(1252, static_cast<unsigned char>(code)))
                differing.insert(code);
        }
        EXPECT_EQ(CoveredCodes(CharsetDifferences(c.charset)), differing) << c.charset;
    }
}

TEST(FontEncoding, RightToLeftColumnsAreBuiltOncePerColumn) {
    EXPECT_EQ(RightToLeftColumn(178), 1);
    EXPECT_EQ(RightToLeftColumn(177), 2);
    EXPECT_EQ(RightToLeftColumn(0), 0);
    EXPECT_EQ(RightToLeftColumn(204), 0);

    auto count = [](int column) {
        int n = 0;
        // Adds up the values, which equals the number of marked codes only while each entry is 0
        // or 1.
        for (const auto& row : RTLChars) n += row[column];
        return n;
    };
    EnsureRTLColumn(1);
    EXPECT_TRUE(RTLCharsReady[1]);
    EXPECT_EQ(count(1), 61);
    EXPECT_EQ(RTLChars[193][1], 1);   // hamza
    EXPECT_EQ(RTLChars[192][1], 0);   // not named
    // The 7 has to survive both a second call for column 1 and the building of column 2.
    RTLChars[65][1] = 7;              // a built column is not built again
    EnsureRTLColumn(1);
    EnsureRTLColumn(2);
    EXPECT_EQ(RTLChars[65][1], 7);
    RTLChars[65][1] = 0;
    EXPECT_EQ(count(2), 54);
    EXPECT_EQ(RTLChars[224][2], 1);   // alef
    EXPECT_EQ(RTLChars[202][2], 0);
    EXPECT_EQ(count(0), 0);
}
