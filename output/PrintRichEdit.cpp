#include "output/PrintRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"

namespace {

// numerator / denominator to the nearest whole number, a half to the even
// one (both positive).
long long RoundHalfEven(long long numerator, long long denominator) {
    const long long whole = numerator / denominator;
    const long long twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0)) return whole + 1;
    return whole;
}

// marginMm millimetres in pixels at dpi dots per inch (25.4 mm).
long long MarginPixels(int marginMm, int dpi) {
    if (marginMm <= 0 || dpi <= 0) return 0;
    return RoundHalfEven(10LL * marginMm * dpi, 254);
}

// Draws the lines of the text that begin on the page [pageTop, pageBottom)
// of its layout, the page's top at `origin`. The layout moves a line that
// would cross a page's end to the next page; the line alone, not its whole
// paragraph, goes to that page.
void DrawPage(const QTextDocument& text, QPainter& painter, QPointF origin, double pageTop, double pageBottom) {
    painter.save();
    painter.translate(origin.x(), origin.y() - pageTop);
    painter.setPen(Qt::black);
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF position = layout->position();
        if (position.y() >= pageBottom) break;
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const double top = position.y() + line.y();
            if (top >= pageTop && top < pageBottom) line.draw(&painter, position);
        }
    }
    painter.restore();
}

}  // namespace

PageRect PageRectangle(const PrinterGeometry& p, int marginMm) {
    const long long left = std::max(0LL, MarginPixels(marginMm, p.resolutionX) - p.offsetX);
    const long long top = std::max(0LL, MarginPixels(marginMm, p.resolutionY) - p.offsetY);
    const long long right = p.printableWidth - left;
    const long long bottom = p.printableHeight - top;
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

PrinterGeometry TakePrinterGeometry(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
    printer.setFullPage(false);
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    PrinterGeometry g;
    g.resolutionX = printer.logicalDpiX();
    g.resolutionY = printer.logicalDpiY();
    g.offsetX = printable.left();
    g.offsetY = printable.top();
    g.printableWidth = printable.width();
    g.printableHeight = printable.height();
    return g;
}

void PrintRichEdit(const QTextDocument& text, QPrinter& printer, const std::string& title, int marginMm) {
    printer.setDocName(QString::fromStdString(codepage::ToUtf8(title)));
    const PrinterGeometry geometry = TakePrinterGeometry(printer);
    PageRect r = PageRectangle(geometry, marginMm);
    if (r == PageRect{}) r = {0, 0, geometry.printableWidth, geometry.printableHeight};
    const QSizeF page(r.right - r.left, r.bottom - r.top);

    // A copy laid out for the printer and the rectangle; lines that do not
    // fit its width wrap, so nothing is cut off.
    std::unique_ptr<QTextDocument> copy(text.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(option);
    copy->setPageSize(page);

    QPainter painter;
    if (!painter.begin(&printer)) throw Exception("Printer selected is not valid");
    const int pages = copy->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        DrawPage(*copy, painter, QPointF(r.left, r.top), i * page.height(), (i + 1) * page.height());
    }
    if (!painter.end()) throw Exception("Printer selected is not valid");
}
