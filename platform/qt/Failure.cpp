/*
 * Turns exceptions derived from std::exception into message boxes instead of letting them end the
 * program. Those leaving an event handler are caught in notify, those from a directly called
 * function in RunGuarded, and both go to ShowFailure.
 */
#include "platform/qt/Failure.h"

#include <QMessageBox>

#include "platform/core/CodePage.h"

namespace platform {
namespace {

std::function<void(const std::string&)>& FailureHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

void ShowFailure(const std::exception& failure) {
    const std::string text = failure.what();
    // The hook runs first, because exec blocks until the box is closed.
    if (FailureHook()) FailureHook()(text);
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromStdString(codepage::ToUtf8(text)), QMessageBox::Ok);
    box.exec();
}

void SetOnFailureShown(std::function<void(const std::string&)> hook) { FailureHook() = std::move(hook); }

void RunGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    }
}

}  // namespace platform
