#include "output/ExportFileName.h"

#include <cstdio>
#include <ctime>

ExportDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 126 and 2 give 2026 and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DefaultExportFileName(const std::string& reportTitle, const ExportDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    // A slash in the title ("A/R Aging") would name a folder.
    std::string name = reportTitle;
    for (char& c : name)
        if (c == '/') c = '-';
    return name + "_" + text;
}
