#include "tests/app/ViewerWindow.h"
#include "tests/common/PrivateDisplay.h"
#include "tests/common/TestDesktop.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

using Argv = std::vector<std::string>;

// A fake k528.exe in the program folder that writes the arguments it got,
// one a line, after their count.
void InstallFakeCloseProgram(const fs::path& folder) {
    const fs::path program = folder / "k528.exe";
    // The script changes to its own folder, so the result lands there whatever the working folder
    // is. It writes to argv.tmp and renames it, so that a waiting test never reads a half-written
    // argv.txt. The stream is a temporary and closes the file at the end of the statement, before
    // the program can be started.
    std::ofstream(program) << "#!/bin/sh\n"
                              "cd \"$(dirname \"$0\")\" && printf '%s\\n' \"$#\" \"$@\" > argv.tmp && "
                              "mv argv.tmp argv.txt\n";
    fs::permissions(program, fs::perms::owner_all);
}

// The arguments k528.exe was started with, or none when it was not started:
// waited for up to 5 s when it should have started, 0.5 s when it should not.
std::optional<Argv> CloseProgramArgv(const fs::path& folder, bool expected = true) {
    const fs::path file = folder / "argv.txt";
    // When no start is expected, a file that turns up all the same ends the wait and its arguments
    // are returned, so the caller's comparison fails.
    for (int i = 0; i < (expected ? 500 : 50) && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(file)) return std::nullopt;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // The count tells how many lines to read, so an empty argument is kept and a start without
    // arguments gives an empty list, not none. A file of "2", "*", "more" gives {"*", "more"}.
    Argv argv(static_cast<size_t>(std::stoi(line)));
    for (auto& a : argv) std::getline(in, a);
    return argv;
}

void PutWorkingRtf(const fs::path& folder) { std::ofstream(folder / "temp.rtf") << "{\\rtf1 x}"; }

}  // namespace

