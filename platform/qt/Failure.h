#pragma once
// The program's one handler of failures: an exception that reaches the event
// loop is shown in a message box with its text, and the program goes on.

#include <QApplication>

#include <exception>
#include <functional>
#include <string>

namespace platform {

// The application object: every event is delivered inside a handler that
// catches what the program raises and shows it.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception's text (Windows-1252) in a modal message box titled
// with the program's name.
void ShowFailure(const std::exception& failure);

// Called with each message just before its box opens (used by the state
// dump of the GUI tests).
void SetOnFailureShown(std::function<void(const std::string&)> hook);

// Runs f, showing what it raises.
void RunGuarded(const std::function<void()>& f);

// A handler for connect(): runs f and shows what it raises, so that a
// failure never unwinds through the widget that emitted the signal.
template <typename F>
auto Guarded(F f) {
    return [f = std::move(f)]() { RunGuarded(f); };
}

}  // namespace platform
