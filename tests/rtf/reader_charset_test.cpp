// Character sets: bytes of a run are in the code page of its character set;
// \'hh bytes are read in the font's code page (the document's for a font
// without a set of its own), \u characters go into the run's code page, and
// a character that code page lacks takes the first code page that has it.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using rtftest::RunsOf;

struct Case {
    const char* name;
    std::string rtf;
    std::string runs;
};

TEST(RtfReaderCharset, TextInTheCodePageOfItsRun) {
    const std::string fonts =
        R"({\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}{\f2\fcharset238 Times;}{\f3\fcharset2 Symbol;})"
        R"({\f4 NoSet;}{\f5\fcharset128 MS Mincho;}})";
    const Case cases[] = {
        {"hex bytes of a Cyrillic font", R"(\f1\'cf\'f0)", "[\xcf\xf0]Arial 12 cs204"},
        {"Unicode into the run's code page", R"(\f1\u1055?\f2\u352?)", "[\xcf]Arial 12 cs204 [\x8a]Times 12 cs238"},
        {"a character the run's code page lacks switches the set",
         R"(\f0 a\u1055?\u1088?b\u269?)", "[a]Arial 12 [\xcf\xf0]Arial 12 cs204 [b]Arial 12 [\xe8]Arial 12 cs238"},
        {"a Western letter in a Cyrillic font", R"(\f1\u233?)", "[\xe9]Arial 12"},
        {"symbol font", R"(\f3\u61623\'b7\'b7)", "[\xb7\xb7]Symbol 12 cs2"},
        {"symbol character outside the private area", R"(\f3\u8226\'b7)", "[\xb7]Symbol 12 cs2"},
        {"font without a set takes the document's", R"(\f4\'e9)", "[\xe9]NoSet 12"},
        {"an Asian set keeps its bytes", R"(\f5\'82\'a0\u12354\'82\'a0)", "[\x82\xa0\x82\xa0]MS Mincho 12 cs128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunsOf(rtf::ReadRtf("{\\rtf1\\ansi" + fonts + c.rtf + "}")), c.runs) << c.name;
}

TEST(RtfReaderCharset, TheDocumentsCodePage) {
    const Case cases[] = {
        {"Cyrillic document", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\'cf\'f0})", "[\xcf\xf0]Arial 12 cs204"},
        {"a font's own set wins", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}}\'e9})",
         "[\xe9]Arial 12"},
        {"a code page without tables keeps the bytes", R"({\rtf1\mac{\fonttbl{\f0 Arial;}}\'8e})",
         "[\x8e]Arial 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsOf(rtf::ReadRtf(c.rtf)), c.runs) << c.name;
}

TEST(RtfReaderCharset, TheDefaultSetIsTheSystemsCodePage) {
    // The default character set (1) is written in the system's code page;
    // \'hh bytes of the document's code page are turned into it.
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("LC_ALL", "C.UTF-8", 1);  // 1252
    const std::string rtf = R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset1 Arial;}}\'e8\'e9})";
    EXPECT_EQ(RunsOf(rtf::ReadRtf(rtf)), "[\xe8]Arial 12 cs238 [\xe9]Arial 12 cs1");
    if (old != nullptr) ::setenv("LC_ALL", saved.c_str(), 1);
    else ::unsetenv("LC_ALL");
}

}  // namespace
