#include "PdfTestSupport.h"

#include "platform/core/Exception.h"
#include "tests/common/RunTool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <locale>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace pdftest {

// Catches only Exception; other types pass through to the caller. An Exception with an empty
// message looks the same as no exception.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

RunResult Run(const std::vector<std::string>& argv) {
    const ToolResult r = RunTool(argv, ToolStderr::Capture);
    return {r.exitCode, r.out};
}

std::string Normalized(const std::string& pdf) {
    static const std::regex date(R"(/CreationDate\(D:\d{14}\))");
    // The back-reference matches only when both identifiers are equal; an ID with two different
    // halves is left as it stands.
    static const std::regex id(R"(/ID\[\(([0-9A-Za-z]*)\)\(\1\)\])");
    std::string s = std::regex_replace(pdf, date, "/CreationDate(D:YYYYMMDDHHMMSS)");
    return std::regex_replace(s, id, "/ID[(FILEID)(FILEID)]");
}

namespace {

// Gives -1 for empty text or any character that is not a digit, so signs and spaces are refused
// and a negative result means "not a number".
long long ToNumber(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoll(s);
}

}  // namespace

std::string StructureProblems(const std::string& pdf) {
    const std::string tail = "startxref\n";
    // Searches from the end, so the last startxref counts even if the same text occurs earlier in
    // the file.
    const auto sx = pdf.rfind(tail);
    if (sx == std::string::npos) return "no startxref";
    const auto sxEnd = pdf.find('\n', sx + tail.size());
    if (sxEnd == std::string::npos) return "startxref without offset";
    const long long xref = ToNumber(pdf.substr(sx + tail.size(), sxEnd - sx - tail.size()));
    // Compares the whole rest of the string, so even one byte after the final line feed fails.
    if (pdf.compare(sxEnd + 1, std::string::npos, "%%EOF\n") != 0) return "file does not end with %%EOF LF";
    if (xref < 0 || pdf.compare(static_cast<size_t>(xref), 5, "xref\n") != 0) return "startxref misses xref";
    size_t pos = static_cast<size_t>(xref) + 5;
    const auto countEnd = pdf.find('\n', pos);
    const std::string countLine = pdf.substr(pos, countEnd - pos);
    if (countLine.rfind("0 ", 0) != 0) return "bad subsection line " + countLine;
    const long long count = ToNumber(countLine.substr(2));
    if (count < 1) return "bad count " + countLine;
    pos = countEnd + 1;
    // Holds the next free object number for each free entry; -1 marks entries that are in use.
    std::vector<long long> freeNext(static_cast<size_t>(count), -1);
    for (long long k = 0; k < count; ++k, pos += 20) {
        // In "0000000009 00000 n" plus CR LF, the offset fills bytes 0 to 9, the generation bytes
        // 11 to 15, the type is byte 17 and the line end bytes 18 and 19.
        const std::string line = pdf.substr(pos, 20);
        if (line.size() != 20 || line.compare(18, 2, "\r\n") != 0 || line[10] != ' ' || line[16] != ' ')
            return "entry " + std::to_string(k) + " is not 20 bytes with CR LF";
        const long long field = ToNumber(line.substr(0, 10));
        const char type = line[17];
        if (type == 'n') {
            // The object number must match too, so an offset that lands on a different object's
            // header is reported.
            const std::string header = std::to_string(k) + " 0 obj\n";
            if (line.substr(11, 5) != "00000") return "entry " + std::to_string(k) + " generation";
            if (field < 0 || pdf.compare(static_cast<size_t>(field), header.size(), header) != 0)
                return "entry " + std::to_string(k) + " does not point at its object";
        } else if (type == 'f') {
            if (k == 0 && line.substr(11, 5) != "65535") return "entry 0 generation is not 65535";
            freeNext[static_cast<size_t>(k)] = field;
        } else {
            return "entry " + std::to_string(k) + " has type " + std::string(1, type);
        }
    }
    if (freeNext[0] < 0) return "entry 0 is not the head of the free list";
    // Walk the free list from entry 0: it must visit every free entry once.
    size_t visited = 0;
    size_t freeEntries = 0;
    for (const long long f : freeNext) freeEntries += f >= 0;
    for (long long k = freeNext[0]; k != 0; k = freeNext[static_cast<size_t>(k)]) {
        // Rejects a link past the table or to a used entry; the visit count ends a loop that never
        // returns to entry 0.
        if (k >= count || freeNext[static_cast<size_t>(k)] < 0 || ++visited > freeEntries)
            return "broken free list";
    }
    // The walk does not count entry 0 itself. If 0 links to 3 and 3 back to 0, visited is 1 and
    // freeEntries is 2; one more free entry that no link reaches makes it 3 and fails.
    if (visited + 1 != freeEntries) return "free entries outside the free list";
    if (pdf.compare(pos, 8, "trailer\n") != 0) return "no trailer after the table";
    // The line feed in the search text keeps a count of 12 from matching "/Size 123".
    if (pdf.find("/Size " + std::to_string(count) + "\n", pos) == std::string::npos) return "/Size is not the count";
    return "";
}

