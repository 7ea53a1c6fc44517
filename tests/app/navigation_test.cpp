#include "tests/app/ViewerWindow.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "tests/common/ScreenOfItsOwn.h"

namespace {

struct Step {
    const char* command;
    int page;        // CurrentPage afterwards
    int topPage;     // the page whose first line is at the top of the view
    const char* buttons;
};

// Runs a command as the user gives it: a button click, a key to the window
// (with a modifier, which must not matter) or a handler called directly
// where the button is disabled.
void RunCommand(ViewerWindow& w, const std::string& c) {
    if (c == "First") w.Click("ToolButton6");
    else if (c == "Prior") w.Click("ToolButton7");
    else if (c == "Next") w.Click("ToolButton2");
    else if (c == "Last") w.Click("ToolButton3");
    else if (c == "Next()") w->ToolButton2Click();
    else if (c == "Last()") w->ToolButton3Click();
    else if (c == "Prior()") w->ToolButton7Click();
    else if (c == "PageUp") w.Key(Qt::Key_PageUp);
    else if (c == "PageDown") w.Key(Qt::Key_PageDown, Qt::ShiftModifier);
    else if (c == "Home") w.Key(Qt::Key_Home, Qt::ControlModifier);
    else if (c == "End") w.Key(Qt::Key_End, Qt::AltModifier);
    else if (c == "Down") w.Key(Qt::Key_Down);
    else FAIL() << c;
}

// One wheel turn down over a point of the window (window coordinates).
void Wheel(ViewerWindow& w, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent e(at, w->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Handle(), &e);
    QApplication::processEvents();
}

QPoint OverTheView(ViewerWindow& w) { return w.View()->viewport()->mapTo(&*w, QPoint(20, 20)); }

void Check(int pages, const std::vector<Step>& steps) {
    for (const char* orientation : {"P", "L"}) {
        const int stride = orientation[0] == 'L' ? 66 : 81;
        ViewerWindow w(NumberedReport(pages, stride), orientation);
        ASSERT_EQ(w->PageCount, pages);
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(orientation) + " " + std::to_string(pages) + " pages, " + s.command);
            if (std::string(s.command) != "start") RunCommand(w, s.command);
            EXPECT_EQ(w->CurrentPage, s.page);
            EXPECT_EQ(w.Top(), s.topPage * stride);
            EXPECT_EQ(w.Buttons(), s.buttons);
            EXPECT_EQ(w.Status(), "Page: " + std::to_string(s.page + 1) + " of " + std::to_string(pages) +
                                      "    " + std::to_string(stride) + " Lines");
        }
    }
}

}  // namespace

TEST(Navigation, TenPages) {
    Check(10, {
                  {"start", 0, 0, "0011"},
                  {"Next", 1, 1, "1111"},
                  {"Next", 2, 2, "1111"},
                  {"Last", 9, 9, "1100"},
                  // On the last page Next still sets the buttons, Page Down does nothing.
                  {"Next()", 9, 9, "1100"},
                  {"PageDown", 9, 9, "1100"},
                  {"PageUp", 8, 8, "1111"},
                  {"Prior", 7, 7, "1111"},
                  {"Home", 0, 0, "0011"},
                  {"Prior()", 0, 0, "0011"},
                  {"End", 9, 9, "1100"},
                  {"First", 0, 0, "0011"},
                  {"PageDown", 1, 1, "1111"},
              });
}

TEST(Navigation, TwoPages) {
    Check(2, {
                 {"start", 0, 0, "0011"},
                 {"Next", 1, 1, "1100"},
                 {"PageDown", 1, 1, "1100"},
                 {"Prior", 0, 0, "0011"},
                 {"End", 1, 1, "1100"},
                 {"Home", 0, 0, "0011"},
                 {"PageUp", 0, 0, "0011"},
             });
}

