// The bytes of whole documents: golden files of small documents, the
// cross-reference table as a reader parses it, and real readers.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <regex>

using pdftest::ReadFile;

namespace {

// A case holds only what differs between documents. The test supplies the file name and calls
// BeginDoc and EndDoc itself, so neither callback may open or close the box.
struct GoldenCase {
    const char* fixture;
    std::function<void(TPdfBox&)> setUp;  // settings before BeginDoc
    std::function<void(TPdfBox&)> pages;  // what happens between BeginDoc and EndDoc
    int pageCount;
    const char* pageSize;                 // as pdfinfo reports it
};

const GoldenCase kGolden[] = {
    {"empty-letter.pdf", [](TPdfBox& b) { b.SetPaperSizeName("Letter"); }, [](TPdfBox&) {}, 1, "612 x 792"},
    {"three-pages-a4.pdf", [](TPdfBox& b) { b.SetPaperSizeName("A4"); },
     [](TPdfBox& b) {
         // BeginDoc has already started page 1, so two calls give three pages. BT and ET land on
         // page 2, and pages 1 and 3 keep empty content.
         b.NewPage();
         b.Canvas()->AppendContentLine("BT");
         b.Canvas()->AppendContentLine("ET");
         b.NewPage();
     },
     3, "595.276 x 841.89"},
    {"info-landscape-letter.pdf",
     [](TPdfBox& b) {
         b.SetPaperSizeName("Letter");
         b.SetOrientation(poLandscape);
         b.SetTitle("Report (Q4) \\ 2026");
         b.SetAuthor("Accounts");
         // One value mixes a line break, a tab, another control byte and a byte above 127, so the
         // fixture pins how each of them is written.
         b.SetSubject("Line\r\nbreaks\tand\x0b\xe9");
         b.SetKeywords("ledger");
         b.SetProducer("Vantrell");
     },
     [](TPdfBox&) {}, 1, "792 x 612"},
    {"title-only-a4-points-landscape.pdf",
     [](TPdfBox& b) {
         // The unit matters to the size: in points A4 comes out as whole numbers, 842 x 595 when
         // turned, while the case above without a unit gives 595.276 x 841.89.
         b.SetLengthUnit(luPoint);
         b.SetPaperSizeName("A4");
         b.SetOrientation(poLandscape);
         b.SetTitle("Only a title");
     },
     [](TPdfBox&) {}, 1, "842 x 595"},
};

std::string FixturePath(const std::string& name) {
    return std::string(PRINTPRE_FIXTURES) + "/pdf/" + name;
}

}  // namespace

TEST(PdfFile, SmallDocumentsAreByteForByteAsExpected) {
    pdftest::TempDir dir;
    // Any value of the variable counts, even an empty one. Each fixture is then rewritten from the
    // present output before the comparison, so only the structure and reader checks still judge
    // the document in such a run.
    const bool update = std::getenv("PRINTPRE_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.fixture);
        TPdfBox box;
        c.setUp(box);
        box.SetFileName(dir.File("golden.pdf"));
        box.BeginDoc();
        c.pages(box);
        box.EndDoc();
        const std::string bytes = ReadFile(box.FileName());
        if (update) pdftest::WriteFile(FixturePath(c.fixture), pdftest::Normalized(bytes));
        EXPECT_EQ(pdftest::Normalized(bytes), ReadFile(FixturePath(c.fixture)));
        EXPECT_EQ(pdftest::StructureProblems(bytes), "");
        EXPECT_EQ(pdftest::ReaderProblems(box.FileName(), c.pageCount, c.pageSize), "");
    }
}

TEST(PdfFile, EmptyDocumentNumbersItsObjectsInFileOrder) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("empty.pdf"));
    box.BeginDoc();
    box.EndDoc();
    const std::string pdf = ReadFile(box.FileName());
    std::vector<int> order;
    // Matches object headers at a line start only, so references such as 8 0 R are not picked up.
    const std::regex header(R"((?:^|\n)(\d+) 0 obj\n)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), header); it != std::sregex_iterator(); ++it)
        order.push_back(std::stoi((*it)[1]));
    // The information dictionary is 1, the first page takes 6 for its content and 7 for itself,
    // and the catalog is 8. Objects 3 and 4 follow the pages although their numbers are lower; 3
    // is the page tree. Numbers 2 and 5 have no object here.
    EXPECT_EQ(order, (std::vector<int>{1, 6, 7, 8, 3, 4}));
    // Nine entries are number 0, which is never an object, and 1 to 8. /Size is likewise one more
    // than the highest number.
    EXPECT_NE(pdf.find("xref\n0 9\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Size 9\n/Root 8 0 R\n/Info 1 0 R\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Font<<\n>>\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Length 0\n>>\nstream\nendstream\nendobj\n"), std::string::npos);
}

