// Save As in a main window of the test's own: the PDF file it writes, the
// wait dialog and the cover while it runs, the window afterwards, and the two
// mends: a failure leaves nothing behind, and the window's commands are
// ignored while the export runs.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>

#include "output/ExportFileName.h"
#include "output/Unit3.h"
#include "platform/core/CodePage.h"
#include "tests/app/ViewerWindow.h"
#include "tests/common/CupsServer.h"
#include "tests/common/ModalDriver.h"
#include "tests/output/ExportChecks.h"
#include "tests/output/PrintTesting.h"
#include "tests/output/SaveAsDriver.h"

namespace {

std::vector<std::string> PdfFilesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::string ext = e.path().extension().string();
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".pdf" || e.path().filename() == "temp.rtf") found.push_back(e.path().string());
    }
    return found;
}

std::string ProposedName(const std::string& title) {
    return codepage::ToUtf8(DefaultExportFileName(title, Today()));
}

}  // namespace

TEST(ExportFileName, IsTheTitleAndTheDateAsMonthDayYear) {
    EXPECT_EQ(DefaultExportFileName("Sales", {2026, 3, 7}), "Sales_03-07-2026");
    EXPECT_EQ(DefaultExportFileName("", {2026, 12, 31}), "_12-31-2026");
    // A slash would make the title a folder of the name.
    EXPECT_EQ(DefaultExportFileName("A/R Aging", {2026, 1, 2}), "A-R Aging_01-02-2026");
}

// The whole road in both orientations: what the PDF holds, what is shown
// while it is written, and the window afterwards.
TEST(Export, WritesEachPageInCourierNewAtTheLeftMarginAndShowsPageOneAlone) {
    for (const Paper& c : kPapers) {
        SCOPED_TRACE(c.orientation);
        ViewerWindow w(CodedReport(3, c.stride), c.orientation);
        const std::string out = (w.Folder() / "report.pdf").string();
        const std::string viewText = w->RichEdit1().Text();
        SaveAsDriver driver(*w, out);
        std::string proposed;
        driver.OnSaveDialog([&](QFileDialog&) {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                proposed = field->text().toStdString();
        });
        driver.During([&] {
            // The wait dialog: in front, not modal, no close box, centred.
            ASSERT_NE(Form3, nullptr);
            EXPECT_TRUE(Form3->isVisible());
            EXPECT_FALSE(Form3->isModal());
            EXPECT_EQ(Form3->windowTitle().toStdString(), "Generating .PDF Output File");
            EXPECT_EQ(Form3->size(), QSize(430, 116));
            EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());
            const Qt::WindowFlags flags = Form3->windowFlags();
            EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
            const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
            // Within the width of a window frame, which the system may add.
            EXPECT_NEAR(Form3->frameGeometry().center().x(), centre.x(), 3);
            EXPECT_NEAR(Form3->frameGeometry().center().y(), centre.y(), 3);
            auto* label = Form3->findChild<QLabel*>("Label1");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().toStdString(), "Please Wait For PDF Printing Task To Finish");
            EXPECT_EQ(label->pos(), QPoint(110, 48));
            // The whole text shows, in whatever face stands in for the form's.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_LE(label->geometry().right(), Form3->width());
            // The user cannot close it.
            QTest::keyClick(Form3, Qt::Key_Escape);
            Form3->close();
            EXPECT_TRUE(Form3->isVisible());
            // The cover: over the view, the view's text at the click as plain text.
            auto* cover = w->findChild<QTextEdit*>("ExportCover");
            ASSERT_NE(cover, nullptr);
            QWidget* view = w.View();
            EXPECT_EQ(cover->parentWidget(), view->parentWidget());
            EXPECT_EQ(cover->geometry(), view->geometry());
            const QObjectList& stack = view->parentWidget()->children();
            EXPECT_GT(stack.indexOf(cover), stack.indexOf(view));
            EXPECT_EQ(cover->font().family().toStdString(), "Courier New");
            EXPECT_EQ(cover->font().pointSize(), 8);
            std::string plain = viewText;
            for (size_t at; (at = plain.find("\r\n")) != std::string::npos;) plain.replace(at, 2, "\n");
            EXPECT_EQ(cover->toPlainText().toStdString(), codepage::ToUtf8(plain));
            // The activation that closing the wait dialog runs reads this.
            ViewerWindow::Write(w.Folder() / "Casbrel.cbl", {"Changed"});
        });
        w.Click("ToolButton5");

        EXPECT_EQ(driver.SaveDialogs(), 1);
        EXPECT_EQ(driver.FocusedFields(), std::vector<std::string>{"fileNameEdit"});
        EXPECT_EQ(proposed, ProposedName("Sales"));
        EXPECT_TRUE(driver.Messages().empty());
        ExpectCodedPdf(out, 3, c);
        EXPECT_EQ(PdfFilesIn(w.Folder()), std::vector<std::string>{out});

        // Page 1 alone, formatted, without its marker; the activation ran.
        platform::RichView& view = w->RichEdit1();
        ASSERT_EQ(view.LineCount(), c.stride);
        EXPECT_EQ(view.Line(0), "  TITLE x");
        EXPECT_EQ(view.Line(c.stride - 1), "p0 l" + std::to_string(c.stride - 1));
        EXPECT_EQ(view.AttributesAt(2).size, 12);
        EXPECT_TRUE(view.Visible());
        EXPECT_EQ(QApplication::focusWidget(), w.View());
        EXPECT_EQ(w->Caption(), "Vantrell Report Viewer  - - - Changed");
        EXPECT_EQ(w.Status(), "Page: 1 of 3    " + std::to_string(c.stride) + " Lines");
        EXPECT_EQ(w.Buttons(), "0011");
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(w->findChild<QTextEdit*>("ExportCover"), nullptr);
        EXPECT_FALSE(w->PdfBox1().DocumentOpen());
        EXPECT_FALSE(w->ExportRunning());
    }
}

