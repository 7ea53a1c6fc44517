#pragma once
// Message texts of the style sheet and the error class it raises.

#include "platform/core/Exception.h"

namespace pdfmsg {
inline constexpr const char* InvalidStyleName = "Invalid style name";
inline constexpr const char* CircularStyle = "Circular reference in style sheet";
inline constexpr const char* NumericStyleParam = "Numeric value expected for style parameter";
inline constexpr const char* InvalidColor = "Invalid color specification";
}  // namespace pdfmsg

class EPdfStyleError : public Exception {
public:
    using Exception::Exception;
};
