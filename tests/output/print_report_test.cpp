// Print Report on a print server of the test's own: the real print dialog,
// the job as it lands in the queue's file, read back with pdftotext.

#include <gtest/gtest.h>

#include <QScrollBar>

#include "tests/app/ViewerWindow.h"
#include "tests/common/CupsServer.h"
#include "tests/common/ModalDriver.h"
#include "tests/output/PrintTesting.h"

using namespace print_testing;

namespace {

constexpr double kMillimetre = 72 / 25.4;

// Office: Letter, 18 pt (6.35 mm) it cannot print on; Wide: A4, 4 pt;
// Tiny: a paper of 16 x 16 pt it can print all of. Office is the default.
class PrintReport : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Usable());
        ASSERT_TRUE(server_.AddQueue("Office", {"Letter", 18}));
        ASSERT_TRUE(server_.AddQueue("Wide", {"A4", 4}));
        ASSERT_TRUE(server_.AddQueue("Tiny", {"Tiny", 0}));
        ASSERT_TRUE(server_.SetDefault("Office"));
    }
    // The view's lines that are not empty: what the printed text must hold.
    static std::vector<std::string> ViewLines(ViewerWindow& w) {
        std::vector<std::string> lines;
        for (int i = 0; i < w->RichEdit1().LineCount(); ++i)
            if (!w->RichEdit1().Line(i).empty()) lines.push_back(w->RichEdit1().Line(i));
        return lines;
    }
    // Prints through the dialog (accepted on `queue`), waits for the job and
    // reads it.
    std::vector<PdfPage> Print(ViewerWindow& w, const std::string& queue, std::string* openedOn = nullptr,
                               std::optional<QPageLayout::Orientation> dialogOrientation = std::nullopt) {
        const size_t before = server_.Jobs().size();
        ModalDriver modals;
        modals.Then(AcceptPrintDialog(openedOn, queue, dialogOrientation));
        w.Click("ToolButton1");
        EXPECT_EQ(modals.Seen(), std::vector<std::string>{"QPrintDialog"});
        EXPECT_TRUE(server_.WaitForJobs(before + 1));
        return ReadPdf(server_.OutputFile(queue));
    }

    CupsServer server_;
};

}  // namespace

TEST_F(PrintReport, PrintsTheWholeViewWithItsMarkersAsOneJobOnTheQueueChosenInTheDialog) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    Store(1);
    // The view stays where the user left it.
    w.View()->verticalScrollBar()->setValue(w.View()->verticalScrollBar()->maximum() / 2);
    const int scroll = w.View()->verticalScrollBar()->value();
    const int top = w.Top();
    const int selStart = w->RichEdit1().SelStart();

    std::string openedOn;
    const auto pages = Print(w, "Wide", &openedOn);
    EXPECT_EQ(openedOn, "Office") << "the default printer is preselected";
    const auto jobs = server_.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "Wide");
    EXPECT_EQ(server_.JobAttribute(jobs[0].id, "job-name"), "Vantrell Report");
    EXPECT_FALSE(std::filesystem::exists(server_.OutputFile("Office")));

    const auto lines = TextLines(pages);
    EXPECT_EQ(lines, ViewLines(w));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), EndOfPageMarker), 3);
    // A4 portrait, 3 mm from the edge; printer pages break where the
    // rectangle is full, not at the report's pages.
    ASSERT_GE(pages.size(), 3u);
    for (const auto& page : pages) {
        EXPECT_NEAR(page.width, 595, 0.5);
        EXPECT_NEAR(page.height, 842, 0.5);
        ASSERT_FALSE(page.lines.empty());
        EXPECT_NEAR(page.lines.front().left, 3 * kMillimetre, 0.3);
        EXPECT_NEAR(page.lines.front().top, 3 * kMillimetre, 1.5);
        for (const auto& line : page.lines) {
            EXPECT_GE(line.top, 3 * kMillimetre - 0.5) << line.text;
            EXPECT_LE(line.bottom, page.height - 3 * kMillimetre + 0.5) << line.text;
        }
    }
    const double lineHeight = pages[0].lines[1].top - pages[0].lines[0].top;
    for (size_t p = 0; p + 1 < pages.size(); ++p)
        EXPECT_GT(pages[p].lines.back().bottom + lineHeight, pages[p].height - 3 * kMillimetre) << "page " << p;

    EXPECT_EQ(w.View()->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(w.Top(), top);
    EXPECT_EQ(w->RichEdit1().SelStart(), selStart);
}

