#pragma once
// The report pages the export's bench renders: 81 lines of 100 characters
// per page, each line numbered through the report.

#include <string>

#include "app/PageList.h"

inline PageList LedgerPages(int count) {
    PageList pages;
    for (int p = 0; p < count; ++p) {
        Page page;
        for (int l = 0; l < 81; ++l) {
            std::string line = "  " + std::to_string(p * 81 + l) + "  Ledger entry " + std::to_string(l) +
                               " of page " + std::to_string(p + 1) + " with its account and amounts ";
            line.resize(100, '.');
            page.push_back(line);
        }
        pages.push_back(page);
    }
    return pages;
}
