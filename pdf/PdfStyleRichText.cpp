// The attributes of a run of rich text as parameters of its style.

#include "pdf/PdfStyle.h"

#include "pdf/PdfCanvas.h"
#include "pdf/PdfCharsets.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfMath.h"
#include "rtf/RtfFormat.h"

#include <string>

namespace {

constexpr const char* kBulletStyle = "$Bullet";
// The bullet of Windows-1252 in a face every reader here has: the Symbol
// face is only a substitute on this platform, where its bullet shows as a
// centred dot or not at all.
constexpr const char* kBulletText = "\x95";
constexpr const char* kBulletFace = "Arial";

std::string Flag(bool on) { return on ? "1" : "0"; }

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
    const auto units = [&](std::int32_t points) { return PdfIntToStr(canvas.PointsToUnits(points)); };
    SetParam("FontName", chars.face);
    SetParam("FontSize", PdfIntToStr(chars.size));
    for (const auto& entry : CharsetTable) {
        if (entry.Code != chars.charset) continue;
        SetParam("FontCharset", entry.Name);
        break;
    }
    SetParam("FontColor", ColorValue(chars.color));
    SetParam("FontBold", Flag(chars.bold));
    SetParam("FontItalic", Flag(chars.italic));
    SetParam("FontUnderline", Flag(chars.underline));
    SetParam("FontStrikeOut", Flag(chars.strikeOut));
    SetParam("Alignment", AlignmentValue(para.alignment));
    const std::string first = units(pdfmath::Sub(0, para.offset));
    const std::string left = units(pdfmath::Add(para.firstIndent, para.offset));
    const std::string right = units(para.rightIndent);
    SetParam("FirstIndent", first);
    SetParam("LeftIndent", left);
    SetParam("RightIndent", right);
    if (para.bullet) {
        TPdfStyle& bullet = *sheet_.FindStyle(kBulletStyle, true);
        bullet.SetParam("Bullet", kBulletText);
        bullet.SetParam("FontName", kBulletFace);
        bullet.SetParam("FirstIndent", first);
        bullet.SetParam("LeftIndent", left);
        bullet.SetParam("RightIndent", right);
        bullet.SetParam("LeftMargin", LookupParam("LeftMargin"));
        SetParam("BulletStyle", kBulletStyle);
    } else {
        SetParam("BulletStyle", "");
    }
    std::size_t n = 0;
    for (; n < para.tabs.size(); ++n) SetParam("Tab" + std::to_string(n + 1), units(para.tabs[n]));
    SetParam("Tab" + std::to_string(n + 1), "");
}
