#pragma once
// The program's current printer and how the print commands choose it: the
// stored printer settings preselect it, then the system's print dialog lets
// the user confirm it or pick another. The printer chosen last stays current
// until the next preselection or print dialog.

#include <QPrinter>

class QWidget;

// The current printer (made on first use).
QPrinter& CurrentPrinter();

// Makes the system's default printer (UseDefault not 0) or the printer of
// the stored DeviceName current, on that printer's own default paper.
// Raises "Failed to get data for 'UseDefault'" when the choice was never
// stored, "There is no default printer" and "Printer selected is not valid"
// when the printer does not exist.
void PreselectPrinter(QPrinter& printer);

// The system's print dialog on the printer; false when the user cancels.
bool ExecutePrintDialog(QPrinter& printer, QWidget* parent);
