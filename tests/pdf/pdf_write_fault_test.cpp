// A file system that refuses bytes in the middle of a document: a child
// process writes under a small file size limit (RLIMIT_FSIZE), so the
// kernel itself refuses the writes, as on a full disk.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 60;
constexpr int kLinesPerPage = 80;

// A document of some size: 80 lines of text operators on each page.
void WriteDocument(TPdfBox& box) {
    box.BeginDoc();
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) box.NewPage();
        for (int line = 0; line < kLinesPerPage; ++line)
            box.Canvas()->AppendContentLine("BT /F0 10 Tf 28.346 " + std::to_string(700 - line * 8) +
                                            " Td (line of the report) Tj ET");
    }
    box.EndDoc();
}

enum ChildResult {
    kWritten = 10,        // the document was written in full
    kAbandonedClean = 11, // the error came, abandoned, no file left
    kWrongMessage,
    kFileLeft,
    kNoAbortEvent,
    kStillOpen,
    kOtherError,
};

// Writes the document in a child whose files may not grow beyond limit bytes.
int WriteUnderFileLimit(const std::string& name, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        int result = kOtherError;
        try {
            TPdfBox box;
            bool aborted = false;
            box.SetOnAbort([&](void*) { aborted = true; });
            box.SetFileName(name);
            try {
                WriteDocument(box);
                result = kWritten;
            } catch (const EPdfError& e) {
                if (std::string(e.what()) != "File write error, or disk full") result = kWrongMessage;
                else if (fs::exists(name)) result = kFileLeft;
                else if (!aborted) result = kNoAbortEvent;
                else if (box.DocumentOpen() || !box.Aborted()) result = kStillOpen;
                else result = kAbandonedClean;
            }
        } catch (...) {
            result = kOtherError;
        }
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(PdfWriteFault, AFileThatRefusesBytesLeavesNoPartialFile) {
    pdftest::TempDir dir;
    const std::string full = dir.File("full.pdf");
    {
        TPdfBox box;
        box.SetFileName(full);
        WriteDocument(box);
    }
    const auto size = static_cast<rlim_t>(fs::file_size(full));
    ASSERT_GT(size, 200000u);  // more than the writer's buffers hold
    EXPECT_EQ(pdftest::StructureProblems(pdftest::ReadFile(full)), "");
    EXPECT_EQ(pdftest::ReaderProblems(full, kPages, "595.276 x 841.89"), "");

    struct Case {
        rlim_t limit;
        int expected;
    };
    const Case cases[] = {
        {0, kAbandonedClean},          // not even the head
        {100, kAbandonedClean},        // in the head's first bytes
        {size / 2, kAbandonedClean},   // in the middle of the pages
        {size - 1, kAbandonedClean},   // the very last byte, written at the end
        {size, kWritten},
    };
    // The same name again: the identifier, and so the size, stay the same.
    const std::string& name = full;
    fs::remove(name);
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        EXPECT_EQ(WriteUnderFileLimit(name, c.limit), c.expected);
        if (c.expected == kWritten) {
            EXPECT_EQ(fs::file_size(name), size);
            EXPECT_EQ(pdftest::StructureProblems(pdftest::ReadFile(name)), "");
        } else {
            EXPECT_FALSE(fs::exists(name));
        }
        fs::remove(name);
    }
}
