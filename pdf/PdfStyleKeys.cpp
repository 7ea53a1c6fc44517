/*
 * Maps parameter names to keys and back. The names before the tab stops sit in a table whose index
 * is the number of the key, while tab stops are worked out from the digits in the name.
 */
#include "pdf/PdfStyleKeys.h"

#include "pdf/PdfText.h"

namespace {

// The names of the keys before Tab1, in key order.
constexpr std::string_view kNames[] = {
    "BaseStyle",   "BulletStyle",   "Bullet",      "BookmarkLevel",  "Alignment",       "FontName",
    "FontSize",    "FontColor",     "FontBold",    "FontItalic",     "FontUnderline",   "FontStrikeOut",
    "FontCharset", "FirstIndent",   "LeftIndent",  "Indent",         "RightIndent",     "LeftMargin",
    "RightMargin", "TopMargin",     "BottomMargin", "SpaceBefore",   "SpaceAfter",      "CharacterSpacing",
    "FontDegreeAngle", "LineSpacing",
};
// Catches a missing or extra name, but not two swapped ones: the order must be kept equal to the
// enum by hand.
static_assert(std::size(kNames) == static_cast<std::size_t>(TStyleKey::Tab1));

// "Tab" and n in decimal without leading zeros, n from 1 to kKeyedTabs.
std::optional<TStyleKey> TabKeyOf(std::string_view name) {
    // Four or five characters leave one or two digits, so n stays at 99 or below.
    if (name.size() < 4 || name.size() > 5 || !pdftext::SameText(name.substr(0, 3), "Tab")) return std::nullopt;
    int n = 0;
    for (const char c : name.substr(3)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Refuses "Tab0" and "Tab05" by their leading zero and "Tab65" by the limit.
    if (name[3] == '0' || n > kKeyedTabs) return std::nullopt;
    return TabKey(n);
}

}  // namespace

std::optional<TStyleKey> StyleKeyOf(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kNames); ++k)
        if (kNames[k].size() == name.size() && pdftext::SameText(kNames[k], name)) return static_cast<TStyleKey>(k);
    return TabKeyOf(name);
}

std::string StyleKeyName(TStyleKey key) {
    const auto k = static_cast<std::size_t>(key);
    if (k < std::size(kNames)) return std::string(kNames[k]);
    // Tab1 has number 26, so key 37 gives 37 - 26 + 1 = 12, hence "Tab12".
    return "Tab" + std::to_string(k - static_cast<std::size_t>(TStyleKey::Tab1) + 1);
}
