/*
 * Checks the chain from report bytes to display: bytes are split into lines, lines into pages of a
 * fixed number of lines, and pages are then joined into the view's text. The status text and
 * button states are checked from the same page list. Page inputs come from numbered lines, so an
 * expected text also tells its position. The load test works in a temporary folder and for a while
 * changes the working directory of the whole process.
 */
#include "app/PageList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Exception.h"

namespace {

std::vector<std::string> Numbered(int count, const std::string& prefix = "line ") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// Takes its first list by value, so a shared input such as the form feed list stays unchanged for
// the next case.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A page as (number of leading text lines, their first and last texts).
struct PageShape {
    // Counted up to the last line with text, so empty lines before that one are included: "a", "",
    // "b", "" counts 3.
    size_t textLines;
    std::string first;
    std::string lastText;
};

std::vector<PageShape> Shapes(const PageList& pages) {
    std::vector<PageShape> shapes;
    for (const auto& page : pages) {
        size_t n = page.size();
        while (n > 0 && page[n - 1].empty()) --n;
        // A page of empty lines only gives 0 and two empty texts; the tests on n and on the empty
        // page keep the indexing within bounds.
        shapes.push_back({n, page.empty() ? "" : page.front(), n ? page[n - 1] : ""});
    }
    return shapes;
}

}  // namespace

