/*
 * Tests how a command line is split into arguments and how a program is started from one without a
 * shell. The first word of a full command line is the program and has quoting rules of its own;
 * SplitArguments applies the argument rules from the first word on. The start test runs a real
 * script and reads back the arguments it received.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
    struct Case {
        const char* line;
        Args argv;
    };
    // In an argument, each pair of backslashes before a quote gives one backslash, and an odd one
    // left over makes the quote literal. Thus a\\\"b becomes a\"b, while in a\\"b c" the pair
    // gives one backslash and the quote opens a group that keeps the blank.
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"prog", {"prog"}},
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"  prog   a  ", {"prog", "a"}},
        // The program word: quotes group, backslashes stay as they are.
        {R"("C:\Program Files\k528.exe" x)", {R"(C:\Program Files\k528.exe)", "x"}},
        {R"("/opt/my dir/" x)", {"/opt/my dir/", "x"}},
        {R"(C:\dir\"x y" z)", {R"(C:\dir\x y)", "z"}},
        {R"("/p/k" "")", {"/p/k", ""}},
        {R"("/p/k" """")", {"/p/k", "\""}},
        // Arguments: quotes group and vanish, a doubled quote inside stands for one.
        {R"(p "a b" c)", {"p", "a b", "c"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        {R"(p "a ""b"" c")", {"p", "a \"b\" c"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "unclosed  text)", {"p", "unclosed  text"}},
        // Backslashes count only before a quote.
        {R"(p a\b\\c)", {"p", R"(a\b\\c)"}},
        {R"(p a\"b)", {"p", "a\"b"}},
        {R"(p a\\"b c")", {"p", R"(a\b c)"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p "a\\" b)", {"p", R"(a\)", "b"}},
        {R"(p trailing\)", {"p", R"(trailing\)"}},
        // Nothing means anything to a shell.
        {R"(p $(rm -rf ~); `id` | cat > f & "x;y")",
         {"p", "$(rm", "-rf", "~);", "`id`", "|", "cat", ">", "f", "&", "x;y"}},
        {"p caf\xe9 \x97", {"p", "caf\xe9", "\x97"}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.argv) << c.line;
}

TEST(SplitArguments, TreatsTheFirstWordLikeAnyOther) {
    EXPECT_EQ(platform::SplitArguments(R"(a\"b "c d")"), (Args{"a\"b", "c d"}));
    EXPECT_EQ(platform::SplitArguments("  "), Args{});
}

TEST(StartCommandLine, StartsTheProgramWithItsArgumentsAndSkipsAMissingOne) {
    const fs::path dir = fs::temp_directory_path() / ("cmdline-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "record prog";
    {
        // The inner block closes the file before the script is run.
        std::ofstream out(script);
        // The arguments go to a temporary name that is then renamed, so argv.txt never appears
        // half written to the loop waiting for it.
        out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > argv.tmp && mv argv.tmp argv.txt\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    const auto r = platform::StartCommandLine(
        "\"" + script.string() + "\" \"two words\" $(touch pwned) a\\\"b", dir.string());
    ASSERT_TRUE(r.started) << r.error;
    const fs::path out = dir / "argv.txt";
    // The program runs on its own after the start, so wait for its file, at most 250 times 20 ms,
    // or 5 seconds.
    for (int i = 0; i < 250 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "two words\n$(touch\npwned)\na\"b\n");
    // A shell would have run the touch and left this file in the working directory.
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    const auto missing = platform::StartCommandLine("\"" + (dir / "k528.exe").string() + "\" x");
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(platform::StartCommandLine("   ").started);
    fs::remove_all(dir);
}
