// The default paper from the user's locale. The locales are compiled for the
// test with localedef into a private folder (LOCPATH), so the test does not
// depend on what the machine has installed.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Sets and restores the locale variables of the environment.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : {"LC_ALL", "LC_PAPER", "LC_ADDRESS", "LANG", "LOCPATH"})
            if (const char* v = std::getenv(name)) saved_[name] = v;
    }
    ~LocaleEnvironment() {
        Clear();
        ::unsetenv("LOCPATH");  // the private folder is gone after the test
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    static void Clear() {
        for (const char* name : {"LC_ALL", "LC_PAPER", "LC_ADDRESS", "LANG"}) ::unsetenv(name);
    }

private:
    std::map<std::string, std::string> saved_;
};

bool MakeLocale(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"localedef"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(folder);
    // Exit code 1 is a warning (categories left out on purpose).
    const pdftest::RunResult r = pdftest::Run(argv);
    return r.exitCode == 0 || r.exitCode == 1;
}

}  // namespace

TEST(PdfLocalePaper, DefaultPaperFollowsTheLocale) {
    pdftest::TempDir dir;
    // A paper of 100 by 100 mm, which the table does not have, and no address.
    const std::string oddSource = dir.File("odd-source");
    pdftest::WriteFile(oddSource, "LC_PAPER\nheight 100\nwidth 100\nEND LC_PAPER\n");
    if (!MakeLocale(dir.File("en_US.UTF-8"), {"-i", "en_US", "-f", "UTF-8"}) ||
        !MakeLocale(dir.File("odd.UTF-8"), {"-c", "-i", oddSource, "-f", "UTF-8"}))
        GTEST_SKIP() << "localedef or the en_US locale source is missing";

    LocaleEnvironment environment;
    ::setenv("LOCPATH", dir.path().c_str(), 1);
    struct Case {
        const char* all;
        const char* paper;
        const char* address;
        int index;
    };
    const Case cases[] = {
        {nullptr, "en_US.UTF-8", nullptr, 1},           // the locale's paper: Letter
        {nullptr, "C", nullptr, 9},                     // A4
        {nullptr, "odd.UTF-8", "en_US.UTF-8", 1},       // no such paper: the country decides
        {nullptr, "odd.UTF-8", "C", 9},                 // no paper, no country
        {nullptr, "no_SUCH.UTF-8", "no_SUCH.UTF-8", 9}, // neither can be loaded
        {"en_US.UTF-8", "C", "C", 1},                   // LC_ALL comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + c.paper + " " + (c.address ? c.address : "-"));
        LocaleEnvironment::Clear();
        if (c.all) ::setenv("LC_ALL", c.all, 1);
        ::setenv("LC_PAPER", c.paper, 1);
        if (c.address) ::setenv("LC_ADDRESS", c.address, 1);
        EXPECT_EQ(GetLocalePaperSize(), c.index);
    }

    LocaleEnvironment::Clear();
    ::setenv("LANG", "en_US.UTF-8", 1);
    TPdfBox box;
    EXPECT_EQ(box.PaperSizeName(), "Letter");
    EXPECT_EQ(box.PageWidth(), 2159);
    EXPECT_EQ(box.PageHeight(), 2794);
    EXPECT_EQ(box.LengthUnit(), luTenth);
    EXPECT_EQ(box.Orientation(), poPortrait);
}
