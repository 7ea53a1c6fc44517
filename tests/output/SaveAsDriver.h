#pragma once
// Answers the modal dialogs that Save As opens in a window of the test's own
// process, from the keyboard as a user would: the save dialog gets a path
// typed over its proposed name and Return (or Escape), a message box is
// noted and closed, any other modal dialog is closed. A step given with
// During() runs once in the middle of the export, when the export lets
// window messages through between two pages.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"

class SaveAsDriver {
public:
    SaveAsDriver(TPrintPre& window, std::string path) : window_(window), path_(std::move(path)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(0);
    }
    // An empty path cancels the dialog.
    void SetPath(std::string path) { path_ = std::move(path); }
    void OnSaveDialog(std::function<void(QFileDialog&)> f) { onSaveDialog_ = std::move(f); }
    void During(std::function<void()> f) { during_ = std::move(f); }

    int SaveDialogs() const { return saveDialogs_; }
    // The object name of the control with the focus as each save dialog opened.
    const std::vector<std::string>& FocusedFields() const { return focusedFields_; }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Keys go where the focus is, once the dialog has it.
            if (dialog == answered_ || QApplication::activeWindow() != dialog) return;
            answered_ = dialog;
            ++saveDialogs_;
            if (onSaveDialog_) onSaveDialog_(*dialog);
            QWidget* field = QApplication::focusWidget();
            focusedFields_.push_back(field ? field->objectName().toStdString() : std::string());
            if (path_.empty()) {
                QTest::keyClick(field, Qt::Key_Escape);
                return;
            }
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromStdString(path_));
            QTest::keyClick(field, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages_.push_back(box->text().toStdString());
            box->accept();
        } else if (modal) {
            modal->close();
        } else if (during_ && window_.PdfBox1().DocumentOpen()) {
            // From a timer of its own, so that this one answers the dialogs
            // the step may open.
            QTimer::singleShot(0, std::move(during_));
            during_ = nullptr;
        }
    }

    TPrintPre& window_;
    std::string path_;
    QTimer timer_;
    QPointer<QFileDialog> answered_;
    std::function<void(QFileDialog&)> onSaveDialog_;
    std::function<void()> during_;
    int saveDialogs_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> focusedFields_;
};
