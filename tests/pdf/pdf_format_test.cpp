// Text forms of the writer: numbers, literal strings, right-to-left order,
// and the rounding of lengths.

#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PdfFormat, FloatToStr) {
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {612, "612"},           {0.5L, "0.5"},           {595.27559L, "595.276"}, {841.88976L, "841.89"},
        {-2.8346L, "-2.835"},   {0, "0"},                {-0.0L, "0"},            {-0.0004L, "0"},
        {0.0004L, "0"},         {0.0005L, "0.001"},      {-0.0005L, "-0.001"},    {0.9996L, "1"},
        {1234567.125L, "1234567.125"},                   {-1, "-1"},              {10.1L, "10.1"},
        {0.0625L, "0.063"},     {-0.0625L, "-0.063"},    {2147483647.0L, "2147483647"},
        {1.0005L, "1.001"},     {2.0015, "2.002"},       {28.3464566929L, "28.346"},
    };
    for (const Case& c : cases) EXPECT_EQ(PdfFloatToStr(c.value), c.text) << static_cast<double>(c.value);
}

TEST(PdfFormat, LiteralStringEscapes) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"", "()"},
        {"\r\n", "(\\r\\n)"},
        {"\b\t\f", "(\\b\\t\\f)"},
        {std::string("\x00\x07\x0b\x1f\x7f\x80\xff", 7), std::string("(\x00\x07\x0b\x1f\x7f\x80\xff)", 9)},
        {"plain text 1.5", "(plain text 1.5)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TPdfCanvas::EncodeText(c.text, 0), c.encoded);
    EXPECT_EQ(TPdfCanvas::EncodeText("a(b)c\\d", 0).size(), 12u);
}

TEST(PdfFormat, RightToLeftOrder) {
    // Mark A, B, C, D right to left in column 1 for this test, and restore.
    const auto saved = RTLChars;
    for (const char c : {'A', 'B', 'C', 'D', '('}) RTLChars[static_cast<unsigned char>(c)][1] = 1;
    EXPECT_EQ(ReorderRightToLeft("AB12CD", 1), "DC12BA");
    EXPECT_EQ(ReorderRightToLeft("AB xy CD", 1), "DC xy BA");
    EXPECT_EQ(ReorderRightToLeft("xyAB", 1), "BAxy");
    EXPECT_EQ(ReorderRightToLeft("", 1), "");
    EXPECT_EQ(ReorderRightToLeft("AB12CD", 0), "AB12CD");
    EXPECT_EQ(ReorderRightToLeft("AB12CD", 2), "AB12CD");
    // Reordering comes before the escapes.
    EXPECT_EQ(TPdfCanvas::EncodeText("A(x", 1), "(x\\(A)");
    RTLChars = saved;
}

TEST(PdfFormat, RoundHalfEvenAndOverflow) {
    struct Case {
        long double value;
        std::int32_t rounded;
    };
    const Case cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2},
                          {2.5001L, 3}, {-2.6L, -3}, {2147483647.4L, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(pdfmath::RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
    EXPECT_THROW(pdfmath::RoundHalfEven(2147483647.5L), EIntOverflow);
    EXPECT_THROW(pdfmath::RoundHalfEven(std::numeric_limits<long double>::infinity()), EIntOverflow);
    EXPECT_THROW(pdfmath::Mul(65536, 32768), EIntOverflow);
    EXPECT_EQ(pdfmath::Mul(-65536, 32768), std::numeric_limits<std::int32_t>::min());
}

TEST(PdfFormat, UnitsToPoints) {
    TPdfBox box;
    box.SetPaperSizeName("Letter");
    const TPdfCanvas& canvas = *box.Canvas();
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(100)), "28.346");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(0)), "792");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(2794)), "0");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(10)), "2.835");
    box.SetLengthUnit(luPoint);
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(100)), "100");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(92)), "700");
}
