#pragma once
// The PDF readers the tests check output with (qpdf, pdftotext, pdffonts,
// pdftoppm), run directly and waited for, their output captured.

#include <string>
#include <vector>

namespace pdftools {

struct ToolResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs argv[0] (searched on PATH) with the arguments and waits for it.
ToolResult Run(const std::vector<std::string>& argv);

// qpdf --check: true when qpdf finds no errors and no warnings; the report
// goes into *report.
bool QpdfCheck(const std::string& file, std::string* report = nullptr);

// The stream data of object n, decoded through its filters by qpdf.
std::string DecodedStream(const std::string& file, int objectNumber);

// A minimal, valid PDF file whose object 3 is a stream with the given
// dictionary entries (e.g. "/Filter/ASCII85Decode") and data.
void WriteStreamPdf(const std::string& file, const std::string& entries, const std::string& data);

std::string ReadFile(const std::string& file);

// A fresh folder under the build tree for one test's files.
std::string TempFolder(const std::string& name);

}  // namespace pdftools
