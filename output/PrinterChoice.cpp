#include "output/PrinterChoice.h"

#include <QEvent>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "output/PrinterSettings.h"
#include "output/SystemPrinters.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/Registry.h"

namespace ps = printer_settings;

QPrinter& CurrentPrinter() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void PreselectPrinter(QPrinter& printer) {
    platform::Registry registry;
    registry.OpenKey(ps::kKey, true);
    std::string name;
    if (registry.ReadInteger(ps::kUseDefault) != 0) {
        name = SystemDefaultPrinter();
        if (name.empty()) throw Exception("There is no default printer");
    } else if (!FindSystemPrinter(registry.ReadString(ps::kDeviceName), &name)) {
        throw Exception("Printer selected is not valid");
    }
    registry.CloseKey();

    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QString::fromStdString(codepage::ToUtf8(name)));
    // Qt keeps the paper of the last printer (A4 at first); the queue's own
    // default paper serves instead.
    const QPageSize paper = QPrinterInfo(printer).defaultPageSize();
    if (paper.isValid()) printer.setPageSize(paper);
}

namespace {

// Qt shows the page range on a CUPS printer even when the dialog's options
// leave it out, and hands a range chosen there to the print server, which
// prints those sheets alone. Hidden again whenever the dialog is shown.
class HidePageRange : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* range = watched->findChild<QWidget*>("gbPrintRange")) range->hide();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Copies and paper; no page range and no printing to a file.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    HidePageRange hide;
    dialog.installEventFilter(&hide);
    return dialog.exec() == QDialog::Accepted;
}
