#pragma once
// The failures of the PDF writer. Every message the writer raises is one of
// the texts below, optionally followed by ": " and a context (a property,
// file, font, style or parameter name).

#include "platform/core/Exception.h"

#include <string>

// Raised by the writer (through TPdfBox::RaiseError, which abandons an open
// document first).
class EPdfError : public Exception {
public:
    using Exception::Exception;
};

namespace pdfmsg {

inline constexpr const char* InternalError = "Internal error";
inline constexpr const char* NotTrueType = "This font is not TrueType";
inline constexpr const char* CantModify = "Can't modify property when opened";
inline constexpr const char* WriteError = "File write error, or disk full";
inline constexpr const char* AlreadyOpen = "PDF document already open";
inline constexpr const char* BadBookmarkLevel = "Bad bookmark level";
inline constexpr const char* InvalidValue = "Invalid value for property";
inline constexpr const char* FormatNotSupported = "File format not supported";
inline constexpr const char* CantOpenFile = "Can't open file";
inline constexpr const char* NotOpened = "Document not opened";
inline constexpr const char* FileLocked = "File locked";
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* InvalidPropertyValue = "Invalid property value";
inline constexpr const char* InvalidStyleName = "Invalid style name";
inline constexpr const char* CircularStyle = "Circular reference in style sheet";
inline constexpr const char* NumericStyleParam = "Numeric value expected for style parameter";
// Raised directly, followed by ":" and the rest of the colour text; the
// document stays open.
inline constexpr const char* InvalidColor = "Invalid color specification";

}  // namespace pdfmsg

// The message text, followed by ": " and the context when there is one.
std::string PdfErrorText(const std::string& message, const std::string& context);
