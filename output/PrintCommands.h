#pragma once
// The two print commands of the main window. Both first preselect the
// printer from the stored settings and show the system's print dialog;
// cancelling it ends the command with nothing printed or written.

#include <string>
#include <vector>

class QTextDocument;
class QWidget;

// Print Report: the view's whole text with its character formats, as the
// job "Vantrell Report", 3 mm from the paper's edge, portrait for the report
// orientation "P" and landscape otherwise (whatever the dialog chose).
void PrintReport(const QTextDocument& view, const std::string& orientation, QWidget* parent);

// Print Page: the page's last line becomes a form feed (in the page itself);
// the page goes to ppage.txt in the program folder in the report's own line
// order (the display option "YS" exchanges the third line and the third from
// the end on screen), and the suite's print program darvik.exe is started
// with the file's path, the display option and the orientation letter, one
// argument each.
void PrintPage(std::vector<std::string>& page, const std::string& orientation, const std::string& displayOption,
               const std::string& programFolder, QWidget* parent);
