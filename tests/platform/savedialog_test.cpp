// The save dialog: Qt's own file dialog, worked from the keyboard.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

#include "platform/qt/SaveDialog.h"
#include "tests/common/TestApp.h"

namespace fs = std::filesystem;
using platform::SaveDialog;

namespace {

// Gives every test a dialog with extension, filter and title already set, and a folder of its own
// that goes with the fixture. Run() drives the modal dialog from inside its own event loop and
// counts the question boxes it meets.
class SaveDialogTest : public ::testing::Test, public WithTestApp {
protected:
    SaveDialogTest() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, the counter the tests of
        // one process.
        dir_ = fs::temp_directory_path() / ("savedialog-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir_ / "sub");
        dialog_.SetDefaultExt("PDF");
        dialog_.SetFilter("PDF Adobe Reader Files|*.PDF");
        // \xAE is the registered sign as a single byte; the first test expects it back as the
        // UTF-8 pair \xC2\xAE, so the title is converted on its way to the window.
        dialog_.SetTitle("Save Report File as .PDF - Readable by Adobe Reader\xAE");
    }
    ~SaveDialogTest() override {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void Put(const std::string& name) { std::ofstream(dir_ / name) << "x"; }

    // Runs the dialog; once it has the focus, look(dialog) runs, then the
    // keys go to the control with the focus. A question box that appears
    // is noted and answered.
    bool Run(const std::function<void(QFileDialog&)>& look, const std::function<void(QWidget*)>& keys) {
        // Set before look() runs, because look() may handle events itself (the filter test waits
        // inside it) and the timer would then enter here again.
        bool done = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Looked at before done, since a question can only come after the keys have been sent,
            // when done is already true.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++questions_;
                box->accept();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // Until the dialog is the active window the focus widget may be null or belong
            // elsewhere, so the timer simply tries again at its next turn.
            if (done || !dialog || QApplication::activeWindow() != dialog) return;
            done = true;
            look(*dialog);
            keys(QApplication::focusWidget());
        });
        // Execute() returns only when the dialog closes, so the timer must be running before the
        // call.
        timer.start(0);
        return dialog_.Execute(nullptr);
    }

    fs::path dir_;
    SaveDialog dialog_;
    int questions_ = 0;
};

// Ctrl+A selects what the field already holds, so the typed text replaces it instead of being
// added to it; Return then accepts the dialog.
void TypeOver(QWidget* field, const std::string& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

TEST_F(SaveDialogTest, OpensWithTheNameInTheFocusedFieldAndReturnSaves) {
    dialog_.SetFileName("Sales_03-07-2026");
    std::string title, focused, proposed, filter;
    const bool saved = Run(
        [&](QFileDialog& d) {
            title = d.windowTitle().toStdString();
            QWidget* field = QApplication::focusWidget();
            focused = field ? field->objectName().toStdString() : "";
            // With another kind of widget in focus the text stays empty and the comparison below
            // fails, rather than the test crashing.
            if (auto* edit = qobject_cast<QLineEdit*>(field)) proposed = edit->text().toStdString();
            if (auto* types = d.findChild<QComboBox*>("fileTypeCombo")) filter = types->currentText().toStdString();
            // The proposed name carries no folder, so the folder shown at Return decides where the
            // file lies: here dir_ plus the name plus ".PDF".
            d.setDirectory(QString::fromStdString(dir_.string()));
        },
        [](QWidget* field) { QTest::keyClick(field, Qt::Key_Return); });
    EXPECT_TRUE(saved);
    EXPECT_EQ(title, "Save Report File as .PDF - Readable by Adobe Reader\xC2\xAE");
    EXPECT_EQ(focused, "fileNameEdit");
    EXPECT_EQ(proposed, "Sales_03-07-2026");
    EXPECT_EQ(filter, "PDF Adobe Reader Files");
    EXPECT_EQ(dialog_.FileName(), (dir_ / "Sales_03-07-2026.PDF").string());
}

TEST_F(SaveDialogTest, TheExtensionIsAddedOnlyToANameWithoutOneAndAnExistingFileIsTakenWithoutAQuestion) {
    Put("existing.pdf");
    const struct {
        std::string typed;
        std::string chosen;
    } cases[] = {
        {"out", "out.PDF"},
        {"out.pdf", "out.pdf"},
        {"notes.txt", "notes.txt"},
        // What follows the last dot is no extension when it holds a blank.
        {"Acme Inc. Ledger", "Acme Inc. Ledger.PDF"},
        {"existing.pdf", "existing.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool saved = Run([](QFileDialog&) {}, [&](QWidget* field) { TypeOver(field, (dir_ / c.typed).string()); });
        EXPECT_TRUE(saved);
        EXPECT_EQ(dialog_.FileName(), (dir_ / c.chosen).string());
    }
    EXPECT_EQ(questions_, 0);
}

TEST_F(SaveDialogTest, TheFilterShowsPdfFilesWhateverTheCaseOfTheirExtension) {
    // "pdf" has no dot and must stay hidden like notes.txt.
    for (const char* name : {"a.pdf", "B.PDF", "c.Pdf", "notes.txt", "pdf"}) Put(name);
    std::set<std::string> shown;
    Run(
        [&](QFileDialog& d) {
            auto* model = d.findChild<QFileSystemModel*>();
            // A failed ASSERT leaves only this lambda; the Escape key is still sent and closes the
            // dialog.
            ASSERT_NE(model, nullptr);
            bool loaded = false;
            // Connected before setDirectory(), or the signal for the folder could pass unheard.
            QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString& path) {
                loaded = loaded || path == QString::fromStdString(dir_.string());
            });
            d.setDirectory(QString::fromStdString(dir_.string()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
            QTest::qWait(50);
            const QModelIndex folder = model->index(QString::fromStdString(dir_.string()));
            for (int row = 0; row < model->rowCount(folder); ++row)
                shown.insert(model->index(row, 0, folder).data().toString().toStdString());
        },
        [](QWidget* field) { QTest::keyClick(field, Qt::Key_Escape); });
    // The set makes the order of the rows irrelevant. "sub" is expected too: the filter applies to
    // files, not folders.
    EXPECT_EQ(shown, (std::set<std::string>{"B.PDF", "a.pdf", "c.Pdf", "sub"}));
}

TEST_F(SaveDialogTest, EscapeCancelsAndKeepsTheName) {
    dialog_.SetFileName("proposed");
    EXPECT_FALSE(Run([](QFileDialog&) {}, [](QWidget* field) { QTest::keyClick(field, Qt::Key_Escape); }));
    EXPECT_EQ(dialog_.FileName(), "proposed");
}
