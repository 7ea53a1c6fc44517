// The report as the viewer reads it: any bytes become lines, the lines pages
// of both orientations, with and without the "YS" swap, and the combined
// text of the view. Checks that no line is lost or made up on the way.

#include "FuzzCheck.h"
#include "app/PageList.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The file as the viewer opens it, from memory (no disk in the loop).
std::vector<std::string> LoadThroughFile(const std::string& bytes) {
    const int fd = ::memfd_create("report", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    auto lines = LoadTextFile("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    return lines;
}

void CheckPages(const std::vector<std::string>& lines, const std::string& orientation, bool swap) {
    const int stride = PageStrideFor(orientation);
    PageList pages = SplitIntoPages(lines, stride);
    // The lines without form feeds, in order, are the pages' lines before padding.
    std::vector<std::string> kept;
    for (const auto& l : lines)
        if (l.find('\f') == std::string::npos) kept.push_back(l);
    std::size_t k = 0;
    for (const Page& page : pages) {
        FUZZ_CHECK(page.size() == static_cast<std::size_t>(stride));
        for (const std::string& l : page)
            if (k < kept.size() && l == kept[k]) ++k;
    }
    FUZZ_CHECK(k == kept.size());
    FUZZ_CHECK(pages.size() <= lines.size());

    if (swap) {
        const PageList before = pages;
        SwapDisplayLines(pages);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            FUZZ_CHECK(pages[p][2] == before[p][stride - 3]);
            FUZZ_CHECK(pages[p][stride - 3] == before[p][2]);
        }
    }
    const auto all = BuildAllPages(pages);
    FUZZ_CHECK(all.size() == pages.size() * static_cast<std::size_t>(stride));
    for (std::size_t p = 0; p < pages.size(); ++p)
        FUZZ_CHECK(all[(p + 1) * stride - 1] == EndOfPageMarker);

    const int count = static_cast<int>(pages.size());
    for (int current = -1; current <= count; ++current) {
        const std::string status = PageStatusText(current, count, pages);
        FUZZ_CHECK(status.rfind("Page: ", 0) == 0);
        for (int action = 1; action <= 5; ++action) (void)ActionButtonStates(action, current, count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitTextLines(bytes);
    FUZZ_CHECK(LoadThroughFile(bytes) == lines);
    std::size_t chars = 0;
    for (const auto& l : lines) {
        FUZZ_CHECK(l.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        chars += l.size();
    }
    FUZZ_CHECK(chars <= bytes.size());
    for (const char* orientation : {"P", "L"})
        for (const bool swap : {false, true}) CheckPages(lines, orientation, swap && SwapsDisplayLines("YS"));
    return 0;
}
