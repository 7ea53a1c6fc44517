// Broken and hostile input: the reader reads what it can and always ends,
// with memory and time in proportion to the input.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

namespace {

using rtftest::Shown;

struct Case {
    const char* name;
    std::string rtf;
    std::string text;
};

TEST(RtfReaderRobust, BrokenInputIsReadAsFarAsItGoes) {
    const Case cases[] = {
        {"cut short in a group", R"({\rtf1 a{\b b)", "ab"},
        {"cut short in a control word", R"({\rtf1 a\pa)", "a"},
        {"cut short after a backslash", "{\\rtf1 a\\", "a"},
        {"cut short in a skipped group", R"({\rtf1 a{\*\x b)", "a"},
        {"stray closing braces end the document", R"({\rtf1 a}}b})", "a"},
        {"more opening than closing", R"({\rtf1 {{{a}b)", "ab"},
        {"bin longer than the file", "{\\rtf1 a\\bin999999 xyz", "a"},
        {"bin with a negative length", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"bin in a skipped group hides braces", "{\\rtf1 {\\*\\x\\bin2 }}}b}", "b"},
        {"huge parameters", R"({\rtf1 \fs999999999999999999999 b\li-99999999999 c\u99999999999999 ?})", "bc?"},
        {"huge fallback count", R"({\rtf1 {\uc99999999999 \u233 skipped to the group's end}b})", "\xe9" "b"},
        {"control word longer than 32 letters", R"({\rtf1 a\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop b})", "ab"},
        {"unknown symbols", R"({\rtf1 a\|\:\%\9b})", "ab"},
        {"destination words out of place", R"({\rtf1 {\listlevel x}{\listoverride y}{\fldrslt z}})", "z"},
        {"tables inside text groups", R"({\rtf1 {\b{\fonttbl{\f0 A;}}x}{\colortbl;\red9;}y})", "xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(rtf::ReadRtf(c.rtf).Text()), c.text) << c.name;
}

TEST(RtfReaderRobust, NestingThousandsDeep) {
    // Text at every depth is read; beyond the depth whose states are kept the
    // formats are those of the deepest kept group until it ends.
    for (const std::size_t depth : {5000u, 50000u}) {
        std::string rtf = "{\\rtf1 a";
        for (std::size_t k = 0; k < depth; ++k) rtf += "{\\b ";
        rtf += "deep";
        for (std::size_t k = 0; k < depth; ++k) rtf += "}";
        rtf += "z}";
        const rtf::Document d = rtf::ReadRtf(rtf);
        EXPECT_EQ(d.Text(), "adeepz") << depth;
        EXPECT_TRUE(d.FormatAt(1).bold) << depth;
        EXPECT_FALSE(d.FormatAt(5).bold) << depth;
    }
    // Never closed, with destinations deep down.
    std::string open = "{\\rtf1 ";
    for (int k = 0; k < 20000; ++k) open += "{\\*\\x{\\pict{";
    EXPECT_EQ(rtf::ReadRtf(open + "x").Text(), "");
    std::string deep = "{\\rtf1 ";
    for (int k = 0; k < 20000; ++k) deep += "{";
    EXPECT_EQ(rtf::ReadRtf(deep + "{\\fonttbl{\\f0 A;}}t").Text(), "t");
}

TEST(RtfReaderRobust, AHundredMegabyteFile) {
    // Paragraphs of text with format changes: the tables grow with the text.
    const std::string paragraph = R"(\pard\qc Line of text {\b bold} and \'e9\u8364?\tab x\par )";
    std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}})";
    const std::size_t count = (100u << 20) / paragraph.size();
    rtf.reserve(count * paragraph.size() + 64);
    for (std::size_t k = 0; k < count; ++k) rtf += paragraph;
    rtf += "}";
    const rtf::Document d = rtf::ReadRtf(rtf);
    const std::string line = "Line of text bold and \xe9\x80\tx\r\n";
    ASSERT_EQ(d.Length(), count * line.size());
    EXPECT_EQ(d.Text().substr(0, line.size()), line);
    EXPECT_EQ(d.Paragraphs().size(), count + 1);
    EXPECT_EQ(d.Runs().size(), 2 * count + 1);
    EXPECT_EQ(d.FormatCount(), 3u);  // the empty default, plain and bold
}

}  // namespace
