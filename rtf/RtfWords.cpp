/*
 * Turns the name of a control word into the action the reader takes for it, by a binary search in
 * a constant table. Several names may share one action: "cell" and "nestcell" act as "tab" does,
 * "row" and "nestrow" as "par", and the many kinds of underline all become the plain one. The
 * search is only right while the table is in order, so the compiler checks the order and a
 * misplaced entry stops the build. Nothing is built or changed at run time, so lookups need no
 * set-up and share no state that could change.
 */
#include "rtf/RtfWords.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rtf {
namespace {

using Entry = std::pair<std::string_view, Word>;

// Sorted by name.
constexpr Entry kWords[] = {
    {"aftncn", Word::Skip}, {"aftnsep", Word::Skip}, {"aftnsepc", Word::Skip},
    {"annotation", Word::Skip}, {"ansi", Word::Ansi}, {"ansicpg", Word::AnsiCodePage},
    {"atnauthor", Word::Skip}, {"atndate", Word::Skip}, {"atnicn", Word::Skip}, {"atnid", Word::Skip},
    {"atnparent", Word::Skip}, {"atnref", Word::Skip}, {"atntime", Word::Skip}, {"atrfend", Word::Skip},
    {"atrfstart", Word::Skip}, {"author", Word::Skip},
    {"b", Word::Bold}, {"background", Word::Skip}, {"bkmkend", Word::Skip}, {"bkmkstart", Word::Skip},
    {"blipuid", Word::Skip}, {"blue", Word::Blue}, {"bullet", Word::Bullet}, {"buptim", Word::Skip},
    {"category", Word::Skip}, {"cell", Word::Tab}, {"cf", Word::Color}, {"colortbl", Word::ColorTable},
    {"comment", Word::Skip}, {"company", Word::Skip}, {"creatim", Word::Skip},
    {"datafield", Word::Skip}, {"deff", Word::DefaultFont}, {"deftab", Word::DefaultTab}, {"do", Word::Skip},
    {"doccomm", Word::Skip}, {"docvar", Word::Skip},
    {"emdash", Word::EmDash}, {"emspace", Word::Space}, {"endash", Word::EnDash}, {"enspace", Word::Space},
    {"f", Word::Font}, {"falt", Word::Skip}, {"fcharset", Word::FontCharset}, {"ffdeftext", Word::Skip},
    {"ffentrymcr", Word::Skip}, {"ffexitmcr", Word::Skip}, {"ffformat", Word::Skip}, {"ffhelptext", Word::Skip},
    {"ffl", Word::Skip}, {"ffname", Word::Skip}, {"ffstattext", Word::Skip}, {"fi", Word::FirstIndent},
    {"file", Word::Skip}, {"filetbl", Word::Skip}, {"fldinst", Word::Skip}, {"fldrslt", Word::FieldResult},
    {"fname", Word::Skip}, {"fontemb", Word::Skip}, {"fontfile", Word::Skip}, {"fonttbl", Word::FontTable},
    {"footer", Word::Skip}, {"footerf", Word::Skip}, {"footerl", Word::Skip}, {"footerr", Word::Skip},
    {"footnote", Word::Skip}, {"formfield", Word::Skip}, {"fs", Word::FontSize}, {"ftncn", Word::Skip},
    {"ftnsep", Word::Skip}, {"ftnsepc", Word::Skip},
    {"generator", Word::Skip}, {"green", Word::Green},
    {"header", Word::Skip}, {"headerf", Word::Skip}, {"headerl", Word::Skip}, {"headerr", Word::Skip},
    {"i", Word::Italic}, {"ilvl", Word::ListLevelIndex}, {"info", Word::Skip},
    {"keywords", Word::Skip},
    {"latentstyles", Word::Skip}, {"ldblquote", Word::LeftDoubleQuote}, {"levelnfc", Word::LevelFormat},
    {"levelnfcn", Word::LevelFormat}, {"levelnumbers", Word::Skip}, {"leveltext", Word::Skip},
    {"lfolevel", Word::Skip}, {"li", Word::LeftIndent}, {"line", Word::Line}, {"list", Word::List},
    {"listid", Word::ListId}, {"listlevel", Word::ListLevel}, {"listname", Word::Skip},
    {"listoverride", Word::ListOverride}, {"listoverridetable", Word::ListOverrideTable},
    {"listpicture", Word::Skip}, {"listtable", Word::ListTable}, {"listtext", Word::Skip},
    {"lquote", Word::LeftQuote}, {"ls", Word::ListIndex},
    {"mac", Word::Mac}, {"manager", Word::Skip}, {"mmathPr", Word::Skip},
    {"nestcell", Word::Tab}, {"nestrow", Word::Par}, {"nextfile", Word::Skip}, {"nonesttables", Word::Skip},
    {"nonshppict", Word::Skip},
    {"objalias", Word::Skip}, {"objclass", Word::Skip}, {"objdata", Word::Skip}, {"object", Word::Skip},
    {"objname", Word::Skip}, {"objsect", Word::Skip}, {"objtime", Word::Skip}, {"oldcprops", Word::Skip},
    {"oldpprops", Word::Skip}, {"oldsprops", Word::Skip}, {"oldtprops", Word::Skip}, {"operator", Word::Skip},
    {"page", Word::SectionOrPage}, {"panose", Word::Skip}, {"par", Word::Par}, {"pard", Word::Pard},
    {"pc", Word::Pc}, {"pca", Word::Pca}, {"pgdsctbl", Word::Skip}, {"pict", Word::Skip},
    {"plain", Word::Plain}, {"pn", Word::Pn}, {"pnlvl", Word::PnOther}, {"pnlvlblt", Word::PnBullet},
    {"pnlvlbody", Word::PnOther}, {"pnlvlcont", Word::PnOther}, {"pnseclvl", Word::Skip},
    {"pntext", Word::Skip}, {"pntxta", Word::Skip}, {"pntxtb", Word::Skip}, {"printim", Word::Skip},
    {"private", Word::Skip}, {"propname", Word::Skip}, {"protect", Word::Protect}, {"protend", Word::Skip},
    {"protstart", Word::Skip}, {"protusertbl", Word::Skip}, {"pxe", Word::Skip},
    {"qc", Word::AlignCenter}, {"qd", Word::AlignJustify}, {"qj", Word::AlignJustify}, {"ql", Word::AlignLeft},
    {"qmspace", Word::Space}, {"qr", Word::AlignRight}, {"qt", Word::AlignJustify},
    {"rdblquote", Word::RightDoubleQuote}, {"red", Word::Red}, {"result", Word::Skip}, {"revtbl", Word::Skip},
    {"revtim", Word::Skip}, {"ri", Word::RightIndent}, {"row", Word::Par}, {"rquote", Word::RightQuote},
    {"rsidtbl", Word::Skip}, {"rxe", Word::Skip},
    {"sect", Word::SectionOrPage}, {"shp", Word::Skip}, {"shpgrp", Word::Skip}, {"shpinst", Word::Skip},
    {"shppict", Word::Skip}, {"shprslt", Word::Skip}, {"shptxt", Word::Skip}, {"sn", Word::Skip},
    {"sp", Word::Skip}, {"staticval", Word::Skip}, {"strike", Word::StrikeOut}, {"striked", Word::StrikeOut},
    {"stylesheet", Word::Skip}, {"subject", Word::Skip}, {"sv", Word::Skip},
    {"tab", Word::Tab}, {"tc", Word::Skip}, {"tcn", Word::Skip}, {"template", Word::Skip},
    {"themedata", Word::Skip}, {"title", Word::Skip}, {"tx", Word::TabStop}, {"txe", Word::Skip},
    {"u", Word::Unicode}, {"uc", Word::UnicodeSkip}, {"ud", Word::Skip}, {"ul", Word::Underline},
    {"uld", Word::Underline}, {"uldash", Word::Underline}, {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline}, {"uldb", Word::Underline}, {"ulhwave", Word::Underline},
    {"ulldash", Word::Underline}, {"ulnone", Word::UnderlineNone}, {"ulth", Word::Underline},
    {"ulthd", Word::Underline}, {"ulthdash", Word::Underline}, {"ulthdashd", Word::Underline},
    {"ulthdashdd", Word::Underline}, {"ulthldash", Word::Underline}, {"ululdbwave", Word::Underline},
    {"ulw", Word::Underline}, {"ulwave", Word::Underline}, {"userprops", Word::Skip},
    {"v", Word::Hidden},
    {"wgrffmtfilter", Word::Skip}, {"windowcaption", Word::Skip}, {"writereservation", Word::Skip},
    {"writereservhash", Word::Skip},
    {"xe", Word::Skip}, {"xform", Word::Skip}, {"xmlattrname", Word::Skip}, {"xmlattrvalue", Word::Skip},
    {"xmlclose", Word::Skip}, {"xmlname", Word::Skip}, {"xmlnstbl", Word::Skip}, {"xmlopen", Word::Skip},
};

// Compares each name with the one before it and wants it strictly greater, so a name entered twice
// fails as a misplaced one does. The order is that of the character codes: a shorter name comes
// before a longer one that starts with it ("pn", "pnlvl", "pnlvlblt"), and a capital, as in
// "mmathPr", comes before every small letter.
constexpr bool Sorted() {
    // Starts at 1 because each step looks back at entry k - 1.
    for (std::size_t k = 1; k < std::size(kWords); ++k)
        if (!(kWords[k - 1].first < kWords[k].first)) return false;
    return true;
}
// Without this check a misplaced entry would give no error: the binary search could pass it by,
// and its word would come out as Unknown, so that, for example, the text of a group meant to be
// skipped could show up in the document. A new word must go in at its place.
static_assert(Sorted(), "the word table must be sorted by name");

}  // namespace

// The name is the bare word, without the backslash and the parameter, which the tokenizer delivers
// apart: for \b0 it is "b". Capitals count, so "PAR" is not "par". An empty name, which the
// tokenizer gives for an overlong word, is less than all entries, lands on the first one, differs
// from it and gives Unknown.
Word LookupWord(std::string_view name) {
    // Finds the first entry whose name is not less than the one asked for, which is the only place
    // where an equal name can be. The comparison must be the same one that Sorted uses.
    const auto it = std::lower_bound(std::begin(kWords), std::end(kWords), name,
                                     [](const Entry& e, std::string_view n) { return e.first < n; });
    // The end must be ruled out before the entry is read: "zzz" is greater than every name and
    // leaves the search there. A name that is merely near is no match either: "colo" lands on
    // "colortbl", is not equal to it and gives Unknown.
    return it != std::end(kWords) && it->first == name ? it->second : Word::Unknown;
}

}  // namespace rtf
