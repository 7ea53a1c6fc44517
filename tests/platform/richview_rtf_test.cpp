// Saving the view as RTF: its lines as paragraphs with their character
// formats, read back by the RTF reader; files that cannot be written.

#include "platform/qt/RichView.h"

#include <gtest/gtest.h>

#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/core/Exception.h"
#include "rtf/RtfReader.h"
#include "tests/common/FailureOf.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/OrdinaryUser.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestApp.h"

namespace fs = std::filesystem;
using platform::RichView;

namespace {

// Base classes are constructed before members, so what WithTestApp sets up is there before the
// view, a Qt widget's owner, is created.
class RichViewRtfTest : public testing::Test, WithTestApp {
protected:
    RichViewRtfTest() {
        view.SetFontName("Courier New");
        view.SetFontSize(8);
    }
    // Positions are those of the view, where a line break counts as two. A size of 0 leaves the
    // size as it is.
    void Style(int start, int length, unsigned style, int size = 0) {
        view.SetSelStart(start);
        view.SetSelLength(length);
        view.SetSelStyle(style);
        if (size != 0) view.SetSelSize(size);
    }
    std::string File() const { return dir.File("temp.rtf"); }

    TempFolder dir;
    RichView view;
};

TEST_F(RichViewRtfTest, TheReaderReadsBackTheTextAndItsFormats) {
    view.SetLines({"Plain \x97 line", "", "Caf\xe9\tZ\xfcrich {x} \\y", "bold italic big"});
    // The lines start at 0, 14, 16 and 36. So 25 to 28 is "ch {", 29 to 32 is "x} \", 34 to 39 is
    // the last line break with "bold", and 41 to 43 is "ita". The formats change right beside
    // braces and a backslash, which RTF has to escape.
    Style(25, 4, platform::fsStrikeOut);
    Style(29, 4, platform::fsBold);
    Style(34, 6, platform::fsItalic | platform::fsUnderline);
    Style(41, 3, platform::fsBold, 12);
    view.SaveToRtfFile(File());
    const rtf::Document d = rtf::LoadFile(File());
    ASSERT_EQ(d.Text(), view.Text());
    for (int p = 0; p < view.TextLength(); ++p) {
        // Line breaks carry no character format worth comparing.
        if (d.Text()[p] == '\r' || d.Text()[p] == '\n') continue;
        const rtf::CharFormat& f = d.FormatAt(p);
        const RichView::Attributes a = view.AttributesAt(p);
        EXPECT_EQ(f.size, a.size) << p;
        // The reader's separate flags are gathered into the view's bit mask, so a style too many
        // fails just like a missing one.
        unsigned style = 0;
        if (f.bold) style |= platform::fsBold;
        if (f.italic) style |= platform::fsItalic;
        if (f.underline) style |= platform::fsUnderline;
        if (f.strikeOut) style |= platform::fsStrikeOut;
        EXPECT_EQ(style, a.style) << p;
        EXPECT_EQ(f.face, "Courier New") << p;
        EXPECT_TRUE(f.color.automatic) << p;
        EXPECT_EQ(f.charset, 0) << p;
    }
    // The empty line has to come back as a paragraph of its own.
    EXPECT_EQ(d.Paragraphs().size(), 4u);
}

TEST_F(RichViewRtfTest, AColouredRunAndAnotherFace) {
    view.SetLines({"red and sans"});
    // Colour and face are set through Qt's cursor. In a single line its positions equal the
    // view's: 0 to 3 selects "red" and 8 to 12 "sans", the end not included. Positions 3 and 7
    // then show that neither format spills over.
    QTextCursor c(view.Document());
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    c.mergeCharFormat(red);
    c.setPosition(8);
    c.setPosition(12, QTextCursor::KeepAnchor);
    QTextCharFormat sans;
    sans.setFontFamilies({"Arial"});
    c.mergeCharFormat(sans);
    view.SaveToRtfFile(File());
    const rtf::Document d = rtf::LoadFile(File());
    EXPECT_EQ(d.FormatAt(0).color, rtf::Rgb(255, 0, 0));
    EXPECT_TRUE(d.FormatAt(3).color.automatic);
    EXPECT_EQ(d.FormatAt(7).face, "Courier New");
    EXPECT_EQ(d.FormatAt(8).face, "Arial");
}

// Characters put into the document by other means than the view's lines:
// those of the code page become its bytes, every other one (a pair of
// surrogates and a lone one each count as one) a question mark.
TEST_F(RichViewRtfTest, CharactersOutsideTheCodePageAreQuestionMarks) {
    view.SetLines({""});
    QTextCursor c(view.Document());
    // The lone surrogates are added as QChar values because a literal cannot name them; the "c"
    // between them keeps them from forming a pair.
    c.insertText(QString::fromUtf16(u"a\u20ac\u00e9\u0101\U0001F600b") + QChar(0xD800) + "c" + QChar(0xDC00));
    view.SaveToRtfFile(File());
    EXPECT_EQ(rtf::LoadFile(File()).Text(), "a\x80\xe9??b?c?");
}

TEST_F(RichViewRtfTest, AnEmptyViewWritesAnEmptyText) {
    view.SetLines({});
    view.SaveToRtfFile(File());
    const rtf::Document d = rtf::LoadFile(File());
    EXPECT_EQ(d.Text(), "");
    // Even without text the file has to carry the view's font and size.
    EXPECT_EQ(d.FormatAt(0).face, "Courier New");
    EXPECT_EQ(d.FormatAt(0).size, 8);
}

TEST_F(RichViewRtfTest, AFileThatCannotBeCreated) {
    view.SetLines({"x"});
    // The path of a folder is used as the file name, which makes opening fail for root as well.
    const std::string folder = dir.path().string();
    EXPECT_EQ(FailureOf([&] { view.SaveToRtfFile(folder); }),
              "Cannot create file \"" + folder + "\". Is a directory");
    AsOrdinaryUser(dir.path(), [&] {
        // Without the write permission no file can be created in the folder.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(FailureOf([&] { view.SaveToRtfFile(File()); }),
                  "Cannot create file \"" + File() + "\". Permission denied");
        EXPECT_FALSE(fs::exists(File()));
    });
}

TEST_F(RichViewRtfTest, AFileThatCannotBeWrittenIsNotLeftBehind) {
    // 200 lines of 100 characters make at least 20000 bytes, well over the limit of 4096, so the
    // file can be created but not finished.
    std::vector<std::string> lines(200, std::string(100, 'x'));
    view.SetLines(lines);
    const int result = UnderFileSizeLimit(4096, [&] {
        const std::string message = FailureOf([&] { view.SaveToRtfFile(File()); });
        if (message != "Cannot create file \"" + File() + "\". File too large") return 1;
        return fs::exists(File()) ? 2 : 0;
    });
    EXPECT_EQ(result, 0) << "1: another message, 2: a file was left";
}

}  // namespace
