#include "pdf/PdfMath.h"
#include "pdf/PdfTextBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Every character 10 units wide, plus the spacing between characters.
struct FixedWidths {
    std::string text;
    std::int32_t spacing = 0;
    std::int32_t operator()(std::size_t start, std::size_t count) const {
        (void)start;
        return static_cast<std::int32_t>(count) * 10 + (count > 0 ? static_cast<std::int32_t>(count - 1) * spacing : 0);
    }
};

std::vector<std::string> Lines(const std::string& text, TTextBand band, std::int32_t spacing = 0,
                               const std::uint8_t* rtl = nullptr) {
    std::vector<std::string> out;
    for (const TTextLine& l : BreakTextLines(text, band, FixedWidths{text, spacing}, rtl))
        out.push_back(text.substr(l.Start, l.Length));
    return out;
}

using L = std::vector<std::string>;

TEST(TextBoxBreaking, BreaksAfterBreakCharactersAndInsideLongWords) {
    struct Case { const char* text; std::int32_t left, right, first; int align; L lines; };
    const Case cases[] = {
        {"Hello world", 0, 85, 0, 0, {"Hello ", "world"}},   // holds "Hello wo", not "Hello wor"
        {"Hello world", 0, 85, 0, 1, {"Hello ", "world"}},
        {"well-known", 0, 65, 0, 0, {"well-", "known"}},     // holds "well-kn"
        {"abcdefghij", 0, 40, 0, 0, {"abcd", "efgh", "ij"}}, // cut after the last character that fits
        {"-abcdefg", 0, 40, 0, 0, {"-abc", "defg"}},          // position 1 is never a break
        {"a b", 0, 1000, 0, 0, {"a b"}},
        {"a\tb c", 0, 45, 0, 0, {"a\tb ", "c"}},               // a tab is an ordinary character
        {"x!y*z+w,v-u.t/s:r;q=p?o", 0, 25, 0, 0,
         {"x!", "y*", "z+", "w,", "v-", "u.", "t/", "s:", "r;", "q=", "p?", "o"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, {c.left, c.right, c.first, c.align}), c.lines) << c.text << " " << c.right;
}

TEST(TextBoxBreaking, LineEnds) {
    struct Case { const char* text; L lines; };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n\r\n", {"", ""}},
        {"\n", {""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, {0, 1000, 0, 0}), c.lines) << c.text;
}

TEST(TextBoxBreaking, ShortenedFirstLine) {
    // The first line starts at 60 in a band 0..100: "abcde" does not fit into 40.
    EXPECT_EQ(Lines("abcde fg", {0, 100, 60, 0}), (L{"", "abcde fg"}));
    // A first word that fits stays on the first line.
    EXPECT_EQ(Lines("abc defgh", {0, 100, 60, 0}), (L{"abc ", "defgh"}));
    // Nothing fits any more after a text that ended at Right: the text starts on the next line.
    EXPECT_EQ(Lines("ab", {0, 100, 100, 0}), (L{"", "ab"}));
    // With right or centre alignment the first line has the whole band.
    EXPECT_EQ(Lines("abcde fghij", {0, 100, 60, 1}), (L{"abcde ", "fghij"}));
}

TEST(TextBoxBreaking, FirstLineLeftOfLeftGetsTheWidthFromLeft) {
    // Drawn at Left (50) the first line must end at Right (100): five characters, not fifteen.
    EXPECT_EQ(Lines("abcdefghijklmnop", {50, 100, 0, 0}), (L{"abcde", "fghij", "klmno", "p"}));
    EXPECT_EQ(Lines("abcdefghij", {50, 100, -30, 0}), (L{"abcde", "fghij"}));
}

TEST(TextBoxBreaking, EveryLineTakesACharacterEvenWhenNoneFits) {
    // Band narrower than one character.
    EXPECT_EQ(Lines("abc", {0, 5, 0, 0}), (L{"a", "b", "c"}));
    // Band turned over (Right left of Left).
    EXPECT_EQ(Lines("ab", {50, 20, 50, 0}), (L{"a", "b"}));
    // A shortened first line with no room, then a band too narrow: one empty first line only.
    EXPECT_EQ(Lines("abc", {0, 5, 3, 0}), (L{"", "a", "b", "c"}));
    // A line end that does not fit still ends the line.
    EXPECT_EQ(Lines("\r\nab", {0, 5, 0, 0}), (L{"", "a", "b"}));
}

TEST(TextBoxBreaking, NegativeSpacingFindsTheFirstOverflow) {
    // Widths that shrink as the text grows: a 10, B 60, c 0, X 200, spacing -20.
    const std::string text = "aBccccX";
    const auto widths = [&](std::size_t start, std::size_t count) {
        std::int32_t w = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const char c = text[start + k];
            w += c == 'a' ? 10 : c == 'B' ? 60 : c == 'X' ? 200 : 0;
        }
        return w - 20 * static_cast<std::int32_t>(count > 0 ? count - 1 : 0);
    };
    // "a" 10 fits into 40 and "aB" 50 does not, though "aBcccc" (-10) would fit again.
    std::vector<std::string> lines;
    for (const TTextLine& l : BreakTextLines(text, {0, 40, 0, 0}, widths, nullptr))
        lines.push_back(text.substr(l.Start, l.Length));
    EXPECT_EQ(lines, (L{"a", "B", "cccc", "X"}));
    // A whole piece that fits is one line, however wide its prefixes are.
    EXPECT_EQ(BreakTextLines(text.substr(0, 6), {0, 40, 0, 0}, widths, nullptr).size(), 1u);
    // Fixed widths with negative spacing: 10 + 9 * (10 - 3) = 73 for ten characters.
    EXPECT_EQ(Lines("abcdefghijkl", {0, 73, 0, 0}, -3), (L{"abcdefghij", "kl"}));
}

