/*
 * Turns the text of a colour parameter into red, green and blue parts. The first character picks
 * the path: a letter leads to a lookup by name in the table, while a character that sorts before
 * 'A' leads to three components, read one after another from a view that each read shortens. Text
 * that fits neither form ends in an exception, so a caller never gets a half-read colour.
 */
#include "pdf/PdfStyleColor.h"

#include "pdf/PdfError.h"
#include "pdf/PdfText.h"

#include <array>

namespace {

// Names carry the "cl" prefix that the lookup puts before the value; an entry without it could
// never match.
struct NamedColor {
    const char* name;
    TPdfColor color;
};

// Fixed colours first, then the window system's elements (with their Windows
// index in the comment) in the colours of the light default scheme.
constexpr std::array<NamedColor, 50> kColors{{
    {"clBlack", {0, 0, 0}},
    {"clMaroon", {128, 0, 0}},
    {"clGreen", {0, 128, 0}},
    {"clOlive", {128, 128, 0}},
    {"clNavy", {0, 0, 128}},
    {"clPurple", {128, 0, 128}},
    {"clTeal", {0, 128, 128}},
    {"clGray", {128, 128, 128}},
    {"clSilver", {192, 192, 192}},
    {"clRed", {255, 0, 0}},
    {"clLime", {0, 255, 0}},
    {"clYellow", {255, 255, 0}},
    {"clBlue", {0, 0, 255}},
    {"clFuchsia", {255, 0, 255}},
    {"clAqua", {0, 255, 255}},
    {"clWhite", {255, 255, 255}},
    {"clMoneyGreen", {192, 220, 192}},
    {"clSkyBlue", {166, 202, 240}},
    {"clCream", {255, 251, 240}},
    {"clMedGray", {160, 160, 164}},
    {"clDefault", {0, 0, 0}},
    {"clNone", {255, 255, 255}},
    {"clScrollBar", {200, 200, 200}},                 // 0
    {"clBackground", {0, 0, 0}},                      // 1
    {"clActiveCaption", {153, 180, 209}},             // 2
    {"clInactiveCaption", {191, 205, 219}},           // 3
    {"clMenu", {240, 240, 240}},                      // 4
    {"clWindow", {255, 255, 255}},                    // 5
    {"clWindowFrame", {100, 100, 100}},               // 6
    {"clMenuText", {0, 0, 0}},                        // 7
    {"clWindowText", {0, 0, 0}},                      // 8
    {"clCaptionText", {0, 0, 0}},                     // 9
    {"clActiveBorder", {180, 180, 180}},              // 10
    {"clInactiveBorder", {244, 247, 252}},            // 11
    {"clAppWorkSpace", {171, 171, 171}},              // 12
    {"clHighlight", {0, 120, 215}},                   // 13
    {"clHighlightText", {255, 255, 255}},             // 14
    {"clBtnFace", {240, 240, 240}},                   // 15
    {"clBtnShadow", {160, 160, 160}},                 // 16
    {"clGrayText", {109, 109, 109}},                  // 17
    {"clBtnText", {0, 0, 0}},                         // 18
    {"clInactiveCaptionText", {0, 0, 0}},             // 19
    {"clBtnHighlight", {255, 255, 255}},              // 20
    {"clInfoText", {0, 0, 0}},                        // 23
    {"clInfoBk", {255, 255, 225}},                    // 24
    {"clHotLight", {0, 102, 204}},                    // 26
    {"clGradientActiveCaption", {185, 209, 234}},     // 27
    {"clGradientInactiveCaption", {215, 228, 242}},   // 28
    {"clMenuHighlight", {0, 120, 215}},               // 29
    {"clMenuBar", {240, 240, 240}},                   // 30
}};

// One component from the front of rest (which ends with the comma the reader
// appends), removed with its comma. The error names the rest as it stood.
std::uint8_t ReadColorComponent(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    std::int32_t v = -1;
    // No comma is left once the components run out: "10,20" becomes "10,20,", and the third call
    // finds an empty rest and throws. The range check comes before the narrowing to a byte, so 256
    // is refused instead of wrapping to 0.
    if (comma == std::string_view::npos || !pdftext::TryStrToInt(pdftext::Trim(rest.substr(0, comma)), v) ||
        v < 0 || v > 255)
        throw EPdfError(std::string(pdfmsg::InvalidColor) + ":" + std::string(rest));
    // Reached only for a good component, so the error for "255,300,0" starts at the bad one and
    // shows "300,0,".
    rest.remove_prefix(comma + 1);
    return static_cast<std::uint8_t>(v);
}

}  // namespace

TPdfColor StrToStyleColor(std::string_view value) {
    const char first = value.empty() ? '\0' : value.front();
    const char upper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    // Digits, signs, blanks and commas sort below 'A', and so does the '\0' that stands for an
    // empty value. The unsigned cast keeps bytes from 0x80 up on the name path where char is
    // signed.
    if (static_cast<unsigned char>(upper) < 'A') {
        // The added comma lets the last component end like the others. The view below points into
        // this string, which therefore has to live until all three reads are done.
        const std::string text = std::string(value) + ",";
        std::string_view rest = text;
        TPdfColor c;
        // The calls must stay in this order, since each takes the front of what the one before
        // left.
        c.R = ReadColorComponent(rest);
        c.G = ReadColorComponent(rest);
        c.B = ReadColorComponent(rest);
        return c;
    }
    const std::string name = "cl" + std::string(value);
    // The comparison ignores letter case, so "btnface" becomes "clbtnface" and finds clBtnFace.
    for (const auto& entry : kColors)
        if (pdftext::SameText(entry.name, name)) return entry.color;
    // Reached when no entry matched. This call must not return, as there is no colour to give back
    // after it.
    pdftext::RaiseNotAnInteger(name);
}
