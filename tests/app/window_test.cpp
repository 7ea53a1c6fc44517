/*
 * Builds viewer windows over small numbered reports and checks what activation, the printer
 * settings and the screen layout make of them. Most tests change something a window depends on,
 * such as the report, the title file, the settings or the view's limit, then call FormActivate or
 * FormCreate again on the same window and look at what changed and what stayed. Several
 * expectations therefore depend on the state an earlier step of the same test left behind.
 * Portrait pages have 81 lines and landscape pages 66, and the expected line numbers follow from
 * that.
 */
#include "tests/app/ViewerWindow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <limits>
#include <sstream>

#include "app/Sizer.h"
#include "platform/core/Exception.h"
#include "platform/core/Registry.h"
#include "tests/common/FailureOf.h"

namespace {

// The tests open the same key that FormCreate reads the printer name from, so a value written here
// shows up in the window.
const char kKey[] = "\\Software\\Vantrell\\Ver36\\Printer";

}  // namespace

TEST(Activation, ShowsAllPagesWithMarkersAndSetsTheWindowUp) {
    // The first title line becomes the report title and the second the close argument; the third
    // must have no effect on either.
    ViewerWindow w(NumberedReport(3, 81), "P", std::vector<std::string>{"Sales", "arg two", "ignored"});
    EXPECT_EQ(w->Caption(), "Vantrell Report Viewer  - - - Sales");
    EXPECT_EQ(w->ReportTitle, "Sales");
    EXPECT_EQ(w->CloseProgramArg, "arg two");
    EXPECT_EQ(w.Status(), "Page: 1 of 3    81 Lines");
    EXPECT_EQ(w->StatusPanelWidth(1), 0);
    EXPECT_EQ(w.Buttons(), "0011");
    EXPECT_EQ(w->PageCount, 3);
    // The bar counts pages from 0, so three pages end at 2.
    EXPECT_EQ(w->PageBarMaximum, 2);
    EXPECT_EQ(w->CaptionStripText, (w.Folder() / "report.txt").string());
    EXPECT_EQ(w->Pages[1][80], "p1 l80");  // the page list keeps the last line

    platform::RichView& view = w->RichEdit1();
    EXPECT_TRUE(view.Visible());
    EXPECT_TRUE(view.ReadOnly());
    EXPECT_TRUE(view.Widget()->hasFocus());
    EXPECT_EQ(view.SelStart(), 0);
    // 3 pages of 81 lines give 243; the marker takes the place of a page's last line and adds
    // none.
    ASSERT_EQ(view.LineCount(), 243);
    EXPECT_EQ(view.Line(0), "p0 l0");
    EXPECT_EQ(view.Line(79), "p0 l79");
    EXPECT_EQ(view.Line(80), EndOfPageMarker);
    EXPECT_EQ(view.Line(81), "p1 l0");
    EXPECT_EQ(view.Line(242), EndOfPageMarker);
}

TEST(Activation, OnePageAndLandscape) {
    ViewerWindow one({"only line"}, "P");
    EXPECT_EQ(one.Status(), "Page: 1 of 1    81 Lines");
    EXPECT_EQ(one.Buttons(), "0000");
    // A single line still fills a whole page: the rest is padded up to 81 lines.
    EXPECT_EQ(one->RichEdit1().LineCount(), 81);

    ViewerWindow wide(NumberedReport(2, 66), "L");
    EXPECT_EQ(wide->ReportOrientation, "L");
    EXPECT_EQ(wide.Status(), "Page: 1 of 2    66 Lines");
    EXPECT_EQ(wide.Buttons(), "0011");
    EXPECT_EQ(wide->RichEdit1().Line(65), EndOfPageMarker);
    EXPECT_EQ(wide->RichEdit1().Line(66), "p1 l0");
}

TEST(Activation, OnlyACapitalLAloneMeansLandscape) {
    struct Case {
        const char* argument;
        const char* orientation;
    };
    // The argument is compared as a whole and by case, so "l", "L " with its trailing space and
    // "Landscape" all fall back to portrait.
    const Case cases[] = {{"L", "L"}, {"l", "P"}, {"L ", "P"}, {"Landscape", "P"}, {"P", "P"}, {"", "P"}};
    for (const auto& c : cases) {
        ViewerWindow w(NumberedReport(1, 81), c.argument);
        EXPECT_EQ(w->ReportOrientation, c.orientation) << "'" << c.argument << "'";
        EXPECT_EQ(w->PageStride, std::string(c.orientation) == "L" ? 66 : 81);
    }
}

