#pragma once
// Helpers of the PDF writer's tests: temporary folders, running the real
// PDF readers, and checking a file's cross-reference table byte by byte.

#include "tests/common/TempFolder.h"

#include <filesystem>
#include <functional>
#include <locale>
#include <string>
#include <vector>

namespace pdftest {

// The text of the exception (of the project's Exception class) that f raises,
// or "" when it raises nothing.
std::string ErrorOf(const std::function<void()>& f);

using TempDir = ::TempFolder;

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};
// Runs a program (found on PATH) without a shell and waits for it.
RunResult Run(const std::vector<std::string>& argv);

// The creation date's fourteen digits and the identifier replaced by fixed
// text of the same kind: what stays is the same for every run.
std::string Normalized(const std::string& pdf);

// Checks the file as a reader would find it: every cross-reference line is
// 20 bytes with CR LF, every used entry points at its object's header, the
// free entries form the list that starts at entry 0, startxref points at
// "xref", and the file ends with "%%EOF" and a line feed. Returns "" when
// all holds, else what is wrong.
std::string StructureProblems(const std::string& pdf);

// qpdf --check passes without warnings, and pdfinfo reads the page count
// and the size of the first page ("612 x 792"). Returns "" or what failed.
std::string ReaderProblems(const std::string& path, int pages, const std::string& pageSize);

// Switches the C library and C++ to a locale with a decimal comma
// (PRINTPRE_COMMA_LOCALE, else de_DE.UTF-8) and back at scope exit;
// active() is false when no such locale could be set.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    std::string oldC_;
    std::locale oldCpp_;
};

}  // namespace pdftest

namespace pdftest {

// A minimal, valid PDF file whose object 3 is a stream with the given
// dictionary entries (e.g. "/Filter/ASCII85Decode") and data: lets a real
// reader decode what a filter wrote.
void WriteStreamPdf(const std::string& path, const std::string& entries, const std::string& data);

// The stream data of object n as qpdf decodes it through its filters.
std::string DecodedStream(const std::string& path, int objectNumber);

}  // namespace pdftest
