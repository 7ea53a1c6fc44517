/*
 * Hands out fonts for measuring from two cached entries: a request that matches one costs a
 * comparison, any other replaces an entry.
 */
#include "pdf/PdfMeasure.h"

#include "pdf/PdfMath.h"

#include <cstdlib>

const platform::MeasuringFont& TPdfMeasure::FontAt(const TFont& font, std::int32_t points) {
    const bool bold = font.Has(fsBold);
    const bool italic = font.Has(fsItalic);
    for (Entry& e : entries_)
        if (e.font && e.points == points && e.bold == bold && e.italic == italic &&
            e.charset == font.Charset && e.name == font.Name)
            return *e.font;
    // An em beyond 32 bits of pixels cannot be measured.
    if (std::abs(static_cast<std::int64_t>(points)) * PixelsPerInch / 72 >= INT32_MAX) throw EIntOverflow();
    Entry& e = entries_[next_];
    // The slots are refilled in turn, so a reference returned earlier can end at the next miss.
    next_ = (next_ + 1) % entries_.size();
    e.name = font.Name;
    e.points = points;
    e.bold = bold;
    e.italic = italic;
    e.charset = font.Charset;
    // If making the font throws, the optional is left empty and the half-filled entry matches no
    // request.
    e.font.emplace(platform::FontRequest{font.Name, platform::PixelsOfPoints(points, PixelsPerInch), bold,
                                         italic, font.Charset});
    return *e.font;
}
