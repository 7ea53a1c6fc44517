#include "platform/core/Process.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

StartResult StartProgram(const std::vector<std::string>& argv, const std::string& workingFolder) {
    StartResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = ENOENT;
        return result;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through a close-on-exec pipe; a
    // successful exec closes the pipe and the read sees end of file.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.error = errno;
        return result;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        result.error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return result;
    }
    if (child == 0) {
        // Middle process: fork the real program and leave at once, so the
        // program is adopted by init and reaped there.
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            if (devNull > 2) ::close(devNull);
        }
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) {
            const int e = errno;
            (void)!::write(pipeFds[1], &e, sizeof e);
            ::_exit(127);
        }
        if (argv[0].find('/') == std::string::npos)
            ::execvp(args[0], args.data());
        else
            ::execv(args[0], args.data());
        const int e = errno;
        (void)!::write(pipeFds[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childErrno = 0;
    if (ReadAll(pipeFds[0], &childErrno, sizeof childErrno)) {
        result.error = childErrno;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.error = EAGAIN;  // the middle process could not fork
    } else {
        result.started = true;
    }
    ::close(pipeFds[0]);
    return result;
}

}  // namespace platform
