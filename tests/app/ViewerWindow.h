#pragma once
// A real main window on a report of its own, in a program folder of its own
// (title file, working files, fake sibling programs), activated as at start.

#include "app/Unit1.h"
#include "tests/common/TestApp.h"

#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// "p<page> l<line>" on every line of `pages` full pages of `stride` lines.
inline std::vector<std::string> NumberedReport(int pages, int stride) {
    std::vector<std::string> lines;
    for (int p = 0; p < pages; ++p)
        for (int l = 0; l < stride; ++l) lines.push_back("p" + std::to_string(p) + " l" + std::to_string(l));
    return lines;
}

class ViewerWindow {
public:
    // titleLines: the title file's lines, or none for no title file.
    // tail: the arguments after the report file, if not the display option
    // "N" and the orientation. folderName: the start of the program folder's
    // name.
    ViewerWindow(const std::vector<std::string>& report, const std::string& orientation,
                 const std::optional<std::vector<std::string>>& titleLines = std::vector<std::string>{"Sales"},
                 const std::optional<std::vector<std::string>>& tail = std::nullopt,
                 const std::string& folderName = "viewer-") {
        TestApp();
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  (folderName + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder_ / "config");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        Write(folder_ / "report.txt", report);
        if (titleLines) Write(folder_ / "Casbrel.cbl", *titleLines);
        std::vector<std::string> args{(folder_ / "printpre").string(), (folder_ / "report.txt").string()};
        const std::vector<std::string> rest = tail ? *tail : std::vector<std::string>{"N", orientation};
        args.insert(args.end(), rest.begin(), rest.end());
        window_ = std::make_unique<TPrintPre>(args, folder_.string());
        bool activated = false;
        window_->SetOnActivated([&activated] { activated = true; });
        window_->FormCreate();
        window_->showMaximized();
        for (int i = 0; i < 100 && !activated; ++i) QTest::qWait(10);
        window_->SetOnActivated({});
    }
    ~ViewerWindow() {
        window_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void Write(const fs::path& path, const std::vector<std::string>& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }

    TPrintPre& operator*() { return *window_; }
    TPrintPre* operator->() { return window_.get(); }
    const fs::path& Folder() const { return folder_; }
    // Destroys the window (as the end of the program does).
    void Destroy() { window_.reset(); }

    QTextEdit* View() { return window_->RichEdit1().Widget(); }
    int Top() { return window_->RichEdit1().FirstVisibleLine(); }
    QWindow* Handle() { return window_->windowHandle(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Handle(), key, modifiers);
        QApplication::processEvents();
    }
    void Click(const char* button) {
        QTest::mouseClick(window_->Button(button), Qt::LeftButton);
        QApplication::processEvents();
    }
    void Trigger(const char* action) {
        window_->findChild<QAction*>(action)->trigger();
        QApplication::processEvents();
    }
    // "FPNL" as 1 (enabled) and 0.
    std::string Buttons() {
        std::string s;
        for (const char* b : {"ToolButton6", "ToolButton7", "ToolButton2", "ToolButton3"})
            s += window_->Button(b)->isEnabled() ? '1' : '0';
        return s;
    }
    std::string Status() { return window_->StatusPanelText(0); }

private:
    fs::path folder_;
    std::unique_ptr<TPrintPre> window_;
};
