/*
 * Runs the two print commands on the one shared printer: preselect, ask the user, then either
 * print the view directly or write the page to a file and hand it to another program.
 */
#include "output/PrintCommands.h"

#include <utility>

#include "output/PageFile.h"
#include "output/PrintRichEdit.h"
#include "output/PrinterChoice.h"
#include "platform/core/Process.h"

void PrintReport(const QTextDocument& view, const std::string& orientation, QWidget* parent) {
    QPrinter& printer = CurrentPrinter();
    PreselectPrinter(printer);
    if (!ExecutePrintDialog(printer, parent)) return;
    printer.setPageOrientation(orientation == "P" ? QPageLayout::Portrait : QPageLayout::Landscape);
    PrintRichEdit(view, printer, "Vantrell Report", 3);
}

void PrintPage(std::vector<std::string>& page, const std::string& orientation, const std::string& displayOption,
               const std::string& programFolder, QWidget* parent) {
    QPrinter& printer = CurrentPrinter();
    PreselectPrinter(printer);
    if (!ExecutePrintDialog(printer, parent)) return;
    // back() below needs at least one line.
    if (page.empty()) return;
    // Counted from 0: 78 is the third from the end of 81 lines, 63 that of 66. A shorter page that
    // lacks this index is written unswapped.
    const size_t thirdFromEnd = orientation == "P" ? 78 : 63;
    page.back().assign(1, '\f');
    const std::string file = programFolder + "/ppage.txt";
    if (displayOption == "YS" && page.size() > thirdFromEnd) {
        // A failed write leaves the page in the report's order.
        std::swap(page[2], page[thirdFromEnd]);
        WriteFileWhole(file, PageFileText(page));
        // Puts the page back in its screen order.
        std::swap(page[2], page[thirdFromEnd]);
    } else {
        WriteFileWhole(file, PageFileText(page));
    }
    // Whether the print program starts is not looked at.
    platform::StartProgram({programFolder + "/darvik.exe", file, displayOption, orientation});
}
