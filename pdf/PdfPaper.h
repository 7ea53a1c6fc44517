#pragma once
// The paper table: 42 sizes in tenths of a millimetre (portrait), index 0
// "Custom" and 1 to 41 numbered as the Windows paper-size codes.

#include <array>
#include <string>

struct TPaperEntry {
    const char* Name;
    int Width;   // tenths of a millimetre
    int Height;  // tenths of a millimetre
};

inline constexpr int PaperCount = 42;
extern const std::array<TPaperEntry, PaperCount> PaperTable;

// The index of the first entry from 1 to 41 whose name equals the given one,
// ASCII letters compared without case; -1 when there is none ("Custom" is
// never found).
int FindPaperByName(const std::string& name);

// The default paper of the user's locale: the table entry of the locale's
// paper size; when the locale gives none that is in the table, Letter for the
// United States and Canada and A4 for every other country.
int GetLocalePaperSize();
