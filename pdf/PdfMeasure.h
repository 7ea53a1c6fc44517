#pragma once
// The canvas's measuring device: the current font, at a given whole point
// size, on a device of 96 pixels per inch. It keeps the last two sizes asked
// for (the widths and the heights of the canvas measure at two sizes), so
// measuring in the same font does not resolve it again.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pdf/Font.h"
#include "platform/core/FontQuery.h"

class TPdfMeasure {
public:
    static constexpr std::int32_t PixelsPerInch = 96;

    // The font with the name, styles and character set of `font` at `points`;
    // EIntOverflow when its em would leave 32 bits of pixels.
    const platform::MeasuringFont& FontAt(const TFont& font, std::int32_t points);

private:
    struct Entry {
        std::string name;
        std::int32_t points = 0;
        bool bold = false;
        bool italic = false;
        std::uint8_t charset = 0;
        std::optional<platform::MeasuringFont> font;
    };
    std::array<Entry, 2> entries_;
    std::size_t next_ = 0;
};
