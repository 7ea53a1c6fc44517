// The printer dialog of Print Setup on its real widgets, over a print
// server of the test's own with the queues Label, Office (the default) and
// Wide; the settings file after each step and the main window's third
// status panel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "output/SelectPrinter.h"
#include "tests/app/ViewerWindow.h"
#include "tests/common/CupsServer.h"
#include "tests/common/ModalDriver.h"
#include "tests/output/PrintTesting.h"

using namespace print_testing;

namespace {

// Gives each test a print server of its own, and through Setup a dialog that is opened, worked by
// the test's step and closed again. The tests prepare the settings with Store before Setup, since
// the dialog reads them while it is created, and read them back with Stored inside the step or
// after it. What a step expects is checked while the dialog is still open; what closing does is
// checked after Setup returns.
class PrinterDialog : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes the test framework skip the test's body, so no test runs
        // against a server that is missing queues.
        ASSERT_TRUE(server_.Usable());
        // The queues are added out of alphabetical order on purpose for the checks: the tests
        // expect Label, Office, Wide, which cannot come from the order of adding.
        for (const char* queue : {"Office", "Label", "Wide"}) ASSERT_TRUE(server_.AddQueue(queue, {"Letter", 18}));
        ASSERT_TRUE(server_.SetDefault("Office"));
    }

    // Print Setup on the window; `step` works the dialog while it is open
    // and closes it (or leaves that to the end of the test: closed then).
    static std::vector<std::string> Setup(ViewerWindow& w, const std::function<void(TForm2&)>& step) {
        // The driver must exist before the click, because the click does not return until the
        // dialog has closed. That also makes it sound to capture the step and the local pointer by
        // reference.
        ModalDriver modals;
        // A QPointer turns null by itself when its object is destroyed, so it can be asked about
        // the dialog after the dialog is gone; a plain pointer would dangle.
        QPointer<TForm2> shown;
        modals.Then([&step, &shown](QWidget* window) {
            auto* dialog = qobject_cast<TForm2*>(window);
            // ASSERT leaves the lambda and not the test: the failure is recorded, the step is
            // skipped and Setup carries on.
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog, Form2);
            shown = dialog;
            step(*dialog);
            // A step that closed the dialog itself has left it hidden, and then nothing more is
            // done. Otherwise the dialog is rejected here, or the click on btnSetup would not come
            // back.
            if (dialog->isVisible()) dialog->reject();
        });
        w.Click("btnSetup");
        EXPECT_EQ(Form2, nullptr);
        EXPECT_TRUE(shown.isNull()) << "freed when closed";
        return modals.Seen();
    }

    CupsServer server_;
};

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// names.
std::vector<std::string> Entries(TForm2& d) {
    std::vector<std::string> entries;
    for (int i = 0; i < d.ListView1()->topLevelItemCount(); ++i)
        entries.push_back(d.ListView1()->topLevelItem(i)->text(0).toStdString());
    return entries;
}

// The selection and the focus mark are separate states of a Qt item view, so this can name a
// printer while Marked gives "(none)". The missing OutputDirection test relies on that difference.
std::string Selected(TForm2& d) {
    const auto items = d.ListView1()->selectedItems();
    return items.isEmpty() ? "(none)" : items.first()->text(0).toStdString();
}

// The entry with the focus mark.
std::string Marked(TForm2& d) {
    QTreeWidgetItem* item = d.ListView1()->currentItem();
    return item ? item->text(0).toStdString() : "(none)";
}