TEST(Activation, TitleFileComesAndGoes) {
    ViewerWindow untitled(NumberedReport(1, 81), "P", std::nullopt);
    EXPECT_EQ(untitled->Caption(), "Vantrell Report Viewer");
    EXPECT_EQ(untitled->ReportTitle, "");

    ViewerWindow w(NumberedReport(1, 81), "P", std::vector<std::string>{"First title", "go"});
    fs::remove(w.Folder() / "Casbrel.cbl");
    // Without the file the old caption and title stay, but the close argument is cleared.
    w->FormActivate();
    EXPECT_EQ(w->Caption(), "Vantrell Report Viewer  - - - First title");
    EXPECT_EQ(w->ReportTitle, "First title");
    EXPECT_EQ(w->CloseProgramArg, "");
    ViewerWindow::Write(w.Folder() / "Casbrel.cbl", {});  // a title file without lines
    w->FormActivate();
    EXPECT_EQ(w->Caption(), "Vantrell Report Viewer  - - - First title");
    ViewerWindow::Write(w.Folder() / "Casbrel.cbl", {"caf\xe9"});
    w->FormActivate();
    EXPECT_EQ(w->Caption(), "Vantrell Report Viewer  - - - caf\xe9");
    // Caption gives back the file's single byte for the accented letter, while the Qt title holds
    // the Unicode character, so the two are compared in different encodings.
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Vantrell Report Viewer  - - - caf\xc3\xa9"));
    // The title bar shows the title as the file has it, "[*]" included.
    ViewerWindow::Write(w.Folder() / "Casbrel.cbl", {"Stock [*] [*][*] end"});
    w->FormActivate();
    // Qt treats "[*]" in a window title as the place for its modified mark. The native window's
    // title is what remains after that step, so it is checked instead of windowTitle.
    EXPECT_EQ(w.Handle()->title(), "Vantrell Report Viewer  - - - Stock [*] [*][*] end");
}

TEST(Activation, AReportThatCannotBeOpenedLeavesAUsableWindow) {
    ViewerWindow w(NumberedReport(2, 81), "P");
    const std::string report = (w.Folder() / "report.txt").string();
    fs::remove(report);
    EXPECT_EQ(FailureOf([&] { w->FormActivate(); }),
              "Cannot open file \"" + report + "\". No such file or directory");
    // The page list is emptied and the view hidden before the failure comes out, while the status
    // line and buttons still show the last good activation.
    EXPECT_FALSE(w->RichEdit1().Visible());
    EXPECT_EQ(w->PageCount, 0);
    EXPECT_TRUE(w->Pages.empty());
    EXPECT_EQ(w.Status(), "Page: 1 of 2    81 Lines");  // as before
    EXPECT_EQ(w.Buttons(), "0011");

    // A title file that is there but cannot be read stops before the report.
    fs::create_directory(w.Folder() / "Casbrel.cbl.dir");
    // A directory under the title file's name exists but cannot be read as a file. The old file
    // has to go first to free the name.
    fs::remove(w.Folder() / "Casbrel.cbl");
    fs::rename(w.Folder() / "Casbrel.cbl.dir", w.Folder() / "Casbrel.cbl");
    // The report is still missing too, so a message that names the title file proves it is read
    // first.
    EXPECT_EQ(FailureOf([&] { w->FormActivate(); }),
              "Cannot open file \"" + (w.Folder() / "Casbrel.cbl").string() + "\". Is a directory");
}

TEST(Activation, EmptyGarbageAndOverlongReports) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    const fs::path report = w.Folder() / "report.txt";

    std::ofstream(report, std::ios::binary | std::ios::trunc).close();  // no lines at all
    w->FormActivate();
    EXPECT_EQ(w->PageCount, 0);
    EXPECT_EQ(w.Status(), "Page: 0 of 0    0 Lines");
    EXPECT_EQ(w.Buttons(), "0000");
    EXPECT_TRUE(w->RichEdit1().Visible());
    EXPECT_EQ(w->RichEdit1().TextLength(), 0);

    std::string garbage;
    // The remainder is 0 to 254, so adding 1 gives bytes 1 to 255 and no NUL. The multiplier
    // shares no factor with 255, so each run of 255 steps yields every one of these values.
    for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 7919) % 255 + 1);
    // The length 10 counts the leading NUL and the nine characters after it; without it the string
    // would end at the NUL and be empty.
    garbage += std::string(300000, 'x') + "\rCR only\rline\n\n" + std::string("\0after NUL", 10);
    std::ofstream(report, std::ios::binary | std::ios::trunc) << garbage;
    w->FormActivate();
    EXPECT_GE(w->PageCount, 1);
    // The last page is padded as well, so even garbage gives pages of full length.
    for (const auto& page : w->Pages) EXPECT_EQ(page.size(), 81u);
    EXPECT_TRUE(w->RichEdit1().Visible());
    EXPECT_EQ(w->RichEdit1().Text().find("after NUL"), std::string::npos);
}

TEST(Activation, TextTheViewCannotHoldStopsTheFill) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    // The page list is built before the view is filled, so this limit stops only the filling; the
    // lines inserted until then stay in the hidden view.
    w->RichEdit1().SetMaxLength(1000);
    EXPECT_EQ(FailureOf([&] { w->FormActivate(); }), "RichEdit line insertion error");
    EXPECT_EQ(w->PageCount, 3);  // the page list is complete
    EXPECT_FALSE(w->RichEdit1().Visible());
    EXPECT_LE(w->RichEdit1().TextLength(), 1000);
    EXPECT_GT(w->RichEdit1().LineCount(), 100);
    // The view's own limit is no smaller than what a position can count.
    w->RichEdit1().SetMaxLength(std::numeric_limits<int>::max());
    w->FormActivate();
    EXPECT_EQ(w->RichEdit1().LineCount(), 243);
}

