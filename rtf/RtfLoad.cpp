// Plain text in the default format, and the loading of a file.

#include "rtf/RtfReader.h"

#include "rtf/RtfEncoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtf {

Document ReadPlainText(std::string_view bytes) {
    Document doc;
    CharFormat f;
    f.face = kPlainTextFace;
    f.size = kPlainTextSize;
    f.charset = kAnsiCharset;
    const std::uint32_t format = doc.AddFormat(f);
    const std::uint32_t paragraph = doc.AddParaFormat(ParaFormat{});
    // A line ends at CR LF, a lone CR or a lone LF; NUL bytes are no text.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = bytes.find_first_of(std::string_view("\r\n\0", 3), i);
        doc.AppendText(bytes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i), format);
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (bytes[end] == '\0') continue;
        if (bytes[end] == '\r' && i < bytes.size() && bytes[i] == '\n') ++i;
        doc.EndParagraph(paragraph, format);
    }
    doc.Finish(paragraph, format);
    return doc;
}

Document ReadRichText(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) throw LoadError("File too large");
    return IsRtf(bytes) ? ReadRtf(bytes) : ReadPlainText(bytes);
}

namespace {

// Closes the descriptor when it goes.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void Fail(int error) { throw LoadError(std::strerror(error)); }

}  // namespace

Document LoadFile(const std::string& path) {
    // Not blocking: a pipe without a writer would hold the open.
    const FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) Fail(errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) Fail(errno);
    if (S_ISDIR(st.st_mode)) Fail(EISDIR);
    // A device or a pipe could give bytes for ever.
    if (!S_ISREG(st.st_mode)) throw LoadError("Not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) throw LoadError("File too large");
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n == 0) break;  // shorter now than it was
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return ReadRichText(bytes);
}

}  // namespace rtf
