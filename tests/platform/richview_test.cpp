/*
 * Exercises platform::RichView, a text view over a QTextEdit that takes and returns Windows-1252
 * lines and counts positions with two characters for each line break. The early tests work through
 * the view's own calls: fill it with SetLines, select with SetSelStart and then SetSelLength, and
 * read or format the selection. The later ones show the widget, send it keys or resize it, and
 * process events before they look, since layout and scroll range follow from those. Where a test
 * reaches into Document(), positions are Qt's, with one character for each break.
 */
#include "platform/qt/RichView.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/Exception.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestApp.h"

using platform::RichView;

namespace {

// The base WithTestApp is constructed before the member view and destroyed after it, so the widget
// lives within whatever that base provides.
class RichViewTest : public testing::Test, WithTestApp {
protected:
    RichView view;
};

// Binary mode, so that two files are compared byte for byte.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST_F(RichViewTest, PositionsCountEachLineBreakAsTwo) {
    view.SetLines({"ab", "cDe", "", "fg"});
    EXPECT_EQ(view.LineCount(), 4);
    // Three breaks of two and 2 + 3 + 0 + 2 characters give 13; the lines start at 0, 4, 9 and 11.
    EXPECT_EQ(view.TextLength(), 2 + 2 + 3 + 2 + 0 + 2 + 2);
    EXPECT_EQ(view.Text(), "ab\r\ncDe\r\n\r\nfg");

    struct Find {
        const char* text;
        int from;
        int found;
    };
    // The search ignores case and starts at the given position itself: "DE" from 5 is found at 5,
    // while "d" from 6 is already past it. A result of -1 means not found, also when the start is
    // the end of the text, 13.
    const Find finds[] = {
        {"c", 0, 4}, {"de", 0, 5}, {"DE", 5, 5}, {"d", 6, -1}, {"f", 9, 11}, {"f", 11, 11}, {"g", 13, -1}, {"b", 1, 1},
        {"bc", 0, -1}, {"b\r\nc", 0, -1}, {"ef", 0, -1},  // a match lies within one line
    };
    for (const auto& f : finds) EXPECT_EQ(view.FindText(f.text, f.from), f.found) << f.text << " from " << f.from;

    struct Selection {
        int start, length;
        const char* text;
    };
    // Lengths beyond the end are cut: 15 from position 0 gives the 13 characters there are, and 5
    // from position 13 gives none. SelLength has to report the cut length, not the one asked for.
    const Selection selections[] = {
        {4, 3, "cDe"}, {1, 4, "b\r\nc"}, {0, 15, "ab\r\ncDe\r\n\r\nfg"}, {9, 2, "\r\n"}, {13, 5, ""},
    };
    for (const auto& s : selections) {
        view.SetSelStart(s.start);
        view.SetSelLength(s.length);
        EXPECT_EQ(view.SelText(), s.text) << s.start;
        EXPECT_EQ(view.SelStart(), s.start);
        EXPECT_EQ(view.SelLength(), static_cast<int>(std::string(s.text).size()));
    }
    view.SetSelStart(1);
    view.SetSelLength(4);
    view.ClearSelection();
    EXPECT_EQ(view.Text(), "aDe\r\n\r\nfg");
    EXPECT_EQ(view.SelLength(), 0);
    view.SetLine(2, "xyz");
    EXPECT_EQ(view.Text(), "aDe\r\n\r\nxyz");
}

TEST_F(RichViewTest, ShowsWindows1252AndGivesItBack) {
    view.SetLines({"a\x97" "b\x80", "\xc4\xe9"});
    // Bytes 0x97 and 0x80 are a dash and the euro sign in Windows-1252, but control characters in
    // Latin-1, so a plain Latin-1 conversion would fail here.
    EXPECT_EQ(view.Document()->toPlainText(), QString::fromUtf8("a\xE2\x80\x94" "b\xE2\x82\xAC\n\xC3\x84\xC3\xA9"));
    EXPECT_EQ(view.Line(0), "a\x97" "b\x80");
    EXPECT_EQ(view.Line(1), "\xc4\xe9");
    // The first line takes 4 characters and its break 2, so the second starts at 6 and its second
    // letter is at 7.
    EXPECT_EQ(view.FindText("\xc9", 0), 7);  // case-insensitive beyond ASCII too
}

