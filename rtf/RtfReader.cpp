// The RTF reader: a listener over the tokenizer that keeps a stack of group
// states, reads the font, colour and list tables, and appends the text with
// its formats to the document.

#include "rtf/RtfReader.h"

#include "rtf/RtfEncoding.h"
#include "rtf/RtfTokenizer.h"
#include "rtf/RtfWords.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rtf {
namespace {

// Groups nested deeper than this share the state of the deepest one.
constexpr std::size_t kMaxDepth = 10000;
// Longest face name kept; the rest of a longer one is dropped.
constexpr std::size_t kMaxFaceLength = 255;
constexpr int kMaxTwips = 31680;  // 22 inches, the longest length a paragraph keeps
constexpr int kDefaultHalfPoints = 24;
constexpr int kBulletLevelFormat = 23;

enum class Dest : std::uint8_t { Text, FontTable, ColorTable, ListTable, List, ListLevel, OverrideTable, Override, Pn };
enum class Numbering : std::uint8_t { None, Bullet, Other };

struct CharState {
    int font = -1;  // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false, protect = false, hidden = false;
};

struct ParaState {
    Alignment alignment = Alignment::Left;
    int left = 0, right = 0, first = 0;  // twips
    std::array<int, kMaxTabStops> tabs{};  // twips, ascending
    std::uint8_t tabCount = 0;
    int list = 0, level = 0;
    Numbering pn = Numbering::None;
};

struct Group {
    CharState ch;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Text;
};

struct Font {
    std::string name;
    int charset = -1;  // -1: none given
};

int Clamp(std::int32_t v, int low, int high) { return std::clamp<int>(v, low, high); }

class Reader {
public:
    explicit Reader(std::string_view in) : tokens_(in) { stack_.emplace_back(); }
    Document Read();

private:
    Group& Top() { return stack_.back(); }
    void OnGroupStart();
    void OnGroupEnd();
    void CloseGroup();
    void OnWord(const Token& t);
    void OnDestination(Word w);
    bool OnTableWord(Word w, const Token& t);
    void OnTextWord(Word w, const Token& t);
    void OnCharWord(Word w, const Token& t);
    void OnParaWord(Word w, const Token& t);
    void OnSymbol(char c);
    void OnBytes(std::string_view bytes);
    void OnHex(char b);
    void Skip();
    bool SkipFallback();

    // text
    void EmitBytes(std::string_view bytes);
    void EmitByte(unsigned char b);
    bool EmitUnicode(char32_t u);
    void EmitSpecial(char32_t u, char ascii);
    void EndParagraph();

    // formats
    void Dirty() { dirty_ = true; }
    // Bytes of the text go into the run as they are.
    bool Unconverted() const {
        return sourceCodePage_ == outputCodePage_ || sourceCodePage_ == 0 || outputCodePage_ == 0;
    }
    void Resolve();
    std::uint32_t FormatWithCharset(int charset);
    ParaFormat CurrentParaFormat() const;
    bool ListLevelIsBullet(int list, int level) const;

    // tables
    void FinishFontEntry();
    void FinishColorEntry();
    void FontTableBytes(std::string_view bytes);

    Tokenizer tokens_;
    Document doc_;
    std::vector<Group> stack_;
    std::size_t overflow_ = 0;  // groups open beyond kMaxDepth
    bool skipping_ = false;
    std::size_t skipNesting_ = 0;
    bool starred_ = false;
    int fallback_ = 0;  // characters of a \u fallback still to skip
    bool closed_ = false;
    Group final_;
    bool paragraphEmpty_ = true;

    int systemCodePage_ = codepage::SystemAnsiCodePage();  // of the default character set
    int codePage_ = 1252;  // of the document
    int defaultFont_ = 0;
    int defaultTab_ = 720;
    std::unordered_map<int, Font> fonts_;
    std::vector<Color> colors_;

    // entries being read
    int entryFont_ = -1;
    bool entryOpen_ = false;
    std::string entryName_;
    int entryCharset_ = -1;
    Color entryColor_;
    std::vector<int> listLevels_;  // level formats of the list being read
    int listId_ = 0;
    int levelFormat_ = 0;
    int overrideId_ = 0, overrideIndex_ = 0;
    std::unordered_map<int, std::vector<int>> lists_;  // list id -> level formats
    std::unordered_map<int, int> overrides_;           // \ls index -> list id

