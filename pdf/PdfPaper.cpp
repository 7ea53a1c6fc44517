/*
 * Holds the paper sizes and finds an entry by name or by the user's locale. The locale's paper
 * size is tried first, then its country, and A4 is the last resort.
 */
#include "pdf/PdfPaper.h"

#include "pdf/PdfText.h"
#include "platform/core/Locale.h"

#include <cstdlib>

// The position of an entry is its code, so the order is fixed: GetLocalePaperSize counts on Letter
// at 1 and A4 at 9. Some names occur twice, such as B4 at 12 and 33.
const std::array<TPaperEntry, PaperCount> PaperTable = {{
    {"Custom", 0, 0},
    {"Letter", 2159, 2794},
    {"LetterSmall", 2159, 2794},
    {"Tabloid", 2794, 4318},
    {"Ledger", 4318, 2794},
    {"Legal", 2159, 3556},
    {"Statement", 1270, 2159},
    {"Executive", 1842, 2667},
    {"A3", 2970, 4200},
    {"A4", 2100, 2970},
    {"A4 Small", 2100, 2970},
    {"A5", 1480, 2100},
    {"B4", 2500, 3540},
    {"B5", 1820, 2570},
    {"Folio", 2159, 3302},
    {"Quarto", 2150, 2750},
    {"10 x 14 in", 2540, 3556},
    {"11 x 17 in", 2794, 4318},
    {"Note", 2159, 2794},
    {"Envelope #9", 984, 2254},
    {"Envelope #10", 1048, 2413},
    {"Envelope #11", 1043, 2635},
    {"Envelope #12", 1207, 2794},
    {"Envelope #14", 1270, 2921},
    {"C size sheet", 4318, 5588},
    {"D size sheet", 5588, 8636},
    {"E size sheet", 8636, 11176},
    {"DL", 1100, 2200},
    {"C5", 1620, 2290},
    {"C3", 3240, 4580},
    {"C4", 2290, 3240},
    {"C6", 1140, 1620},
    {"C65", 1140, 2290},
    {"B4", 2500, 3530},
    {"B5", 1760, 2500},
    {"B6", 1760, 1250},
    {"Envelope Italy", 1100, 2300},
    {"Monarch", 984, 1905},
    {"Envelope Personal", 921, 1651},
    {"US Standard Fanfold", 3778, 2794},
    {"German Standard Fanfold", 2159, 3048},
    {"German Legal Fanfold", 2159, 3302},
}};

namespace {

// The first entry whose size the locale's millimetres give: the locale
// rounds to whole millimetres (Letter is 216 by 279).
int FindPaperBySize(const platform::PaperSizeMm& size) {
    // Half a millimetre of difference is allowed per side: 216 by 279 becomes 2160 by 2790, which
    // is 1 and 4 tenths away from Letter. LetterSmall and Note have the same size but come later,
    // so Letter wins.
    for (int i = 1; i < PaperCount; ++i) {
        const TPaperEntry& e = PaperTable[static_cast<std::size_t>(i)];
        if (std::abs(e.Width - size.width * 10) <= 5 && std::abs(e.Height - size.height * 10) <= 5)
            return i;
    }
    return -1;
}

}  // namespace

int FindPaperByName(const std::string& name) {
    // The search starts after "Custom"; of the two B5 entries it gives 13, not 34.
    for (int i = 1; i < PaperCount; ++i)
        if (pdftext::SameText(name, PaperTable[static_cast<std::size_t>(i)].Name)) return i;
    return -1;
}

int GetLocalePaperSize() {
    constexpr int Letter = 1;
    constexpr int A4 = 9;
    if (const auto size = platform::LocalePaperSize()) {
        const int index = FindPaperBySize(*size);
        if (index > 0) return index;
    }
    const auto country = platform::LocaleCountry();
    // An unknown country falls through to A4.
    if (country && (*country == "US" || *country == "CA")) return Letter;
    return A4;
}
