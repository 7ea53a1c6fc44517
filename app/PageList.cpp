/*
 * Turns the bytes of a report file into lines, the lines into pages of equal length, and the pages
 * back into one run of lines for display. LoadTextFile hands its bytes to SplitTextLines; its
 * lines suit SplitIntoPages, whose pages SwapDisplayLines changes in place and BuildAllPages
 * joins. No state is kept between calls, and page numbers count from 0 except in the status text.
 */
#include "app/PageList.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Exception.h"
#include "platform/core/FileError.h"

const std::string EndOfPageMarker = std::string(48, '=') + "End Of Page" + std::string(50, '=');

std::vector<std::string> SplitTextLines(const std::string& bytes) {
    std::vector<std::string> lines;
    // find gives npos when there is no NUL, and min then falls back to the full size.
    const size_t end = std::min(bytes.find('\0'), bytes.size());
    size_t start = 0;
    size_t i = 0;
    while (i < end) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes, start, i - start);
            // CR LF is stepped over as one ending, so "a\r\n\nb" gives "a", "" and "b".
            i += (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < end) lines.emplace_back(bytes, start, end - start);
    return lines;
}

namespace {

// The path is made absolute for the message; if that fails, it is shown as the caller gave it.
[[noreturn]] void CannotOpen(const std::string& path, int error) {
    std::string full = path;
    std::error_code ec;
    if (!path.empty()) {
        const auto absolute = std::filesystem::absolute(path, ec);
        if (!ec) full = absolute.lexically_normal().string();
    }
    throw CannotOpenFile(full, error);
}

}  // namespace

std::vector<std::string> LoadTextFile(const std::string& path) {
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) CannotOpen(path, path.empty() ? ENOENT : errno);
    struct stat st {};
    // Opening a directory read-only succeeds on POSIX, so it has to be turned away here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        CannotOpen(path, EISDIR);
    }
    std::string bytes;
    // The size only reserves memory; the loop reads to the end whatever fstat reported.
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            CannotOpen(path, error);
        }
        // The text ends at a NUL byte, so reading ends there too: a device
        // such as /dev/zero named as the report is not read forever.
        const auto* nul = static_cast<const char*>(std::memchr(buffer, '\0', static_cast<size_t>(n)));
        if (nul) {
            bytes.append(buffer, static_cast<size_t>(nul - buffer));
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return SplitTextLines(bytes);
}

int PageStrideFor(const std::string& orientation) { return orientation == "P" ? 81 : 66; }

// The stride must be at least 1. With stride 66, 100 lines without a form feed give two pages, the
// second holding 34 lines and 32 empty ones. A form feed met before any other line of a page
// yields a page of empty lines.
PageList SplitIntoPages(const std::vector<std::string>& lines, int stride) {
    PageList pages;
    size_t next = 0;
    while (next < lines.size()) {
        Page page;
        while (next < lines.size()) {
            const std::string& line = lines[next++];
            if (line.find('\f') != std::string::npos) break;
            page.push_back(line);
            if (static_cast<int>(page.size()) == stride) break;
        }
        // Equal page lengths are what let the window find page k at view line k * stride.
        page.resize(static_cast<size_t>(stride));
        pages.push_back(std::move(page));
    }
    return pages;
}

bool SwapsDisplayLines(const std::string& option) { return option == "YS"; }

void SwapDisplayLines(PageList& pages) {
    for (auto& page : pages)
        if (page.size() >= 5) std::swap(page[2], page[page.size() - 3]);
}

std::vector<std::string> BuildAllPages(const PageList& pages) {
    std::vector<std::string> all;
    size_t total = 0;
    for (const auto& page : pages) total += page.size();
    all.reserve(total);
    for (const auto& page : pages) {
        all.insert(all.end(), page.begin(), page.end());
        // The marker replaces a line instead of adding one, so line positions hold; the pages
        // themselves keep their last line. An empty page is skipped, as back() would hit the page
        // before it.
        if (!page.empty()) all.back() = EndOfPageMarker;
    }
    return all;
}

std::string PageStatusText(int currentPage, int pageCount, const PageList& pages) {
    if (currentPage < 0 || currentPage >= static_cast<int>(pages.size()))
        return "Page: 0 of 0    0 Lines";
    return "Page: " + std::to_string(currentPage + 1) + " of " + std::to_string(pageCount) + "    " +
           std::to_string(pages[static_cast<size_t>(currentPage)].size()) + " Lines";
}

NavigationButtons ActionButtonStates(int action, int currentPage, int pageCount) {
    switch (action) {
    case 1: return {false, false, true, true};
    case 2: {
        const bool back = currentPage != 0;
        return {back, back, true, true};
    }
    case 3: {
        // On page index 2 of 3, 2 + 1 equals the count, so Next and Last go off.
        const bool forward = currentPage + 1 != pageCount;
        return {true, true, forward, forward};
    }
    case 4: return {true, true, false, false};
    default: return {};
    }
}