    // the format of the text now, resolved from the state when it changed
    bool dirty_ = true;
    CharFormat format_;
    std::uint32_t formatIndex_ = 0;
    int fontCharset_ = -1;
    int sourceCodePage_ = 0;  // of \'hh bytes; 0: bytes pass unchanged
    int outputCodePage_ = 0;  // of the run's character set; 0: none
    std::unordered_map<int, std::uint32_t> switched_;  // charset -> format index
};

Document Reader::Read() {
    for (Token t = tokens_.Next(); t.kind != TokenKind::End && !closed_; t = tokens_.Next()) {
        if (t.kind != TokenKind::Word) starred_ = starred_ && t.kind == TokenKind::Symbol && t.ch == '*';
        switch (t.kind) {
        case TokenKind::GroupStart: OnGroupStart(); break;
        case TokenKind::GroupEnd: OnGroupEnd(); break;
        case TokenKind::Word: OnWord(t); break;
        case TokenKind::Symbol: OnSymbol(t.ch); break;
        case TokenKind::Hex: OnHex(t.ch); break;
        case TokenKind::Text: OnBytes(t.word); break;
        case TokenKind::Binary: if (!skipping_) SkipFallback(); break;
        case TokenKind::End: break;
        }
    }
    if (!closed_) final_ = Top();
    stack_.assign(1, final_);
    overflow_ = 0;
    Dirty();
    Resolve();
    doc_.SetDefaultTab(defaultTab_);
    doc_.Finish(doc_.AddParaFormat(CurrentParaFormat()), formatIndex_);
    return std::move(doc_);
}

void Reader::OnGroupStart() {
    fallback_ = 0;
    if (skipping_) {
        ++skipNesting_;
    } else if (stack_.size() > kMaxDepth) {
        ++overflow_;
    } else {
        stack_.push_back(Top());
    }
}

void Reader::OnGroupEnd() {
    fallback_ = 0;
    if (skipping_) {
        if (--skipNesting_ > 0) return;
        skipping_ = false;
    }
    CloseGroup();
}

void Reader::CloseGroup() {
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.size() <= 1) return;  // a closing brace of no group
    const Group& g = Top();
    Group& parent = stack_[stack_.size() - 2];
    switch (g.dest) {
    case Dest::FontTable: FinishFontEntry(); break;
    case Dest::ListLevel:
        if (parent.dest == Dest::List) listLevels_.push_back(levelFormat_);
        break;
    case Dest::List:
        if (parent.dest == Dest::ListTable) lists_[listId_] = std::move(listLevels_);
        listLevels_.clear();
        break;
    case Dest::Override:
        if (parent.dest == Dest::OverrideTable) overrides_[overrideIndex_] = overrideId_;
        break;
    case Dest::Pn: parent.para.pn = g.para.pn; break;
    default: break;
    }
    if (stack_.size() == 2) {  // the document's group ends, and the document with it
        final_ = g;
        closed_ = true;
    }
    stack_.pop_back();
    Dirty();
}

void Reader::Skip() {
    skipping_ = true;
    skipNesting_ = 1;
    fallback_ = 0;
}

void Reader::OnWord(const Token& t) {
    if (skipping_) return;
    const Word w = LookupWord(t.word);
    const bool starred = std::exchange(starred_, false);
    if (SkipFallback()) return;
    switch (w) {
    case Word::Skip: case Word::FontTable: case Word::ColorTable: case Word::ListTable:
    case Word::ListOverrideTable: case Word::List: case Word::ListLevel: case Word::ListOverride: case Word::Pn:
    case Word::FieldResult:
        OnDestination(w);
        return;
    default: break;
    }
    // After \* a destination this reader does not know: not text.
    if (starred) {
        Skip();
        return;
    }
    if (Top().dest != Dest::Text) {
        if (!OnTableWord(w, t)) OnCharWord(w, t);  // formats of table groups end with them
        return;
    }
    OnTextWord(w, t);
}

void Reader::OnDestination(Word w) {
    // A group beyond the deepest state kept has none of its own to read into.
    if (overflow_ > 0) return Skip();
    Group& g = Top();
    const Dest d = g.dest;
    const auto enter = [&](Dest next) { g.dest = next; };
    switch (w) {
    case Word::FontTable: if (d == Dest::Text) return enter(Dest::FontTable); break;
    case Word::ColorTable: if (d == Dest::Text) return enter(Dest::ColorTable); break;
    case Word::ListTable: if (d == Dest::Text) return enter(Dest::ListTable); break;
    case Word::ListOverrideTable: if (d == Dest::Text) return enter(Dest::OverrideTable); break;
    case Word::List:
        if (d != Dest::ListTable) break;
        listLevels_.clear();
        listId_ = 0;
        return enter(Dest::List);
    case Word::ListLevel:
        if (d != Dest::List) break;
        levelFormat_ = 0;
        return enter(Dest::ListLevel);
    case Word::ListOverride:
        if (d != Dest::OverrideTable) break;
        overrideId_ = overrideIndex_ = 0;
        return enter(Dest::Override);
    case Word::Pn:
        if (d != Dest::Text) break;
        g.para.pn = Numbering::None;
        return enter(Dest::Pn);
    case Word::FieldResult:
        if (d == Dest::Text) return;
        break;
    default: break;
    }
    Skip();
}