TEST(Export, TheTextHasTheViewsSizeAfterAZoom) {
    ViewerWindow w(CodedReport(2, 81), "P");
    const std::string out = (w.Folder() / "zoomed.pdf").string();
    SaveAsDriver driver(*w, out);
    w.Trigger("PrintSelectedText1");
    w.Trigger("PrintSelectedText1");
    w.Click("ToolButton5");
    EXPECT_EQ(FontSizes(out), std::set<int>{10});
    // At 10 points a page of 81 lines goes on over a further PDF page; the
    // enlarged and bold spans stand plain in the one size.
    std::vector<std::string> shown, expected;
    for (const auto& page : PageTexts(out))
        for (const auto& line : ShownLines(page)) shown.push_back(line);
    for (int p = 0; p < 2; ++p)
        for (const auto& line : CodedPageShown(p, 81)) expected.push_back(line);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(pdftest::ReaderProblems(out, 4, "612 x 792"), "");
    w.Trigger("N2");
    w.Click("ToolButton5");
    EXPECT_EQ(FontSizes(out), std::set<int>{8});
    EXPECT_EQ(pdftest::ReaderProblems(out, 2, "612 x 792"), "");
}

TEST(Export, CancelWritesNothingAndRemovesTheWaitDialogAndTheCover) {
    const struct {
        std::optional<std::vector<std::string>> title;
        std::string proposed;
    } cases[] = {{std::vector<std::string>{"Sales"}, ProposedName("Sales")}, {std::nullopt, ProposedName("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        ViewerWindow w(CodedReport(2, 66), "L", c.title);
        SaveAsDriver driver(*w, "");
        std::string proposed;
        driver.OnSaveDialog([&](QFileDialog&) {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                proposed = field->text().toStdString();
        });
        w.Click("ToolButton5");
        EXPECT_EQ(driver.SaveDialogs(), 1);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_TRUE(PdfFilesIn(w.Folder()).empty());
        EXPECT_TRUE(PdfFilesIn(fs::current_path()).empty());
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(w->findChild<QTextEdit*>("ExportCover"), nullptr);
        EXPECT_FALSE(w->PdfBox1().DocumentOpen());
        EXPECT_EQ(w->PdfBox1().Orientation(), poLandscape);
        EXPECT_TRUE(w->RichEdit1().Visible());
        EXPECT_EQ(w->RichEdit1().LineCount(), 2 * 66);
    }
}

// Print Page puts a form feed in place of the current page's last line in
// the page list; the export carries it.
TEST(Export, APageAfterPrintPageEndsWithTheFormFeedLine) {
    CupsServer server;
    ASSERT_TRUE(server.Usable());
    ASSERT_TRUE(server.AddQueue("Office", {"Letter", 18}));
    ASSERT_TRUE(server.SetDefault("Office"));
    ViewerWindow w(NumberedReport(3, 81), "P");
    print_testing::InstallPrintProgram(w.Folder());
    print_testing::Store(1);
    w.Click("ToolButton2");  // page 2
    {
        ModalDriver modals;
        modals.Then(print_testing::AcceptPrintDialog());
        w.Click("ToolButton15");
        ASSERT_EQ(modals.Seen(), std::vector<std::string>{"QPrintDialog"});
    }
    ASSERT_EQ(w->Pages[1][80], "\f");
    const std::string out = (w.Folder() / "fed.pdf").string();
    SaveAsDriver driver(*w, out);
    w.Click("ToolButton5");
    ASSERT_EQ(pdftest::ReaderProblems(out, 3, "612 x 792"), "");
    const std::string pdf = pdftest::ReadFile(out);
    const auto feed = pdf.find("(\\f) Tj");
    ASSERT_NE(feed, std::string::npos);
    EXPECT_EQ(pdf.find("(\\f) Tj", feed + 1), std::string::npos);
    EXPECT_LT(pdf.find("(p1 l79) Tj"), feed);
    EXPECT_GT(pdf.find("(p2 l0) Tj"), feed);
}

// Afterwards the view holds page 1 alone, and the page commands show each
// page alone; a view move names the page on screen.
TEST(Export, AfterwardsEachPageIsShownAlone) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    w.Click("ToolButton3");
    SaveAsDriver driver(*w, (w.Folder() / "alone.pdf").string());
    w.Click("ToolButton5");
    ASSERT_EQ(w->RichEdit1().Line(0), "p0 l0");
    w.Click("ToolButton2");
    EXPECT_EQ(w->CurrentPage, 1);
    EXPECT_EQ(w->RichEdit1().LineCount(), 81);
    EXPECT_EQ(w->RichEdit1().Line(0), "p1 l0");
    w.Key(Qt::Key_Down);
    EXPECT_EQ(w->CurrentPage, 1);
    EXPECT_EQ(w.Status(), "Page: 2 of 3    81 Lines");
}

TEST(Export, AnEmptyReportGivesOneEmptyPageAndAnEmptyView) {
    ViewerWindow w({}, "P");
    ASSERT_EQ(w->PageCount, 0);
    const std::string out = (w.Folder() / "empty.pdf").string();
    SaveAsDriver driver(*w, out);
    w.Click("ToolButton5");
    EXPECT_TRUE(driver.Messages().empty());
    ASSERT_EQ(pdftest::ReaderProblems(out, 1, "612 x 792"), "");
    EXPECT_TRUE(ShownLines(PageTexts(out).at(0)).empty());
    EXPECT_EQ(w->RichEdit1().Text(), "");
    EXPECT_TRUE(w->RichEdit1().Visible());
    EXPECT_EQ(Form3, nullptr);
}

// A failure in the middle of the export: the document is abandoned, temp.rtf
// removed, the wait dialog and the cover go, then the message is shown; the
// next Save As starts cleanly.
TEST(ExportMend, AFailureLeavesNothingBehindAndTheNextSaveAsWorks) {
    const struct {
        const char* what;
        bool blockWorkingFile;  // a folder in the place of temp.rtf
    } cases[] = {{"the chosen folder does not exist", false}, {"temp.rtf cannot be written", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerWindow w(NumberedReport(3, 81), "P");
        const fs::path working = w.Folder() / "temp.rtf";
        const std::string out = c.blockWorkingFile ? (w.Folder() / "report.pdf").string()
                                                   : (w.Folder() / "missing" / "report.pdf").string();
        if (c.blockWorkingFile) fs::create_directory(working);
        SaveAsDriver driver(*w, out);
        w.Click("ToolButton5");

        const std::string message = c.blockWorkingFile
                                        ? "Cannot create file \"" + working.string() + "\". " + std::strerror(EISDIR)
                                        : "Can't open file: " + out;
        EXPECT_EQ(driver.Messages(), std::vector<std::string>{message});
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(w->findChild<QTextEdit*>("ExportCover"), nullptr);
        EXPECT_FALSE(w->PdfBox1().DocumentOpen());
        EXPECT_FALSE(w->ExportRunning());
        // The window shows the report again.
        EXPECT_TRUE(w->RichEdit1().Visible());
        EXPECT_EQ(w->RichEdit1().LineCount(), 3 * 81);

        fs::remove(working);
        const std::string again = (w.Folder() / "again.pdf").string();
        driver.SetPath(again);
        w.Click("ToolButton5");
        EXPECT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(pdftest::ReaderProblems(again, 3, "612 x 792"), "");
        EXPECT_FALSE(fs::exists(working));
    }
}

// Between pages the window handles its messages; a command given then does
// nothing: a second Save As would wreck the running document.
TEST(ExportMend, CommandsDuringTheExportAreIgnored) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    const std::string out = (w.Folder() / "report.pdf").string();
    SaveAsDriver driver(*w, out);
    driver.During([&] {
        for (const char* button : {"ToolButton5", "ToolButton1", "ToolButton15", "btnSetup", "ToolButton6",
                                   "ToolButton7", "ToolButton2", "ToolButton3", "ToolButton13"})
            QTest::mouseClick(w->Button(button), Qt::LeftButton);
        for (const char* action : {"PrintSelectedText1", "ZoomOut1", "N2"})
            w->findChild<QAction*>(action)->trigger();
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_Escape})
            QTest::keyClick(w.Handle(), key);
        w->close();
    });
    w.Click("ToolButton5");

    EXPECT_EQ(driver.SaveDialogs(), 1);
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(pdftest::ReaderProblems(out, 3, "612 x 792"), "");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ZoomFontSize, 8);
    EXPECT_EQ(w->RichEdit1().FontSize(), 8);
    EXPECT_EQ(w->CurrentPage, 0);
    EXPECT_EQ(w.Status(), "Page: 1 of 3    81 Lines");
    EXPECT_EQ(w->RichEdit1().LineCount(), 81);
    // Afterwards the commands work again.
    w.Click("ToolButton2");
    EXPECT_EQ(w->CurrentPage, 1);
}

