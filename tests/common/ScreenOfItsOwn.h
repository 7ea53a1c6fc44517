#pragma once
// Runs part of a test in a fresh copy of the test program whose Qt shows its
// windows on one screen of a given size (the offscreen platform, configured
// before the application is made), so that a window can be tried on a screen
// of any size, whatever screen the rest of the program uses. The part's
// failures are written to the copy's error output, which the calling test
// shows when it fails.
//
// The copy runs the calling test from its start up to the part: a test that
// uses this makes no application of its own before it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "tests/common/TestApp.h"

namespace screen_of_its_own {

[[noreturn]] inline void RunHere(int width, int height, const std::function<void()>& part) {
    const auto config = std::filesystem::temp_directory_path() /
                        ("screen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": )" << width
                          << R"(, "height": )" << height << R"(, "logicalDpi": 96, "dpr": 1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    TestApp();
    std::filesystem::remove(config);
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        part();
    }
    int failed = 0;
    for (int i = 0; i < failures.size(); ++i) {
        const testing::TestPartResult& r = failures.GetTestPartResult(i);
        if (!r.failed()) continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
    }
    std::fflush(stderr);
    std::_Exit(failed == 0 ? 0 : 1);
}

}  // namespace screen_of_its_own

// The copy starts the test program anew (not a fork of this process, which
// may hold an application already).
inline void OnScreenOfItsOwn(int width, int height, const std::function<void()>& part) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(screen_of_its_own::RunHere(width, height, part), testing::ExitedWithCode(0), "")
        << "on a screen of " << width << " x " << height;
}
