#pragma once
// Printing rich text into a page rectangle: the text flows into a rectangle
// a given margin from the paper's edge, and a new printer page begins
// whenever the rectangle is full.

#include <string>

class QPrinter;
class QTextDocument;

// What the rectangle is made from, in device pixels of the printer.
struct PrinterGeometry {
    int resolutionX = 0;  // dots per inch
    int resolutionY = 0;
    int offsetX = 0;      // distance of the printable area from the paper's edge
    int offsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

// A rectangle inside the printable area, whose origin is the area's corner.
// All four 0 means the whole printable area.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PageRect&) const = default;
};

// left = marginMm millimetres at the horizontal resolution, to the nearest
// pixel (a half to the even one), less the horizontal offset, at least 0;
// top likewise; right and bottom the same distance from the printable area's
// other edges. Margins that meet or cross give all four 0.
PageRect PageRectangle(const PrinterGeometry& printer, int marginMm);

// The printer's geometry with its printable area at the printer's own
// unprintable margins (Qt's margins of its own are dropped).
PrinterGeometry TakePrinterGeometry(QPrinter& printer);

// Prints the whole text with its character formats as one job of the given
// title, inside PageRectangle(marginMm), in the printer's orientation. The
// text is laid out afresh for the printer; the document itself (and a view
// showing it) is not touched.
void PrintRichEdit(const QTextDocument& text, QPrinter& printer, const std::string& title, int marginMm);