// Words of the font, colour and list tables and of \pn groups; false when the
// word is not one of them.
bool Reader::OnTableWord(Word w, const Token& t) {
    const Dest d = Top().dest;
    const int p = t.hasParam ? t.param : 0;
    switch (w) {
    case Word::Font:
        if (d != Dest::FontTable) return false;
        FinishFontEntry();
        entryFont_ = p;
        entryOpen_ = true;
        return true;
    case Word::FontCharset:
        if (d == Dest::FontTable) entryCharset_ = Clamp(p, 0, 255);
        return true;
    case Word::Red: case Word::Green: case Word::Blue: {
        if (d != Dest::ColorTable) return true;
        const auto v = static_cast<std::uint8_t>(Clamp(p, 0, 255));
        entryColor_.automatic = false;
        (w == Word::Red ? entryColor_.red : w == Word::Green ? entryColor_.green : entryColor_.blue) = v;
        return true;
    }
    case Word::ListId:
        if (d == Dest::List) listId_ = p;
        else if (d == Dest::Override) overrideId_ = p;
        return true;
    case Word::ListIndex:
        if (d == Dest::Override) overrideIndex_ = p;
        return true;
    case Word::LevelFormat:
        if (d == Dest::ListLevel) levelFormat_ = p;
        return true;
    case Word::PnBullet: case Word::PnOther:
        if (d == Dest::Pn) Top().para.pn = w == Word::PnBullet ? Numbering::Bullet : Numbering::Other;
        return true;
    default:
        return false;
    }
}

void Reader::OnTextWord(Word w, const Token& t) {
    const int p = t.hasParam ? t.param : 0;
    switch (w) {
    case Word::Ansi: codePage_ = 1252; Dirty(); return;
    case Word::Mac: codePage_ = 10000; Dirty(); return;
    case Word::Pc: codePage_ = 437; Dirty(); return;
    case Word::Pca: codePage_ = 850; Dirty(); return;
    case Word::AnsiCodePage: codePage_ = p; Dirty(); return;
    case Word::DefaultFont: defaultFont_ = p; Dirty(); return;
    case Word::DefaultTab: defaultTab_ = p > 0 ? std::min(p, kMaxTwips) : 720; return;
    case Word::Par: case Word::Line: EndParagraph(); return;
    case Word::SectionOrPage: if (!paragraphEmpty_) EndParagraph(); return;
    case Word::Tab: EmitBytes("\t"); return;
    case Word::EmDash: EmitSpecial(0x2014, '-'); return;
    case Word::EnDash: EmitSpecial(0x2013, '-'); return;
    case Word::Bullet: EmitSpecial(0x2022, '*'); return;
    case Word::LeftQuote: EmitSpecial(0x2018, '\''); return;
    case Word::RightQuote: EmitSpecial(0x2019, '\''); return;
    case Word::LeftDoubleQuote: EmitSpecial(0x201C, '"'); return;
    case Word::RightDoubleQuote: EmitSpecial(0x201D, '"'); return;
    case Word::Space: EmitBytes(" "); return;
    case Word::Unicode: {
        if (!t.hasParam) return;
        const char32_t u = static_cast<char32_t>(t.param < 0 ? t.param + 65536 : t.param);
        if (EmitUnicode(u)) fallback_ = Top().uc;
        return;
    }
    case Word::UnicodeSkip: Top().uc = Clamp(p, 0, 1 << 20); return;
    default: break;
    }
    OnParaWord(w, t);
    OnCharWord(w, t);
}

void Reader::OnCharWord(Word w, const Token& t) {
    CharState& c = Top().ch;
    const bool on = !t.hasParam || t.param != 0;
    switch (w) {
    case Word::Plain: c = CharState{}; break;
    case Word::Font: c.font = t.hasParam ? t.param : -1; break;
    case Word::FontSize: c.halfPoints = t.hasParam ? Clamp(t.param, 2, 3276) : kDefaultHalfPoints; break;
    case Word::Color: c.color = t.hasParam ? t.param : 0; break;
    case Word::Bold: c.bold = on; break;
    case Word::Italic: c.italic = on; break;
    case Word::Underline: c.underline = on; break;
    case Word::UnderlineNone: c.underline = false; break;
    case Word::StrikeOut: c.strikeOut = on; break;
    case Word::Protect: c.protect = on; break;
    case Word::Hidden: c.hidden = on; break;
    default: return;
    }
    Dirty();
}

