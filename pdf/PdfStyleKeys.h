#pragma once
// The parameter names that the style readers know, each with a key of its
// own: a reader that asks by key finds its parameter without comparing names.
// The tab stops "Tab1" to "Tab64" have keys too; every other name (a higher
// stop, a name no reader reads) has none and is stored by its name alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TStyleKey : std::uint8_t {
    BaseStyle,
    BulletStyle,
    Bullet,
    BookmarkLevel,
    Alignment,
    FontName,
    FontSize,
    FontColor,
    FontBold,
    FontItalic,
    FontUnderline,
    FontStrikeOut,
    FontCharset,
    FirstIndent,
    LeftIndent,
    Indent,
    RightIndent,
    LeftMargin,
    RightMargin,
    TopMargin,
    BottomMargin,
    SpaceBefore,
    SpaceAfter,
    CharacterSpacing,
    FontDegreeAngle,
    LineSpacing,
    Tab1,  // Tab1 + (n - 1) for "Tab" n, n up to kKeyedTabs
};

inline constexpr int kKeyedTabs = 64;
inline constexpr std::size_t kStyleKeyCount = static_cast<std::size_t>(TStyleKey::Tab1) + kKeyedTabs;

// The key of tab stop n (1..kKeyedTabs).
constexpr TStyleKey TabKey(int n) { return static_cast<TStyleKey>(static_cast<int>(TStyleKey::Tab1) + n - 1); }

// The key of a parameter name in any letter case: "fontsize" and "FONTSIZE"
// are FontSize, "tab12" is stop 12 ("Tab012" and "Tab0" have no key).
std::optional<TStyleKey> StyleKeyOf(std::string_view name);

// The name that the readers ask for: "FontSize", "Tab12".
std::string StyleKeyName(TStyleKey key);
