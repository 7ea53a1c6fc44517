#pragma once
// The built program on an X server of the test's own, driven as a user
// drives it: clicks on its buttons and keys typed into whatever window has
// the focus (XTEST). It runs in a program folder of its own and writes its
// window's state after every activation, message and button click
// (PRINTPRE_STATE_DUMP with PRINTPRE_STATE_DUMP_STAY).
//
// As root, the program can run as an ordinary user (nobody), for whom
// folders without write permission really refuse files.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <locale.h>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/common/PrivateDisplay.h"
#include "tests/common/TestDesktop.h"
#include "tests/common/TestInput.h"

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// The title of the save dialog, UTF-8.
inline const std::string kSaveDialogTitle = "Save Report File as .PDF - Readable by Adobe Reader\xC2\xAE";

class ExportProgram {
public:
    // report: the report file's bytes; title: the title file's, none when empty.
    ExportProgram(const std::string& report, const std::string& title = "Sales\r\n*\r\n") {
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("export-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder_ / "home");
        fs::create_directories(folder_ / "out");
        exe_ = folder_ / ("printpre-" + std::to_string(::getpid()) + "-" + std::to_string(counter));
        fs::copy_file(PRINTPRE_EXE, exe_);
        Put("report.txt", report);
        if (!title.empty()) Put("Casbrel.cbl", title);
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
    ~ExportProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(folder_ / "out", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }
    ExportProgram(const ExportProgram&) = delete;
    ExportProgram& operator=(const ExportProgram&) = delete;

    bool Usable() const { return display_.Usable() && input_.Usable() && desktop_.Usable(); }
    const fs::path& Folder() const { return folder_; }
    fs::path Out(const std::string& name) const { return folder_ / "out" / name; }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    TestInput& Input() { return input_; }

    // Starts the program on the report and waits for its first activation.
    // ordinaryUser: as root, the program runs as nobody, who owns home and
    // out but not the program folder.
    bool Start(const std::string& orientation = "P", bool ordinaryUser = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", QString::fromStdString(display_.Name()));
        env.insert("HOME", QString::fromStdString((folder_ / "home").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder_ / "home").string()));
        env.remove("XDG_RUNTIME_DIR");
        env.remove("XAUTHORITY");
        env.insert("PRINTPRE_STATE_DUMP", QString::fromStdString((folder_ / "home" / "state.txt").string()));
        env.insert("PRINTPRE_STATE_DUMP_STAY", "1");
        // Under the test script, the program runs with a decimal comma.
        if (const char* comma = CommaLocale()) env.insert("LC_ALL", comma);
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QString::fromStdString((folder_ / "out").string()));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (ordinaryUser && ::geteuid() == 0) {
            for (const auto& d : {folder_ / "home", folder_ / "out"})
                if (::chown(d.c_str(), kNobody, kNobody) != 0) return false;
            process_.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
            });
        }
        process_.start(QString::fromStdString(exe_.string()),
                       {QString::fromStdString((folder_ / "report.txt").string()), "N",
                        QString::fromStdString(orientation)});
        return !WaitForEvent("activation").empty();
    }

    // The state written for the next event of that kind ("activation",
    // "message", "click ToolButton5"), or "" when none comes in 30 s.
    std::string WaitForEvent(const std::string& event) {
        for (int i = 0; i < 1500; ++i) {
            const std::string state = State();
            std::smatch m;
            static const std::regex head(R"(^serial: (\d+)\nevent: ([^\n]*)\n)");
            if (std::regex_search(state, m, head) && std::stoi(m[1]) > serial_ && m[2] == event) {
                serial_ = std::stoi(m[1]);
                return state;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no " << event << "; last state:\n" << State().substr(0, 1500);
        return "";
    }
    std::string State() const {
        std::ifstream in(folder_ / "home" / "state.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The system's text for an error number, in the language the program
    // runs in.
    static std::string Reason(int error) {
        const char* comma = CommaLocale();
        const locale_t locale = comma ? ::newlocale(LC_ALL_MASK, comma, nullptr) : nullptr;
        if (!locale) return std::strerror(error);
        const std::string text = ::strerror_l(error, locale);
        ::freelocale(locale);
        return text;
    }

    // Clicks a tool button of the main window, as placed in the last state.
    void ClickButton(const std::string& name) {
        std::smatch m;
        const std::string state = State();
        const std::regex place("\nplace " + name + ": (-?\\d+) (-?\\d+) (\\d+) (\\d+)\n");
        ASSERT_TRUE(std::regex_search(state, m, place)) << state.substr(0, 600);
        input_.Click(std::stoi(m[1]) + std::stoi(m[3]) / 2, std::stoi(m[2]) + std::stoi(m[4]) / 2);
    }

    // Waits until the window with that title has the keyboard focus.
    bool WaitForFocus(const std::string& title) {
        for (int i = 0; i < 1500; ++i) {
            if (desktop_.Title(desktop_.Focus()) == title) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no focus on " << title << " (but on " << desktop_.Title(desktop_.Focus()) << ")";
        return false;
    }

    // Save As, then the path typed over the proposed name and Return; the
    // state after the command.
    std::string SaveAs(const std::string& path) {
        ClickButton("ToolButton5");
        if (!WaitForFocus(kSaveDialogTitle)) return "";
        input_.Key('a', TestInput::Control);
        input_.Type(path);
        input_.Key(TestInput::Return);
        return WaitForEvent("click ToolButton5");
    }

    // Waits for the message box (titled with the program's name) to have
    // the focus and closes it with Return; the state after the command.
    std::string DismissMessage() {
        if (!WaitForFocus(exe_.filename().string())) return "";
        input_.Key(TestInput::Return);
        return WaitForEvent("click ToolButton5");
    }

    // Clicks Close and waits for the program's end.
    bool Close() {
        ClickButton("ToolButton13");
        return process_.waitForFinished(30000) && process_.exitStatus() == QProcess::NormalExit;
    }

private:
    static const char* CommaLocale() {
        const char* comma = std::getenv("PRINTPRE_COMMA_LOCALE");
        return comma && *comma ? comma : nullptr;
    }

    PrivateDisplay display_;  // first: the others connect to it
    TestInput input_;
    TestDesktop desktop_;
    fs::path folder_;
    fs::path exe_;
    QProcess process_;
    int serial_ = 0;
};

// Whether the state holds that line.
inline bool Has(const std::string& state, const std::string& line) {
    return state.find("\n" + line + "\n") != std::string::npos || state.rfind(line + "\n", 0) == 0;
}
