// Text on the page canvas: measuring, the text lines with their
// decorations, colours, and the fonts they use.

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The font size in whole points, positive.
std::int32_t AbsSize(const TFont& font) {
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs would be undefined for it.
    // Other negative sizes lose their sign: -12 becomes 12.
    if (font.Size == INT32_MIN) throw EIntOverflow();
    return std::abs(font.Size);
}

}  // namespace

std::int32_t TPdfCanvas::TextWidth(std::string_view text) {
    // Tested before DocumentOpen, so code still drawing after an abort gets a harmless width
    // instead of an error.
    if (box_.Aborted()) return 1;
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    return WidthOfPixels(WidthFont().GetTextExtent(text).cx, text.size());
}

const platform::MeasuringFont& TPdfCanvas::WidthFont() {
    // Measured at ten times the size: a tenth of a pixel's precision.
    return measure_.FontAt(font_, pdfmath::Mul(AbsSize(font_), 10));
}

std::int32_t TPdfCanvas::WidthOfPixels(long double pixels, std::size_t count) const {
    // Spacing lies between characters, so n characters have n - 1 gaps; the test for 0 keeps the
    // unsigned subtraction from wrapping.
    const long double gaps = count == 0 ? 0 : static_cast<long double>(count - 1);
    // Dividing by 10 undoes the enlarged measuring size. With 500 pixels, 2 units per pixel, 5
    // characters and spacing 3 the width is 100 + 12 = 112.
    return pdfmath::RoundHalfEven(pixels * box_.UnitsPerPixel() / 10 + gaps * charSpacing_);
}

std::int32_t TPdfCanvas::TextHeight(std::string_view /*text: every text has the cell height*/) {
    if (box_.Aborted()) return 1;
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    // Heights are measured at a hundred times the size and divided back below: 1500 pixels at 2
    // units per pixel give 30 units.
    const std::int32_t points = pdfmath::Mul(AbsSize(font_), 100);
    const long double pixels = measure_.FontAt(font_, points).GetTextMetrics().height;
    return pdfmath::RoundHalfEven(pixels * box_.UnitsPerPixel() / 100);
}

std::int32_t TPdfCanvas::LineHeight() {
    return pdfmath::Add(TextHeight("A"), lineSpacing_);
}

bool TPdfCanvas::IsRightToLeft() const {
    return font_.Charset == 177 || font_.Charset == 178;
}

std::string TPdfCanvas::ColorToPdf(TPdfColor color) {
    // The trailing blank lets callers append the operator directly, "rg" for filled text or "RG"
    // for stroked lines.
    return PdfFloatToStr(color.R / 255.0L) + " " + PdfFloatToStr(color.G / 255.0L) + " " +
           PdfFloatToStr(color.B / 255.0L) + " ";
}

TPdfFont& TPdfCanvas::GetPdfFont(const TFont& font) {
    // The key of a font depends on its face, bold, italic and character set.
    constexpr TFontStyles keyed = fsBold | fsItalic;
    // Repeated calls with the same font skip building and searching the key. Size, colour,
    // underline and strike-out are not compared, so fonts differing just in these share one PDF
    // font.
    TLastPdfFont& last = lastPdfFont_;
    if (last.font != nullptr && last.charset == font.Charset && last.style == (font.Style & keyed) &&
        last.name == font.Name)
        return *last.font;
    TPdfFont* found = FindFont(TPdfFont::FontKey(font));
    if (found == nullptr) {
        found = &AddFont(std::make_unique<TPdfFont>(*this, font));
        found->LoadMetrics();
    }
    last = {font.Name, font.Style & keyed, font.Charset, found};
    return *found;
}

void TPdfCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    if (box_.Aborted()) return;
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    // A first use may write the font's objects to the file here. That can't break into a page's
    // stream, since the page content is still held in memory.
    const TPdfFont& f = GetPdfFont(font_);
    const std::int32_t size = AbsSize(font_);
    if (IsRightToLeft()) x = pdfmath::Sub(x, TextWidth(text));
    const long double xp = UnitsToPoints(x);
    // Moves from the top of the line down to the baseline: a top at 700 points, size 10 and an
    // ascent of 0.9 per point give 691.
    const long double yp = UnitsToPointsY(y) - size * f.AscentPerPoint();

    AppendContentLine("BT");
    AppendContentLine(f.ResourceName() + " " + PdfIntToStr(size) + " Tf");
    AppendContentLine(ColorToPdf(font_.Color) + "rg");
    if (textAngle_ != 0) {
        // The matrix turns the text anticlockwise about its start on the baseline.
        const long double c = std::cos(textAngle_), s = std::sin(textAngle_);
        AppendContentLine(PdfFloatToStr(c) + " " + PdfFloatToStr(s) + " " + PdfFloatToStr(-s) + " " +
                          PdfFloatToStr(c) + " " + PdfFloatToStr(xp) + " " + PdfFloatToStr(yp) + " Tm");
    } else {
        // BT resets the text position to the origin, so this relative move acts as an absolute
        // one.
        AppendContentLine(PdfFloatToStr(xp) + " " + PdfFloatToStr(yp) + " Td");
    }
    std::string shown = EncodeText(text, f.RtlColumn());
    shown += " Tj";
    AppendContentLine(std::move(shown));
    AppendContentLine("ET");
    // Drawn after ET because PDF allows no path operators inside a text object.
    if (font_.Has(fsUnderline)) DrawTextLine(text, f.UnderlinePosition(), f.UnderlineThickness(), size, xp, yp);
    if (font_.Has(fsStrikeOut)) DrawTextLine(text, f.StrikeOutPosition(), f.StrikeOutThickness(), size, xp, yp);
}

// A decoration line along the text: offset at right angles to the text by
// the position, as long as the text in whole points.
void TPdfCanvas::DrawTextLine(std::string_view text, long double position, long double thickness,
                              std::int32_t size, long double xp, long double yp) {
    const long double d = size * position;
    const long double c = std::cos(textAngle_), s = std::sin(textAngle_);
    const long double x1 = xp - s * d;
    const long double y1 = yp + c * d;
    const long double w = pdfmath::RoundHalfEven(UnitsToPoints(TextWidth(text)));
    const long double x2 = x1 + c * w;
    const long double y2 = y1 + s * w;
    // Strokes have a colour of their own, which the "rg" written for the text does not set.
    AppendContentLine(ColorToPdf(font_.Color) + "RG");
    AppendContentLine("[]0 d");
    AppendContentLine(PdfFloatToStr(size * thickness) + " w");
    AppendContentLine(PdfFloatToStr(x1) + " " + PdfFloatToStr(y1) + " m " + PdfFloatToStr(x2) + " " +
                      PdfFloatToStr(y2) + " l S");
}
