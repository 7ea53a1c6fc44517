#pragma once
// The report as the viewer keeps it: text files read as lines, the lines split
// into pages of a fixed number of lines, the display swap, the combined text
// of the view with its end-of-page markers, the page status text and the
// states of the four navigation buttons. Plain C++: the window only shows it.

#include <string>
#include <vector>

using Page = std::vector<std::string>;
using PageList = std::vector<Page>;

// A line of 109 characters: 48 '=', "End Of Page", 50 '='.
extern const std::string EndOfPageMarker;

// Lines of a single-byte text: a line ends at CR LF, a lone CR or a lone LF;
// a last line without an ending counts; a NUL byte ends the text.
std::vector<std::string> SplitTextLines(const std::string& bytes);

// Reads a text file into lines. A file that cannot be opened or read raises
// Exception "Cannot open file "<full path>". <system's reason>".
std::vector<std::string> LoadTextFile(const std::string& path);

// Lines per page for the report orientation: 81 for "P", 66 otherwise.
int PageStrideFor(const std::string& orientation);

// Splits the lines into pages of `stride` lines. A line that contains a form
// feed ends the page and is dropped; a page also ends when it holds `stride`
// lines; every page is padded with empty lines to `stride` lines.
PageList SplitIntoPages(const std::vector<std::string>& lines, int stride);

// The display option "YS" (exactly): on every page line 3 and the third line
// from the end trade places.
bool SwapsDisplayLines(const std::string& option);
void SwapDisplayLines(PageList& pages);

// All pages one after another, the last line of each replaced by the marker.
std::vector<std::string> BuildAllPages(const PageList& pages);

// "Page: n of N    m Lines" for the current page (n from 1, m its line
// count); "Page: 0 of 0    0 Lines" when there is no current page.
std::string PageStatusText(int currentPage, int pageCount, const PageList& pages);

// Enabled states of First, Prior, Next and Last as the actions 1..5 set them.
struct NavigationButtons {
    bool first = false;
    bool prior = false;
    bool next = false;
    bool last = false;
    bool operator==(const NavigationButtons&) const = default;
};
NavigationButtons ActionButtonStates(int action, int currentPage, int pageCount);
