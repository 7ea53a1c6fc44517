/*
 * Resolves style parameters along chains of base styles and applies the results to a font and the
 * canvas. SetParam stores a value and tells the sheet about a change; the getters go through Value
 * to FirstInChain, where the nearest style with a value that counts wins. The sheet owns the named
 * styles, finds them by name and raises the errors. SelectStyle ties this together: it looks up a
 * style, applies its font and then sets the spacing and angle.
 */
#include "pdf/PdfStyle.h"

#include "pdf/PdfMath.h"
#include "pdf/Font.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfCharsets.h"
#include "pdf/PdfError.h"
#include "pdf/PdfStyleColor.h"
#include "pdf/PdfText.h"

#include <algorithm>

using pdftext::SameText;

int StrToAlignment(std::string_view value) {
    if (SameText(value, "CENTER")) return 2;
    if (SameText(value, "RIGHT")) return 1;
    // Any other text, an unset value included, gives 0, the only alignment for which WriteRtfTab
    // moves to a tab stop.
    return 0;
}

TPdfStyle::TPdfStyle(std::string name, TPdfStyleSheet& sheet) : sheet_(sheet), name_(std::move(name)) {}

void TPdfStyle::SetParam(std::string_view name, std::string_view value) {
    // A known name takes the key's path, so that "BaseStyle" given as text also updates the link.
    if (const auto key = StyleKeyOf(name)) return SetParam(*key, value);
    if (params_.Set(name, value)) sheet_.Changed();
}

void TPdfStyle::SetParam(TStyleKey key, std::string_view value) {
    if (params_.Set(key, value)) sheet_.Changed();
    if (key == TStyleKey::BaseStyle || key == TStyleKey::BulletStyle) SetLink(key, value);
}

// The link goes to the style named exactly by the value, untrimmed.
void TPdfStyle::SetLink(TStyleKey key, std::string_view value) {
    // A name that no style has raises an error here, so the linked style has to exist first. An
    // empty value removes the link.
    TPdfStyle* const linked = value.empty() ? nullptr : sheet_.FindStyle(value, false);
    TPdfStyle*& link = key == TStyleKey::BaseStyle ? baseStyle_ : bulletStyle_;
    if (link == linked) return;
    link = linked;
    sheet_.Changed();
}

template <typename Own>
const TPdfStyleValue* TPdfStyle::FirstInChain(Own own) const {
    // Without a loop the chain holds each style of the sheet at most once (and
    // this style, which may be none of them). A chain that goes on longer
    // comes back to a style.
    const std::size_t longest = sheet_.Count() + 1;
    // Counting steps spares the ordinary lookup a list of visited styles. With two styles in the
    // sheet the limit is 3; if they are based on each other, the fourth step hands over to
    // FirstInLoop, which starts again from this style.
    std::size_t length = 0;
    for (const TPdfStyle* s = this; s != nullptr; s = s->baseStyle_) {
        if (++length > longest) return FirstInLoop(own);
        const TPdfStyleValue* v = own(s->params_);
        if (v != nullptr && v->Counts()) return v;
    }
    return nullptr;
}

// The chain comes back to a style: the walk finds the first one met twice,
// unless a style before it sets the parameter.
const TPdfStyleValue* TPdfStyle::FirstInLoop(
    const std::function<const TPdfStyleValue*(const TPdfStyleParams&)>& own) const {
    std::vector<const TPdfStyle*> visited;
    for (const TPdfStyle* s = this; s != nullptr; s = s->baseStyle_) {
        // For A based on B based on A, the third step meets A again and the error names A.
        // RaiseError throws, so the loop ends here.
        if (std::find(visited.begin(), visited.end(), s) != visited.end())
            sheet_.RaiseError(pdfmsg::CircularStyle, s->name_);
        visited.push_back(s);
        const TPdfStyleValue* v = own(s->params_);
        if (v != nullptr && v->Counts()) return v;
    }
    return nullptr;
}

const TPdfStyleValue* TPdfStyle::Value(TStyleKey key) const {
    return FirstInChain([key](const TPdfStyleParams& p) { return p.Find(key); });
}

const TPdfStyleValue* TPdfStyle::Value(std::string_view name) const {
    // The split between keys and free names has to match SetParam's, or a value stored under a key
    // would not be found by its name.
    if (const auto key = StyleKeyOf(name)) return Value(*key);
    return FirstInChain([name](const TPdfStyleParams& p) { return p.Find(name); });
}

std::string_view TPdfStyle::Lookup(TStyleKey key) const {
    const TPdfStyleValue* v = Value(key);
    return v ? v->Trimmed() : std::string_view();
}

