/*
 * Gathers small writes in a buffer and passes them to the file descriptor in order. Create has to
 * succeed before Write; failed_ then holds the first failure until the next Create.
 */
#include "pdf/PdfOutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TPdfOutputFile::~TPdfOutputFile() {
    Close();
    delete[] buffer_;
}

bool TPdfOutputFile::Create(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    // The buffer outlives Close and serves the next file; only the destructor frees it.
    if (buffer_ == nullptr) buffer_ = new char[BufferSize];
    failed_ = false;
    position_ = 0;
    buffered_ = 0;
    return true;
}

bool TPdfOutputFile::WriteThrough(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        // An interrupted call is repeated and a short write goes on with the rest. Zero bytes
        // count as failure, or the loop might not end.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TPdfOutputFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0 || failed_) return false;
    position_ += static_cast<std::int64_t>(size);
    const auto* bytes = static_cast<const char*>(data);
    // The older bytes go out first to keep the order. With 60000 buffered, 10000 more cause a
    // flush and are then buffered.
    if (buffered_ + size > BufferSize) {
        if (!Flush()) return false;
        if (size >= BufferSize) {
            failed_ = !WriteThrough(bytes, size);
            return !failed_;
        }
    }
    std::memcpy(buffer_ + buffered_, bytes, size);
    buffered_ += size;
    return true;
}

bool TPdfOutputFile::Flush() {
    if (fd_ < 0 || failed_) return false;
    if (buffered_ > 0) {
        failed_ = !WriteThrough(buffer_, buffered_);
        buffered_ = 0;
    }
    return !failed_;
}

bool TPdfOutputFile::Close() {
    if (fd_ < 0) return true;
    bool ok = Flush();
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    buffered_ = 0;
    return ok;
}
