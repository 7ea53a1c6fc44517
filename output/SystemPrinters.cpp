/*
 * Asks Qt for the queues anew on each call, keeping no copy, and converts their names to
 * single-byte texts.
 */
#include "output/SystemPrinters.h"

#include <QPrinterInfo>

#include "platform/core/CodePage.h"

namespace {

std::string FromQt(const QString& text) { return codepage::FromUtf8(text.toStdString()); }

}  // namespace

std::vector<std::string> SystemPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQt(name));
    return names;
}

std::string SystemDefaultPrinter() { return FromQt(QPrinterInfo::defaultPrinterName()); }

bool FindSystemPrinter(const std::string& name, std::string* entry) {
    const std::string wanted = TrimBlanks(name);
    // Refused early, so that a blank name cannot match a blank entry.
    if (wanted.empty()) return false;
    for (const auto& printer : SystemPrinterNames()) {
        if (TrimBlanks(printer) != wanted) continue;
        if (entry) *entry = printer;
        return true;
    }
    return false;
}

// Every byte up to 32 counts as a blank, tabs and line ends included; the unsigned cast keeps
// bytes from 0x80 up from comparing as negative.
std::string TrimBlanks(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}