TEST(Navigation, OnePage) {
    Check(1, {
                 {"start", 0, 0, "0000"},
                 {"PageUp", 0, 0, "0000"},
                 {"PageDown", 0, 0, "0000"},
                 {"End", 0, 0, "0000"},
                 {"Home", 0, 0, "0000"},
                 // Next and Last run their actions even here.
                 {"Last()", 0, 0, "1100"},
                 // A view move applies the position rule: first row.
                 {"Down", 0, 0, "0011"},
             });
}

TEST(Navigation, PageCommandsPutThePageAtTheTopWhereverTheViewStood) {
    ViewerWindow w(NumberedReport(10, 66), "L");
    // The program's own scrolling raises no scroll event: the page stays.
    w->RichEdit1().LineScroll(330);
    EXPECT_EQ(w.Top(), 330);
    EXPECT_EQ(w->CurrentPage, 0);
    // Up and Down take the page from the view before the view moves.
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w->CurrentPage, 5);
    EXPECT_EQ(w.Status(), "Page: 6 of 10    66 Lines");
    EXPECT_EQ(w.Buttons(), "1111");

    w->RichEdit1().LineScroll(20);
    w.Click("ToolButton2");
    EXPECT_EQ(w->CurrentPage, 6);
    EXPECT_EQ(w.Top(), 396);
    w.Click("ToolButton3");
    EXPECT_EQ(w.Top(), 594);

    // First on the first page does not scroll, even from its lower part.
    w.Click("ToolButton6");
    w->RichEdit1().LineScroll(30);
    w.Click("ToolButton6");
    EXPECT_EQ(w.Top(), 30);
    // Home always puts the caret at the start of the text.
    w->RichEdit1().SetSelStart(500);
    w.Key(Qt::Key_Home);
    EXPECT_EQ(w->RichEdit1().SelStart(), 0);
    EXPECT_EQ(w.Top(), 0);
    EXPECT_TRUE(w.View()->hasFocus());
    // Left and Right are the view's own.
    w.Key(Qt::Key_Right);
    EXPECT_EQ(w->RichEdit1().SelStart(), 1);
}

TEST(Navigation, TheScrollBarSetsThePage) {
    ViewerWindow w(NumberedReport(10, 81), "P");
    QScrollBar* bar = w.View()->verticalScrollBar();
    auto part = [bar](QStyle::SubControl sc) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar);
    };
    // Page clicks in the track until the view reaches page 1.
    while (w.Top() < 81) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddPage).center());
        QApplication::processEvents();
    }
    EXPECT_EQ(w->CurrentPage, w.Top() / 81);
    EXPECT_EQ(w.Buttons(), "1111");
    // The thumb dragged to the bottom: the page follows while it moves.
    const QPoint start = part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QTest::mouseMove(bar, start + QPoint(0, bar->height() / 3));
    QApplication::processEvents();
    const int midPage = w->CurrentPage;
    EXPECT_EQ(midPage, w.Top() / 81);
    EXPECT_GT(midPage, 1);
    QTest::mouseMove(bar, QPoint(start.x(), bar->height()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(start.x(), bar->height()));
    QApplication::processEvents();
    EXPECT_EQ(w->CurrentPage, 9);
    EXPECT_EQ(w.Status(), "Page: 10 of 10    81 Lines");
    EXPECT_EQ(w.Buttons(), "1100");
    // The arrow at the top: one line up, still page 9 or 8 as the view says.
    QTest::mouseClick(bar, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarSubLine).center());
    QApplication::processEvents();
    EXPECT_EQ(w->CurrentPage, w.Top() / 81);
}

TEST(Navigation, TheWheelShowsThePageAtTheTopBeforeItTurns) {
    ViewerWindow w(NumberedReport(3, 66), "L");
    w->RichEdit1().LineScroll(65);  // the last line of page 1 on top
    Wheel(w, OverTheView(w));
    EXPECT_GT(w.Top(), 65) << "the view turned with the wheel";
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_EQ(w.Status(), "Page: 1 of 3    66 Lines");
    Wheel(w, OverTheView(w));
    EXPECT_EQ(w->CurrentPage, 1);

    // Over the tool bar the focused view still turns.
    ASSERT_TRUE(w.View()->hasFocus());
    const int before = w.Top();
    Wheel(w, w->Button("ToolButton2")->mapTo(&*w, QPoint(5, 5)));
    EXPECT_GT(w.Top(), before);
}

