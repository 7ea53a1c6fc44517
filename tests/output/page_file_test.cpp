// ppage.txt is written whole or not at all: the print program never finds
// half a page, and a page that cannot be written leaves the last one as it
// was.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "output/PageFile.h"
#include "tests/common/FailureOf.h"
#include "tests/output/PrintTesting.h"

namespace fs = std::filesystem;
using print_testing::ReadFile;

namespace {

class PageFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("page-file-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = (folder_ / "ppage.txt").string();
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        return names;
    }
    // Runs f in a child process and gives the failure message it raised.
    static std::string InChild(const std::function<void()>& prepare, const std::function<void()>& f) {
        int fds[2];
        if (::pipe(fds) != 0) return "no pipe";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            prepare();
            const std::string message = FailureOf(f);
            (void)!::write(fds[1], message.data(), message.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string message;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<size_t>(n));
        ::close(fds[0]);
        ::waitpid(pid, nullptr, 0);
        return message;
    }

    fs::path folder_;
    std::string file_;
};

}  // namespace

TEST_F(PageFile, HoldsEveryLineWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(PageFileText({"a\x0e" "b\x14", "", "\xc4", "\f"}), "a\x0e" "b\x14\r\n\r\n\xc4\r\n\f\r\n");
    EXPECT_EQ(PageFileText({}), "");
    WriteFileWhole(file_, "new page\r\n");
    WriteFileWhole(file_, "second\r\n");
    EXPECT_EQ(ReadFile(file_), "second\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"ppage.txt"});
    EXPECT_NE(fs::status(file_).permissions() & fs::perms::others_read, fs::perms::none)
        << "an ordinary file, readable by the print program";
}

// The disk fills up halfway through the page (a file size limit of 100
// bytes): the last page stays whole and no partial file is left.
TEST_F(PageFile, APageThatCannotBeWrittenWholeLeavesTheLastOne) {
    WriteFileWhole(file_, "the last page\r\n");
    const std::string page(4000, 'x');
    const std::string message = InChild(
        [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        },
        [&] { WriteFileWhole(file_, page); });
    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(ReadFile(file_), "the last page\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"ppage.txt"});
}

// A folder the user may not write to, in a child turned an ordinary user
// when the tests run as root.
TEST_F(PageFile, AFolderThatCannotBeWrittenGivesTheSystemsReason) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string message = InChild(
        [] {
            if (::geteuid() != 0) return;
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(1);
        },
        [&] { WriteFileWhole(file_, "page\r\n"); });
    EXPECT_EQ(message, "Cannot create file \"" + file_ + "\". Permission denied");
    EXPECT_TRUE(Names().empty());
}