TEST(TextLines, LineEndsNulAndLastLine) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF and CR LF each end one line, but LF CR is two ends and leaves an empty line between.
    // An end after the last text adds no further line. The explicit lengths keep the bytes behind
    // the NUL in the input; without them the string would stop there and the case would prove
    // nothing.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"a\r", {"a"}},
        {std::string("ab\0cd\nef", 8), {"ab"}},
        {std::string("\0abc", 4), {}},
        {"x\fy\r\n\x0e\x14\x1bG\xc4", {"x\fy", "\x0e\x14\x1bG\xc4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(TextLines, LoadStopsReadingAtTheNulThatEndsTheText) {
    // Endless devices named as the report: the first NUL ends the text, so
    // the load returns instead of reading until memory runs out.
    EXPECT_TRUE(LoadTextFile("/dev/zero").empty());
    // Random bytes hold a NUL about once in 256, so the text ends long before it could give this
    // many lines.
    EXPECT_LE(LoadTextFile("/dev/urandom").size(), 65536u);
}

TEST(TextLines, LoadReportsThePathAndTheReason) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pagelist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "r.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(file, std::ios::binary) << "one\r\ntwo";
    EXPECT_EQ(LoadTextFile(file.string()), (std::vector<std::string>{"one", "two"}));

    struct Case {
        std::string path;
        std::string message;
    };
    // The empty path is reported as it is, not as the working directory.
    const Case cases[] = {
        {(dir / "missing.txt").string(),
         "Cannot open file \"" + (dir / "missing.txt").string() + "\". No such file or directory"},
        {dir.string(), "Cannot open file \"" + dir.string() + "\". Is a directory"},
        {"", "Cannot open file \"\". No such file or directory"},
        // The file system's UTF-8 name in the message's single-byte text.
        {(dir / "M\xC3\xBCller.txt").string(),
         "Cannot open file \"" + (dir / "M\xFCller.txt").string() + "\". No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            LoadTextFile(c.path);
            // Reached only when the load throws nothing; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << c.path;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // A relative name is reported with its full path.
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    try {
        LoadTextFile("nope.txt");
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The quotes belong to the search, so the full path must stand alone between them and not
        // as part of a longer one.
        EXPECT_NE(e.Message().find("\"" + (dir / "nope.txt").string() + "\""), std::string::npos) << e.what();
    }
    // Goes back before the folder is removed, or later tests would run in a deleted working
    // directory.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

TEST(Pages, SplittingAtFormFeedsAndFullPages) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int stride;
        std::vector<PageShape> pages;
    };
    const std::vector<std::string> ff = {"\f"};
    // A form feed closes the current page, and a full page closes itself. So a form feed after 81
    // lines closes a second, empty page, while after 5 lines it only ends the first.
    const Case cases[] = {
        {"no lines", {}, 81, {}},
        {"one line", {"only"}, 81, {{1, "only", "only"}}},
        {"form feed first", Concat(ff, Numbered(3)), 81, {{0, "", ""}, {3, "line 1", "line 3"}}},
        {"60 lines then form feed, 10 more", Concat(Concat(Numbered(60), ff), Numbered(10, "b")), 81,
         {{60, "line 1", "line 60"}, {10, "b1", "b10"}}},
        {"exactly 81", Numbered(81), 81, {{81, "line 1", "line 81"}}},
        {"82 lines", Numbered(82), 81, {{81, "line 1", "line 81"}, {1, "line 82", "line 82"}}},
        {"81 lines then form feed", Concat(Numbered(81), ff), 81, {{81, "line 1", "line 81"}, {0, "", ""}}},
        {"ends with form feed", Concat(Numbered(5), ff), 81, {{5, "line 1", "line 5"}}},
        {"text around form feed dropped", {"a", "before\fafter", "b"}, 81, {{1, "a", "a"}, {1, "b", "b"}}},
        {"two form feeds", {"a", "\f", "\f", "b"}, 81, {{1, "a", "a"}, {0, "", ""}, {1, "b", "b"}}},
        {"landscape 66", Numbered(67), 66, {{66, "line 1", "line 66"}, {1, "line 67", "line 67"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageList pages = SplitIntoPages(c.lines, c.stride);
        // Must stop the test on a mismatch, because the loop below indexes the expected pages by
        // the actual count.
        ASSERT_EQ(pages.size(), c.pages.size());
        // Short and empty pages are filled up to the full height, so page p starts at line p *
        // stride of the joined text.
        for (const auto& page : pages) EXPECT_EQ(page.size(), static_cast<size_t>(c.stride));
        const auto shapes = Shapes(pages);
        for (size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i].textLines, c.pages[i].textLines) << "page " << i;
            EXPECT_EQ(shapes[i].first, c.pages[i].first) << "page " << i;
            EXPECT_EQ(shapes[i].lastText, c.pages[i].lastText) << "page " << i;
        }
    }
}

TEST(Pages, OrientationAndDisplaySwap) {
    EXPECT_EQ(PageStrideFor("P"), 81);
    EXPECT_EQ(PageStrideFor("L"), 66);

    struct Case {
        const char* option;
        bool swaps;
    };
    // Only the exact text "YS" swaps: case, a trailing blank and extra letters all matter.
    const Case options[] = {{"YS", true}, {"ys", false}, {"YS ", false}, {"Y", false}, {"", false}, {"YSS", false}};
    for (const auto& o : options) EXPECT_EQ(SwapsDisplayLines(o.option), o.swaps) << o.option;

    for (const int stride : {81, 66}) {
        PageList pages = SplitIntoPages(Numbered(stride + 3), stride);
        SwapDisplayLines(pages);
        EXPECT_EQ(pages[0][2], "line " + std::to_string(stride - 2));
        EXPECT_EQ(pages[0][static_cast<size_t>(stride - 3)], "line 3");
        EXPECT_EQ(pages[0][1], "line 2");
        // Page 2 holds three lines: its third line trades with an empty one.
        EXPECT_EQ(pages[1][2], "");
        EXPECT_EQ(pages[1][static_cast<size_t>(stride - 3)], "line " + std::to_string(stride + 3));
    }
}

TEST(Pages, CombinedViewTextHasAMarkerForEveryPageEnd) {
    // The marker is not symmetrical: 48 signs, 11 letters and blanks, then 50 signs make 109.
    EXPECT_EQ(EndOfPageMarker.size(), 109u);
    EXPECT_EQ(EndOfPageMarker.substr(0, 49), std::string(48, '=') + "E");
    EXPECT_EQ(EndOfPageMarker.substr(48, 11), "End Of Page");
    EXPECT_EQ(EndOfPageMarker.substr(59), std::string(50, '='));

    const PageList pages = SplitIntoPages(Numbered(90), 81);
    const auto all = BuildAllPages(pages);
    ASSERT_EQ(all.size(), 162u);
    EXPECT_EQ(all[79], "line 80");
    EXPECT_EQ(all[80], EndOfPageMarker);
    EXPECT_EQ(pages[0][80], "line 81");  // the page list keeps its line
    EXPECT_EQ(all[81], "line 82");
    EXPECT_EQ(all[161], EndOfPageMarker);
    EXPECT_TRUE(BuildAllPages({}).empty());
}

TEST(Pages, StatusTextAndButtonStates) {
    const PageList five = SplitIntoPages(Numbered(5 * 81), 81);
    // The page index counts from 0 and is shown from 1, except without pages, where 0 is shown.
    // The line count comes from the padded page, so a single "x" still reports 66.
    EXPECT_EQ(PageStatusText(1, 5, five), "Page: 2 of 5    81 Lines");
    EXPECT_EQ(PageStatusText(0, 1, SplitIntoPages({"x"}, 66)), "Page: 1 of 1    66 Lines");
    EXPECT_EQ(PageStatusText(0, 0, {}), "Page: 0 of 0    0 Lines");

    struct Case {
        int action, current, count;
        NavigationButtons buttons;
    };
    // The first two flags go off on the first page and the last two on the last page; action 5
    // turns all four off for a single page.
    const Case cases[] = {
        {1, 0, 5, {false, false, true, true}}, {2, 0, 5, {false, false, true, true}},
        {2, 3, 5, {true, true, true, true}},   {3, 4, 5, {true, true, false, false}},
        {3, 2, 5, {true, true, true, true}},   {4, 4, 5, {true, true, false, false}},
        {5, 0, 1, {false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionButtonStates(c.action, c.current, c.count), c.buttons) << "Action" << c.action;
}
