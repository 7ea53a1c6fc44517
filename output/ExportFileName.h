#pragma once
// The name that Save As proposes for the PDF file: the report's title, "_"
// and the date as mm-dd-yyyy ("Sales_03-07-2026"; "_03-07-2026" when there
// is no title). A slash of the title becomes a hyphen, so that the name is
// one file name.

#include <string>

struct ExportDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
};

// Today in the local time zone.
ExportDate Today();

std::string DefaultExportFileName(const std::string& reportTitle, const ExportDate& date);