void Reader::OnParaWord(Word w, const Token& t) {
    ParaState& p = Top().para;
    const int twips = t.hasParam ? Clamp(t.param, -kMaxTwips, kMaxTwips) : 0;
    switch (w) {
    case Word::Pard: p = ParaState{}; break;
    case Word::AlignLeft: p.alignment = Alignment::Left; break;
    case Word::AlignRight: p.alignment = Alignment::Right; break;
    case Word::AlignCenter: p.alignment = Alignment::Center; break;
    case Word::AlignJustify: p.alignment = Alignment::Justify; break;
    case Word::LeftIndent: p.left = twips; break;
    case Word::RightIndent: p.right = twips; break;
    case Word::FirstIndent: p.first = twips; break;
    case Word::ListIndex: p.list = t.hasParam ? t.param : 0; break;
    case Word::ListLevelIndex: p.level = Clamp(t.hasParam ? t.param : 0, 0, 8); break;
    case Word::TabStop: {
        if (twips < 0) break;
        int* const end = p.tabs.data() + p.tabCount;
        int* const at = std::lower_bound(p.tabs.data(), end, twips);
        if ((at != end && *at == twips) || p.tabCount == kMaxTabStops) break;
        std::copy_backward(at, end, end + 1);
        *at = twips;
        ++p.tabCount;
        break;
    }
    default: break;
    }
}

void Reader::OnSymbol(char c) {
    if (skipping_) return;
    if (c == '*') {
        starred_ = true;
        return;
    }
    if (SkipFallback()) return;
    switch (c) {
    case '\\': case '{': case '}': OnBytes(std::string_view(&c, 1)); return;
    case '~': EmitSpecial(0xA0, ' '); return;
    case '_': EmitSpecial(0x2011, '-'); return;
    default: return;  // \- \| \: and unknown symbols show nothing
    }
}

// Skips one character of a \u fallback; true when it did.
bool Reader::SkipFallback() {
    if (fallback_ <= 0) return false;
    --fallback_;
    return true;
}

void Reader::OnHex(char b) {
    if (skipping_ || SkipFallback()) return;
    if (Top().dest == Dest::Text) EmitByte(static_cast<unsigned char>(b));
    else if (Top().dest == Dest::FontTable && entryOpen_ && entryName_.size() < kMaxFaceLength) entryName_ += b;
}

void Reader::OnBytes(std::string_view bytes) {
    if (skipping_) return;
    while (fallback_ > 0 && !bytes.empty()) {
        --fallback_;
        bytes.remove_prefix(1);
    }
    if (bytes.empty()) return;
    switch (Top().dest) {
    case Dest::Text: EmitBytes(bytes); break;
    case Dest::FontTable: FontTableBytes(bytes); break;
    case Dest::ColorTable:
        for (const char c : bytes)
            if (c == ';') FinishColorEntry();
        break;
    default: break;
    }
}

// --- text ---

void Reader::EmitBytes(std::string_view bytes) {
    if (Top().ch.hidden) return;
    Resolve();
    if (Unconverted()) {
        doc_.AppendText(bytes, formatIndex_);
    } else {
        for (const char c : bytes) EmitByte(static_cast<unsigned char>(c));
    }
    paragraphEmpty_ = false;
}

void Reader::EmitByte(unsigned char b) {
    if (Top().ch.hidden) return;
    Resolve();
    paragraphEmpty_ = false;
    if (b < 0x80 || Unconverted()) {
        doc_.AppendChar(static_cast<char>(b), formatIndex_);
        return;
    }
    if (!EmitUnicode(codepage::ToUnicode(sourceCodePage_, b))) doc_.AppendChar('?', formatIndex_);
}

// The character in the run's code page, else in the first other code page
// that has it (with its character set); false when none has it.
bool Reader::EmitUnicode(char32_t u) {
    if (Top().ch.hidden) return true;
    Resolve();
    int b = -1;
    if (outputCodePage_ != 0) b = ByteOf(outputCodePage_, u);
    else if (fontCharset_ == kSymbolCharset && u >= 0xF000 && u <= 0xF0FF) b = static_cast<int>(u - 0xF000);
    else if (u < 0x80) b = static_cast<int>(u);
    if (b >= 0) {
        doc_.AppendChar(static_cast<char>(b), formatIndex_);
        paragraphEmpty_ = false;
        return true;
    }
    if (outputCodePage_ == 0) return false;
    for (const int cp : SwitchCodePages()) {
        if (cp == outputCodePage_ || (b = ByteOf(cp, u)) < 0) continue;
        doc_.AppendChar(static_cast<char>(b), FormatWithCharset(CharsetOfCodePage(cp)));
        paragraphEmpty_ = false;
        return true;
    }
    return false;
}

