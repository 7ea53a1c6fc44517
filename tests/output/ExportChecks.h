#pragma once
// What the tests read from an exported PDF file with the real readers.

#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pdf/PdfTestSupport.h"

// A report of numbered lines ("p<page> l<line>") whose first two lines carry
// the printer codes: enlarged, bold and the line-drawing byte.
inline std::vector<std::string> CodedReport(int pages, int stride) {
    std::vector<std::string> lines;
    for (int p = 0; p < pages; ++p)
        for (int l = 0; l < stride; ++l) lines.push_back("p" + std::to_string(p) + " l" + std::to_string(l));
    lines[0] = "  \x0eTITLE\x14 x";
    lines[1] = "  \x1bGbold\x1bH \xc4\xc4";
    return lines;
}

// Page p of CodedReport as the view shows it (UTF-8): the codes gone, the
// byte $C4 as a dash; without the blanks at the start as a PDF reader shows it.
inline std::vector<std::string> CodedPageShown(int p, int stride, bool leadingBlanks = false) {
    std::vector<std::string> lines;
    for (int l = 0; l < stride; ++l) lines.push_back("p" + std::to_string(p) + " l" + std::to_string(l));
    if (p == 0) {
        lines[0] = "TITLE x";
        lines[1] = "bold \xE2\x80\x94\xE2\x80\x94";
        if (leadingBlanks)
            for (int l : {0, 1}) lines[l] = "  " + lines[l];
    }
    return lines;
}

// The text of each page as pdftotext reads it, one string per page.
inline std::vector<std::string> PageTexts(const std::string& path) {
    const std::string text = pdftest::Run({"pdftotext", path, "-"}).output;
    std::vector<std::string> pages;
    std::string page;
    for (const char c : text) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    return pages;
}

// The font sizes of every text drawn ("/F1 8 Tf").
inline std::set<int> FontSizes(const std::string& path) {
    const std::string pdf = pdftest::ReadFile(path);
    static const std::regex tf(R"(/F\d+ (\d+) Tf)");
    std::set<int> sizes;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), tf); it != std::sregex_iterator(); ++it)
        sizes.insert(std::stoi((*it)[1]));
    return sizes;
}

// The fonts as pdffonts lists them: "name|type|encoding|emb" (the columns
// as its heading's rule marks them, blanks around them removed).
inline std::vector<std::string> Fonts(const std::string& path) {
    std::istringstream lines(pdftest::Run({"pdffonts", path}).output);
    std::string heading, rule;
    std::getline(lines, heading);
    std::getline(lines, rule);
    std::vector<std::pair<size_t, size_t>> columns;
    for (size_t at = rule.find('-'); at != std::string::npos && columns.size() < 4;) {
        const size_t stop = rule.find(' ', at);
        columns.emplace_back(at, stop == std::string::npos ? std::string::npos : stop - at);
        at = stop == std::string::npos ? stop : rule.find('-', stop);
    }
    auto trim = [](std::string f) {
        f.erase(0, f.find_first_not_of(' '));
        f.erase(f.find_last_not_of(' ') + 1);
        return f;
    };
    std::vector<std::string> fonts;
    for (std::string line; std::getline(lines, line);) {
        std::string font;
        for (const auto& [at, width] : columns)
            font += (font.empty() ? "" : "|") + trim(at < line.size() ? line.substr(at, width) : "");
        fonts.push_back(font);
    }
    return fonts;
}

// The page's lines as a reader shows them: without blanks at either end, and
// without empty lines.
inline std::vector<std::string> ShownLines(const std::string& text) {
    std::vector<std::string> shown;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) shown.push_back(line);
    }
    return shown;
}

// The smallest left edge of the words on each page, in points.
inline std::vector<double> LeftEdges(const std::string& path) {
    const std::string html = pdftest::Run({"pdftotext", "-bbox", path, "-"}).output;
    std::vector<double> edges;
    static const std::regex page("<page "), word(R"x(<word xMin="([0-9.]+)")x");
    std::sregex_token_iterator parts(html.begin(), html.end(), page, -1), end;
    for (++parts; parts != end; ++parts) {
        const std::string p = *parts;
        double least = 1e9;
        for (auto it = std::sregex_iterator(p.begin(), p.end(), word); it != std::sregex_iterator(); ++it) {
            const std::string number = (*it)[1];
            double x = 0;  // with a full stop whatever the locale
            std::from_chars(number.data(), number.data() + number.size(), x);
            least = std::min(least, x);
        }
        edges.push_back(least);
    }
    return edges;
}

// The two papers of a report: Letter upright for "P", turned for "L".
struct Paper {
    const char* orientation;
    int stride;  // lines per report page
    const char* pageSize;
};
inline constexpr Paper kPapers[] = {{"P", 81, "612 x 792"}, {"L", 66, "792 x 612"}};

// The PDF of an export of CodedReport: the readers take it, one page of the
// paper per report page with that page's text, in Courier New (not
// embedded) at 8 points, 7.2 mm from the left edge.
inline void ExpectCodedPdf(const std::string& path, int pages, const Paper& paper) {
    ASSERT_EQ(pdftest::ReaderProblems(path, pages, paper.pageSize), "");
    const auto texts = PageTexts(path);
    ASSERT_EQ(texts.size(), static_cast<size_t>(pages));
    for (int p = 0; p < pages; ++p)
        EXPECT_EQ(ShownLines(texts[static_cast<size_t>(p)]), CodedPageShown(p, paper.stride)) << "page " << p;
    EXPECT_EQ(Fonts(path), std::vector<std::string>{"Courier New|TrueType|WinAnsi|no"});
    EXPECT_EQ(FontSizes(path), std::set<int>{8});
    for (double edge : LeftEdges(path)) EXPECT_NEAR(edge, 72 * 72 / 254.0, 0.01);
}
