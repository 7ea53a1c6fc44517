// The RTF writer: what it writes, that the reader reads it back to the same
// text and formats, and files that cannot be written.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using rtftest::TempFolder;
using rtf::CharFormat;
using rtf::TextLine;
using rtf::TextRun;

// The default size equals that of the default format handed to WriteRtf throughout, so a run made
// with plain Courier() needs no format words of its own.
CharFormat Courier(int size = 8) {
    CharFormat f;
    f.face = "Courier New";
    f.size = size;
    return f;
}

// Works on a copy, so calls can be nested. Each letter sets one attribute and unknown letters do
// nothing; of r and g the later one wins.
CharFormat With(CharFormat f, const std::string& styles) {
    for (const char c : styles) {
        if (c == 'b') f.bold = true;
        if (c == 'i') f.italic = true;
        if (c == 'u') f.underline = true;
        if (c == 's') f.strikeOut = true;
        if (c == 'r') f.color = rtf::Rgb(255, 0, 0);
        if (c == 'g') f.color = rtf::Rgb(0, 128, 0);
    }
    return f;
}

CharFormat Face(const std::string& face) {
    CharFormat f = Courier();
    f.face = face;
    return f;
}

TEST(RtfWriter, TheShapeOfTheFile) {
    const std::vector<TextLine> lines = {
        {{"Total:", Courier()}, {" 12", With(Courier(12), "bu")}},
        {},
        {{"a\\b{c}\td", Courier()}, {"\x97 caf\xe9", Courier()}},
    };
    EXPECT_EQ(rtf::WriteRtf(lines, Courier()),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
              "\\uc1\\pard\\plain\\f0\\fs16 Total:\\fs24\\b\\ul  12\\par\r\n"
              "\\par\r\n"
              "\\fs16\\b0\\ulnone a\\\\b\\{c\\}\\tab d\\'97 caf\\'e9\r\n}\r\n");
    // A colour table only when a run has a colour of its own.
    const std::string coloured = rtf::WriteRtf({{{"x", With(Courier(), "r")}, {"y", Courier()}}}, Courier());
    // The entry before the first semicolon is left empty for the default colour, so red is number
    // 1 and \cf0 returns to the default.
    EXPECT_NE(coloured.find("{\\colortbl ;\\red255\\green0\\blue0;}\r\n"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\\cf1 x\\cf0 y"), std::string::npos) << coloured;
    // Without lines the head and the opening format are still written, which keeps the result a
    // complete document.
    EXPECT_EQ(rtf::WriteRtf({}, Courier()),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}\r\n"
              "\\uc1\\pard\\plain\\f0\\fs16\r\n}\r\n");
}

TEST(RtfWriter, WhatItWritesReadsBack) {
    CharFormat cyrillic = Face("Arial");
    cyrillic.charset = 204;
    struct Case {
        const char* name;
        std::vector<TextLine> lines;
        std::string runs;
    };
    // Each case guards something the syntax could swallow: a blank or digit right after a control
    // word, a tab or semicolon inside a face name where a semicolon normally ends the font entry,
    // and bytes above 127 under a second character set.
    const Case cases[] = {
        {"one plain line", {{{"report line", Courier()}}}, "[report line]Courier New 8"},
        {"empty lines", {{}, {{"x", Courier()}}, {}}, "[|x|]Courier New 8"},
        {"styles and sizes",
         {{{"a", With(Courier(), "b")}, {"b", With(Courier(12), "iu")}, {"c", With(Courier(), "s")}}},
         "[a]Courier New 8 b [b]Courier New 12 i u [c]Courier New 8 s"},
        {"colours", {{{"r", With(Courier(), "r")}, {"g", With(Courier(), "g")}, {"a", Courier()}}},
         "[r]Courier New 8 #ff0000 [g]Courier New 8 #008000 [a]Courier New 8"},
        {"escapes, tabs, dashes and accents", {{{"\\{}\t\x97\xe9\x01 ", Courier()}}},
         "[\\{}\t\x97\xe9\x01 ]Courier New 8"},
        {"leading blanks and digits after words", {{{" 1", With(Courier(), "b")}, {"2", Courier()}}},
         "[ 1]Courier New 8 b [2]Courier New 8"},
        {"a second character set", {{{"ab", Courier()}, {"\xcf\xf0", cyrillic}}},
         "[ab]Courier New 8 [\xcf\xf0]Arial 8 cs204"},
        {"a face with a semicolon and a tab", {{{"x", Face("Odd;\tFace")}}}, "[x]Odd;\tFace 8"},
    };
    for (const auto& c : cases) {
        const rtf::Document d = rtf::ReadRtf(rtf::WriteRtf(c.lines, Courier()));
        EXPECT_EQ(rtftest::RunsOf(d), c.runs) << c.name;
        // Line ends separate lines rather than close them, so three lines are written with two
        // \par and read back as three paragraphs.
        EXPECT_EQ(d.Paragraphs().size(), c.lines.size() + (c.lines.empty() ? 1 : 0)) << c.name;
    }
}


// An empty result means the file was saved. Only Exception is turned into a message; another
// exception type leaves the function and fails the test.
std::string SaveFailure(const std::string& path, const std::vector<TextLine>& lines) {
    try {
        rtf::SaveRtfFile(path, lines, Courier());
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

TEST(RtfWriter, SavesTheFileOrLeavesNone) {
    TempFolder dir;
    const std::string file = (dir.path() / "temp.rtf").string();
    const std::vector<TextLine> lines = {{{"saved", Courier()}}};
    ASSERT_EQ(SaveFailure(file, lines), "");
    std::stringstream saved;
    // Opened as binary so that the CR LF pairs are compared byte for byte with what WriteRtf
    // returns.
    saved << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_EQ(saved.str(), rtf::WriteRtf(lines, Courier()));

    // The message is the quoted path followed by the system's own error text, here for a path that
    // is a folder.
    EXPECT_EQ(SaveFailure(dir.path().string(), lines),
              "Cannot create file \"" + dir.path().string() + "\". Is a directory");
    // The writer does not create missing parent folders.
    const std::string missing = (dir.path() / "no" / "temp.rtf").string();
    EXPECT_EQ(SaveFailure(missing, lines), "Cannot create file \"" + missing + "\". No such file or directory");
    // Permission bits do not hold back the superuser, so this part has to run as an ordinary user.
    // Read and execute without write still lets the folder be searched, which the exists check
    // needs, but no file can be created in it.
    AsOrdinaryUser(dir.path(), [&] {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        const std::string locked = (dir.path() / "locked.rtf").string();
        EXPECT_EQ(SaveFailure(locked, lines), "Cannot create file \"" + locked + "\". Permission denied");
        EXPECT_FALSE(fs::exists(locked));
    });
}

TEST(RtfWriter, AFileCutShortByAFullDiskIsRemoved) {
    TempFolder dir;
    const std::string file = (dir.path() / "temp.rtf").string();
    // The limit of 100 bytes lets the file be created and then stops the write partway through
    // more than 5000 bytes. That reaches the path where a partial file already exists and has to
    // be removed. The result is a number so that the two ways of failing can be told apart.
    const int result = UnderFileSizeLimit(100, [&] {
        const std::string message = SaveFailure(file, {{{std::string(5000, 'x'), Courier()}}});
        if (message != "Cannot create file \"" + file + "\". File too large") return 1;
        return fs::exists(file) ? 2 : 0;
    });
    EXPECT_EQ(result, 0) << "1: another message, 2: a file was left";
}

}  // namespace
