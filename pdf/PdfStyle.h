#pragma once
// Style sheets: named styles, each a list of text parameters with an optional
// base style whose parameters it inherits.

#include "pdf/Font.h"
#include "pdf/PdfStyleParams.h"
#include "rtf/RtfFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TPdfCanvas;
class TPdfStyleSheet;

// Alignment of the lines written: 0 left, 1 right, 2 centre.
int StrToAlignment(std::string_view value);

// A style is made only by its sheet (TPdfStyleSheet::FindStyle with create),
// which owns it.
class TPdfStyle {
public:
    TPdfStyle(const TPdfStyle&) = delete;
    TPdfStyle& operator=(const TPdfStyle&) = delete;

    const std::string& Name() const { return name_; }
    TPdfStyle* BaseStyle() const { return baseStyle_; }
    TPdfStyle* BulletStyle() const { return bulletStyle_; }
    TPdfStyleSheet& Sheet() const { return sheet_; }

    // Stores the value (an empty value removes the parameter); "BaseStyle" and
    // "BulletStyle" also set the link to the style named by the value.
    void SetParam(std::string_view name, std::string_view value);
    void SetParam(TStyleKey key, std::string_view value);

    // The trimmed value from this style or its base-style chain, empty when unset.
    std::string LookupParam(std::string_view name) const;
    std::string GetParam(std::string_view name, std::string_view defaultValue) const;
    std::int32_t GetIntParam(std::string_view name, std::int32_t defaultValue) const;
    bool HasParam(std::string_view name) const;
    // The same for the parameters the readers know, without comparing names.
    // The text stays valid until the parameters of the style it comes from
    // change.
    std::string_view Lookup(TStyleKey key) const;
    std::int32_t GetIntParam(TStyleKey key, std::int32_t defaultValue) const;
    bool HasParam(TStyleKey key) const { return !Lookup(key).empty(); }

    int GetAlignment() const;
    std::int32_t GetBookmarkLevel() const;
    std::int32_t GetTopMargin() const;
    std::int32_t GetBottomMargin() const;
    std::int32_t GetLeftMargin() const;
    std::int32_t GetSpaceBefore() const;
    std::int32_t GetSpaceAfter() const;
    std::string GetBullet() const;
    // "Tab" n, -1 when unset.
    std::int32_t GetTabStop(std::int32_t n) const;
    std::int32_t GetLeft() const;           // "LeftIndent" (default "Indent") + "LeftMargin"
    std::int32_t GetFirstLineLeft() const;  // "FirstIndent" + GetLeft()
    std::int32_t GetRightInset() const;     // "RightMargin" + "RightIndent"

    // Sets the canvas font from "FontName", "FontSize", "FontColor" (each
    // only when set), the four font styles (on only when 1) and "FontCharset"
    // (unset: the default character set; a name not in the table: unchanged).
    void ApplyToCanvas(TFont& font) const;

    // Takes the attributes of a run of rich text: its character format and
    // its paragraph's format (lengths in points, converted by the canvas),
    // with the bullets through the style "$Bullet".
    void AssignRichTextAttributes(const rtf::CharFormat& chars, const rtf::ParaFormat& para, const TPdfCanvas& canvas);

private:
    friend class TPdfStyleSheet;
    TPdfStyle(std::string name, TPdfStyleSheet& sheet);
    // The value that counts for the parameter: this style's, else the first
    // one along the base-style chain; nullptr when unset.
    const TPdfStyleValue* Value(TStyleKey key) const;
    const TPdfStyleValue* Value(std::string_view name) const;
    template <typename Own>
    const TPdfStyleValue* FirstInChain(Own own) const;
    const TPdfStyleValue* FirstInLoop(const std::function<const TPdfStyleValue*(const TPdfStyleParams&)>& own) const;
    void SetLink(TStyleKey key, std::string_view value);
    void SetTabStop(std::size_t n, std::string_view value);  // "Tab" n
    // ApplyToCanvas and AssignRichTextAttributes without the memory of the last call.
    void ApplyParams(TFont& font) const;
    void AssignRichTextParams(const rtf::CharFormat& chars, const rtf::ParaFormat& para, const TPdfCanvas& canvas);
    // The value as an integer; "Numeric value expected for style parameter"
    // with the name as the reader asks for it when it is none.
    std::int32_t IntValue(std::string_view name, const TPdfStyleValue& value) const;
    std::int32_t IntValue(TStyleKey key, const TPdfStyleValue& value) const;
    [[noreturn]] void RaiseNotNumeric(std::string_view name, const TPdfStyleValue& value) const;

    TPdfStyle* baseStyle_ = nullptr;
    TPdfStyle* bulletStyle_ = nullptr;
    TPdfStyleSheet& sheet_;
    std::string name_;
    TPdfStyleParams params_;
    // What the last ApplyToCanvas made of the font it was given: while the
    // sheet is as it was then, the same font gets the same result.
    struct TAppliedFont {
        std::uint64_t generation = 0;
        TFont before;
        TFont after;
    };
    mutable std::optional<TAppliedFont> appliedFont_;
    // The attributes that the last AssignRichTextAttributes stored: while the
    // sheet is as it was then, storing them again changes nothing.
    struct TAssignedRichText {
        std::uint64_t generation = 0;
        rtf::CharFormat chars;
        rtf::ParaFormat para;
        int lengthUnit = 0;
    };
    std::optional<TAssignedRichText> assignedRichText_;
};

// The styles of one canvas, in creation order; names compare without regard
// to letter case. Its failures go through the error hook of the owner (which
// abandons an open document) and are raised as EPdfError without one.
class TPdfStyleSheet {
public:
    using ErrorHook = std::function<void(const std::string& message, const std::string& context)>;

    TPdfStyleSheet();
    ~TPdfStyleSheet();
    TPdfStyleSheet(const TPdfStyleSheet&) = delete;
    TPdfStyleSheet& operator=(const TPdfStyleSheet&) = delete;

    void SetOnError(ErrorHook hook) { onError_ = std::move(hook); }

    // The style of that name; none for an empty name; a new style with create,
    // else "Invalid style name" with the name.
    TPdfStyle* FindStyle(std::string_view name, bool create);
    // Sets one parameter of the named style, creating the style when missing.
    void SetStyleParam(std::string_view styleName, std::string_view paramName, std::string_view value);
    // Destroys every style.
    void Clear() {
        styles_.clear();
        Changed();
    }
    // Counts the changes of the sheet: each parameter or link stored that
    // changes a style, each style made, each emptying. What is worked out
    // from the styles holds while the count stays the same.
    std::uint64_t Generation() const { return generation_; }

    std::size_t Count() const { return styles_.size(); }
    bool Contains(const TPdfStyle* style) const;
    // A style that sets no parameter and belongs to no name: what styled
    // writing uses while no style is current.
    const TPdfStyle& Unstyled() const { return *unstyled_; }

    // The message, ": " and the context (or the message alone); never returns.
    [[noreturn]] void RaiseError(const std::string& message, const std::string& context = {}) const;

private:
    friend class TPdfStyle;
    void Changed() { ++generation_; }

    std::vector<std::unique_ptr<TPdfStyle>> styles_;
    std::unique_ptr<TPdfStyle> unstyled_;
    ErrorHook onError_;
    std::uint64_t generation_ = 0;
};