// With Ctrl held the wheel still turns the view, as the bare wheel does: the
// view's size is the zoom commands' alone.
TEST(Navigation, TheWheelWithCtrlTurnsTheViewAndZoomsNothing) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                  Qt::ControlModifier | Qt::ShiftModifier}) {
        const int before = w.Top();
        Wheel(w, OverTheView(w), modifiers);
        EXPECT_GT(w.Top(), before) << "the view turned with the wheel";
        EXPECT_EQ(w->RichEdit1().FontSize(), 8);
        EXPECT_EQ(w.View()->font().pointSize(), 8);
    }
    EXPECT_EQ(w->ZoomFontSize, 8);
}

// The widget lays a long text out while idle; the page commands must not
// wait for it.
TEST(Navigation, LastOnALongReportReachesItsLastPageAtOnce) {
    ViewerWindow w(NumberedReport(1000, 81), "P");
    w.Click("ToolButton3");
    EXPECT_EQ(w->CurrentPage, 999);
    EXPECT_EQ(w.Top(), 999 * 81);
    QTest::qWait(100);
    EXPECT_EQ(w.Top(), 999 * 81) << "the finished layout keeps the view where it is";
    w.Key(Qt::Key_PageUp);
    EXPECT_EQ(w.Top(), 998 * 81);
    w.Key(Qt::Key_Home);
    EXPECT_EQ(w.Top(), 0);
}

// An empty report has no page: no command may read one.
TEST(Navigation, WithoutPagesNothingMoves) {
    ViewerWindow w({}, "P");
    ASSERT_EQ(w->PageCount, 0);
    const std::string buttons = w.Buttons();
    const std::string status = w.Status();
    for (const char* c : {"Next()", "Last()", "Prior()", "PageUp", "PageDown", "Home", "End", "Down"}) RunCommand(w, c);
    w->ToolButton6Click();
    w->RichEdit1Scroll();
    for (const char* zoom : {"PrintSelectedText1", "ZoomOut1", "N2"}) w.Trigger(zoom);
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_EQ(w->ZoomFontSize, 8);
    EXPECT_EQ(w.Buttons(), buttons);
    EXPECT_EQ(w.Status(), status);
}

