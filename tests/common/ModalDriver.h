#pragma once
// Answers the modal windows that the code under test opens (message boxes,
// the print dialog, the program's own dialogs) while it lives: each window
// that becomes the active modal widget is noted; a message box is closed by
// its default button, any other window is handed to the next answer in line
// (with none left, rejected). An answer runs inside the window's own
// event loop, so it may drive the window with QTest and open further modal
// windows, which are answered in turn.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ModalDriver {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalDriver() { Poll(); }
    ~ModalDriver() { *alive_ = false; }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    ModalDriver& Then(Answer answer) {
        answers_.push_back(std::move(answer));
        return *this;
    }
    // "message: <text>" for a message box, else the window's class name.
    const std::vector<std::string>& Seen() const { return seen_; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& s : seen_)
            if (s.rfind("message: ", 0) == 0) messages.push_back(s.substr(9));
        return messages;
    }

    static void Close(QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            if (QAbstractButton* ok = box->defaultButton() ? box->defaultButton() : box->buttons().value(0)) {
                ok->click();
                return;
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
        else window->close();
    }

private:
    void Poll() {
        QTimer::singleShot(10, [this, alive = alive_] {
            if (!*alive) return;
            Poll();  // first, so that windows opened by an answer are answered too
            Handle();
        });
    }
    void Handle() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        for (const auto& done : handled_)
            if (done == window) return;
        handled_.emplace_back(window);
        if (auto* box = qobject_cast<QMessageBox*>(window))
            seen_.push_back("message: " + box->text().toStdString());
        else
            seen_.push_back(window->metaObject()->className());
        Answer answer = Close;
        if (!qobject_cast<QMessageBox*>(window) && !answers_.empty()) {
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        answer(window);
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::deque<Answer> answers_;
    std::vector<std::string> seen_;
    std::vector<QPointer<QWidget>> handled_;
};
