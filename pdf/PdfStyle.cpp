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
    const std::string upper = pdftext::UpperCase(value);
    if (upper == "CENTER") return 2;
    if (upper == "RIGHT") return 1;
    return 0;
}

TPdfStyle::TPdfStyle(std::string name, TPdfStyleSheet& sheet) : sheet_(sheet), name_(std::move(name)) {}

const std::string* TPdfStyle::OwnValue(std::string_view name) const {
    for (const auto& [n, v] : params_)
        if (SameText(n, name)) return &v;
    return nullptr;
}

void TPdfStyle::SetParam(std::string_view name, std::string_view value) {
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& p) { return SameText(p.first, name); });
    if (value.empty()) {
        if (it != params_.end()) params_.erase(it);
    } else if (it != params_.end()) {
        it->second = value;
    } else {
        params_.emplace_back(name, value);
    }
    const bool base = SameText(name, "BaseStyle");
    if (base || SameText(name, "BulletStyle")) {
        TPdfStyle* linked = nullptr;
        if (!value.empty()) {
            linked = sheet_.FindStyle(value, false);
        }
        (base ? baseStyle_ : bulletStyle_) = linked;
    }
}

std::string TPdfStyle::LookupParam(std::string_view name) const {
    auto valueOf = [name](const TPdfStyle* s) {
        const std::string* v = s->OwnValue(name);
        return v ? pdftext::Trim(*v) : std::string_view();
    };
    // Without a loop the chain holds each style of the sheet at most once (and
    // this style, which may be none of them). A chain that goes on longer
    // comes back to a style: the second walk finds the first one met twice.
    const std::size_t longest = sheet_.Count() + 1;
    std::size_t length = 0;
    for (const TPdfStyle* s = this; s != nullptr && ++length <= longest; s = s->baseStyle_)
        if (const std::string_view v = valueOf(s); !v.empty()) return std::string(v);
    if (length <= longest) return {};
    std::vector<const TPdfStyle*> visited;
    for (const TPdfStyle* s = this; s != nullptr; s = s->baseStyle_) {
        if (std::find(visited.begin(), visited.end(), s) != visited.end())
            sheet_.RaiseError(pdfmsg::CircularStyle, s->name_);
        visited.push_back(s);
        if (const std::string_view v = valueOf(s); !v.empty()) return std::string(v);
    }
    return {};
}

std::string TPdfStyle::GetParam(std::string_view name, std::string_view defaultValue) const {
    std::string v = LookupParam(name);
    return v.empty() ? std::string(defaultValue) : v;
}

std::int32_t TPdfStyle::IntValue(std::string_view name, const std::string& value) const {
    std::int32_t result = 0;
    if (!pdftext::TryStrToInt(value, result))
        sheet_.RaiseError(pdfmsg::NumericStyleParam, std::string(name) + " = " + value);
    return result;
}

std::int32_t TPdfStyle::GetIntParam(std::string_view name, std::int32_t defaultValue) const {
    const std::string v = LookupParam(name);
    return v.empty() ? defaultValue : IntValue(name, v);
}

bool TPdfStyle::HasParam(std::string_view name) const { return !LookupParam(name).empty(); }

int TPdfStyle::GetAlignment() const { return StrToAlignment(GetParam("Alignment", "Left")); }
std::int32_t TPdfStyle::GetBookmarkLevel() const { return GetIntParam("BookmarkLevel", 0); }
std::int32_t TPdfStyle::GetTopMargin() const { return GetIntParam("TopMargin", 0); }
std::int32_t TPdfStyle::GetBottomMargin() const { return GetIntParam("BottomMargin", 0); }
std::int32_t TPdfStyle::GetLeftMargin() const { return GetIntParam("LeftMargin", 0); }
std::int32_t TPdfStyle::GetSpaceBefore() const { return GetIntParam("SpaceBefore", 0); }
std::int32_t TPdfStyle::GetSpaceAfter() const { return GetIntParam("SpaceAfter", 0); }
std::string TPdfStyle::GetBullet() const { return GetParam("Bullet", "."); }

std::int32_t TPdfStyle::GetLeft() const {
    const std::int32_t indent = GetIntParam("Indent", 0);
    const std::int32_t leftIndent = GetIntParam("LeftIndent", indent);
    return pdfmath::Add(leftIndent, GetLeftMargin());
}

std::int32_t TPdfStyle::GetFirstLineLeft() const {
    const std::int32_t first = GetIntParam("FirstIndent", 0);
    return pdfmath::Add(first, GetLeft());
}

std::int32_t TPdfStyle::GetRightInset() const {
    const std::int32_t margin = GetIntParam("RightMargin", 0);
    return pdfmath::Add(margin, GetIntParam("RightIndent", 0));
}

void TPdfStyle::ApplyToCanvas(TFont& font) const {
    if (std::string v = LookupParam("FontName"); !v.empty()) font.Name = std::move(v);
    if (const std::string v = LookupParam("FontSize"); !v.empty()) font.Size = IntValue("FontSize", v);
    if (const std::string v = LookupParam("FontColor"); !v.empty()) font.Color = StrToStyleColor(v);
    const std::pair<const char*, TFontStyle> flags[] = {
        {"FontBold", fsBold}, {"FontItalic", fsItalic}, {"FontUnderline", fsUnderline}, {"FontStrikeOut", fsStrikeOut}};
    for (const auto& [param, bit] : flags) {
        if (GetIntParam(param, 0) == 1)
            font.Style |= bit;
        else
            font.Style &= ~static_cast<TFontStyles>(bit);
    }
    const std::string charset = LookupParam("FontCharset");
    if (charset.empty())
        font.Charset = DEFAULT_CHARSET;
    else if (const auto code = CharsetFromName(charset))
        font.Charset = *code;
}

TPdfStyleSheet::TPdfStyleSheet() : unstyled_(new TPdfStyle(std::string(), *this)) {}
TPdfStyleSheet::~TPdfStyleSheet() = default;

bool TPdfStyleSheet::Contains(const TPdfStyle* style) const {
    return std::any_of(styles_.begin(), styles_.end(), [&](const auto& s) { return s.get() == style; });
}

TPdfStyle* TPdfStyleSheet::FindStyle(std::string_view name, bool create) {
    if (name.empty()) return nullptr;
    for (const auto& s : styles_)
        if (SameText(s->Name(), name)) return s.get();
    if (!create) RaiseError(pdfmsg::InvalidStyleName, std::string(name));
    styles_.push_back(std::unique_ptr<TPdfStyle>(new TPdfStyle(std::string(name), *this)));
    return styles_.back().get();
}

void TPdfStyleSheet::SetStyleParam(std::string_view styleName, std::string_view paramName, std::string_view value) {
    if (styleName.empty()) RaiseError(pdfmsg::InvalidStyleName);
    FindStyle(styleName, true)->SetParam(paramName, value);
}

void TPdfStyleSheet::RaiseError(const std::string& message, const std::string& context) const {
    if (onError_) onError_(message, context);
    throw EPdfError(PdfErrorText(message, context));
}

void TPdfCanvas::SelectStyle(std::string_view name) {
    TPdfStyle* const style = FindStyle(name, false);
    currentStyle_ = style;
    if (style == nullptr) {
        SetDefaultAttributes(false);
        return;
    }
    style->ApplyToCanvas(font_);
    SetCharacterSpacing(style->GetIntParam("CharacterSpacing", 0));
    SetFontDegreeAngle(style->GetIntParam("FontDegreeAngle", 0));
    SetLineSpacing(style->GetIntParam("LineSpacing", 0));
}