TEST(Closing, StartsTheCloseProgramWithLineTwoOfTheTitleFileAsItsArguments) {
    struct Case {
        std::optional<std::vector<std::string>> title;
        std::optional<Argv> argv;  // none: not started
    };
    // Text that a shell would act on. It must arrive as plain arguments: only the quotes group
    // words, and \" gives a quote. Were a shell to run it, touch would leave a file named pwned.
    const std::string tricky = R"(  lead "two words" $(touch pwned); `id` | x > y a\"q &)";
    const Case cases[] = {
        {std::nullopt, Argv{}},
        {std::vector<std::string>{"Sales"}, Argv{}},
        {std::vector<std::string>{"Sales", ""}, Argv{}},
        {std::vector<std::string>{"Sales", "*"}, std::nullopt},
        {std::vector<std::string>{"Sales", " \t*  "}, std::nullopt},
        {std::vector<std::string>{"Sales", "**"}, Argv{"**"}},
        {std::vector<std::string>{"Sales", "* more"}, Argv{"*", "more"}},
        {std::vector<std::string>{"Sales", "caf\xe9", "third line"}, Argv{"caf\xc3\xa9"}},
        {std::vector<std::string>{"Sales", tricky},
         Argv{"lead", "two words", "$(touch", "pwned);", "`id`", "|", "x", ">", "y", "a\"q", "&"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title && c.title->size() > 1 ? (*c.title)[1] : "(no line 2)");
        ViewerWindow w(NumberedReport(2, 81), "P", c.title);
        // Only now, because the window's constructor makes the folder.
        InstallFakeCloseProgram(w.Folder());
        PutWorkingRtf(w.Folder());
        w.Click("ToolButton13");
        EXPECT_FALSE(w->isVisible());
        // A case without arguments expected waits the short time, as nothing should come.
        EXPECT_EQ(CloseProgramArgv(w.Folder(), c.argv.has_value()), c.argv);
        EXPECT_FALSE(fs::exists(w.Folder() / "temp.rtf"));
        EXPECT_FALSE(fs::exists(w.Folder() / "pwned"));
        // Also looks in the test's own working folder, where a shell started from here might have
        // run.
        EXPECT_FALSE(fs::exists("pwned"));
    }
}

TEST(Closing, EscInTheViewAndAnyOtherCloseRequestCloseAsTheButtonDoes) {
    for (const char* road : {"Esc", "close"}) {
        SCOPED_TRACE(road);
        ViewerWindow w(NumberedReport(1, 66), "L", std::vector<std::string>{"Sales", "go"});
        InstallFakeCloseProgram(w.Folder());
        PutWorkingRtf(w.Folder());
        if (std::string(road) == "Esc") {
            // Not while another control has the focus.
            w->Button("ToolButton13")->setFocusPolicy(Qt::StrongFocus);
            w->Button("ToolButton13")->setFocus();
            // The key goes to the window, and Qt passes it to the control with the focus: first
            // the button, where it must not close, then the view, where it must.
            w.Key(Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
            w.View()->setFocus();
            w.Key(Qt::Key_Escape);
        } else {
            w->close();
        }
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(CloseProgramArgv(w.Folder()), Argv{"go"});
        EXPECT_FALSE(fs::exists(w.Folder() / "temp.rtf"));
    }
}

TEST(Closing, ExitPrintPreviewEndsTheProgramWithoutClosing) {
    ViewerWindow w(NumberedReport(1, 81), "P", std::vector<std::string>{"Sales", "go"});
    InstallFakeCloseProgram(w.Folder());
    PutWorkingRtf(w.Folder());
    // Runs once exec has started its loop. Triggered before that, the request to quit would be
    // lost and exec would not return.
    QTimer::singleShot(0, [&w] { w.Trigger("ExitPrintPreview1"); });
    EXPECT_EQ(QApplication::exec(), 0);
    // The window is still shown and temp.rtf still there: the event loop ended, but no closing
    // took place.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(CloseProgramArgv(w.Folder(), false), std::nullopt);
    EXPECT_TRUE(fs::exists(w.Folder() / "temp.rtf"));
}

// On an X server of the test's own: the suite's editor window comes forward
// at close, the DOS box at the end, on the close road and on the exit road.
TEST(Closing, HandsTheScreenBackToTheSuitesWindows) {
    PrivateDisplay server;
    ASSERT_TRUE(server.Usable());
    TestDesktop x;
    ASSERT_TRUE(x.Usable());
    const xcb_atom_t wmState = x.Atom("_NET_WM_STATE");
    const std::vector<xcb_atom_t> maximised{x.Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                            x.Atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    const auto editor = x.Window("TQuillpane", "Edit Code/Word File");
    // This window and the next each differ from the editor in one of the two strings, so they show
    // that both must match exactly. The cover is made after them and starts above all three; a
    // window found above it later has been raised.
    const auto otherEditor = x.Window("TQuillpane", "Edit Code/Word File (2)");
    const auto sameTitle = x.Window("TQuillpanes", "Edit Code/Word File");
    const auto cover = x.Window("Cover", "cover");
    const auto dosBox = x.Window("tty", "any title", true, false);

    {
        // The "*" keeps the close program out of this test.
        ViewerWindow w(NumberedReport(1, 81), "P", std::vector<std::string>{"Sales", "*"});
        w.Click("ToolButton13");
        EXPECT_GT(x.StackIndex(editor), x.StackIndex(cover));
        EXPECT_LT(x.StackIndex(otherEditor), x.StackIndex(cover));
        EXPECT_LT(x.StackIndex(sameTitle), x.StackIndex(cover));
        EXPECT_EQ(x.Focus(), editor);
        EXPECT_EQ(x.MapState(dosBox), XCB_MAP_STATE_UNMAPPED) << "only at the end";
        // The DOS box waits for the window's destruction, not for its closing, hence the checks
        // before and after.
        w.Destroy();
        EXPECT_EQ(x.MapState(dosBox), XCB_MAP_STATE_VIEWABLE);
        EXPECT_EQ(x.Atoms(dosBox, wmState), maximised);
        EXPECT_EQ(x.Focus(), dosBox);
    }
    {
        // The editor was raised above the first cover in the block before, so a new cover is
        // needed to show that it stays down this time. The DOS box is already mapped by now, which
        // is why its place in the stack is checked and not its map state.
        const auto later = x.Window("Cover", "cover");
        ViewerWindow w(NumberedReport(1, 81), "P", std::vector<std::string>{"Sales", "*"});
        QTimer::singleShot(0, [&w] { w.Trigger("ExitPrintPreview1"); });
        QApplication::exec();
        EXPECT_LT(x.StackIndex(editor), x.StackIndex(later)) << "no close, no editor";
        w.Destroy();
        EXPECT_GT(x.StackIndex(dosBox), x.StackIndex(later));
        EXPECT_EQ(x.Focus(), dosBox);
    }
}

#ifdef PRINTPRE_EXE
#include "platform/qt/SingleInstance.h"

#include <QLocalSocket>

#include <csignal>
#include <sys/wait.h>

namespace {

// Returns the child's process id, or -1 when the fork fails, which the caller must check. A child
// that cannot start the program leaves at once with 127, so it never goes on with the test's code.
pid_t StartViewer(const fs::path& program, const fs::path& report) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(program.c_str(), program.c_str(), report.c_str(), "N", "P", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

}  // namespace

// The real program: a second copy brings the first forward and ends, and on
// its way out only the DOS box comes forward; nothing of the closing runs.
TEST(Closing, ASecondCopyEndsWithTheDosBoxOnly) {
    PrivateDisplay server;
    ASSERT_TRUE(server.Usable());
    TestDesktop x;
    ASSERT_TRUE(x.Usable());
    // The program folder of a window that is gone again.
    ViewerWindow fixture(NumberedReport(1, 81), "P", std::vector<std::string>{"Sales", "go"});
    // Must come before the DOS box is made, as a window's end brings that forward. The folder
    // stays until the fixture itself goes.
    fixture.Destroy();
    const auto dosBox = x.Window("tty", "dos", true, false);
    InstallFakeCloseProgram(fixture.Folder());
    PutWorkingRtf(fixture.Folder());
    // A program file name of its own: no other test's copy can answer it.
    const std::string name = "printpre-second-" + std::to_string(::getpid());
    const fs::path program = fixture.Folder() / name;
    fs::copy_file(PRINTPRE_EXE, program);
    x.Sync();
    ASSERT_EQ(x.MapState(dosBox), XCB_MAP_STATE_UNMAPPED);

    const pid_t first = StartViewer(program, fixture.Folder() / "report.txt");
    ASSERT_GT(first, 0);
    bool up = false;
    // Tries to connect until the first copy answers, for at most about 14 s (200 times 50 ms and
    // 20 ms). The second copy may start only then: too early, it could find nobody to hand over to
    // and stay up, and the wait for its end would hang.
    for (int i = 0; i < 200 && !up; ++i) {
        QLocalSocket probe;
        probe.connectToServer(platform::SingleInstance::ServerName(QString::fromStdString(name)));
        up = probe.waitForConnected(50);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(up);

    const pid_t second = StartViewer(program, fixture.Folder() / "report.txt");
    int status = -1;
    ::waitpid(second, &status, 0);
    // An exit code of 127 would mean that the program was not started at all.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(x.MapState(dosBox), XCB_MAP_STATE_VIEWABLE);
    EXPECT_EQ(x.Atoms(dosBox, x.Atom("_NET_WM_STATE")),
              (std::vector<xcb_atom_t>{x.Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                       x.Atom("_NET_WM_STATE_MAXIMIZED_HORZ")}));
    // Checked while the first copy still runs, so a closing in either copy would show here.
    EXPECT_EQ(CloseProgramArgv(fixture.Folder(), false), std::nullopt);
    EXPECT_TRUE(fs::exists(fixture.Folder() / "temp.rtf"));

    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
}
#endif
