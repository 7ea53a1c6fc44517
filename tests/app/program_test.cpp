// The built program, started as a user starts it: a copy of the program file
// in a folder of its own beside a title file, with a report on its command
// line. The program writes its window's state to a file (PRINTPRE_STATE_DUMP)
// after the activation or a failure message, and ends.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <unistd.h>

#include "app/PageList.h"

#ifdef PRINTPRE_EXE

namespace fs = std::filesystem;

namespace {

// Owns a temporary folder with the program copy, its settings and the input files. The folder
// lives as long as the object, so one object can serve several runs on the same files.
class Program {
public:
    Program() {
        // Shared by all objects of the process, so each one gets its own folder and program name;
        // the process number separates parallel test processes.
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("program-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Creates the outer folder along with the inner one, so it must come before the copy.
        fs::create_directories(folder_ / "config");
        // A program file name of its own: no other running copy answers for it.
        exe_ = folder_ / ("printpre-" + std::to_string(::getpid()) + "-" + std::to_string(counter));
        fs::copy_file(PRINTPRE_EXE, exe_);
    }
    ~Program() {
        // With an error code the removal reports failure without throwing, which in a destructor
        // would end the test process.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void Put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR LF and control codes as given, and the stream closes here, before
        // the program can read the file.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    const fs::path& Folder() const { return folder_; }

    // Runs the program to its end (at most 30 s) and gives the state it wrote.
    std::string Run(const QStringList& args) {
        QProcess process;
        // Starts from the inherited environment and sets just two variables, so the program still
        // finds its display and libraries.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PRINTPRE_STATE_DUMP", QString::fromStdString((folder_ / "state.txt").string()));
        // Keeps settings in the user's own configuration folder from affecting the run.
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder_ / "config").string()));
        process.setProcessEnvironment(env);
        // Lets a test name its report without a folder, since relative names are resolved from
        // here.
        process.setWorkingDirectory(QString::fromStdString(folder_.string()));
        process.start(QString::fromStdString(exe_.string()), args);
        // Also false when the program could not be started, not only after the time limit.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the program did not end";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        // If no state was written, the stream gives an empty string and the callers' checks fail
        // on that.
        std::ifstream in(folder_ / "state.txt", std::ios::binary);
        std::stringstream state;
        state << in.rdbuf();
        return state.str();
    }

private:
    fs::path folder_;
    fs::path exe_;
};

// Matches whole lines only, so a longer line containing the text does not count. The second test
// covers the first line, which has no line break before it.
bool Has(const std::string& state, const std::string& line) {
    return state.find("\n" + line + "\n") != std::string::npos || state.rfind(line + "\n", 0) == 0;
}

}  // namespace

TEST(Program, OpensTheReportWithTitleStatusButtonsMarkersAndFormats) {
    Program p;
    p.Put("Casbrel.cbl", "Ledger\r\n*\r\n");
    std::string report = "  \x0eTITLE\x14\r\n  \x1bGbold\x1bH \xc4\xc4\r\n";
    // With the two lines above, this fills the first page to exactly 81 lines, so "second page"
    // starts a new page without a form feed. The form feed below then ends that page early, which
    // gives three pages.
    for (int i = 3; i <= 81; ++i) report += "line " + std::to_string(i) + "\r\n";
    report += "second page\r\n\f\r\nthird page\r\n";
    p.Put("report.txt", report);

    const std::string state = p.Run({"report.txt", "N", "P"});
    EXPECT_TRUE(Has(state, "caption: Vantrell Report Viewer  - - - Ledger")) << state.substr(0, 400);
    EXPECT_TRUE(Has(state, "status0: Page: 1 of 3    81 Lines"));
    EXPECT_TRUE(Has(state, "status1.width: 0"));
    EXPECT_TRUE(Has(state, "status2: Vantrell Printer: "));
    for (const char* on : {"ToolButton1", "ToolButton15", "btnSetup", "ToolButton5", "ToolButton11",
                           "ToolButton2", "ToolButton3", "ToolButton13"})
        EXPECT_TRUE(Has(state, std::string("button ") + on + ": enabled")) << on;
    for (const char* off : {"ToolButton6", "ToolButton7", "ToolButton8", "ToolButton9"})
        EXPECT_TRUE(Has(state, std::string("button ") + off + ": disabled")) << off;
    EXPECT_TRUE(Has(state, "view.visible: 1"));
    EXPECT_TRUE(Has(state, "view.readonly: 1"));
    // Offsets leave out the codes and count a line break as two characters: TITLE starts after two
    // blanks at 2, and bold at 7 + 2 + 2 = 11. The enlarged size is the normal 8 plus 4.
    EXPECT_TRUE(Has(state, "format 2 5 size=12 bold underline")) << state.substr(0, 900);   // TITLE
    EXPECT_TRUE(Has(state, "format 11 4 size=8 bold"));             // bold

    const std::string marker = EndOfPageMarker;
    std::string text = "view.text:\n  TITLE\n  bold \xE2\x80\x94\xE2\x80\x94\n";
    for (int i = 3; i <= 80; ++i) text += "line " + std::to_string(i) + "\n";
    // One text line, 79 empty lines and the marker make up the 81 lines of a page.
    text += marker + "\nsecond page\n" + std::string(79, '\n') + marker + "\nthird page\n" +
            std::string(79, '\n') + marker + "\n";
    // Stops the test here, because cutting the state at a position that was not found would throw.
    ASSERT_NE(state.find("view.text:\n"), std::string::npos);
    // Compares up to the end of the state, so surplus text after the last marker fails too.
    EXPECT_EQ(state.substr(state.find("view.text:\n")), text);
}

TEST(Program, DisplayOptionYSSwapsTheThirdAndTheThirdFromLastLine) {
    Program p;
    std::string report;
    for (int i = 1; i <= 70; ++i) report += "line " + std::to_string(i) + "\n";
    p.Put("report.txt", report);
    struct Case {
        const char* option;
        const char* orientation;
        const char* third;
        const char* thirdFromLast;
    };
    const Case cases[] = {{"YS", "P", "", "line 3"}, {"YS", "L", "line 64", "line 3"}, {"ys", "L", "line 3", "line 64"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.orientation);
        const std::string state = p.Run({"report.txt", c.option, c.orientation});
        std::vector<std::string> lines;
        // The 11 characters skipped are the heading "view.text:" and its line break.
        std::istringstream text(state.substr(state.find("view.text:\n") + 11));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        const size_t stride = std::string(c.orientation) == "L" ? 66 : 81;
        // Guards the indexing below, which reaches up to stride - 3.
        ASSERT_GE(lines.size(), stride);
        EXPECT_EQ(lines[2], c.third);
        EXPECT_EQ(lines[stride - 3], c.thirdFromLast);
    }
}

TEST(Program, AMissingReportIsReportedAndTheWindowStays) {
    Program p;
    p.Put("Casbrel.cbl", "Ledger\r\n");
    // The run must still end normally with code 0: a report that cannot be opened gives a message,
    // not a crash.
    const std::string state = p.Run({"missing.txt", "YS", "L"});
    EXPECT_TRUE(Has(state, "message: Cannot open file \"" + (p.Folder() / "missing.txt").string() +
                               "\". No such file or directory"))
        << state.substr(0, 600);
    // The title is set even though the report fails, while the view stays hidden and the page
    // count 0.
    EXPECT_TRUE(Has(state, "caption: Vantrell Report Viewer  - - - Ledger"));
    EXPECT_TRUE(Has(state, "view.visible: 0"));
    EXPECT_TRUE(Has(state, "pages: 0"));
}

#endif
