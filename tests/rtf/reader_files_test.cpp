// Loading files: RTF from real writers, plain text, and files that cannot be
// read.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"
#include "tests/common/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using rtftest::TempFolder;
using rtftest::ParagraphsOf;
using rtftest::RunsOf;
using rtftest::Shown;

std::string Fixture(const std::string& name) { return std::string(PRINTPRE_FIXTURES) + "/rtf/" + name; }


TEST(RtfFiles, LibreOfficeFeatures) {
    const rtf::Document d = rtf::LoadFile(Fixture("features.rtf"));
    // The text is in single-byte code pages: \xe9 is a Western letter, while \xcf\xf0 and what
    // follows are Cyrillic bytes. The literal is split after \xf1 because the "a" would otherwise
    // be read as another hex digit.
    EXPECT_EQ(Shown(d.Text()),
              "Bold italic underline strike|red blue large mono sans|Centred line|Right line|"
              "Name\tAmount\tTotal|Indented paragraph with a hanging first line that is long enough to wrap onto a "
              "second line of the page, so the indents show.|First item|Second item|"
              "Caf\xe9 cr\xe8me, na\xefve Z\xfcrich, Espa\xf1" "a|\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 end|");
    const std::string runs = RunsOf(d);
    // Only the telling runs are looked for. The blank at the end closes the last word of the
    // format, so "9 " cannot match a size of 90.
    for (const char* expected :
         {"[Bold]Liberation Serif 12 b ", "[italic]Liberation Serif 12 i ", "[underline]Liberation Serif 12 u ",
          "[strike]Liberation Serif 12 s ", "[red]Liberation Serif 12 #ff0000 ", "[blue]Liberation Serif 12 #0000ff ",
          "[large]Liberation Serif 18 ", "[mono]Liberation Mono 9 ", "[sans]Liberation Sans 12 ",
          "[\xcf\xf0\xe8\xe2\xe5\xf2]Liberation Sans 12 cs204 ", "[\xec\xe8\xf0]Liberation Sans 12 cs204 "})
        EXPECT_NE(runs.find(expected), std::string::npos) << expected << " in " << runs;
    // Eleven paragraphs for ten line ends: the last is the empty one after the final "|".
    EXPECT_EQ(ParagraphsOf(d),
              "L0.0.0 L0.0.0 C0.0.0 R0.0.0 L0.0.0t72,216 L54.18.36 L18.18.0* L18.18.0* L0.0.0 L0.0.0 L0.0.0");
    // The default tab is kept in twips, 720 to half an inch, unlike the tab stops above, which are
    // in points.
    EXPECT_EQ(d.DefaultTab(), 720);
}

TEST(RtfFiles, LibreOfficeHeadersFootnotesTablesAndFields) {
    const rtf::Document d = rtf::LoadFile(Fixture("skips.rtf"));
    // Cells end in a tab and rows in a line end; of a field only its result is text.
    EXPECT_EQ(Shown(d.Text()), "Before the table|Cell A\tCell B\t|Cell C\tCell D\t|See the link and page 1.|After all|");
    EXPECT_NE(RunsOf(d).find("[the link]Liberation Sans 11 u #000080"), std::string::npos) << RunsOf(d);
    EXPECT_EQ(d.DefaultTab(), 709);
}

TEST(RtfFiles, PlainTextAndEmptyFiles) {
    TempFolder dir;
    // The lone LF after "two" becomes CR LF as well, or Shown() would not give "|" for it.
    EXPECT_EQ(Shown(rtf::LoadFile(dir.Write("a.txt", "one\r\ntwo\n")).Text()), "one|two|");
    const rtf::Document empty = rtf::LoadFile(dir.Write("e.rtf", ""));
    EXPECT_EQ(empty.Text(), "");
    // A file without bytes gets the format Courier New 10, not the Arial 12 of an RTF document
    // without fonts, and still has one paragraph and a format at position 0.
    EXPECT_EQ(rtftest::Describe(empty.FormatAt(0)), "Courier New 10");
    EXPECT_EQ(ParagraphsOf(empty), "L0.0.0");
}

// Gives the message of a LoadError, or an empty text when the file loads. Any other exception
// passes through and fails the test.
std::string LoadFailure(const std::string& path) {
    try {
        rtf::LoadFile(path);
    } catch (const rtf::LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(RtfFiles, FilesThatCannotBeRead) {
    TempFolder dir;
    EXPECT_EQ(LoadFailure((dir.path() / "missing.rtf").string()), "No such file or directory");
    EXPECT_EQ(LoadFailure(dir.path().string()), "Is a directory");
    // This device never runs out of bytes, so the kind of file has to be checked before reading to
    // the end.
    EXPECT_EQ(LoadFailure("/dev/zero"), "Not a regular file");
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LoadFailure(fifo), "Not a regular file");  // without a writer: not waited for
    const std::string locked = dir.Write("locked.rtf", "{\\rtf1 x}");
    // Root may read a file whatever its permission bits, so the refusal can only be seen as an
    // ordinary user.
    AsOrdinaryUser(dir.path(), [&] {
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(LoadFailure(locked), "Permission denied");
    });
}

}  // namespace