// Clicks the middle of the row as a user would. The event goes to the viewport because item views
// take their mouse input there and visualItemRect is in its coordinates. The row has to be
// scrolled into view, and exactly one entry must carry the name, or the click is not made.
void ClickEntry(TForm2& d, const std::string& name) {
    QTreeWidget* list = d.ListView1();
    const auto found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Sends the key to the widget that has the focus within the dialog, or to the dialog itself when
// none has. Pending events are then processed, so that focus moves and handlers are done before
// the caller checks their result.
void Key(TForm2& d, Qt::Key key) {
    QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(target, key);
    QApplication::processEvents();
}

// Both halves must hold: the list takes no input, and its background has the button colour. In
// selected mode the background is white instead.
bool GreyList(TForm2& d) {
    return !d.ListView1()->isEnabled() &&
           d.ListView1()->palette().color(QPalette::Base) == d.ListView1()->palette().color(QPalette::Button);
}

}  // namespace

// Follows a system with no stored printer choice through two openings: the first ends its setup at
// the missing UseDefault, the second finds the 0 that the first one stored.
TEST_F(PrinterDialog, FirstPrintSetupOnAFreshSystemSaysUseDefaultIsMissingThenOffersThePrinters) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    // The parts are UseDefault, DeviceName and OutputDirection, a dash standing for a value that
    // is not there. Only the last one exists before the first Print Setup.
    EXPECT_EQ(Stored(), "- - 0") << "the main window made OutputDirection";
    const auto seen = Setup(w, [&](TForm2& d) {
        // As the form sets it up.
        EXPECT_EQ(d.RadioGroup2().ItemIndex(), 0);
        EXPECT_EQ(d.RadioGroup1().ItemIndex(), 0);
        // The list is still empty although the server has three queues, and the radio groups show
        // the form's own starting values: the setup did not get past the failed read.
        EXPECT_EQ(Entries(d), std::vector<std::string>{});
        EXPECT_FALSE(d.CheckBox1()->isChecked());
        // A click on the chosen "Use Default Printer" changes nothing.
        QTest::mouseClick(d.RadioGroup2().Item(0), Qt::LeftButton);
        EXPECT_EQ(Stored(), "- - 0");
        // Unlike the click before it, this one changes the choice, and so fills the list and
        // writes UseDefault 0. No name is written, because no printer is selected yet.
        QTest::mouseClick(d.RadioGroup2().Item(1), Qt::LeftButton);
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"Label", "Office", "Wide"}));
        EXPECT_EQ(Selected(d), "(none)");
        EXPECT_TRUE(d.ListView1()->isEnabled());
        EXPECT_EQ(d.ListView1()->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(Stored(), "0 - 0");
        // Close with nothing selected stores nothing.
        QTest::mouseClick(d.Button3(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // The message stands before the form's name because the read fails while the dialog is being
    // created; the dialog opens all the same.
    EXPECT_EQ(seen, (std::vector<std::string>{"message: Failed to get data for 'UseDefault'", "TForm2"}));
    EXPECT_EQ(Stored(), "0 - 0");
    EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: ");

    // The next time: selected mode, nothing stored matches, nothing marked.
    EXPECT_EQ(Setup(w, [&](TForm2& d) {
                  EXPECT_EQ(d.RadioGroup2().ItemIndex(), 1);
                  EXPECT_EQ(Entries(d), (std::vector<std::string>{"Label", "Office", "Wide"}));
                  EXPECT_EQ(Selected(d), "(none)");
                  EXPECT_EQ(Marked(d), "(none)");
                  // In selected mode the list takes the focus even when no entry is selected or
                  // marked.
                  EXPECT_EQ(d.focusWidget(), d.ListView1());
              }),
              std::vector<std::string>{"TForm2"});
    EXPECT_EQ(Stored(), "0 - 0");
}

TEST_F(PrinterDialog, EveryChoiceIsStoredAtOnceAndShownInTheStatusBar) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    // The two stored values disagree with the server: default mode, but the name of a printer that
    // is not the default. Opening the dialog settles this in favour of the mode.
    Store(1, "Label");
    Setup(w, [&](TForm2& d) {
        // Default mode: the default printer alone, greyed, stored as the name.
        EXPECT_EQ(d.RadioGroup2().ItemIndex(), 0);
        EXPECT_EQ(Entries(d), std::vector<std::string>{"Office"});
        EXPECT_EQ(Selected(d), "Office");
        EXPECT_TRUE(GreyList(d));
        // Merely opening the dialog has replaced "Label" with the default printer's name.
        EXPECT_EQ(Stored(), "1 'Office' 0");
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Office");

        QTest::mouseClick(d.RadioGroup2().Item(1), Qt::LeftButton);
        EXPECT_EQ(Entries(d), (std::vector<std::string>{"Label", "Office", "Wide"}));
        // Going over to selected mode keeps Office, the name in the settings at that moment. The
        // earlier "Label" does not come back, since opening the dialog overwrote it.
        EXPECT_EQ(Selected(d), "Office");
        EXPECT_FALSE(GreyList(d));
        EXPECT_EQ(Stored(), "0 'Office' 0");

        ClickEntry(d, "Label");
        EXPECT_EQ(Selected(d), "Label");
        EXPECT_EQ(Stored(), "0 'Label' 0");
        // The choice has to reach four places at once: the list, the settings file, the dialog's
        // global and the main window's status panel.
        EXPECT_EQ(DialogDeviceName, "Label");
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Label");

        // Going back to default mode drops the printer just picked: the list shrinks to Office and
        // the stored name changes from Label to Office.
        QTest::mouseClick(d.RadioGroup2().Item(0), Qt::LeftButton);
        EXPECT_EQ(Entries(d), std::vector<std::string>{"Office"});
        EXPECT_TRUE(GreyList(d));
        EXPECT_EQ(Stored(), "1 'Office' 0");
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Office");

        QTest::mouseClick(d.RadioGroup1().Item(1), Qt::LeftButton);
        EXPECT_EQ(Stored(), "1 'Office' 1");
        // The main window's value follows at once, while the dialog is still open.
        EXPECT_EQ(w->ViewerOutputDirection, 1);
        EXPECT_EQ(DialogOutputDirection, 1);
    });
    // Setup rejected the dialog after the step, and that neither undid nor changed what the clicks
    // had stored.
    EXPECT_EQ(Stored(), "1 'Office' 1");
}

TEST_F(PrinterDialog, AStoredNameWithBlanksSelectsItsPrinterAndIsStoredWithout) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    // Blanks on both sides and a tab: the name matches its printer only once they are taken off,
    // and opening the dialog writes the bare name back.
    Store(0, "  Wide \t");
    Setup(w, [&](TForm2& d) {
        EXPECT_EQ(Selected(d), "Wide");
        EXPECT_EQ(Marked(d), "Wide");
        EXPECT_EQ(d.focusWidget(), d.ListView1());
        EXPECT_EQ(Stored(), "0 'Wide' 0");
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Wide");
    });
}

