// Text forms of the writer: numbers, literal strings, right-to-left order,
// and the rounding of lengths.

#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

TEST(PdfFormat, FloatToStr) {
    struct Case {
        long double value;
        const char* text;
    };
    // Halves of a thousandth go away from zero, as 0.0005 to 0.001 and -0.0005 to -0.001. A
    // negative value that rounds to nothing loses its sign, so -0.0004 gives 0.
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

namespace {

// What PdfFloatToStr writes, worked out on the value's decimal text as the C
// library prints it with 18 significant digits: rounded to thousandths half
// away from zero on those digits, trailing zeros dropped.
std::string ThousandthsOfText(long double value) {
    char text[64];
    // The text is one digit, the point, 17 digits and then e with the exponent. That fixes the
    // offsets below: digits from 2, the exponent's sign at 20.
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
    const int exponent = std::atoi(text + 20);
    // Number of leading digits down to the thousandths: exponent + 1 before the point and three
    // after it. For 595.27559 the exponent is 2, so six are kept, 595275; the next digit is 5 and
    // makes it 595276, hence 595.276.
    const int kept = exponent + 4;
    std::string whole = "0";
    // All 18 digits lie at or above the thousandths, so nothing is rounded and zeros fill the gap.
    if (kept >= 18) {
        whole = digits + std::string(static_cast<std::size_t>(kept - 18), '0');
    } else if (kept >= 0) {
        // With no digit kept, the first digit still decides: 0.0005 has exponent -4 and rounds up
        // to one thousandth. Smaller exponents make kept negative and leave 0.
        whole = kept == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(kept));
        if (digits[static_cast<std::size_t>(kept)] >= '5') {
            int i = static_cast<int>(whole.size()) - 1;
            // Carries through nines: 0.9996 keeps 999, the following 6 turns that into 000, and
            // the 1 put in front gives 1000 thousandths, written as 1.
            for (; i >= 0 && whole[static_cast<std::size_t>(i)] == '9'; --i) whole[static_cast<std::size_t>(i)] = '0';
            if (i < 0) whole.insert(0, "1");
            else ++whole[static_cast<std::size_t>(i)];
        }
    }
    // When only zeros are left, find_first_not_of returns npos and min limits the erase to the
    // whole text. The early return of 0 then comes before any sign is added.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) return "0";
    // Padding to four digits leaves one before the point: 1 becomes 0001 and then 0.001.
    if (whole.size() < 4) whole.insert(0, 4 - whole.size(), '0');
    std::string fraction = whole.substr(whole.size() - 3);
    std::string out = (value < 0 ? "-" : "") + whole.substr(0, whole.size() - 3);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? out : out + "." + fraction;
}

// The numbers the writer formats (positions, sizes and colours), halves of
// thousandths and their neighbours, powers of ten and random values up to
// the 9 x 10^15 the writer's numbers stay below.
std::vector<long double> FormattedValues() {
    std::vector<long double> values;
    const long double perTenth = 72.0L / 254.0L;
    for (int n = -30000; n <= 30000; ++n) {
        values.push_back(n * perTenth);
        // Heights measured up from the foot of a page 2794 units high, less a fixed offset.
        values.push_back((2794 - n) * perTenth - 8 * 0.905273437L);
    }
    for (int c = 0; c <= 255; ++c) values.push_back(c / 255.0L);
    // Covers about -200 to 200 in steps of 0.007; k = 0 gives 0.0005.
    for (int k = -200000; k <= 200000; k += 7) {
        const long double half = (k + 0.5L) / 1000.0L;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0L));
        values.push_back(std::nextafter(half, 1e30L));
    }
    for (int e = -8; e <= 15; ++e) {
        const long double p = std::pow(10.0L, e);
        // 9.9995 times a power of ten tests the carry into a new digit: 9.9995 itself becomes 10.
        for (const long double v : {p, std::nextafter(p, 0.0L), std::nextafter(p, 1e30L), 5 * p, 9.9995L * p})
            if (v <= 9e15L) values.insert(values.end(), {v, -v});
    }
    // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    // Drawing the exponent evenly gives small magnitudes as much weight as large ones. The upper
    // end, 10^15.9, is about 7.9 x 10^15 and stays under the limit.
    std::uniform_real_distribution<long double> exponent(-9, 15.9L);
    for (int i = 0; i < 200000; ++i) {
        const long double v = std::pow(10.0L, exponent(random));
        values.push_back(i % 2 ? v : -v);
    }
    for (int d = 0; d < 360; ++d) values.push_back(std::cos(d * 3.14159265358979323846L / 180));
    return values;
}

}  // namespace

