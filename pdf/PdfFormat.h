#pragma once
// Numbers in PDF syntax, independent of the user's locale.

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

// Rounded to at most three decimals (halves away from zero), a full stop as
// the decimal separator, trailing zeros and a bare point dropped, no
// thousands separator: 612, 0.5, 595.276, -2.835. A value that rounds to zero
// is "0", never "-0".
std::string PdfFloatToStr(long double value);

// Plain decimal.
std::string PdfIntToStr(std::int64_t value);

// The same text kept in place, for a value that is only looked at.
class TPdfIntText {
public:
    explicit TPdfIntText(std::int64_t value);
    std::string_view View() const { return {digits_, length_}; }

private:
    char digits_[24];
    std::size_t length_;
};