TEST_F(RichViewTest, TextLongerThanTheLimitKeepsTheLinesThatFit) {
    view.SetMaxLength(10);
    try {
        // "12345", a break and "678" make exactly 10. The third line would need 3 more, so it is
        // refused with an exception while the first two stay.
        view.SetLines({"12345", "678", "9"});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "RichEdit line insertion error");
    }
    EXPECT_EQ(view.Text(), "12345\r\n678");
    view.SetLines({"12345", "678"});  // exactly at the limit
    EXPECT_EQ(view.TextLength(), 10);
    view.SetLines({});
    // An empty list gives no lines at all, although a Qt document always keeps one block.
    EXPECT_EQ(view.LineCount(), 0);
    EXPECT_EQ(view.TextLength(), 0);
}

// A hidden view filled again with the lines it holds ends as a new view with
// those lines: every format given in between is gone, the selection is at
// the start, and it saves the same RTF.
TEST_F(RichViewTest, AHiddenViewFilledWithItsOwnLinesAgainIsLikeANewOne) {
    const std::vector<std::string> lines = {"first line", "second \x97 line", "", "last"};
    const auto select = [&](int start, int length) {
        view.SetSelStart(start);
        view.SetSelLength(length);
    };
    // Takes Qt's positions, one for each break: the second line covers 11 to 24, so 12 and 24 both
    // land in it. The select helper above counts in the view's way, where that line starts at 12.
    const auto cursor = [&](int position) {
        QTextCursor c(view.Document());
        c.setPosition(position);
        return c;
    };
    struct Case { const char* name; std::function<void()> change; };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a style", [&] { select(2, 5); view.SetSelStyle(platform::fsBold); }},
        {"a size over a line end", [&] { select(6, 8); view.SetSelSize(14); }},
        {"a selection", [&] { select(3, 9); }},
        {"a line's alignment", [&] { QTextBlockFormat f; f.setAlignment(Qt::AlignRight); cursor(12).setBlockFormat(f); }},
        {"a line's character format", [&] { QTextCharFormat f; f.setFontItalic(true); cursor(24).setBlockCharFormat(f); }},
        {"text taken out and put back", [&] { select(12, 6); view.ClearSelection(); view.SetLine(1, lines[1]); }},
        {"a line replaced by another", [&] { view.SetLine(3, "LAST"); }},
        {"a line made longer", [&] { view.SetLine(3, "last and more"); }},
    };
    // The reference: filled once and never hidden or changed.
    RichView fresh;
    fresh.SetLines(lines);
    TempFolder dir;
    fresh.SaveToRtfFile(dir.File("fresh.rtf"));
    for (const auto& c : cases) {
        view.SetVisible(false);
        view.SetLines(lines);
        c.change();
        // The same lines are set again while the view is hidden. Even if little or no text
        // differs, formats, alignment and selection from the change must not survive this call.
        view.SetLines(lines);
        EXPECT_EQ(view.Text(), fresh.Text()) << c.name;
        EXPECT_EQ(view.SelStart(), 0) << c.name;
        EXPECT_EQ(view.SelLength(), 0) << c.name;
        for (int p = 0; p < view.TextLength(); ++p) {
            EXPECT_EQ(view.AttributesAt(p).size, fresh.AttributesAt(p).size) << c.name << " at " << p;
            EXPECT_EQ(view.AttributesAt(p).style, 0u) << c.name << " at " << p;
        }
        // Formats of a whole block do not show up in AttributesAt, so they are compared with Qt's
        // defaults here.
        for (QTextBlock b = view.Document()->begin(); b.isValid(); b = b.next()) {
            EXPECT_EQ(b.blockFormat(), QTextBlockFormat()) << c.name;
            EXPECT_EQ(b.charFormat(), QTextCharFormat()) << c.name;
        }
        view.SaveToRtfFile(dir.File("view.rtf"));
        EXPECT_EQ(ReadBytes(dir.File("view.rtf")), ReadBytes(dir.File("fresh.rtf"))) << c.name;
        // Showing the view again must not change the text it was given while hidden.
        view.SetVisible(true);
        EXPECT_EQ(view.Text(), fresh.Text()) << c.name;
    }
    // A line with a CR in it is two lines of the view, each time.
    view.SetVisible(false);
    view.SetLines({"a\rb"});
    // The second call gets a list of one line while the view holds two, so comparing the counts
    // alone would not tell that the text is the same.
    view.SetLines({"a\rb"});
    EXPECT_EQ(view.LineCount(), 2);
}

