// What the reader takes as text and what it skips, in reading order.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

namespace {

using rtftest::Shown;

// The name is only printed on failure, so it should be unique within a table. rtf is a std::string
// rather than a char pointer so that a case can hold a NUL byte, given with an explicit length.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;  // CR LF as "|"
};

// Uses EXPECT, so a failing case does not keep the rest of its table from being checked.
void CheckText(const TextCase& c) {
    EXPECT_EQ(Shown(rtf::ReadRtf(c.rtf).Text()), c.text) << c.name;
}

TEST(RtfReaderText, ParagraphEndsTabsAndEscapes) {
    // Some cases turn on one byte. In "hex byte cut short" the mark without two hex digits
    // vanishes but the 4 and the blank after it stay as text. In "page and section" \page ends the
    // paragraph holding "a", while \sect directly after \par adds no second line end.
    const TextCase cases[] = {
        {"two paragraphs", R"({\rtf1 Hello\par World})", "Hello|World"},
        {"final line end", R"({\rtf1 Hello\par })", "Hello|"},
        {"two line ends", R"({\rtf1 a\par\par b})", "a||b"},
        {"backslash before a line end", "{\\rtf1 a\\\r\nb}", "a|b"},
        {"line break", R"({\rtf1 a\line b})", "a|b"},
        {"tab word and tab byte", "{\\rtf1 ab\\tab cd\tef}", "ab\tcd\tef"},
        {"delimiting blank", R"({\rtf1 \b bold\b0  plain})", "bold plain"},
        {"source line ends are no text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"escaped characters", R"({\rtf1 \\ \{x\} })", "\\ {x} "},
        {"special characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~x\_y\-z})",
         "\x97\x96\x95\x91\x92\x93\x94\xa0x-yz"},
        {"hex bytes", R"({\rtf1 caf\'e9 \'80})", "caf\xe9 \x80"},
        {"hex byte cut short", R"({\rtf1 a\'4 b\'})", "a4 b"},
        {"page and section end a paragraph with text", R"({\rtf1 a\page b\par\sect c})", "a|b|c"},
        {"text after the document", R"({\rtf1 in}out)", "in"},
        {"NUL bytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
    };
    for (const auto& c : cases) CheckText(c);
}

TEST(RtfReaderText, DestinationsThatAreNotTextAreSkipped) {
    // Skipping must still keep the braces in step. In "picture with binary data" the five bytes
    // after \bin5 and its blank are }{}\} and count as data, so the group ends at the brace after
    // b and only c is text again.
    const TextCase cases[] = {
        {"tables of the header",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}}{\info{\title T}}x})",
         "x"},
        {"starred destinations", R"({\rtf1 a{\*\generator Writer;}{\*\unknownthing {nested} text}b})", "ab"},
        {"picture with binary data", "{\\rtf1 a{\\pict\\bin5 }{}\\}b}c}", "ac"},
        {"object", R"({\rtf1 a{\object{\*\objdata 0102}{\result{\pict 00}}}b})", "ab"},
        {"field instruction and result",
         R"({\rtf1 See {\field{\*\fldinst HYPERLINK "x"}{\fldrslt the link}} now})", "See the link now"},
        {"old field instruction", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 7}}})", "7"},
        {"headers and footers", R"({\rtf1{\header top\par}{\footerr bottom}body})", "body"},
        {"footnote", R"({\rtf1 a{\super\chftn{\*\footnote\chftn note}}b})", "ab"},
        {"bullet texts for old readers", R"({\rtf1{\pntext\'b7\tab}{\listtext 1.\tab}item})", "item"},
        {"hidden text", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        {"a destination word later in the group", R"({\rtf1 a{x\pict 0a0b}b})", "axb"},
        {"table cells and rows",
         R"({\rtf1\trowd\cellx100\cellx200\intbl A\cell B\cell\row\pard after\par})", "A\tB\t|after|"},
        {"nested table", R"({\rtf1 \intbl a\nestcell b\nestcell\nestrow{\*\nesttableprops x}{\nonesttables old}c})",
         "a\tb\t|c"},
        {"binary data in the text", "{\\rtf1 a\\bin3 xyzb}", "ab"},
    };
    for (const auto& c : cases) CheckText(c);
}

TEST(RtfReaderText, UnicodeCharactersAndTheirFallbacks) {
    const TextCase cases[] = {
        {"in the run's code page", R"({\rtf1 \u233?t\u8364?})", "\xe9t\x80"},
        {"negative parameter", R"({\rtf1 \u-3913?})", "?"},  // U+F0B7 is in no code page
        {"fallback of two", R"({\rtf1\uc2 \u233\'65\'31x})", "\xe9x"},
        {"no fallback", R"({\rtf1\uc0 \u233 x})", "\xe9x"},
        {"fallback ends at a group", R"({\rtf1\uc3 {\u233 a}b})", "\xe9" "b"},
        {"fallback counts a hex byte and a word", R"({\rtf1\uc2 \u233\'3f\tab x})", "\xe9x"},
        {"unknown character shows its fallback", R"({\rtf1 \u20013\'3f})", "?"},
        {"beyond Unicode", R"({\rtf1 \u99999999 ?})", "?"},
    };
    for (const auto& c : cases) CheckText(c);
}

TEST(RtfReaderText, AFileThatDoesNotBeginAsRtfIsPlainText) {
    // The signature is matched from the first byte and in lower case; neither a version digit nor
    // a closing brace is needed.
    EXPECT_TRUE(rtf::IsRtf("{\\rtf1}"));
    EXPECT_TRUE(rtf::IsRtf("{\\rtf"));
    EXPECT_FALSE(rtf::IsRtf(" {\\rtf1}"));
    EXPECT_FALSE(rtf::IsRtf("{\\RTF1}"));
    EXPECT_FALSE(rtf::IsRtf(""));

    struct Case {
        std::string bytes;
        std::string text;
    };
    // In plain text CR LF, a lone CR and a lone LF each end one line, and NUL bytes are dropped.
    // "{\rtf" already counts as RTF and so gives no text, while the upper case form is shown
    // literally.
    const Case cases[] = {
        {"", ""},
        {"one", "one"},
        {"a\r\nb\rc\nd", "a|b|c|d"},
        {"a\n\nb\n", "a||b|"},
        {"tab\there", "tab\there"},
        {std::string("a\0b\r\n", 5), "ab|"},
        {"{\\rtf", ""},
        {"{\\RTF1 x}", "{\\RTF1 x}"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(rtf::ReadRichText(c.bytes).Text()), c.text) << c.bytes;

    // Plain text carries no formats, so these are the reader's own defaults. One line end makes
    // two paragraphs.
    const rtf::Document plain = rtf::ReadRichText("line\r\nnext");
    EXPECT_EQ(rtftest::RunsOf(plain), "[line|next]Courier New 10");
    EXPECT_EQ(rtftest::ParagraphsOf(plain), "L0.0.0 L0.0.0");
    EXPECT_EQ(plain.DefaultTab(), 720);
}

}  // namespace
