#pragma once
// Runs a command-line tool (found on PATH, no shell) to its end and gives
// its standard output, with its error output too when asked; otherwise the
// error output is dropped.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

struct ToolResult {
    bool ok = false;     // exit status 0
    int exitCode = -1;   // -1 when the tool did not exit by itself
    std::string out;
};

enum class ToolStderr { Drop, Capture };

inline ToolResult RunTool(const std::vector<std::string>& argv, ToolStderr errors = ToolStderr::Drop) {
    int fds[2];
    if (argv.empty() || ::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(errors == ToolStderr::Capture ? fds[1] : null, 2);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ToolResult r;
    if (pid < 0) {
        ::close(fds[0]);
        return r;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) r.out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ok = r.exitCode == 0;
    return r;
}