TEST(Activation, RunsAgainWhenTheFocusComesBackFromAnotherWindowOfTheProgram) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    int activations = 0;
    w->SetOnActivated([&activations] { ++activations; });
    // Focus changes arrive through the event loop, so this waits up to 100 x 10 ms for it and
    // returns whether the widget got it.
    auto focusTo = [](QWidget& widget) {
        widget.activateWindow();
        for (int i = 0; i < 100 && QGuiApplication::focusWindow() != widget.windowHandle(); ++i) QTest::qWait(10);
        return QGuiApplication::focusWindow() == widget.windowHandle();
    };

    QDialog modal;
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(focusTo(modal));
    // An open modal dialog blocks the other windows, so it is hidden before the viewer can take
    // the focus.
    modal.hide();
    ASSERT_TRUE(focusTo(*w));
    // Coming back from a modal dialog does not count as an activation; coming back from an
    // ordinary window, below, does.
    EXPECT_EQ(activations, 0);

    QWidget other;
    other.show();
    ASSERT_TRUE(focusTo(other));
    other.hide();
    ASSERT_TRUE(focusTo(*w));
    EXPECT_EQ(activations, 1);
}

TEST(Settings, PrinterNameAndOutputDirection) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: ");
    platform::Registry created;
    ASSERT_TRUE(created.OpenKey(kKey, false));
    // Setting up the window has already stored the direction 0.
    EXPECT_EQ(created.ReadInteger("OutputDirection"), 0);

    created.WriteString("DeviceName", "Office laser \xe9");
    created.WriteInteger("OutputDirection", 1);
    w->FormCreate();
    EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Office laser \xe9");
    // A printer name that looks like markup is shown as it is.
    created.WriteString("DeviceName", "<b>Laser</b>");
    w->FormCreate();
    const QLabel* panel = w->findChild<QLabel*>("StatusPanel2");
    ASSERT_NE(panel, nullptr);
    // Read as markup, the tags would vanish and the label would ask for less room than the literal
    // text needs.
    EXPECT_GE(panel->sizeHint().width(),
              QFontMetrics(panel->font()).horizontalAdvance("Vantrell Printer: <b>Laser</b>"));
    platform::Registry kept;
    ASSERT_TRUE(kept.OpenKey(kKey, false));
    // FormCreate must not put the initial 0 back over a stored direction.
    EXPECT_EQ(kept.ReadInteger("OutputDirection"), 1);

    // A damaged settings file is reported and left as it is.
    const std::string damaged = "[\\x5CSoftware]\nnonsense\n";
    std::ofstream(kept.FilePath(), std::ios::binary | std::ios::trunc) << damaged;
    // The first line is a well-formed section header, so the error has to point at the second.
    EXPECT_NE(FailureOf([&] { w->FormCreate(); }).find("is damaged (line 2"), std::string::npos);
    std::ifstream in(kept.FilePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), damaged);
}

TEST(Layout, ViewCentredWithShadowOrFillingAn800PixelScreen) {
    for (const char* orientation : {"P", "L"}) {
        SCOPED_TRACE(orientation);
        ViewerWindow w(NumberedReport(1, 81), orientation);
        // The screen size is passed in, so the result does not depend on the display the test runs
        // on.
        FitViewerToScreen(*w, QSize(1280, 1024));
        QFont font("Courier new", 9);
        // The view is as wide as 115 capital W in portrait or 147 in landscape, measured in this
        // font.
        const int width = QFontMetrics(font).horizontalAdvance(QString(std::string(orientation) == "P" ? 115 : 147, 'W'));
        const QWidget* view = w->RichEdit1().Widget();
        // Subtracting the central widget's own offset leaves a position that does not depend on
        // what lies above it in the window.
        const QPoint inWindow = view->mapTo(&*w, QPoint(0, 0)) - w->centralWidget()->mapTo(&*w, QPoint(0, 0));
        EXPECT_EQ(view->width(), width);
        EXPECT_EQ(view->height(), 1024 - 135);
        EXPECT_EQ(inWindow.x(), (1280 - width) / 2);
        EXPECT_EQ(inWindow.y(), 41 + 6);
        EXPECT_TRUE(w->Shadow()->isVisible());
        // The shadow has the view's size, moved 6 pixels right and down.
        EXPECT_EQ(w->Shadow()->geometry(), view->geometry().translated(6, 6));
        EXPECT_EQ(w->RichEdit1().Widget()->cursorWidth(), 0);
    }
    ViewerWindow small(NumberedReport(1, 81), "P");
    FitViewerToScreen(*small, QSize(800, 600));
    EXPECT_FALSE(small->Shadow()->isVisible());
    EXPECT_EQ(small->RichEdit1().Widget()->lineWidth(), 1);
    // On the small screen the view takes the whole area, with a one-pixel frame and no shadow.
    EXPECT_EQ(small->RichEdit1().Widget()->geometry(), small->ViewArea()->rect());
}
