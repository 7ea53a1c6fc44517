// Without a print server the system has no printers: the printer dialog
// lists none and stores no printer name, and the print commands say why
// they cannot print.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include "output/SelectPrinter.h"
#include "tests/app/ViewerWindow.h"
#include "tests/common/ModalDriver.h"
#include "tests/output/PrintTesting.h"

using namespace print_testing;

namespace {

// Points CUPS at a socket and a server root under a temporary path that nothing here creates, so a
// printer lookup in this process finds no server. TearDown removes both variables instead of
// restoring earlier values, so a value set before the test run does not survive it.
class NoPrintServer : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side from sharing the path.
        const fs::path nowhere = fs::temp_directory_path() / ("no-cups-" + std::to_string(::getpid()));
        ::setenv("CUPS_SERVER", (nowhere / "cups.sock").c_str(), 1);
        ::setenv("CUPS_SERVERROOT", nowhere.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("CUPS_SERVER");
        ::unsetenv("CUPS_SERVERROOT");
    }
};

}  // namespace

// Stored() gives UseDefault, the quoted DeviceName and OutputDirection, with a dash for a missing
// value. The dash in the middle must therefore stay through each click and through Close.
TEST_F(NoPrintServer, TheDialogListsNoPrinterAndStoresNoName) {
    ViewerWindow w(NumberedReport(2, 81), "P");
    ModalDriver modals;
    modals.Then([&](QWidget* window) {
        auto* d = qobject_cast<TForm2*>(window);
        ASSERT_TRUE(d);
        QTest::mouseClick(d->RadioGroup2().Item(1), Qt::LeftButton);
        EXPECT_EQ(d->ListView1()->topLevelItemCount(), 0);
        EXPECT_EQ(Stored(), "0 - 0");
        QTest::mouseClick(d->RadioGroup2().Item(0), Qt::LeftButton);
        EXPECT_EQ(d->ListView1()->topLevelItemCount(), 0);
        EXPECT_EQ(Stored(), "1 - 0");
        d->CheckBox1()->click();
        EXPECT_EQ(Stored(), "1 - 0");
        QTest::mouseClick(d->Button3(), Qt::LeftButton);
    });
    w.Click("btnSetup");
    // The first message comes before the dialog, because UseDefault was not stored yet. The other
    // two come while it is open, and UseDefault still ends up as 1 in spite of them.
    EXPECT_EQ(modals.Seen(), (std::vector<std::string>{"message: Failed to get data for 'UseDefault'", "TForm2",
                                                       "message: There is no default printer",
                                                       "message: There is no default printer"}));
    EXPECT_EQ(Stored(), "1 - 0");
    EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: ");
}

TEST_F(NoPrintServer, ThePrintCommandsSayThereIsNoPrinterAndDoNothing) {
    ViewerWindow w(NumberedReport(2, 81), "P");
    InstallPrintProgram(w.Folder());
    for (const char* command : {"ToolButton1", "ToolButton15"}) {
        // With UseDefault 1 the stored name "Office" plays no part in the message; with 0 it is
        // the name itself that matches no printer.
        for (const auto& [useDefault, message] :
             {std::pair{1, "There is no default printer"}, {0, "Printer selected is not valid"}}) {
            SCOPED_TRACE(std::string(command) + " " + message);
            Store(useDefault, "Office");
            ModalDriver modals;
            w.Click(command);
            EXPECT_EQ(modals.Seen(), std::vector<std::string>{std::string("message: ") + message});
        }
    }
    EXPECT_FALSE(fs::exists(w.Folder() / "ppage.txt"));
    EXPECT_FALSE(PrintProgramStart(w.Folder(), false));
}
