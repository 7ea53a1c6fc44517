// The formatting pass on the view holding any report text: the printer
// codes go and the rest of the text stays. The result is checked against the
// same searches done on the plain text (the view's positions count a line
// break as two characters, as its text joined by CR LF does).

#include "FuzzCheck.h"
#include "app/Formatting.h"
#include "app/PageList.h"
#include "platform/qt/RichView.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "formatting_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t Find(const std::string& s, const std::string& needle, std::size_t from) {
    for (std::size_t i = from; i + needle.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && Lower(s[i + k]) == Lower(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string::npos;
}

void Strip(std::string& s, const std::string& open, const std::string& close, std::size_t resume) {
    const std::size_t n = s.size();
    std::size_t p = 1;
    while (p < n) {
        const std::size_t start = Find(s, open, p);
        if (start == std::string::npos) return;
        s.erase(start, open.size());
        const std::size_t end = Find(s, close, start);
        if (end == std::string::npos) return;
        s.erase(end, close.size());
        p = end + resume;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    App();
    const std::vector<std::string> lines = SplitTextLines(std::string(reinterpret_cast<const char*>(data), size));
    platform::RichView view;
    view.SetFontName("Courier New");
    view.SetLines(lines);
    std::string expected = view.Text();
    for (char& c : expected)
        if (c == '\xc4') c = '\x97';
    const int lineCount = view.LineCount();
    FormatPrinterCodes(view, 10);
    Strip(expected, "\x0e", "\x14", 1);
    Strip(expected, "\x1bG", "\x1bH", 0);
    FUZZ_CHECK(view.LineCount() == lineCount);
    FUZZ_CHECK(view.Text() == expected);
    return 0;
}
