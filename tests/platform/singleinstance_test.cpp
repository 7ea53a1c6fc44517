#include "platform/qt/SingleInstance.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/TestApp.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder and a runtime folder of this test alone.
class SingleInstanceTest : public testing::Test, WithTestApp {
protected:
    SingleInstanceTest() {
        root_ = fs::temp_directory_path() / ("once-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "tmp");
        fs::create_directories(root_ / "run");
        ::chmod((root_ / "run").c_str(), 0700);
        ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~SingleInstanceTest() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static bool Inside(const QString& name, const fs::path& folder) {
        return name.toStdString().rfind(folder.string() + "/", 0) == 0;
    }
    fs::path root_;
};

}  // namespace

TEST_F(SingleInstanceTest, ASecondCopyFindsTheFirstAndAsksItForward) {
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    EXPECT_TRUE(Inside(platform::SingleInstance::ServerName("viewer"), root_ / "run"));

    platform::SingleInstance first("viewer");
    int calls = 0;
    first.SetOnSecondStart([&calls] { ++calls; });
    ASSERT_TRUE(first.IsFirst());
    platform::SingleInstance second("viewer");
    EXPECT_FALSE(second.IsFirst());
    for (int i = 0; i < 100 && calls == 0; ++i) QTest::qWait(10);
    EXPECT_EQ(calls, 1);
    platform::SingleInstance other("other-viewer");
    EXPECT_TRUE(other.IsFirst());
}

// The guard's socket lies where only this user can reach it: no other user
// can plant one that makes every start of the program end at once.
TEST_F(SingleInstanceTest, TheSocketLiesInAFolderOfTheUsersOwn) {
    // A runtime folder that others may enter is not used; the temporary
    // folder then gets a private folder of the user's.
    ::chmod((root_ / "run").c_str(), 0755);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    const QString name = platform::SingleInstance::ServerName("viewer");
    const fs::path own = root_ / "tmp" / ("printpre-" + std::to_string(::getuid()));
    EXPECT_TRUE(Inside(name, own)) << name.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder of that name that others may write to is not trusted: the
    // program runs without a guard rather than obey what lies in it.
    ::chmod(own.c_str(), 0777);
    EXPECT_TRUE(platform::SingleInstance::ServerName("viewer").isEmpty());
    platform::SingleInstance first("viewer");
    platform::SingleInstance second("viewer");
    EXPECT_TRUE(first.IsFirst());
    EXPECT_TRUE(second.IsFirst());
}