TEST(TextBoxBreaking, RightToLeftBreaking) {
    std::array<std::uint8_t, 256> rtl{};
    for (int c = 'A'; c <= 'Z'; ++c) rtl[c] = 1;  // capitals stand for Hebrew letters here
    // A blank between two Latin letters is no break.
    EXPECT_EQ(Lines("ab cd ef", {0, 65, 0, 0}, 0, rtl.data()), (L{"ab cd ", "ef"}));  // cut at 6: no break found
    // A blank next to a right-to-left letter is a break.
    EXPECT_EQ(Lines("AB CD EF", {0, 65, 0, 0}, 0, rtl.data()), (L{"AB CD ", "EF"}));
    EXPECT_EQ(Lines("ab CD ef", {0, 45, 0, 0}, 0, rtl.data()), (L{"ab ", "CD ", "ef"}));
    // Without a break the line ends at the last change of direction before the overflow.
    EXPECT_EQ(Lines("abcDEFG", {0, 55, 0, 0}, 0, rtl.data()), (L{"abc", "DEFG"}));
    EXPECT_EQ(Lines("ABcdeFG", {0, 45, 0, 0}, 0, rtl.data()), (L{"AB", "cde", "FG"}));
    // Same direction at both ends: cut after the last character that fits.
    EXPECT_EQ(Lines("ab1cdefgh", {0, 45, 0, 0}, 0, rtl.data()), (L{"ab1c", "defg", "h"}));
    // Without the table every blank is a break.
    EXPECT_EQ(Lines("ab cd ef", {0, 65, 0, 0}), (L{"ab cd ", "ef"}));
    EXPECT_EQ(Lines("ab cdefg", {0, 45, 0, 0}, 0, rtl.data()), (L{"ab c", "defg"}));
    EXPECT_EQ(Lines("ab cdefg", {0, 45, 0, 0}), (L{"ab ", "cdef", "g"}));
}