TEST_F(RichViewTest, SelectionAttributes) {
    view.SetFontName("Courier New");
    view.SetFontSize(8);
    view.SetLines({"plain bold big"});
    view.SetSelStart(6);
    view.SetSelLength(4);
    view.SetSelStyle(platform::fsBold | platform::fsItalic);
    view.SetSelStart(11);
    view.SetSelLength(3);
    view.SetSelSize(12);
    view.SetSelStyle(platform::fsUnderline | platform::fsStrikeOut);
    // Replaces the style rather than adding to it, so the strike-out set one line earlier must be
    // gone.
    view.SetSelStyle(platform::fsUnderline);  // exactly these bits
    struct Case {
        int position, size;
        unsigned style;
    };
    // "bold" covers 6 to 9 and "big" 11 to 13. The blanks at 5 and 10 lie just outside and must
    // keep size 8 and no style.
    const Case cases[] = {{0, 8, 0}, {5, 8, 0}, {6, 8, platform::fsBold | platform::fsItalic}, {9, 8, 3}, {10, 8, 0},
                          {11, 12, platform::fsUnderline}, {13, 12, platform::fsUnderline}};
    for (const auto& c : cases) {
        EXPECT_EQ(view.AttributesAt(c.position).size, c.size) << c.position;
        EXPECT_EQ(view.AttributesAt(c.position).style, c.style) << c.position;
    }
    // With the start back on "big", the getters have to report that run's format.
    view.SetSelStart(11);
    EXPECT_EQ(view.SelSize(), 12);
    EXPECT_EQ(view.SelStyle(), platform::fsUnderline);
}

TEST_F(RichViewTest, ReadOnlyViewSelectsAndCopiesWithTheKeyboard) {
    view.SetLines({"first line", "second"});
    view.SetReadOnly(true);
    view.HideCaret();
    QWidget* w = view.Widget();
    w->resize(400, 200);
    w->show();
    w->activateWindow();
    w->setFocus();
    view.SetSelStart(0);
    // Each Shift+Right extends the selection by one character, so two of them select "fi".
    QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.SelText(), "fi");
    QTest::keyClick(w, Qt::Key_X);  // read-only: typing changes nothing
    EXPECT_EQ(view.Line(0), "first line");
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.SelLength(), view.TextLength());
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    // The clipboard separates lines with a single line feed, unlike Text(), which uses CR and LF.
    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond");
    EXPECT_TRUE(view.ReadOnly());
    EXPECT_EQ(view.Widget()->cursorWidth(), 0);
}

TEST_F(RichViewTest, LongLinesAreCutAtTheRightEdgeWithOnlyAVerticalBar) {
    // A run of 2000 letters has no place to break at and is far wider than the 300 pixels, which
    // would normally call for a horizontal bar.
    view.SetLines({std::string(2000, 'x'), "short"});
    QTextEdit* w = view.Widget();
    w->resize(300, 200);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->verticalScrollBar()->isVisible());
    EXPECT_FALSE(w->horizontalScrollBar()->isVisible());
}

// A read-only view moves only by its scroll bar, the caret and the program:
// a typed blank neither pages it nor raises a scroll event.
TEST_F(RichViewTest, ABlankTypedIntoTheReadOnlyViewLeavesItWhereItIs) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("line " + std::to_string(i));
    view.SetLines(lines);
    view.SetReadOnly(true);
    int events = 0;
    // Registered before LineScroll, so the final count of 0 also shows that scrolling by the
    // program does not raise the event.
    view.SetOnScroll([&events] { ++events; });
    QWidget* w = view.Widget();
    w->resize(400, 200);
    w->show();
    w->setFocus();
    view.LineScroll(100);
    for (auto modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(w, Qt::Key_Space, modifiers);
        QApplication::processEvents();
        EXPECT_EQ(view.FirstVisibleLine(), 100);
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(view.Line(0), "line 0");
}

namespace {

// Gives each line its own number, so a line's text tells its index.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// The scroll bar's end, reached as the user reaches it: the layout of a long
// text goes on as the view shows more of it.
void ToTheEnd(QScrollBar* bar) {
    // No scroll bar value here is -1, so at least one jump is made. The loop ends when a jump to
    // the maximum no longer moves the bar, and after 100 rounds at the latest.
    int before = -1;
    for (int i = 0; i < 100 && bar->value() != before; ++i) {
        before = bar->value();
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
    }
}

}  // namespace

