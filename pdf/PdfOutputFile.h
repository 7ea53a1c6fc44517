#pragma once
// The output file of an open document: written from its first byte, in
// order, through a buffer. A failure of the file (an error, or fewer bytes
// stored than given) is reported by the call that meets it and sticks: every
// later call fails too, so no byte is lost silently.

#include <cstddef>
#include <cstdint>
#include <string>

class TPdfOutputFile {
public:
    TPdfOutputFile() = default;
    ~TPdfOutputFile();
    TPdfOutputFile(const TPdfOutputFile&) = delete;
    TPdfOutputFile& operator=(const TPdfOutputFile&) = delete;

    // Creates (or truncates) the file for writing; false when it cannot.
    bool Create(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }

    // False when the file refused the bytes now or earlier.
    bool Write(const void* data, std::size_t size);
    bool Flush();
    // Flushes and closes; false when a byte did not reach the file.
    bool Close();

    // Bytes written so far, buffered ones included: the offset of the next byte.
    std::int64_t Position() const { return position_; }

private:
    bool WriteThrough(const char* data, std::size_t size);

    static constexpr std::size_t BufferSize = 64 * 1024;
    int fd_ = -1;
    bool failed_ = false;
    std::int64_t position_ = 0;
    std::size_t buffered_ = 0;
    char* buffer_ = nullptr;
};
