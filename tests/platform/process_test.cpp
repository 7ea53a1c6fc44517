/*
 * Starts real programs through platform::StartProgram and reads the file one of them writes to
 * learn which arguments arrived. The started program is no child of the test, so the test waits
 * for that file instead of an exit status; failed starts are judged by the started and error
 * fields.
 */
#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Polls at most 200 times 20 ms, about 4 seconds; a file that never appears gives an empty string.
std::string WaitForFile(const fs::path& p) {
    for (int i = 0; i < 200 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(StartProgram, PassesEveryArgumentAsPlainTextAndLeavesNoZombie) {
    const fs::path dir = fs::temp_directory_path() / ("start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "argv.txt";
    const std::string tricky = "a \"b\" $(touch pwned); `x` | y > z";
    // The final mv lets argv.txt appear under its name with its text already complete.
    const auto r = platform::StartProgram(
        {"/bin/sh", "-c", "printf '%s\\n' \"$@\" > argv.txt.tmp && mv argv.txt.tmp argv.txt", "sh",
         tricky, ""},
        dir.string());
    ASSERT_TRUE(r.started) << r.error;
    // The second line break belongs to the empty last argument.
    EXPECT_EQ(WaitForFile(out), tricky + "\n\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // The program was not our child: nothing is left to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    fs::remove_all(dir);
}

TEST(StartProgram, ReportsAMissingProgram) {
    const auto r = platform::StartProgram({"/nonexistent/k528.exe", "x"});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);
    EXPECT_FALSE(platform::StartProgram({}).started);
    EXPECT_FALSE(platform::StartProgram({"/bin/true"}, "/nonexistent-folder").started);
}