// The queue's own paper, whatever Qt starts on; the 3 mm rectangle inside
// the area the printer can print on, at its edge when the printer cannot
// print so near the paper's edge, the whole area when the margins meet.
TEST_F(PrintReport, UsesTheQueuesPaperAndTheThreeMillimetreRectangle) {
    struct Case {
        const char* queue;
        double width, height, left;
    };
    const Case cases[] = {{"Office", 612, 792, 18}, {"Wide", 595, 842, 3 * kMillimetre}, {"Tiny", 16, 16, 0}};
    ViewerWindow w(NumberedReport(1, 81), "P");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        Store(0, c.queue);
        std::string openedOn;
        const auto pages = Print(w, c.queue, &openedOn);
        EXPECT_EQ(openedOn, c.queue);
        ASSERT_FALSE(pages.empty());
        EXPECT_NEAR(pages[0].width, c.width, 0.5);
        EXPECT_NEAR(pages[0].height, c.height, 0.5);
        ASSERT_FALSE(pages[0].lines.empty());
        EXPECT_NEAR(pages[0].lines[0].left, c.left, 0.3);
        EXPECT_EQ(Flow(TextLines(pages)), Flow(ViewLines(w)));
    }
}

TEST_F(PrintReport, AfterAZoomPrintsTheCurrentPageAloneAtTheZoomedSize) {
    ViewerWindow w(NumberedReport(3, 81), "P");
    Store(1);
    const auto normal = Print(w, "Office");
    w.Click("ToolButton2");
    w.Trigger("PrintSelectedText1");  // Zoom In: 9 points
    w.Trigger("PrintSelectedText1");  // 10 points
    const auto zoomed = Print(w, "Office");

    // The page as the page list holds it: its last line, not the marker.
    std::vector<std::string> page2;
    for (int l = 0; l < 81; ++l) page2.push_back("p1 l" + std::to_string(l));
    EXPECT_EQ(TextLines(zoomed), page2);
    ASSERT_GE(normal.size(), 1u);
    ASSERT_GE(zoomed.size(), 1u);
    const auto height = [](const PdfPage& p) { return p.lines[0].bottom - p.lines[0].top; };
    EXPECT_NEAR(height(zoomed[0]) / height(normal[0]), 10.0 / 8.0, 0.05);
}

TEST_F(PrintReport, PrintsInTheReportsOrientationWhateverTheDialogChose) {
    struct Case {
        const char* orientation;
        QPageLayout::Orientation chosen;
        double width, height;
    };
    const Case cases[] = {{"L", QPageLayout::Portrait, 792, 612}, {"P", QPageLayout::Landscape, 612, 792}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        ViewerWindow w(NumberedReport(1, c.orientation == std::string("L") ? 66 : 81), c.orientation);
        Store(1);
        const auto pages = Print(w, "Office", nullptr, c.chosen);
        ASSERT_FALSE(pages.empty());
        for (const auto& page : pages) {
            EXPECT_NEAR(page.width, c.width, 0.5);
            EXPECT_NEAR(page.height, c.height, 0.5);
        }
        EXPECT_EQ(TextLines(pages), ViewLines(w));
    }
}

TEST_F(PrintReport, CancellingThePrintDialogPrintsNothing) {
    ViewerWindow w(NumberedReport(2, 81), "P");
    Store(1);
    ModalDriver modals;  // closes the print dialog: Cancel
    w.Click("ToolButton1");
    EXPECT_EQ(modals.Seen(), std::vector<std::string>{"QPrintDialog"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(server_.Jobs().empty());
    EXPECT_FALSE(std::filesystem::exists(server_.OutputFile("Office")));
}

// Both commands' dialog offers copies and paper, no page range: the print
// server would take one as a range of printed sheets (Print Report breaks
// its sheets where they are full, not at the report's pages) and Print Page
// hands its page alone to the print program. Nor after another queue is
// chosen in the dialog.
TEST_F(PrintReport, ThePrintDialogOffersCopiesButNoPageRange) {
    for (const char* button : {"ToolButton1", "ToolButton15"}) {
        SCOPED_TRACE(button);
        ViewerWindow w(NumberedReport(2, 81), "P");
        Store(1);
        std::vector<std::string> shown;
        ModalDriver modals;
        modals.Then([&](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            auto look = [&] {
                for (const char* name : {"gbPrintRange", "copies", "collate"})
                    if (auto* part = dialog->findChild<QWidget*>(name); part && !part->isHidden())
                        shown.push_back(name);
            };
            look();
            auto* printers = dialog->findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->findText("Wide"));
            QApplication::processEvents();
            look();
            dialog->reject();
        });
        w.Click(button);
        EXPECT_EQ(modals.Seen(), std::vector<std::string>{"QPrintDialog"});
        EXPECT_EQ(shown, (std::vector<std::string>{"copies", "collate", "copies", "collate"}));
    }
}
