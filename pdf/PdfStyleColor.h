#pragma once
// Colour values of style parameters ("FontColor", "BrushColor"): three
// components "r,g,b" or a colour name such as Red or BtnFace.

#include <cstdint>
#include <string>
#include <string_view>

struct TPdfColor {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TPdfColor&, const TPdfColor&) = default;
};

// The colour of a trimmed, non-empty value. Raised directly (an open document
// stays open): EPdfError "Invalid color specification:<rest>," for bad
// components, EConvertError "'cl<name>' is not a valid integer value" for an
// unknown name. The window-system names take the fixed colours of a light
// desktop scheme: the writer runs without a desktop theme of its own.
TPdfColor StrToStyleColor(std::string_view value);