std::string TPdfStyle::LookupParam(std::string_view name) const {
    const TPdfStyleValue* v = Value(name);
    return v ? std::string(v->Trimmed()) : std::string();
}

std::string TPdfStyle::GetParam(std::string_view name, std::string_view defaultValue) const {
    const TPdfStyleValue* v = Value(name);
    // The default stands in only when no style in the chain has a value that counts, and it is
    // returned untrimmed.
    return std::string(v ? v->Trimmed() : defaultValue);
}

bool TPdfStyle::HasParam(std::string_view name) const { return Value(name) != nullptr; }

std::int32_t TPdfStyle::IntValue(std::string_view name, const TPdfStyleValue& value) const {
    // A value that is set but is no whole number raises an error instead of giving the default.
    if (!value.IsInt()) RaiseNotNumeric(name, value);
    return value.Int();
}

std::int32_t TPdfStyle::IntValue(TStyleKey key, const TPdfStyleValue& value) const {
    if (!value.IsInt()) RaiseNotNumeric(StyleKeyName(key), value);
    return value.Int();
}

void TPdfStyle::RaiseNotNumeric(std::string_view name, const TPdfStyleValue& value) const {
    sheet_.RaiseError(pdfmsg::NumericStyleParam, std::string(name) + " = " + std::string(value.Trimmed()));
}

std::int32_t TPdfStyle::GetIntParam(std::string_view name, std::int32_t defaultValue) const {
    const TPdfStyleValue* v = Value(name);
    return v ? IntValue(name, *v) : defaultValue;
}

std::int32_t TPdfStyle::GetIntParam(TStyleKey key, std::int32_t defaultValue) const {
    const TPdfStyleValue* v = Value(key);
    return v ? IntValue(key, *v) : defaultValue;
}

int TPdfStyle::GetAlignment() const { return StrToAlignment(Lookup(TStyleKey::Alignment)); }
std::int32_t TPdfStyle::GetBookmarkLevel() const { return GetIntParam(TStyleKey::BookmarkLevel, 0); }
std::int32_t TPdfStyle::GetTopMargin() const { return GetIntParam(TStyleKey::TopMargin, 0); }
std::int32_t TPdfStyle::GetBottomMargin() const { return GetIntParam(TStyleKey::BottomMargin, 0); }
std::int32_t TPdfStyle::GetLeftMargin() const { return GetIntParam(TStyleKey::LeftMargin, 0); }
std::int32_t TPdfStyle::GetSpaceBefore() const { return GetIntParam(TStyleKey::SpaceBefore, 0); }
std::int32_t TPdfStyle::GetSpaceAfter() const { return GetIntParam(TStyleKey::SpaceAfter, 0); }

std::string TPdfStyle::GetBullet() const {
    const std::string_view v = Lookup(TStyleKey::Bullet);
    return std::string(v.empty() ? "." : v);
}

std::int32_t TPdfStyle::GetTabStop(std::int32_t n) const {
    // The first kKeyedTabs stops have keys; other numbers are looked up by a name made on the
    // spot. -1 means that the stop is not set.
    if (n >= 1 && n <= kKeyedTabs) return GetIntParam(TabKey(n), -1);
    return GetIntParam("Tab" + std::to_string(n), -1);
}

std::int32_t TPdfStyle::GetLeft() const {
    const std::int32_t indent = GetIntParam(TStyleKey::Indent, 0);
    // LeftIndent replaces Indent and is not added to it. Indent 20 with LeftMargin 10 gives 30; a
    // LeftIndent of 5 as well gives 15.
    const std::int32_t leftIndent = GetIntParam(TStyleKey::LeftIndent, indent);
    return pdfmath::Add(leftIndent, GetLeftMargin());
}

std::int32_t TPdfStyle::GetFirstLineLeft() const {
    const std::int32_t first = GetIntParam(TStyleKey::FirstIndent, 0);
    // FirstIndent is relative to the other lines: -10 with a left edge of 30 starts the first line
    // at 20.
    return pdfmath::Add(first, GetLeft());
}

std::int32_t TPdfStyle::GetRightInset() const {
    const std::int32_t margin = GetIntParam(TStyleKey::RightMargin, 0);
    return pdfmath::Add(margin, GetIntParam(TStyleKey::RightIndent, 0));
}

