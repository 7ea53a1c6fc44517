/*
 * Joins lines into bytes and replaces a file in one step: the bytes go to a new temporary file,
 * are flushed and closed, and only then does a rename put them under the real name.
 */
#include "output/PageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Exception.h"
#include "platform/core/FileError.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the bytes; the next one goes on from here.
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file beside `path` that no one else has open; its name in `temp`.
int CreateTemporary(const std::string& path, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors go back with errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string PageFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteFileWhole(const std::string& path, const std::string& bytes) {
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) throw CannotCreateFile(path, errno);
    // Flushed before the rename, so that the real name does not come to stand for unwritten data.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        throw Exception("Stream write error");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, as unlink may change errno.
        const int error = errno;
        ::unlink(temp.c_str());
        throw CannotCreateFile(path, error);
    }
}