// More printers than the list shows at once: the stored one is scrolled
// into view when the dialog opens, unless some of it shows already.
TEST_F(PrinterDialog, TheStoredPrinterIsScrolledIntoViewWhereItDoesNotShow) {
    // Numbers of equal length make alphabetical order the same as numeric order. With Label,
    // Office and Wide the list has 15 entries, and Wide is the last of them.
    for (int i = 1; i <= 12; ++i) ASSERT_TRUE(server_.AddQueue("Q" + std::to_string(100 + i), {"Letter", 18}));
    ViewerWindow w(NumberedReport(1, 81), "P");
    // Label, Office, Q101 ... Q112, Wide: the row that the list's lower edge cuts.
    std::string cut;
    // Label is the first entry, so the list opens unscrolled and the row positions measured in
    // this first pass are those of the top of the list.
    Store(0, "Label");
    Setup(w, [&](TForm2& d) {
        QTreeWidget* list = d.ListView1();
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        const int bottom = list->viewport()->height();
        for (int i = 0; i < list->topLevelItemCount() && cut.empty(); ++i) {
            const QRect row = list->visualItemRect(list->topLevelItem(i));
            // QRect's bottom is the last pixel inside the row. With a viewport 150 pixels high and
            // rows of 17, the row from 136 to 152 is cut, as 136 < 150 and 152 >= 150. At a height
            // of 153 the same row fits whole, the next one starts outside, and no row is cut.
            if (row.top() < bottom && row.bottom() >= bottom) cut = list->topLevelItem(i)->text(0).toStdString();
        }
    });
    // Without a cut row the first case below would have no printer to store, so the test stops
    // here.
    ASSERT_FALSE(cut.empty()) << "the rows end at the list's edge";
    struct Case {
        std::string stored;
        bool scrolled;
    };
    // The cut row shows in part and must leave the list where it is; Wide lies below the edge and
    // must move it.
    for (const auto& c : {Case{cut, false}, Case{"Wide", true}}) {
        SCOPED_TRACE(c.stored);
        Store(0, c.stored);
        Setup(w, [&](TForm2& d) {
            QTreeWidget* list = d.ListView1();
            EXPECT_EQ(Selected(d), c.stored);
            EXPECT_EQ(list->verticalScrollBar()->value() > 0, c.scrolled);
            // Touching the viewport is enough, because the cut row is never wholly inside it.
            EXPECT_TRUE(list->visualItemRect(list->selectedItems().value(0)).intersects(list->viewport()->rect()));
        });
    }
}

