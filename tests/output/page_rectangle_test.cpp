// The rectangle the report is printed into, from the printer's resolution,
// its unprintable offsets and its printable area.

#include <gtest/gtest.h>

#include "output/PrintRichEdit.h"

TEST(PageRectangle, LiesTheMarginFromThePapersEdgeInsideThePrintableArea) {
    struct Case {
        const char* what;
        PrinterGeometry printer;
        int marginMm;
        PageRect rect;
    };
    const Case cases[] = {
        // 3 mm at 600 dpi is 70.87 pixels: 71.
        {"no offset", {600, 600, 0, 0, 4800, 6600}, 3, {71, 71, 4729, 6529}},
        {"offsets less the margin", {600, 600, 25, 40, 4750, 6520}, 3, {46, 31, 4704, 6489}},
        {"each axis its own resolution", {300, 600, 10, 10, 2400, 6600}, 3, {25, 61, 2375, 6539}},
        {"offset beyond the margin", {600, 600, 100, 20, 4600, 6560}, 3, {0, 51, 4600, 6509}},
        {"offset equal to the margin", {600, 600, 71, 71, 4658, 6458}, 3, {0, 0, 4658, 6458}},
        // 3 mm at 1200 dpi is 141.73: 142, at 72 dpi 8.50: 9, at 96 dpi 11.34.
        {"1200 dpi", {1200, 1200, 0, 0, 9600, 13200}, 3, {142, 142, 9458, 13058}},
        {"72 dpi", {72, 72, 0, 0, 612, 792}, 3, {9, 9, 603, 783}},
        {"96 dpi", {96, 96, 0, 0, 816, 1056}, 3, {11, 11, 805, 1045}},
        // To the nearest pixel, not down: 1 mm at 292 dpi is 11.496, at 293 11.535.
        {"just under a half", {292, 292, 0, 0, 1000, 1000}, 1, {11, 11, 989, 989}},
        {"just over a half", {293, 293, 0, 0, 1000, 1000}, 1, {12, 12, 988, 988}},
        {"no margin", {600, 600, 0, 0, 4800, 6600}, 0, {0, 0, 4800, 6600}},
        // Margins that meet or cross give the whole printable area.
        {"meeting left and right", {600, 600, 0, 0, 142, 6600}, 3, {0, 0, 0, 0}},
        {"crossing top and bottom", {600, 600, 0, 0, 4800, 100}, 3, {0, 0, 0, 0}},
        {"one pixel between", {600, 600, 0, 0, 143, 143}, 3, {71, 71, 72, 72}},
        {"nothing printable", {600, 600, 0, 0, 0, 0}, 3, {0, 0, 0, 0}},
        {"no resolution", {0, 0, 0, 0, 100, 100}, 3, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        const PageRect r = PageRectangle(c.printer, c.marginMm);
        EXPECT_EQ(r, c.rect) << c.what << ": " << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    }
}
