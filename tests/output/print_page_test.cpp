// Print Page: the page for the suite's print program in ppage.txt, and how
// the print program is started; and the failures both print commands share.

#include <gtest/gtest.h>

#include "tests/app/ViewerWindow.h"
#include "tests/common/CupsServer.h"
#include "tests/common/ModalDriver.h"
#include "tests/output/PrintTesting.h"

using namespace print_testing;

namespace {

class PrintPage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Usable());
        ASSERT_TRUE(server_.AddQueue("Office", {"Letter", 18}));
        ASSERT_TRUE(server_.SetDefault("Office"));
    }
    // Print Page through the print dialog, accepted or cancelled.
    static std::vector<std::string> PrintPageOf(ViewerWindow& w, bool accept = true) {
        ModalDriver modals;
        if (accept) modals.Then(AcceptPrintDialog());
        w.Click("ToolButton15");
        return modals.Seen();
    }

    CupsServer server_;
};

// A report of `pages` pages whose lines tell where they are.
std::vector<std::string> Report(int pages, int stride) {
    auto lines = NumberedReport(pages, stride);
    if (pages > 1) lines[static_cast<size_t>(stride) + 5] = "\x0e" "BIG\x14 \x1bGbold\x1bH \xc4";  // page 2, line 6
    return lines;
}

std::string Expected(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    return bytes;
}

}  // namespace