// The activation at the end reads the report again; when it has gone, that
// activation reports it as any activation does, and the file is still
// finished.
TEST(Export, AReportGoneAtTheEndIsReportedAndTheFileIsFinished) {
    ViewerWindow w(NumberedReport(2, 81), "P");
    const std::string out = (w.Folder() / "report.pdf").string();
    SaveAsDriver driver(*w, out);
    driver.During([&] { fs::remove(w.Folder() / "report.txt"); });
    w.Click("ToolButton5");
    EXPECT_EQ(driver.Messages(), std::vector<std::string>{"Cannot open file \"" + (w.Folder() / "report.txt").string() +
                                                          "\". " + std::strerror(ENOENT)});
    EXPECT_EQ(pdftest::ReaderProblems(out, 2, "612 x 792"), "");
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(w->findChild<QTextEdit*>("ExportCover"), nullptr);
}

// The user clicks the main window while the export runs: its activation runs
// then and rebuilds the page list and the view, the export goes on with each
// page's own lines from the rebuilt list, and closing the wait dialog runs no
// second activation. A failure after that click still leaves the report shown.
TEST(Export, AClickOnTheMainWindowMeanwhileActivatesItAndEachPageStaysItsOwn) {
    const struct {
        const char* what;
        int pagesThen;  // the report's pages when the click comes
        bool fails;     // a folder in the place of temp.rtf
    } cases[] = {{"the export ends", 3, false}, {"the report has shrunk", 1, false}, {"temp.rtf cannot be written", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerWindow w(NumberedReport(3, 81), "P");
        const fs::path working = w.Folder() / "temp.rtf";
        const std::string out = (w.Folder() / "report.pdf").string();
        SaveAsDriver driver(*w, out);
        int activations = 0;
        driver.During([&] {
            ViewerWindow::Write(w.Folder() / "report.txt", NumberedReport(c.pagesThen, 81));
            w->SetOnActivated([&activations] { ++activations; });
            w->activateWindow();
            for (int i = 0; i < 100 && QGuiApplication::focusWindow() != w.Handle(); ++i) QTest::qWait(10);
            EXPECT_EQ(QGuiApplication::focusWindow(), w.Handle());
            if (c.fails) fs::create_directory(working);
        });
        w.Click("ToolButton5");
        w->SetOnActivated({});

        if (c.fails) {
            EXPECT_EQ(driver.Messages(), std::vector<std::string>{"Cannot create file \"" + working.string() +
                                                                  "\". " + std::strerror(EISDIR)});
            EXPECT_FALSE(fs::exists(out));
            EXPECT_EQ(w->RichEdit1().LineCount(), 3 * 81);
        } else {
            EXPECT_EQ(activations, 1);
            EXPECT_TRUE(driver.Messages().empty());
            ASSERT_EQ(pdftest::ReaderProblems(out, c.pagesThen, "612 x 792"), "");
            const auto texts = PageTexts(out);
            const auto report = NumberedReport(c.pagesThen, 81);
            for (size_t p = 0; p < texts.size(); ++p)
                EXPECT_EQ(ShownLines(texts[p]), std::vector<std::string>(report.begin() + static_cast<long>(p * 81),
                                                                          report.begin() + static_cast<long>(p * 81 + 81)))
                    << "page " << p;
            EXPECT_EQ(w->RichEdit1().LineCount(), 81);
        }
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(w->findChild<QTextEdit*>("ExportCover"), nullptr);
        EXPECT_TRUE(w->RichEdit1().Visible());
        EXPECT_FALSE(fs::exists(working));
    }
}
