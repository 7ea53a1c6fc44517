#pragma once
// The control words the reader acts on, each with what it does. Words not in
// the table are ignored (their groups stay text unless they follow \*).

#include <string_view>

namespace rtf {

enum class Word {
    Unknown,
    // destinations
    Skip,  // a destination that is not text: its group is skipped
    FontTable, ColorTable, ListTable, ListOverrideTable, List, ListLevel, ListOverride, Pn, FieldResult,
    // document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, DefaultTab,
    // characters
    Plain, Font, FontSize, Color, Bold, Italic, Underline, UnderlineNone, StrikeOut, Protect, Hidden,
    UnicodeSkip, Unicode, FontCharset, Red, Green, Blue,
    // paragraphs
    Pard, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent, RightIndent, FirstIndent, TabStop,
    ListIndex, ListLevelIndex, ListId, LevelFormat, PnBullet, PnOther,
    // text
    Par, Line, SectionOrPage, Tab, EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote,
    RightDoubleQuote, Space,
};

Word LookupWord(std::string_view name);

}  // namespace rtf