void Reader::EmitSpecial(char32_t u, char ascii) {
    if (!EmitUnicode(u)) EmitBytes(std::string_view(&ascii, 1));
}

void Reader::EndParagraph() {
    Resolve();
    doc_.EndParagraph(doc_.AddParaFormat(CurrentParaFormat()), formatIndex_);
    paragraphEmpty_ = true;
}

// --- formats ---

void Reader::Resolve() {
    if (!dirty_) return;
    dirty_ = false;
    switched_.clear();
    const CharState& c = Top().ch;
    auto it = fonts_.find(c.font >= 0 ? c.font : defaultFont_);
    if (it == fonts_.end()) it = fonts_.find(defaultFont_);
    const Font* font = it != fonts_.end() ? &it->second : nullptr;
    CharFormat f;
    f.face = font != nullptr && !font->name.empty() ? font->name : kDefaultFace;
    fontCharset_ = font != nullptr ? font->charset : -1;
    const bool documentCodePage = fontCharset_ < 0 || fontCharset_ == kDefaultCharset;
    f.charset = fontCharset_ >= 0 ? fontCharset_ : CharsetOfCodePage(codePage_);
    f.size = c.halfPoints / 2;
    if (c.color > 0 && static_cast<std::size_t>(c.color) < colors_.size()) f.color = colors_[static_cast<std::size_t>(c.color)];
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strikeOut = c.strikeOut;
    f.protect = c.protect;
    sourceCodePage_ = documentCodePage ? (codepage::IsSupported(codePage_) ? codePage_ : 0)
                                       : CodePageOfCharset(fontCharset_);
    outputCodePage_ = f.charset == kDefaultCharset ? systemCodePage_ : CodePageOfCharset(f.charset);
    format_ = std::move(f);
    formatIndex_ = doc_.AddFormat(format_);
}

std::uint32_t Reader::FormatWithCharset(int charset) {
    const auto it = switched_.find(charset);
    if (it != switched_.end()) return it->second;
    CharFormat f = format_;
    f.charset = charset;
    const std::uint32_t index = doc_.AddFormat(f);
    switched_.emplace(charset, index);
    return index;
}

bool Reader::ListLevelIsBullet(int list, int level) const {
    const auto o = overrides_.find(list);
    if (o == overrides_.end()) return false;
    const auto l = lists_.find(o->second);
    if (l == lists_.end() || static_cast<std::size_t>(level) >= l->second.size()) return false;
    return l->second[static_cast<std::size_t>(level)] == kBulletLevelFormat;
}

ParaFormat Reader::CurrentParaFormat() const {
    const ParaState& p = stack_.back().para;
    ParaFormat f;
    f.alignment = p.alignment;
    f.firstIndent = (p.left + p.first) / 20;
    f.offset = -p.first / 20;
    f.rightIndent = p.right / 20;
    f.bullet = p.pn == Numbering::Bullet || (p.list > 0 && ListLevelIsBullet(p.list, p.level));
    f.tabs.reserve(p.tabCount);
    for (std::size_t k = 0; k < p.tabCount; ++k) f.tabs.push_back(p.tabs[k] / 20);
    return f;
}

// --- tables ---

void Reader::FontTableBytes(std::string_view bytes) {
    for (const char c : bytes) {
        if (c == ';') {
            FinishFontEntry();
        } else if (entryOpen_ && entryName_.size() < kMaxFaceLength) {
            entryName_ += c;
        }
    }
}

void Reader::FinishFontEntry() {
    if (entryOpen_) {
        std::string name = entryName_;
        const auto last = name.find_last_not_of(' ');
        name.erase(last == std::string::npos ? 0 : last + 1);
        const auto first = name.find_first_not_of(' ');
        name.erase(0, first == std::string::npos ? name.size() : first);
        fonts_[entryFont_] = Font{std::move(name), entryCharset_};
        Dirty();
    }
    entryOpen_ = false;
    entryName_.clear();
    entryCharset_ = -1;
}

void Reader::FinishColorEntry() {
    colors_.push_back(entryColor_);
    entryColor_ = Color{};
    Dirty();
}

}  // namespace

bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

Document ReadRtf(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace rtf