// The view scrolls on until its last line stands at the top, and no further.
// The room is the scroll bar's alone: the text holds its lines and nothing
// more. The range follows the view's size, font and text and a new layout.
TEST_F(RichViewTest, ScrollsUntilTheLastLineStandsAtTheTop) {
    view.SetLines(Numbered(300));
    QTextEdit* w = view.Widget();
    QScrollBar* bar = w->verticalScrollBar();
    w->resize(400, 300);
    w->show();
    QApplication::processEvents();

    struct Change {
        const char* name;
        std::function<void()> make;
        int lines;  // afterwards
    };
    // The changes build on one another, so their order matters: the view stays 150 pixels high
    // after "shorter", and the font of size 3 stays until "refilled" sets 8.
    const Change changes[] = {
        {"shown", [] {}, 300},
        {"taller", [w] { w->resize(400, 500); }, 300},
        {"shorter", [w] { w->resize(400, 150); }, 300},
        {"larger font", [this] { view.SetFontSize(14); }, 300},
        {"smaller font", [this] { view.SetFontSize(3); }, 300},
        {"hidden and shown", [this] { view.SetVisible(false); view.SetVisible(true); }, 300},
        {"refilled while hidden",
         [this] {
             view.SetVisible(false);
             view.SetLines(Numbered(2000));
             view.SetVisible(true);
         },
         2000},
        {"refilled", [this] { view.SetFontSize(8); view.SetLines(Numbered(40)); }, 40},
        {"shorter than the view", [this] { view.SetLines(Numbered(4)); }, 4},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        QApplication::processEvents();
        ToTheEnd(bar);
        ASSERT_EQ(view.LineCount(), c.lines);
        EXPECT_EQ(view.FirstVisibleLine(), c.lines - 1);
        const QTextBlock last = view.Document()->lastBlock();
        // The layout works in fractions of a pixel and the bar in whole ones, hence a tolerance
        // just under one pixel.
        EXPECT_NEAR(view.Document()->documentLayout()->blockBoundingRect(last).top(), bar->value(), 0.99)
            << "the last line's top at the top edge";
    }

    // One line stands at the top already.
    view.SetLines({"only"});
    QApplication::processEvents();
    // A maximum of 0 leaves nothing to scroll, since the only line is first and last at once.
    EXPECT_EQ(bar->maximum(), 0);
}

// A view that stands in the room below the widget's own end stays where it
// is when the view is resized: the range is widened before the bar would
// bound its value, so the view neither jumps nor flickers.
TEST_F(RichViewTest, ResizingKeepsAViewThatStandsBelowTheEndOfTheText) {
    view.SetLines(Numbered(300));
    QTextEdit* w = view.Widget();
    w->resize(400, 300);
    w->show();
    QApplication::processEvents();
    // Moves down by 299 lines from the top, which puts the last line at the upper edge with empty
    // room below it.
    view.LineScroll(299);
    QApplication::processEvents();
    ASSERT_EQ(view.FirstVisibleLine(), 299);
    int moves = 0;
    // Gives the connection its lifetime. It is destroyed before moves, which ends the connection,
    // so changes of the bar while the fixture is torn down cannot reach a counter that is gone.
    const QObject counting;
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, &counting, [&moves] { ++moves; });
    // Growing to 600 is the risky step, because a taller view shrinks the range Qt works out by
    // itself and would pull the value back.
    for (const int height : {600, 100, 300}) {
        w->resize(400, height);
        QApplication::processEvents();
        EXPECT_EQ(view.FirstVisibleLine(), 299) << height;
    }
    // Checking the line alone would miss a jump away and back; the count of value changes does
    // not.
    EXPECT_EQ(moves, 0);
    // What is printed, saved or copied is the text alone.
    EXPECT_EQ(view.Document()->blockCount(), 300);
    EXPECT_EQ(view.Document()->toPlainText().count('\n'), 299);
    // Equal margins show that the room below was not made by enlarging the document's own frame.
    const QTextFrameFormat frame = view.Document()->rootFrame()->frameFormat();
    EXPECT_EQ(frame.bottomMargin(), frame.topMargin());
}