// Where the view shows more lines than a page, the last page's first line
// still reaches the top: the view scrolls on until its last line stands at
// the top, also when the whole report fits into the view. Each case on a
// screen of its own, as the window lays itself out for the screen it starts
// on.
TEST(Navigation, TheLastPageReachesTheTopWhereTheViewShowsMoreThanAPage) {
    struct Case {
        int width;
        int height;
        const char* orientation;
        bool zoomedOut;  // Zoom Out to 3 points, then the report loaded again
        int pages;
        const char* command;
        const char* then;  // the view move that follows
    };
    const Case cases[] = {
        {1280, 1024, "L", false, 10, "Last", "Wheel"},
        {1280, 1024, "L", false, 10, "End", "Down"},
        {1920, 1440, "P", false, 10, "Last", "Down"},
        {1920, 1440, "P", false, 10, "End", "Wheel"},
        {1280, 1024, "P", true, 10, "Last", "Wheel"},
        {1280, 1024, "L", true, 10, "End", "Down"},
        {1920, 1440, "L", true, 3, "Last", "Wheel"},
    };
    for (const Case& c : cases) {
        OnScreenOfItsOwn(c.width, c.height, [&c] {
            SCOPED_TRACE(std::string(c.orientation) + (c.zoomedOut ? " zoomed out, " : ", ") +
                         std::to_string(c.pages) + " pages, " + c.command + ", " + c.then);
            const int stride = c.orientation[0] == 'L' ? 66 : 81;
            const int last = c.pages - 1;
            ViewerWindow w(NumberedReport(c.pages, stride), c.orientation);
            ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(c.width, c.height));
            if (c.zoomedOut) {
                for (int i = 0; i < 5; ++i) w.Trigger("ZoomOut1");
                ASSERT_EQ(w->ZoomFontSize, 3);
                w->FormActivate();
                ASSERT_EQ(w->RichEdit1().LineCount(), c.pages * stride);
            }
            const QWidget* viewport = w.View()->viewport();
            const int bottomLine = w.View()->cursorForPosition(QPoint(1, viewport->height() - 1)).blockNumber();
            ASSERT_GT(bottomLine - w.Top() + 1, stride) << "the view shows more lines than a page";

            RunCommand(w, c.command);
            EXPECT_EQ(w->CurrentPage, last);
            EXPECT_EQ(w.Top(), last * stride);
            EXPECT_EQ(w.Buttons(), "1100");
            const std::string lines = "    " + std::to_string(stride) + " Lines";
            const std::string lastPage = "Page: " + std::to_string(c.pages) + " of " + std::to_string(c.pages) + lines;
            EXPECT_EQ(w.Status(), lastPage);

            if (std::string(c.then) == "Wheel") {
                Wheel(w, OverTheView(w));
                EXPECT_GT(w.Top(), last * stride) << "the view turned on";
                Wheel(w, OverTheView(w));
            } else {
                RunCommand(w, "Down");
            }
            EXPECT_EQ(w->CurrentPage, last);
            EXPECT_EQ(w.Status(), lastPage);
            EXPECT_EQ(w.Buttons(), "1100");

            // The scroll bar's range ends where the last line stands at the top.
            QScrollBar* bar = w.View()->verticalScrollBar();
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            QApplication::processEvents();
            EXPECT_EQ(w.Top(), c.pages * stride - 1);
            EXPECT_EQ(w.Status(), lastPage);
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            QApplication::processEvents();
            EXPECT_EQ(w.Status(), "Page: 1 of " + std::to_string(c.pages) + lines);
            w.Key(Qt::Key_End);
            EXPECT_EQ(w.Top(), last * stride);
        });
    }
}

// After a zoom the view holds the current page alone, and so it goes on: a
// page command shows its page alone at the zoomed size, and a view move names
// the page on screen (the one Print Page then writes), not the page its
// line would be in the whole report.
TEST(Navigation, AfterAZoomEachPageIsShownAloneAndAViewMoveKeepsIt) {
    ViewerWindow w(NumberedReport(4, 81), "P");
    w.Click("ToolButton2");
    w.Click("ToolButton2");
    w.Trigger("PrintSelectedText1");
    ASSERT_EQ(w->RichEdit1().Line(0), "p2 l0");
    const struct {
        const char* command;
        int page;
        const char* buttons;
    } steps[] = {{"Down", 2, "1111"}, {"Wheel", 2, "1111"}, {"Next", 3, "1100"}, {"Down", 3, "1100"},
                 {"Prior", 2, "1111"}, {"Home", 0, "0011"}, {"Wheel", 0, "0011"}, {"End", 3, "1100"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        if (std::string(s.command) == "Wheel") Wheel(w, OverTheView(w));
        else RunCommand(w, s.command);
        EXPECT_EQ(w->CurrentPage, s.page);
        EXPECT_EQ(w.Status(), "Page: " + std::to_string(s.page + 1) + " of 4    81 Lines");
        EXPECT_EQ(w.Buttons(), s.buttons);
        auto& view = w->RichEdit1();
        ASSERT_EQ(view.LineCount(), 81);
        EXPECT_EQ(view.Line(0), "p" + std::to_string(s.page) + " l0");
        EXPECT_EQ(view.Line(80), "p" + std::to_string(s.page) + " l80");
        EXPECT_EQ(view.FontSize(), 9);
    }
    // The next activation shows all pages again.
    w->FormActivate();
    RunCommand(w, "Next");
    EXPECT_EQ(w.Top(), 81);
    EXPECT_EQ(w->RichEdit1().LineCount(), 4 * 81);
}
