/*
 * Folds letter case, trims and reads whole numbers on single-byte texts; StrToInt adds only the
 * exception to TryStrToInt, which holds the parsing rules.
 */
#include "pdf/PdfText.h"

#include <charconv>

namespace pdftext {

namespace {
// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = UpperChar(c);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool TryStrToInt(std::string_view s, std::int32_t& value) {
    // from_chars accepts a minus but no plus, so the plus is removed here, and "+-5" is refused
    // instead of read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A partly read text such as "12a" and an overflow such as "2147483648" both fail and leave
    // value untouched.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = v;
    return true;
}

void RaiseNotAnInteger(std::string_view s) {
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

std::int32_t StrToInt(std::string_view s) {
    std::int32_t v = 0;
    if (!TryStrToInt(s, v)) RaiseNotAnInteger(s);
    return v;
}

}  // namespace pdftext
