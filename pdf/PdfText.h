#pragma once
// Small text helpers of the PDF writer: letter case of single-byte texts,
// trimming, and the strict reading of whole numbers.

#include "platform/core/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pdftext {

// ASCII upper case; every other byte stays as it is.
inline char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperCase(std::string_view s);

// Equal without regard to the letter case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// The text without leading and trailing blanks and control characters (bytes 0..32).
std::string_view Trim(std::string_view s);

// A signed 32-bit decimal number with an optional sign and nothing else
// (no blanks, no hexadecimal forms). False when s is not such a number.
bool TryStrToInt(std::string_view s, std::int32_t& value);

}  // namespace pdftext

// The run time's conversion failure, e.g. "'clReddish' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

namespace pdftext {

// Raises EConvertError "'%s' is not a valid integer value" naming s.
[[noreturn]] void RaiseNotAnInteger(std::string_view s);

// TryStrToInt, or EConvertError "'%s' is not a valid integer value" naming s.
std::int32_t StrToInt(std::string_view s);

}  // namespace pdftext
