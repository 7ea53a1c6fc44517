#pragma once
// The system's printers, as the print system (CUPS, through Qt) lists them:
// the queues in its order and its default queue. Names are single-byte texts.
// Without a print server or without printers the list is empty and there is
// no default.

#include <string>
#include <vector>

std::vector<std::string> SystemPrinterNames();

// The default printer's entry, empty when there is none.
std::string SystemDefaultPrinter();

// True when the name, without leading and trailing blanks, is an installed
// printer; gives that printer's entry.
bool FindSystemPrinter(const std::string& name, std::string* entry = nullptr);

// The text without leading and trailing blanks.
std::string TrimBlanks(const std::string& text);