TEST_F(PrintPage, WritesTheCurrentPageInTheReportsOrderAndStartsThePrintProgram) {
    struct Case {
        const char* option;
        const char* orientation;
    };
    const Case cases[] = {{"N", "P"}, {"N", "L"}, {"YS", "P"}, {"YS", "L"}, {"", "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.orientation);
        const int stride = c.orientation == std::string("L") ? 66 : 81;
        ViewerWindow w(Report(3, stride), c.orientation, std::vector<std::string>{"Sales"},
                       std::vector<std::string>{c.option, c.orientation});
        InstallPrintProgram(w.Folder());
        Store(1);
        w.Click("ToolButton2");  // page 2
        const auto shown = w->Pages[1];
        EXPECT_EQ(PrintPageOf(w), std::vector<std::string>{"QPrintDialog"});

        // The report's own bytes: printer codes kept, the display swap
        // undone, the last line a form feed.
        std::vector<std::string> page = Report(3, stride);
        page = std::vector<std::string>(page.begin() + stride, page.begin() + 2 * stride);
        page.back() = "\f";
        const fs::path file = w.Folder() / "ppage.txt";
        EXPECT_EQ(ReadFile(file), Expected(page));
        EXPECT_EQ(page.size(), static_cast<size_t>(stride));

        // The page list keeps the screen's order and the form feed.
        auto listed = shown;
        listed.back() = "\f";
        EXPECT_EQ(w->Pages[1], listed);
        if (std::string(c.option) == "YS") {
            EXPECT_EQ(listed[2], page[static_cast<size_t>(stride) - 3]);
        }
        EXPECT_EQ(w->Pages[0].back(), "p0 l" + std::to_string(stride - 1)) << "other pages stay";

        // One argument each, the path whole; no job of its own.
        const auto started = PrintProgramStart(w.Folder());
        ASSERT_TRUE(started);
        EXPECT_EQ(started->argv, (std::vector<std::string>{(w.Folder() / "darvik.exe").string(), file.string(),
                                                           c.option, c.orientation}));
        EXPECT_TRUE(server_.Jobs().empty());

        // Again on the same page: the same file.
        EXPECT_EQ(PrintPageOf(w), std::vector<std::string>{"QPrintDialog"});
        EXPECT_EQ(ReadFile(file), Expected(page));
        EXPECT_TRUE(PrintProgramStart(w.Folder()));
        // A zoom shows the page ending in the form feed.
        w.Trigger("PrintSelectedText1");
        EXPECT_EQ(w->RichEdit1().Line(stride - 1), "\f");
    }
}

TEST_F(PrintPage, AProgramFolderWithBlanksReachesThePrintProgramWhole) {
    for (const bool withOption : {true, false}) {
        SCOPED_TRACE(withOption);
        const auto tail = withOption ? std::nullopt
                                     : std::optional<std::vector<std::string>>(std::vector<std::string>{});
        ViewerWindow w(Report(1, 81), "P", std::vector<std::string>{"Sales"}, tail, "program folder with  blanks ");
        InstallPrintProgram(w.Folder());
        Store(1);
        EXPECT_EQ(PrintPageOf(w), std::vector<std::string>{"QPrintDialog"});
        const auto started = PrintProgramStart(w.Folder());
        ASSERT_TRUE(started);
        // Without a display option it gets an empty argument.
        EXPECT_EQ(started->argv,
                  (std::vector<std::string>{(w.Folder() / "darvik.exe").string(),
                                            (w.Folder() / "ppage.txt").string(), withOption ? "N" : "", "P"}));
        EXPECT_EQ(started->folder, fs::current_path().string()) << "no working folder of its own";
    }
}

TEST_F(PrintPage, CancellingThePrintDialogWritesNothingAndLeavesThePageList) {
    ViewerWindow w(Report(2, 81), "P", std::vector<std::string>{"Sales"}, std::vector<std::string>{"YS", "P"});
    InstallPrintProgram(w.Folder());
    Store(1);
    const auto pages = w->Pages;
    EXPECT_EQ(PrintPageOf(w, false), std::vector<std::string>{"QPrintDialog"});
    EXPECT_FALSE(fs::exists(w.Folder() / "ppage.txt"));
    EXPECT_EQ(w->Pages, pages);
    EXPECT_FALSE(PrintProgramStart(w.Folder(), false));
}

// The file is made beside the old one and renamed over it: when it cannot
// be made, the message names ppage.txt and the old file stays whole; the
// page list keeps the form feed and, with "YS", the report's order.
TEST_F(PrintPage, AFileThatCannotBeMadeEndsTheCommandWithTheSystemsReason) {
    ViewerWindow w(Report(2, 81), "P", std::vector<std::string>{"Sales"}, std::vector<std::string>{"YS", "P"});
    InstallPrintProgram(w.Folder());
    Store(1);
    // Something ppage.txt cannot replace, whoever runs the test.
    fs::create_directories(w.Folder() / "ppage.txt" / "in the way");
    const auto shown = w->Pages[0];
    ModalDriver modals;
    modals.Then(AcceptPrintDialog());
    w.Click("ToolButton15");
    EXPECT_EQ(modals.Messages(), std::vector<std::string>{"Cannot create file \"" +
                                                          (w.Folder() / "ppage.txt").string() +
                                                          "\". Is a directory"});
    auto reportOrder = shown;
    std::swap(reportOrder[2], reportOrder[78]);
    reportOrder.back() = "\f";
    EXPECT_EQ(w->Pages[0], reportOrder);
    EXPECT_FALSE(PrintProgramStart(w.Folder(), false));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(w.Folder())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Casbrel.cbl", "config", "darvik.exe", "ppage.txt", "report.txt"}));
}

// Both print commands read the stored choice first; without a printer to
// make current they end with the message and print, write and start nothing.
TEST_F(PrintPage, BothCommandsEndBeforeTheDialogWithoutAPrinterToUse) {
    struct Case {
        std::optional<int> useDefault;
        std::optional<std::string> deviceName;
        bool withDefault;
        std::string message;
    };
    const Case cases[] = {
        {std::nullopt, std::string("Office"), true, "Failed to get data for 'UseDefault'"},
        {0, std::string("Gone"), true, "Printer selected is not valid"},
        {0, std::nullopt, true, "Printer selected is not valid"},
        {1, std::string("Office"), false, "There is no default printer"},
    };
    for (const char* command : {"ToolButton1", "ToolButton15"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.message);
            if (c.withDefault) {
                ASSERT_TRUE(server_.SetDefault("Office"));
            } else {
                // No default: the queue taken away and brought back without one.
                ASSERT_TRUE(server_.RemoveQueue("Office"));
                ASSERT_TRUE(server_.AddQueue("Office", {"Letter", 18}));
            }
            ViewerWindow w(Report(2, 81), "P");
            InstallPrintProgram(w.Folder());
            Store(c.useDefault, c.deviceName);
            const auto pages = w->Pages;
            ModalDriver modals;
            w.Click(command);
            EXPECT_EQ(modals.Seen(), std::vector<std::string>{"message: " + c.message});
            EXPECT_EQ(w->Pages, pages);
            EXPECT_FALSE(fs::exists(w.Folder() / "ppage.txt"));
            EXPECT_FALSE(PrintProgramStart(w.Folder(), false));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(server_.Jobs().empty());
}
