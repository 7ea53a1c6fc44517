// The print commands of the tool bar: Print Report, Print Page and Print
// Setup hand the view, the page list and the window's status bar to the
// printing side.

#include "app/Unit1.h"
#include "output/PrintCommands.h"
#include "output/SelectPrinter.h"

// With no page loaded there is nothing to print: both commands then do nothing.
// While Save As runs, the three commands do nothing either.
void TPrintPre::ToolButton1Click() {
    if (ExportRunning() || PageCount == 0) return;
    PrintReport(*RichEdit1().Document(), ReportOrientation, this);
}

void TPrintPre::ToolButton15Click() {
    if (ExportRunning() || PageCount == 0) return;
    PrintPage(Pages[static_cast<size_t>(CurrentPage)], ReportOrientation, Argument(2), ProgramFolder, this);
}

void TPrintPre::btnSetupClick() {
    if (ExportRunning()) return;
    PrinterDialogHost host;
    host.programFolder = ProgramFolder;
    host.showPrinterName = [this](const std::string& text) { SetStatusPanelText(2, text); };
    host.setOutputDirection = [this](int direction) { ViewerOutputDirection = direction; };
    RunPrintSetup(std::move(host), this);
}