TEST(TextBoxPlacement, AlignmentAndClamping) {
    struct Case { TTextBand band; std::size_t line; std::int32_t w, x; };
    const Case cases[] = {
        {{0, 101, 0, 2}, 0, 50, 26},   // 25.5 -> 26
        {{0, 101, 0, 2}, 0, 48, 26},   // 26.5 -> 26
        {{0, 101, 0, 2}, 1, 47, 27},
        {{10, 100, 0, 2}, 0, 40, 35},
        {{0, 100, 30, 0}, 0, 20, 30},  // first line at FirstLineLeft
        {{0, 100, 30, 0}, 1, 20, 0},
        {{50, 100, 10, 0}, 0, 20, 50}, // never left of Left
        {{50, 100, -10, 0}, 0, 20, 50},
        {{0, 100, 30, 1}, 0, 20, 80},
        {{50, 100, 0, 1}, 0, 80, 50},  // too wide for the band: at Left
        {{50, 100, 0, 2}, 0, 81, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineLeftEdge(c.band, c.line, c.w), c.x) << c.band.Left << " " << c.band.Right << " " << c.w;
    EXPECT_THROW(LineLeftEdge({-2147483647 - 1, 2147483647, 0, 2}, 0, 0), EIntOverflow);
}

}  // namespace

namespace {

// Random texts, widths, bands and spacings: the breaking ends, the lines
// cover the text in order with only line ends between them, and every line
// of two or more characters fits its band (with its line end, when it ends
// at one: with negative spacing that piece may be the narrower).
TEST(TextBoxBreaking, RandomTextsBreakIntoLinesThatCoverAndFit) {
    unsigned seed = 12345;
    const auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const std::string alphabet = "ab -.,/\r\n\tXYZ";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const unsigned length = next(60);
        for (unsigned k = 0; k < length; ++k) text += alphabet[next(static_cast<unsigned>(alphabet.size()))];
        std::array<std::int32_t, 256> charWidth{};
        for (auto& w : charWidth) w = static_cast<std::int32_t>(next(30));
        const std::int32_t spacing = static_cast<std::int32_t>(next(21)) - 10;
        const TTextBand band{static_cast<std::int32_t>(next(50)), static_cast<std::int32_t>(next(200)),
                             static_cast<std::int32_t>(next(120)) - 20, static_cast<int>(next(3))};
        std::array<std::uint8_t, 256> rtl{};
        for (int c = 'X'; c <= 'Z'; ++c) rtl[c] = 1;
        const auto width = [&](std::size_t start, std::size_t count) {
            std::int32_t w = 0;
            for (std::size_t k = 0; k < count; ++k) w += charWidth[static_cast<unsigned char>(text[start + k])];
            return w + static_cast<std::int32_t>(count > 0 ? count - 1 : 0) * spacing;
        };
        const auto lines = BreakTextLines(text, band, width, round % 2 ? rtl.data() : nullptr);
        ASSERT_LE(lines.size(), text.size() + 1) << text;
        std::size_t pos = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const TTextLine& l = lines[k];
            const std::string gap = text.substr(pos, l.Start - pos);
            ASSERT_TRUE(gap.empty() || gap == "\r" || gap == "\n" || gap == "\r\n") << round << " " << k;
            const std::string line = text.substr(l.Start, l.Length);
            ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << round;
            const bool shortened = k == 0 && band.Alignment == 0 && band.FirstLineLeft > band.Left;
            const std::int32_t avail = band.Right - (shortened ? band.FirstLineLeft : band.Left);
            // A piece up to a line end is measured with its line-end character.
            const std::size_t end = l.Start + l.Length;
            const bool beforeLineEnd = end < text.size() && (text[end] == '\r' || text[end] == '\n');
            if (l.Length >= 2) {
                EXPECT_TRUE(width(l.Start, l.Length) <= avail || (beforeLineEnd && width(l.Start, l.Length + 1) <= avail))
                    << round << " " << k;
            }
            if (l.Length == 0 && k > 0) {
                const std::size_t at = l.Start;  // an empty line after the first is a line end
                ASSERT_TRUE(at < text.size() && (text[at] == '\r' || text[at] == '\n')) << round << " " << k;
            }
            pos = l.Start + l.Length;
        }
        const std::string tail = text.substr(pos);
        EXPECT_TRUE(tail.empty() || tail == "\r" || tail == "\n" || tail == "\r\n") << round;
    }
}

}  // namespace
