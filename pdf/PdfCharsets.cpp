/*
 * Upper-cases a name and scans the table in order; unknown names give nullopt.
 */
#include "pdf/PdfCharsets.h"

#include "pdf/PdfText.h"

std::optional<std::uint8_t> CharsetFromName(std::string_view name) {
    const std::string upper = pdftext::UpperCase(name);
    for (const auto& entry : CharsetTable)
        if (upper == entry.Name) return entry.Code;
    return std::nullopt;
}