// Close stores the selected printer once more; the title bar's close box
// and Esc on a button do not; Esc in the list is Close.
TEST_F(PrinterDialog, CloseAndEscStoreTheSelectedPrinterOnceMore) {
    // Each case closes the dialog in another way and then looks at whether the selected name was
    // written again.
    struct Case {
        const char* road;
        bool stores;
    };
    const Case cases[] = {{"Close", true}, {"Esc in the list", true}, {"close box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        ViewerWindow w(NumberedReport(1, 81), "P");
        Store(0, "Label");
        Setup(w, [&](TForm2& d) {
            // Changes the name behind the dialog's back and leaves UseDefault as it is. From here
            // on the stored name tells the two outcomes apart: "Label" means that something wrote
            // the selection, "changed meanwhile" that nothing did.
            Store(std::nullopt, "changed meanwhile");
            // Clicks on what is chosen already change nothing and store nothing.
            ClickEntry(d, "Label");
            QTest::mouseClick(d.RadioGroup2().Item(1), Qt::LeftButton);
            QTest::mouseClick(d.RadioGroup1().Item(0), Qt::LeftButton);
            EXPECT_EQ(Stored(), "0 'changed meanwhile' 0");
            // Esc is tried on a button first, since the same key closes the dialog when the list
            // has the focus.
            d.Button1()->setFocus();
            Key(d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible()) << "Esc on a button does nothing";
            if (c.road == std::string("Close")) {
                QTest::mouseClick(d.Button3(), Qt::LeftButton);
            } else if (c.road == std::string("close box")) {
                d.close();
            } else {
                // The focus must return to the list here: the Esc before left it on Button1, where
                // the key would do nothing again.
                d.ListView1()->setFocus();
                Key(d, Qt::Key_Escape);
            }
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(Stored(), c.stores ? "0 'Label' 0" : "0 'changed meanwhile' 0");
    }
}

TEST_F(PrinterDialog, TheHiddenCheckBoxIsReachedByTabAndSwitchedWithTheSpaceBar) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    Store(0, "Label");
    Setup(w, [&](TForm2& d) {
        // The box takes up 8 to 344 across and 256 to 272 down, which lies within the output
        // group's 2 to 347 and 241 to 281. It is hidden by what lies over it, not by being
        // invisible, and so can still take the focus.
        EXPECT_TRUE(d.CheckBox1()->visibleRegion().isEmpty()) << "covered by the output group";
        EXPECT_EQ(d.focusWidget(), d.ListView1());
        // The walk starts at the list, which has the focus because a printer is selected, and
        // reaches the box at the fourth Tab.
        const std::vector<QWidget*> chain{d.Button1(), d.Button2(), d.Button3(), d.CheckBox1()};
        for (QWidget* next : chain) {
            Key(d, Qt::Key_Tab);
            EXPECT_EQ(d.focusWidget(), next);
        }
        // Ticking the box does what "Use Default Printer" does to the settings: Label gives way to
        // the default printer and UseDefault becomes 1.
        Key(d, Qt::Key_Space);
        EXPECT_TRUE(d.CheckBox1()->isChecked());
        EXPECT_EQ(Selected(d), "Office");
        EXPECT_EQ(Marked(d), "Office");
        EXPECT_EQ(Stored(), "1 'Office' 0");
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Office");
        // Another printer unticks it.
        ClickEntry(d, "Wide");
        // The box follows the list as well as steering it: picking a printer that is not the
        // default takes the tick away and stores 0.
        EXPECT_FALSE(d.CheckBox1()->isChecked());
        EXPECT_EQ(Stored(), "0 'Wide' 0");
        // Ticked again and unticked with the space bar.
        d.CheckBox1()->setFocus();
        Key(d, Qt::Key_Space);
        EXPECT_EQ(Stored(), "1 'Office' 0");
        Key(d, Qt::Key_Space);
        // Unticking changes the mode alone. The name stays Office, so the printer used is the same
        // until another one is picked.
        EXPECT_EQ(Stored(), "0 'Office' 0");
        EXPECT_EQ(Selected(d), "Office");
    });
}

TEST_F(PrinterDialog, TheStoredOutputDirectionIsKeptWithinTheGroupsItems) {
    struct Case {
        int stored;
        int shown;
        int storedBack;
    };
    // A value past the last item is cut to it and written back: 5 shows as 1 and is stored as 1. A
    // negative value shows no chosen button and is not written back, so -7 shows as -1 but stays
    // -7 in the settings.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {5, 1, 1}, {-1, -1, -1}, {-7, -1, -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ViewerWindow w(NumberedReport(1, 81), "P");
        Store(0, "Office", c.stored);
        Setup(w, [&](TForm2& d) {
            EXPECT_EQ(d.RadioGroup1().ItemIndex(), c.shown);
            EXPECT_EQ(Stored(), "0 'Office' " + std::to_string(c.storedBack));
            // With no button chosen the main window gets 0, the same as for face up, and not the
            // negative number.
            EXPECT_EQ(w->ViewerOutputDirection, c.shown == 1 ? 1 : 0);
            // A click brings each starting value, the negative ones included, back to 0. Where
            // item 0 was chosen already the click changes nothing and 0 is simply still there.
            QTest::mouseClick(d.RadioGroup1().Item(0), Qt::LeftButton);
            EXPECT_EQ(Stored(), "0 'Office' 0");
            EXPECT_EQ(w->ViewerOutputDirection, 0);
        });
    }
}

// Where the list does not take the focus, the first control in tab order
// has it when the dialog opens: the output group's chosen button, so that
// an arrow key turns the output direction and not the printer choice.
TEST_F(PrinterDialog, WithoutTheListTheOutputGroupHasTheFocusFirst) {
    struct Case {
        const char* what;
        std::optional<int> useDefault;
        int outputDirection;
        int focused;
        const char* storedAfterTheArrow;
    };
    // Only the last number of the stored text turns with the arrow. The fresh system keeps both of
    // its dashes, which shows that the key did not touch the printer choice.
    const Case cases[] = {
        {"fresh system", std::nullopt, 0, 0, "- - 1"},
        {"default printer", 1, 0, 0, "1 'Office' 1"},
        {"default printer, face down", 1, 1, 1, "1 'Office' 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerWindow w(NumberedReport(1, 81), "P");
        Store(c.useDefault, std::nullopt, c.outputDirection);
        Setup(w, [&](TForm2& d) {
            // The group is entered at its chosen button, so face down starts on item 1 and not on
            // the first one.
            EXPECT_EQ(d.focusWidget(), d.RadioGroup1().Item(c.focused));
            // The arrow keys go to the active window's focus: the viewer's own
            // activation at start may still be on its way.
            for (int i = 0; i < 200 && QApplication::activeWindow() != &d; ++i) {
                d.activateWindow();
                QTest::qWait(10);
            }
            // The key points towards the other of the two buttons: right from item 0, left from
            // item 1. The index expected afterwards is therefore 1 - focused.
            Key(d, c.focused == 0 ? Qt::Key_Right : Qt::Key_Left);
            EXPECT_EQ(d.RadioGroup1().ItemIndex(), 1 - c.focused);
            EXPECT_EQ(d.RadioGroup2().ItemIndex(), 0);
            EXPECT_EQ(Stored(), c.storedAfterTheArrow);
        });
    }
}

TEST_F(PrinterDialog, CalibrationTestsStartThePrintProgramAndSaySo) {
    struct Case {
        const char* control;
        const char* orientation;
        const char* thirdLine;
    };
    // Each test page can be started in two ways, by a button and by an entry of the list's menu,
    // and both must give the same message and the same arguments.
    const Case cases[] = {
        {"Button1", "P", "80 Line Height X 111 Characters Width"},
        {"PrintPortraitCalibrationTest1", "P", "80 Line Height X 111 Characters Width"},
        {"Button2", "L", "65 Line Height X 137 Characters Width"},
        {"LandscapeCalibrationTest1", "L", "65 Line Height X 137 Characters Width"},
    };
    // The folder's name holds a blank and ends in one, so a path that was split or trimmed on its
    // way to the print program would show up in the argument comparison.
    ViewerWindow w(NumberedReport(1, 81), "P", std::vector<std::string>{"Sales"}, std::nullopt, "calibration in ");
    InstallPrintProgram(w.Folder());
    Store(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const auto seen = Setup(w, [&](TForm2& d) {
            // The menu entries are actions and not push buttons, so the first lookup gives null
            // for them and they are triggered directly.
            if (auto* button = d.findChild<QPushButton*>(c.control)) QTest::mouseClick(button, Qt::LeftButton);
            else d.findChild<QAction*>(c.control)->trigger();
            // The test page does not close the dialog; Setup does that afterwards.
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(seen, (std::vector<std::string>{"TForm2", std::string("message: ") +
                                                                "A Test Page has been sent to your printer.\n"
                                                                "Output should consist of a single page.\n" +
                                                                c.thirdLine +
                                                                "\n\nIf your printer prints more than one page "
                                                                "please contact Vantrell Technical Support."}));
        const auto started = PrintProgramStart(w.Folder());
        ASSERT_TRUE(started);
        EXPECT_EQ(started->argv,
                  (std::vector<std::string>{(w.Folder() / "darvik.exe").string(), "TEST", c.orientation}));
        // Here the print program starts in its own folder, whereas Print Page starts it in the
        // viewer's current one.
        EXPECT_EQ(started->folder, w.Folder().string());
        EXPECT_EQ(AppDir, w.Folder().string());
    }
    // Without the print program the box comes all the same.
    fs::remove(w.Folder() / "darvik.exe");
    const auto seen = Setup(w, [&](TForm2& d) { QTest::mouseClick(d.Button2(), Qt::LeftButton); });
    // The size is checked first because the next line reads the second entry.
    ASSERT_EQ(seen.size(), 2u);
    // rfind from position 0 can match at the very start only, so 0 means that the message begins
    // with this text.
    EXPECT_EQ(seen[1].rfind("message: A Test Page has been sent", 0), 0u);
}

// OutputDirection taken away after the main window made it: the creation
// stops at that read, with the printer choice already made.
TEST_F(PrinterDialog, AMissingOutputDirectionEndsTheCreationThere) {
    // The window has to come first: it creates OutputDirection when it starts, and would put the
    // value back if the file were written before it.
    ViewerWindow w(NumberedReport(1, 81), "P");
    // Opening the stream empties the file, so writing just these two values is what removes
    // OutputDirection. The temporary stream is closed at the end of the statement, before the
    // dialog reads the file.
    std::ofstream(platform::Registry::DefaultFilePath())
        << "[\\x5CSoftware\\x5CVantrell\\x5CVer36\\x5CPrinter]\nDeviceName=string:Wide\nUseDefault=integer:0\n";
    const auto seen = Setup(w, [&](TForm2& d) {
        EXPECT_EQ(d.RadioGroup2().ItemIndex(), 1);
        EXPECT_EQ(Selected(d), "Wide");
        // Wide is selected but has no focus mark, unlike in the other tests with a stored printer:
        // the mark is given after the read that failed.
        EXPECT_EQ(Marked(d), "(none)");
        EXPECT_EQ(d.RadioGroup1().ItemIndex(), 0);
        EXPECT_EQ(Stored(), "0 'Wide' -");
        // The dialog remains usable after the failed read, and a click on the output group creates
        // the missing value.
        QTest::mouseClick(d.RadioGroup1().Item(1), Qt::LeftButton);
        EXPECT_EQ(Stored(), "0 'Wide' 1");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"message: Failed to get data for 'OutputDirection'", "TForm2"}));
}

// A write that fails ends the handler it happens in, and the handlers
// around it: the message is shown, nothing after the write happens.
TEST_F(PrinterDialog, AFailedSettingsWriteEndsTheHandlerWithTheMessage) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    Store(0, "Label");
    const fs::path file = platform::Registry::DefaultFilePath();
    const auto seen = Setup(w, [&](TForm2& d) {
        // The store cannot be read or written while a folder stands in its place.
        fs::rename(file, file.string() + ".away");
        fs::create_directory(file);
        // The click leads to the default printer being selected, whose handler tries to store its
        // name. That write fails first, so the message names DeviceName, and neither the status
        // panel nor UseDefault is reached.
        QTest::mouseClick(d.RadioGroup2().Item(0), Qt::LeftButton);
        EXPECT_EQ(w->StatusPanelText(2), "Vantrell Printer: Label") << "the selection's handler ended first";
        // The folder has to go before the file can take its name again. It is still empty, which
        // remove needs.
        fs::remove(file);
        fs::rename(file.string() + ".away", file);
        // This can be read only now that the real file is back. Setup must also find the settings
        // in order when it closes the dialog.
        EXPECT_EQ(Stored(), "0 'Label' 0") << "nor was UseDefault written";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"TForm2", "message: Failed to set data for 'DeviceName'"}));
}

TEST_F(PrinterDialog, TheFormAsItsDescriptionBuildsIt) {
    ViewerWindow w(NumberedReport(1, 81), "P");
    // Selected mode with output direction 0 is what the checks below build on: the list has
    // entries, it can take the focus, and the chosen buttons are item 1 of the printer group and
    // item 0 of the output group.
    Store(0, "Office");
    Setup(w, [&](TForm2& d) {
        EXPECT_EQ(d.windowTitle(), "Select Printer For Vantrell Reports");
        EXPECT_EQ(d.size(), QSize(350, 338));
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(d.windowFlags() & Qt::Tool);
        struct Part {
            QWidget* widget;
            QRect place;
            const char* text;
            bool hand;
        };
        // The list has no text to compare, hence the null; the casts in the loop compare a title
        // for group boxes and a label for buttons and pass over the list.
        const Part parts[] = {
            {d.RadioGroup2().Box(), {0, 0, 350, 57}, "Vantrell Report Printer", false},
            {d.ListView1(), {0, 57, 350, 176}, nullptr, true},
            {d.RadioGroup1().Box(), {2, 241, 346, 41}, "Printer Output", true},
            {d.CheckBox1(), {8, 256, 337, 17}, "Use System Default Printer", false},
            {d.Button1(), {8, 296, 113, 25}, "Portrait Test", true},
            {d.Button2(), {124, 296, 113, 25}, "Landscape Test", true},
            {d.Button3(), {272, 296, 75, 25}, "Close", true},
        };
        for (const auto& p : parts) {
            SCOPED_TRACE(p.widget->objectName().toStdString());
            EXPECT_EQ(p.widget->geometry(), p.place);
            if (auto* box = qobject_cast<QGroupBox*>(p.widget)) {
                EXPECT_EQ(box->title().toStdString(), p.text);
            }
            if (auto* button = qobject_cast<QAbstractButton*>(p.widget)) {
                EXPECT_EQ(button->text().toStdString(), p.text);
            }
            // A widget without a cursor of its own reports its parent's, so this checks the shape
            // the user sees and not where it was set.
            EXPECT_EQ(p.widget->cursor().shape() == Qt::PointingHandCursor, p.hand);
        }
        EXPECT_EQ(d.RadioGroup2().Item(0)->text(), "Use Default Printer");
        EXPECT_EQ(d.RadioGroup2().Item(1)->text(), "Use Selected Printer");
        EXPECT_EQ(d.RadioGroup1().Item(0)->text(), "Face Up (Most Printers)");
        EXPECT_EQ(d.RadioGroup1().Item(1)->text(), "Face Down (Tractor Feed)");
        EXPECT_EQ(d.RadioGroup1().Box()->toolTip(), "Set this option for to print reports in correct page order");
        EXPECT_EQ(d.ListView1()->headerItem()->text(0), "Printers Currently Installed");
        EXPECT_FALSE(d.ListView1()->header()->sectionsClickable());
        EXPECT_FALSE(d.ListView1()->topLevelItem(0)->icon(0).isNull());
        // Tab order from the output group round to the printer group and back.
        const std::vector<QWidget*> order{d.RadioGroup1().Item(0), d.ListView1(),  d.Button1(),
                                          d.Button2(),  d.Button3(),  d.CheckBox1(),
                                          d.RadioGroup2().Item(1), d.RadioGroup1().Item(0)};
        // Tab enters a radio group at its chosen button, so each group counts as one stop. Eight
        // entries make seven steps, and the last leads back to the start, which shows that the
        // circle is closed.
        d.RadioGroup1().Item(0)->setFocus();
        for (size_t i = 1; i < order.size(); ++i) {
            Key(d, Qt::Key_Tab);
            EXPECT_EQ(d.focusWidget(), order[i]) << i;
        }
        // The list's menu: the two calibration tests.
        std::vector<std::string> items;
        for (QAction* a : d.PopupMenu1()->actions()) items.push_back(a->text().toStdString());
        EXPECT_EQ(items, (std::vector<std::string>{"Portrait Calibration Test", "Landscape Calibration Test"}));
    });
}

// The blanks around the entry go first, then everything from the first " on " onwards: "  HP on
// Ne01: on x  " gives "HP". The match needs lower case and a blank on both sides, so "Printer ON
// LPT1:", "Canon on" and "on LPT1:" stay whole. What is left is not trimmed again: in "A  on B"
// the match begins at the second blank, and "A " keeps the first.
TEST(StripPortSuffix, GivesThePrinterNameBeforeThePortWithoutBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"Office", "Office"},
        {"  Office  ", "Office"},
        {"HP LaserJet on LPT1:", "HP LaserJet"},
        {"  HP on Ne01: on x  ", "HP"},
        {"Printer ON LPT1:", "Printer ON LPT1:"},
        {"Canon on", "Canon on"},
        {"on LPT1:", "on LPT1:"},
        {"A  on B", "A "},
        {"", ""},
    };
    for (const auto& [entry, name] : cases) EXPECT_EQ(StripPortSuffix(entry), name) << entry;
}