// Every value gives the text that its decimal digits give.
TEST(PdfFormat, FloatToStrFollowsTheDecimalText) {
    int failures = 0;
    for (const long double v : FormattedValues()) {
        const std::string expected = ThousandthsOfText(v);
        if (PdfFloatToStr(v) == expected) continue;
        ADD_FAILURE() << PdfFloatToStr(v) << " != " << expected << " for " << static_cast<double>(v);
        // Ten mismatches are enough to show a pattern without flooding the log.
        if (++failures == 10) break;
    }
}

TEST(PdfFormat, LiteralStringEscapes) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Only parentheses, the backslash and \r, \n, \b, \t and \f are escaped; other bytes pass
    // through as they are. The row with a zero byte gives its lengths, since a plain literal would
    // end there.
    const Case cases[] = {
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"", "()"},
        {"\r\n", "(\\r\\n)"},
        {"\b\t\f", "(\\b\\t\\f)"},
        {std::string("\x00\x07\x0b\x1f\x7f\x80\xff", 7), std::string("(\x00\x07\x0b\x1f\x7f\x80\xff)", 9)},
        {"plain text 1.5", "(plain text 1.5)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TPdfCanvas::EncodeText(c.text, 0), c.encoded);
    // Seven characters, three added backslashes and the two enclosing parentheses.
    EXPECT_EQ(TPdfCanvas::EncodeText("a(b)c\\d", 0).size(), 12u);
}

TEST(PdfFormat, RightToLeftOrder) {
    // Mark A, B, C, D right to left in column 1 for this test, and restore.
    const auto saved = RTLChars;
    for (const char c : {'A', 'B', 'C', 'D', '('}) RTLChars[static_cast<unsigned char>(c)][1] = 1;
    // The line is reversed as a whole while digits and unmarked letters keep their order inside
    // their run, so 12 stays 12.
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
    // This tie goes to the even neighbour 2147483648, one more than 32 bits hold; 2147483647.4
    // above still rounds down and fits.
    EXPECT_THROW(pdfmath::RoundHalfEven(2147483647.5L), EIntOverflow);
    EXPECT_THROW(pdfmath::RoundHalfEven(std::numeric_limits<long double>::infinity()), EIntOverflow);
    // The product is 2^31, one past the largest value. Its negative is exactly the smallest one
    // and is allowed.
    EXPECT_THROW(pdfmath::Mul(65536, 32768), EIntOverflow);
    EXPECT_EQ(pdfmath::Mul(-65536, 32768), std::numeric_limits<std::int32_t>::min());
}

TEST(PdfFormat, UnitsToPoints) {
    TPdfBox box;
    box.SetPaperSizeName("Letter");
    const TPdfCanvas& canvas = *box.Canvas();
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(100)), "28.346");
    // Heights are given from the top of the page and turned to count from the bottom: 0 is 792
    // points and 2794 tenths of a millimetre is 0.
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(0)), "792");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(2794)), "0");
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(10)), "2.835");
    box.SetLengthUnit(luPoint);
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPoints(100)), "100");
    // The page stays 792 points high after the change of unit, so 92 points from the top is 700.
    // The canvas follows the box's present unit.
    EXPECT_EQ(PdfFloatToStr(canvas.UnitsToPointsY(92)), "700");
}
