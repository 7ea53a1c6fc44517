/*
 * Joins a message and its context; an empty context adds no colon.
 */
#include "pdf/PdfError.h"

std::string PdfErrorText(const std::string& message, const std::string& context) {
    if (context.empty()) return message;
    return message + ": " + context;
}
