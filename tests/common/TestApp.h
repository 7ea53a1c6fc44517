#pragma once
// The one QApplication of a test program, made on first use.

#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Base of fixtures whose members are widgets: the application comes first.
struct WithTestApp {
    WithTestApp() { TestApp(); }
};