std::string ReaderProblems(const std::string& path, int pages, const std::string& pageSize) {
    const RunResult check = Run({"qpdf", "--check", path});
    if (check.exitCode != 0) return "qpdf --check: " + check.output;
    const RunResult info = Run({"pdfinfo", path});
    if (info.exitCode != 0) return "pdfinfo: " + info.output;
    // The leading line feed ties the match to the start of a line, so "Pages:" inside another line
    // is not taken.
    const std::regex pagesLine(R"(\nPages:\s+(\d+)\n)");
    const std::regex sizeLine(R"(\nPage size:\s+([0-9.]+ x [0-9.]+) pts)");
    std::smatch m;
    if (!std::regex_search(info.output, m, pagesLine) || std::stoi(m[1]) != pages)
        return "pdfinfo pages: " + info.output;
    if (!std::regex_search(info.output, m, sizeLine) || m[1] != pageSize) return "pdfinfo size: " + info.output;
    return "";
}

CommaLocale::CommaLocale() {
    const char* name = std::getenv("PRINTPRE_COMMA_LOCALE");
    const std::string wanted = name != nullptr && *name != '\0' ? name : "de_DE.UTF-8";
    // Kept as a string of its own because later setlocale calls may overwrite the text the
    // returned pointer refers to.
    oldC_ = std::setlocale(LC_ALL, nullptr);
    oldCpp_ = std::locale();
    if (std::setlocale(LC_ALL, wanted.c_str()) == nullptr) return;
    try {
        std::locale::global(std::locale(wanted));
    } catch (const std::exception&) {
        // The C library has already switched here, so it is put back to keep both halves on the
        // same locale.
        std::setlocale(LC_ALL, oldC_.c_str());
        return;
    }
    active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

CommaLocale::~CommaLocale() {
    // Setting a named C++ locale also sets the C one, so the saved C locale is restored last to
    // have the final word.
    std::locale::global(oldCpp_);
    std::setlocale(LC_ALL, oldC_.c_str());
}

}  // namespace pdftest

namespace pdftest {

void WriteStreamPdf(const std::string& path, const std::string& entries, const std::string& data) {
    std::string pdf = "%PDF-1.3\n";
    std::vector<size_t> offsets;
    // The offset is taken before the text is appended, and the new list size is the object's
    // number. Object 1 starts at 9, right after the nine header bytes, and object 2 at 54.
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<</Type/Catalog/Pages 2 0 R>>");
    object("<</Type/Pages/Kids[]/Count 0>>");
    object("<</Length " + std::to_string(data.size()) + entries + ">>\nstream\n" + data + "\nendstream");
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f\r\n";
    for (const size_t off : offsets) {
        char line[32];
        // Zero padding to ten digits keeps each entry at exactly 20 bytes: offset 9 becomes
        // "0000000009 00000 n" and CR LF.
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", off);
        pdf += line;
    }
    pdf += "trailer\n<</Size " + std::to_string(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    WriteFile(path, pdf);
}

std::string DecodedStream(const std::string& path, int objectNumber) {
    return Run({"qpdf", "--show-object=" + std::to_string(objectNumber), "--filtered-stream-data", path})
        .output;
}

}  // namespace pdftest
