/*
 * Drives the viewer's zoom, copy and print commands by action name and checks the view, the page
 * state and the clipboard afterwards. Going by their effect, PrintSelectedText1 enlarges by a
 * point, ZoomOut1 shrinks by one and N2 returns to 8. A zoom that takes effect refills the view
 * with the current page alone, and the next FormActivate brings all pages back at the zoomed size.
 */
#include "tests/app/ViewerWindow.h"

#include <gtest/gtest.h>

#include <QClipboard>

namespace {

// SO starts the enlarged run and DC4 ends it; neither shows in the view's text.
constexpr char SO = 14;
constexpr char DC4 = 20;

// Three portrait pages; page 1 opens with an enlarged word and has a blank
// line before its last one.
std::vector<std::string> CodedReport() {
    auto lines = NumberedReport(3, 81);
    // Pages are 81 lines, so index 81 is the first line of page 1 and 81 + 79 = 160 its last but
    // one.
    lines[81] = std::string("p1 ") + SO + "BIG" + DC4 + " l0";
    lines[81 + 79] = "";
    return lines;
}

}  // namespace

TEST(Zoom, StaysBetweenThreeAndFourteenPoints) {
    ViewerWindow w(CodedReport(), "P");
    for (int size = 9; size <= 14; ++size) {
        w.Trigger("PrintSelectedText1");
        EXPECT_EQ(w->ZoomFontSize, size);
        EXPECT_EQ(w->RichEdit1().FontSize(), size);
    }
    // At the bound nothing changes and the view is not refilled.
    w->RichEdit1().SetSelStart(5);
    w.Trigger("PrintSelectedText1");
    EXPECT_EQ(w->ZoomFontSize, 14);
    // A refill moves the selection start to 0, so the 5 set before shows that none took place.
    EXPECT_EQ(w->RichEdit1().SelStart(), 5);

    w.Trigger("N2");
    EXPECT_EQ(w->ZoomFontSize, 8);
    EXPECT_EQ(w->RichEdit1().FontSize(), 8);
    w.Trigger("PrintSelectedText1");
    EXPECT_EQ(w->ZoomFontSize, 9);

    for (int size = 8; size >= 3; --size) {
        w.Trigger("ZoomOut1");
        EXPECT_EQ(w->ZoomFontSize, size);
    }
    w->RichEdit1().SetSelStart(5);
    w.Trigger("ZoomOut1");
    EXPECT_EQ(w->ZoomFontSize, 3);
    EXPECT_EQ(w->RichEdit1().FontSize(), 3);
    EXPECT_EQ(w->RichEdit1().SelStart(), 5);
}

TEST(Zoom, RefillsTheViewWithTheCurrentPageAloneFormattedAtTheNewSize) {
    ViewerWindow w(CodedReport(), "P");
    w.Click("ToolButton2");
    ASSERT_EQ(w->CurrentPage, 1);
    const std::string status = w.Status();
    const std::string buttons = w.Buttons();

    // The size goes 8, 9, 8, 8, 7. The second N2 changes no size but still refills, unlike a step
    // beyond a bound.
    for (const char* command : {"PrintSelectedText1", "N2", "N2", "ZoomOut1"}) {
        SCOPED_TRACE(command);
        // Any start other than 0 would do; its return to 0 below shows the refill.
        w->RichEdit1().SetSelStart(300);
        w.Trigger(command);
        auto& view = w->RichEdit1();
        ASSERT_EQ(view.LineCount(), 81);
        EXPECT_EQ(view.Line(0), "p1 BIG l0");
        EXPECT_EQ(view.Line(79), "");
        // The page's own last line, where the combined view had the marker.
        EXPECT_EQ(view.Line(80), "p1 l80");
        // "BIG" begins at 3, after "p1 ", and position 7 is the "l" behind it, back at the plain
        // size. At zoom 9 the enlarged size is 13.
        EXPECT_EQ(view.AttributesAt(3).size, w->ZoomFontSize + 4);
        EXPECT_EQ(view.AttributesAt(3).style, platform::fsBold | platform::fsUnderline);
        EXPECT_EQ(view.AttributesAt(7).size, w->ZoomFontSize);
        EXPECT_EQ(view.SelStart(), 0);
        EXPECT_TRUE(view.Visible());
        EXPECT_TRUE(w.View()->hasFocus());
        // Page, status and buttons stay as they were.
        EXPECT_EQ(w->CurrentPage, 1);
        EXPECT_EQ(w.Status(), status);
        EXPECT_EQ(w.Buttons(), buttons);
    }
    EXPECT_EQ(w->ZoomFontSize, 7);
    // The next activation shows all pages again, at the zoomed size.
    w->FormActivate();
    EXPECT_EQ(w->RichEdit1().LineCount(), 243);
    EXPECT_EQ(w->RichEdit1().Line(80), EndOfPageMarker);
    EXPECT_EQ(w->RichEdit1().FontSize(), 7);
}

TEST(Copy, CopiesTheSelectionAsShownWithMarkerAndBlankLines) {
    ViewerWindow w(CodedReport(), "P");
    auto& view = w->RichEdit1();
    QAction* copy = w->findChild<QAction*>("CopyTest1");
    // The popup handler sets the copy action's state from the selection, so it has to run before
    // each check.
    w->PopupMenu1Popup();
    EXPECT_FALSE(copy->isEnabled());

    const int from = view.FindText("p0 l79", 0);
    const int to = view.FindText("p1 BIG", from);
    ASSERT_GT(from, 0);
    view.SetSelStart(from);
    // The 6 takes in "p1 BIG" itself, as FindText gives the start of the match.
    view.SetSelLength(to + 6 - from);
    w->PopupMenu1Popup();
    EXPECT_TRUE(copy->isEnabled());
    // Known text on the clipboard beforehand shows that the copy replaced it.
    QApplication::clipboard()->setText("before");
    w.Trigger("CopyTest1");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "p0 l79\n" + EndOfPageMarker + "\np1 BIG");
    EXPECT_EQ(view.SelStart(), from) << "the view is left as it was";

    // A blank line inside the selection.
    view.SetSelStart(view.FindText("p1 l78", 0));
    // Line breaks count as two characters in the view: "p1 l78" (6), break (2), blank line (0),
    // break (2) and six characters of the marker make 16. On the clipboard each break is a single
    // newline.
    view.SetSelLength(6 + 2 + 0 + 2 + 6);
    w.Trigger("CopyTest1");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "p1 l78\n\n" + EndOfPageMarker.substr(0, 6));
}

TEST(ContextMenu, PrintReportDoesNothing) {
    ViewerWindow w(CodedReport(), "P");
    const std::string text = w->RichEdit1().Text();
    w.Click("ToolButton2");
    w.Trigger("PrintReport1");
    // The text was taken before the page change, so this also shows that changing the page leaves
    // the combined text alone.
    EXPECT_EQ(w->RichEdit1().Text(), text);
    EXPECT_EQ(w->CurrentPage, 1);
    EXPECT_TRUE(w->isVisible());
}
