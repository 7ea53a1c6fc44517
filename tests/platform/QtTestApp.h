#pragma once
// The one QApplication of a test program, created on first use (the tests run
// on the offscreen platform or under Xvfb).

#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Base of fixtures whose members are widgets: the application comes first.
struct WithTestApp {
    WithTestApp() { TestApp(); }
};
