#pragma once
// Root reads and writes everywhere, so as root a check of permissions runs in
// a child that has become an ordinary user owning the test folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

template <typename Body>
void AsOrdinaryUser(const std::filesystem::path& folder, Body body) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
        body();
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (::chown(e.path().c_str(), kNobody, kNobody) != 0) ::_exit(3);
        if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
            ::setuid(kNobody) != 0)
            ::_exit(3);
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not become an ordinary user";
}