void TPdfStyle::ApplyToCanvas(TFont& font) const {
    const std::uint64_t generation = sheet_.Generation();
    // The result depends on the incoming font too, since ApplyParams leaves an unset name, size or
    // colour as it was. It is therefore reused only for an equal font and an unchanged sheet
    // generation.
    if (appliedFont_ && appliedFont_->generation == generation && appliedFont_->before == font) {
        font = appliedFont_->after;
        return;
    }
    TFont before = font;
    ApplyParams(font);  // a failure leaves what was applied so far
    // Stored only after ApplyParams has succeeded, so a half-applied font is not remembered.
    appliedFont_ = TAppliedFont{generation, std::move(before), font};
}

void TPdfStyle::ApplyParams(TFont& font) const {
    if (const TPdfStyleValue* v = Value(TStyleKey::FontName)) font.Name = v->Trimmed();
    if (const TPdfStyleValue* v = Value(TStyleKey::FontSize)) font.Size = IntValue(TStyleKey::FontSize, *v);
    if (const TPdfStyleValue* v = Value(TStyleKey::FontColor)) font.Color = StrToStyleColor(v->Trimmed());
    const std::pair<TStyleKey, TFontStyle> flags[] = {{TStyleKey::FontBold, fsBold},
                                                      {TStyleKey::FontItalic, fsItalic},
                                                      {TStyleKey::FontUnderline, fsUnderline},
                                                      {TStyleKey::FontStrikeOut, fsStrikeOut}};
    for (const auto& [param, bit] : flags) {
        // Unlike name, size and colour, a flag that is unset or not 1 is cleared and does not
        // carry over from the previous font.
        if (GetIntParam(param, 0) == 1)
            font.Style |= bit;
        else
            font.Style &= ~static_cast<TFontStyles>(bit);
    }
    // No charset resets the font to the default one, while a name that CharsetFromName does not
    // know leaves the font's charset alone.
    const std::string_view charset = Lookup(TStyleKey::FontCharset);
    if (charset.empty())
        font.Charset = DEFAULT_CHARSET;
    else if (const auto code = CharsetFromName(charset))
        font.Charset = *code;
}

// The nameless style is kept outside styles_, so FindStyle does not return it; it is the extra one
// in FirstInChain's limit.
TPdfStyleSheet::TPdfStyleSheet() : unstyled_(new TPdfStyle(std::string(), *this)) {}
TPdfStyleSheet::~TPdfStyleSheet() = default;

bool TPdfStyleSheet::Contains(const TPdfStyle* style) const {
    // Compares addresses only and does not read through the pointer.
    return std::any_of(styles_.begin(), styles_.end(), [&](const auto& s) { return s.get() == style; });
}

TPdfStyle* TPdfStyleSheet::FindStyle(std::string_view name, bool create) {
    // An empty name gives null even when create is set, so callers have to check for it.
    if (name.empty()) return nullptr;
    for (const auto& s : styles_)
        if (SameText(s->Name(), name)) return s.get();
    if (!create) RaiseError(pdfmsg::InvalidStyleName, std::string(name));
    // Each style is allocated on its own, so the base and bullet links to it stay valid when the
    // vector grows.
    styles_.push_back(std::unique_ptr<TPdfStyle>(new TPdfStyle(std::string(name), *this)));
    Changed();
    return styles_.back().get();
}

void TPdfStyleSheet::SetStyleParam(std::string_view styleName, std::string_view paramName, std::string_view value) {
    // Needed before the call below, whose result would be null for an empty name.
    if (styleName.empty()) RaiseError(pdfmsg::InvalidStyleName);
    FindStyle(styleName, true)->SetParam(paramName, value);
}

void TPdfStyleSheet::RaiseError(const std::string& message, const std::string& context) const {
    // The handler may throw an exception of its own; if it returns, the throw below still ends the
    // call. Callers rely on this not returning.
    if (onError_) onError_(message, context);
    throw EPdfError(PdfErrorText(message, context));
}

void TPdfCanvas::SelectStyle(std::string_view name) {
    TPdfStyle* const style = FindStyle(name, false);
    // Set before the font is applied, so the style is already current if a bad parameter raises an
    // error below.
    currentStyle_ = style;
    if (style == nullptr) {
        SetDefaultAttributes(false);
        return;
    }
    style->ApplyToCanvas(font_);
    // Unset values go back to 0, so nothing of the previous style's spacing or angle remains.
    SetCharacterSpacing(style->GetIntParam(TStyleKey::CharacterSpacing, 0));
    SetFontDegreeAngle(style->GetIntParam(TStyleKey::FontDegreeAngle, 0));
    SetLineSpacing(style->GetIntParam(TStyleKey::LineSpacing, 0));
}
