// The attributes of a run of rich text as parameters of its style.

#include "pdf/PdfStyle.h"

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfCharsets.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfMath.h"
#include "rtf/RtfFormat.h"

#include <string>

namespace {

// One style of this name serves the whole sheet: each bulleted assignment, from whichever style,
// overwrites its font and indents.
constexpr const char* kBulletStyle = "$Bullet";
// The bullet of Windows-1252 in a face every reader here has: the Symbol
// face is only a substitute on this platform, where its bullet shows as a
// centred dot or not at all.
constexpr const char* kBulletText = "\x95";
constexpr const char* kBulletFace = "Arial";

// "0" is a stored value and so overrides a base style that sets the flag; an empty value would let
// the base style's flag through.
const char* Flag(bool on) { return on ? "1" : "0"; }

std::string ColorValue(const rtf::Color& c) {
    // The automatic colour is the window-text colour, black.
    if (c.automatic) return "0,0,0";
    return PdfIntToStr(c.red) + "," + PdfIntToStr(c.green) + "," + PdfIntToStr(c.blue);
}

const char* AlignmentValue(rtf::Alignment a) {
    switch (a) {
    case rtf::Alignment::Right: return "Right";
    case rtf::Alignment::Center: return "Center";
    default: return "Left";  // justified text is drawn left-aligned
    }
}

}  // namespace

void TPdfStyle::AssignRichTextAttributes(const rtf::CharFormat& chars, const rtf::ParaFormat& para,
                                         const TPdfCanvas& canvas) {
    // The unit is part of the comparison because the stored lengths are converted to it: the same
    // format gives other numbers once the canvas changes its unit.
    const int unit = static_cast<int>(canvas.Box().LengthUnit());
    const TAssignedRichText* const last = assignedRichText_ ? &*assignedRichText_ : nullptr;
    if (last && last->generation == sheet_.Generation() && last->lengthUnit == unit && last->chars == chars &&
        last->para == para)
        return;
    AssignRichTextParams(chars, para, canvas);
    // The generation is read after the parameters are stored, since storing them can raise it. A
    // number taken before would make the next identical call miss.
    assignedRichText_ = TAssignedRichText{sheet_.Generation(), chars, para, unit};
}

void TPdfStyle::AssignRichTextParams(const rtf::CharFormat& chars, const rtf::ParaFormat& para,
                                     const TPdfCanvas& canvas) {
    const auto units = [&](std::int32_t points) { return TPdfIntText(canvas.PointsToUnits(points)); };
    SetParam(TStyleKey::FontName, chars.face);
    SetParam(TStyleKey::FontSize, TPdfIntText(chars.size).View());
    // The parameter holds the name of a character set, so the code is looked up and the first
    // matching entry gives the name.
    for (const auto& entry : CharsetTable) {
        if (entry.Code != chars.charset) continue;
        SetParam(TStyleKey::FontCharset, entry.Name);
        break;
    }
    SetParam(TStyleKey::FontColor, ColorValue(chars.color));
    SetParam(TStyleKey::FontBold, Flag(chars.bold));
    SetParam(TStyleKey::FontItalic, Flag(chars.italic));
    SetParam(TStyleKey::FontUnderline, Flag(chars.underline));
    SetParam(TStyleKey::FontStrikeOut, Flag(chars.strikeOut));
    SetParam(TStyleKey::Alignment, AlignmentValue(para.alignment));
    // GetFirstLineLeft adds FirstIndent to the left indent, so the offset cancels out there. With
    // firstIndent 10 and offset 20, LeftIndent is 30 points and FirstIndent -20: the first line
    // starts at 10, the following ones at 30.
    const TPdfIntText first = units(pdfmath::Sub(0, para.offset));
    const TPdfIntText left = units(pdfmath::Add(para.firstIndent, para.offset));
    const TPdfIntText right = units(para.rightIndent);
    SetParam(TStyleKey::FirstIndent, first.View());
    SetParam(TStyleKey::LeftIndent, left.View());
    SetParam(TStyleKey::RightIndent, right.View());
    if (para.bullet) {
        // Fetched with create, so the style exists before BulletStyle names it below. It gets the
        // same indents and left margin as this style, which keeps the bullet in line with its
        // paragraph.
        TPdfStyle& bullet = *sheet_.FindStyle(kBulletStyle, true);
        bullet.SetParam(TStyleKey::Bullet, kBulletText);
        bullet.SetParam(TStyleKey::FontName, kBulletFace);
        bullet.SetParam(TStyleKey::FirstIndent, first.View());
        bullet.SetParam(TStyleKey::LeftIndent, left.View());
        bullet.SetParam(TStyleKey::RightIndent, right.View());
        // Copied into a string because the text found may belong to a style whose parameters this
        // call changes, such as "$Bullet" itself when it is in the base chain.
        bullet.SetParam(TStyleKey::LeftMargin, std::string(Lookup(TStyleKey::LeftMargin)));
        SetParam(TStyleKey::BulletStyle, kBulletStyle);
    } else {
        // The empty value removes the parameter, so a bullet from an earlier run does not carry
        // over to this one.
        SetParam(TStyleKey::BulletStyle, "");
    }
    // n outlives the loop to name the stop after the last one. With two tabs, Tab1 and Tab2 are
    // stored and Tab3 is removed; with none, Tab1 is removed.
    std::size_t n = 0;
    for (; n < para.tabs.size(); ++n) SetTabStop(n + 1, units(para.tabs[n]).View());
    SetTabStop(n + 1, "");
}

void TPdfStyle::SetTabStop(std::size_t n, std::string_view value) {
    // TabKey holds only up to kKeyedTabs; a higher number would give a key past the end of the
    // slots. Stop 65 therefore goes by its name, "Tab65".
    if (n <= kKeyedTabs)
        SetParam(TabKey(static_cast<int>(n)), value);
    else
        SetParam("Tab" + std::to_string(n), value);
}