TEST(PdfFile, InformationDictionaryCarriesDateAndIdentifier) {
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("abcdefghi.pdf"));
    box.BeginDoc();
    const std::string id = box.FileId();
    box.EndDoc();
    const std::string pdf = ReadFile(box.FileName());
    // An unset title is still written, as an empty string, while no author, subject or keywords
    // appear between the date and the end.
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(\n/CreationDate\(D:20\d{12}\)\n/Title\(\)\n/Producer\(Orbenial PDF Quenlow version 3.0\)\n>>\n)")));
    EXPECT_NE(pdf.find("/ID[(" + id + ")(" + id + ")]\n"), std::string::npos);
    // Digits of the time stamp, then the letters at every third position.
    std::string letters;
    const std::string& name = box.FileName();
    // Positions count from 1 over the full path, folder included, so the letters depend on the
    // temporary folder and are worked out here instead of being fixed.
    for (size_t p = 3; p <= name.size(); p += 3)
        if (std::isalpha(static_cast<unsigned char>(name[p - 1]))) letters += name[p - 1];
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{9}" + letters)));
}

TEST(PdfFile, DateAndIdentifierFollowTheLocalTime) {
    // Fourteen hours east of UTC: a date or an identifier made from UTC is off.
    const char* tz = std::getenv("TZ");
    // Copied before setenv runs, because the pointer from getenv may not stay valid once the
    // environment changes.
    const std::string oldTz = tz != nullptr ? tz : "";
    ::setenv("TZ", "XYZ-14", 1);
    ::tzset();
    // The local time of a moment, as fourteen digits and as a day count.
    auto local = [](std::time_t t, std::string& digits) {
        std::tm tm{};
        ::localtime_r(&t, &tm);
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
        digits = text;
        // timegm reads the local clock fields as if they were UTC, which keeps the local offset in
        // the result.
        return static_cast<long double>(::timegm(&tm)) / 86400.0L + 25569.0L;  // 25569: 1 January 1970
    };
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetFileName(dir.File("local.pdf"));
    std::string first, last;
    const long double from = local(std::time(nullptr), first);
    box.BeginDoc();
    // One second is added so that the upper bound lies after the second in which BeginDoc ran.
    const long double to = local(std::time(nullptr) + 1, last);
    // stoll stops at the first letter, leaving the nine digits: the day count in ten-thousandths
    // of a day.
    const long long stamp = std::stoll(box.FileId());
    box.EndDoc();
    // The zone is put back before the first ASSERT, which could leave the test early. A variable
    // that was not set is removed, not set to empty.
    if (tz != nullptr) ::setenv("TZ", oldTz.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
    std::smatch m;
    const std::string pdf = ReadFile(box.FileName());
    ASSERT_TRUE(std::regex_search(pdf, m, std::regex(R"(/CreationDate\(D:(\d{14})\))")));
    // Dates of fourteen digits sort as text in time order, so plain string comparison is enough.
    EXPECT_GE(m[1].str(), first);
    EXPECT_LT(m[1].str(), last);
    EXPECT_GE(stamp, std::llround(from * 10000));
    EXPECT_LE(stamp, std::llround(to * 10000));
}

TEST(PdfFile, NumbersUseAFullStopUnderADecimalCommaLocale) {
    pdftest::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(PdfFloatToStr(0.5L), "0.5");
    EXPECT_EQ(PdfFloatToStr(-1234.5678L), "-1234.568");
    pdftest::TempDir dir;
    TPdfBox box;
    box.SetPaperSizeName("A4");
    box.SetFileName(dir.File("comma.pdf"));
    box.BeginDoc();
    // Ten tenths of a millimetre are 10 * 72 / 254 = 2.8346 points, written as 2.835.
    box.Canvas()->SetCharacterSpacing(10);
    box.EndDoc();
    const std::string pdf = ReadFile(box.FileName());
    EXPECT_NE(pdf.find("/MediaBox[ 0 0 595.276 841.89 ]\n"), std::string::npos);
    EXPECT_NE(pdf.find("stream\n2.835 Tc\nendstream\n"), std::string::npos);
    EXPECT_EQ(pdftest::StructureProblems(pdf), "");
}
