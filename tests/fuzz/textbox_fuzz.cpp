// The text box and styled writing on the real canvas with the installed
// Liberation fonts: any text, band, font, size, spacing and character set,
// and any style parameters, within an open document. The breaking keeps every
// character in order and each line fits its band unless it is a single
// character (measured up to its line end where it has one); drawing and writing either work or raise the project's exception.

#include "FuzzCheck.h"
#include "pdf/Pdf.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::int32_t Length(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-300, 3000) : in.ConsumeIntegral<std::int32_t>();
}

void CheckBreaking(TPdfCanvas& canvas, const std::string& text, const TTextBand& band) {
    const TPieceWidth width = canvas.PieceWidths(text);
    // Right-to-left breaking as the text box does it for the font.
    const int column = canvas.GetPdfFont(canvas.GetFont()).RtlColumn();
    std::uint8_t rtl[256];
    for (int c = 0; c < 256; ++c) rtl[c] = RTLChars[c][column];
    std::vector<TTextLine> lines;
    try {
        lines = BreakTextLines(text, band, width, column != 0 ? rtl : nullptr);
    } catch (const Exception&) {
        return;  // a band whose width leaves the 32-bit range
    }
    std::size_t pos = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TTextLine& l = lines[k];
        FUZZ_CHECK(l.Start >= pos && l.Start - pos <= 2);
        for (std::size_t i = pos; i < l.Start; ++i) FUZZ_CHECK(IsLineEnd(text[i]));
        FUZZ_CHECK(l.Start + l.Length <= text.size());
        for (std::size_t i = l.Start; i < l.Start + l.Length; ++i) FUZZ_CHECK(!IsLineEnd(text[i]));
        const bool shortened = k == 0 && band.Alignment == 0 && band.FirstLineLeft > band.Left;
        const std::int64_t avail = std::int64_t{band.Right} - (shortened ? band.FirstLineLeft : band.Left);
        // A piece up to a line end is measured with the line-end character,
        // which a negative spacing can make narrower than the line alone.
        const bool endsLine = l.Start + l.Length < text.size() && IsLineEnd(text[l.Start + l.Length]);
        if (l.Length > 1)
            FUZZ_CHECK(width(l.Start, l.Length) <= avail || (endsLine && width(l.Start, l.Length + 1) <= avail));
        pos = l.Start + l.Length;
    }
    FUZZ_CHECK(text.size() - pos <= 2);
    for (std::size_t i = pos; i < text.size(); ++i) FUZZ_CHECK(IsLineEnd(text[i]));
}

const char* const kFonts[] = {"Arial", "Times New Roman", "Courier New", "Liberation Sans", "No Such Face"};
const std::uint8_t kCharsets[] = {0, 1, 2, 161, 162, 177, 178, 186, 204, 238};
const char* const kParams[] = {"FontName", "FontSize", "FontColor", "FontBold", "FontItalic", "FontUnderline",
                               "FontStrikeOut", "FontCharset", "Alignment", "LeftMargin", "RightMargin",
                               "TopMargin", "BottomMargin", "Indent", "LeftIndent", "FirstIndent", "RightIndent",
                               "SpaceBefore", "SpaceAfter", "LineSpacing", "CharacterSpacing", "FontDegreeAngle",
                               "BookmarkLevel", "Bullet", "BulletStyle", "BaseStyle", "Tab1", "Tab2", "Tab3"};
const char* const kStyles[] = {"", "Body", "Head", "Dot"};

void Write(TPdfBox& box, FuzzedDataProvider& in) {
    TPdfCanvas& canvas = *box.Canvas();
    for (int op = 0; op < 12 && in.remaining_bytes() > 0 && box.DocumentOpen(); ++op) {
        const std::string style = in.PickValueInArray(kStyles);
        switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1: {
            const std::string param = in.PickValueInArray(kParams);
            std::string value = in.ConsumeRandomLengthString(12);
            if (!style.empty()) canvas.SetStyleParam(style, param, value);
            break;
        }
        case 2: canvas.SelectStyle(style); break;
        case 3: canvas.Write(in.ConsumeRandomLengthString(80), style); break;
        case 4: canvas.WriteLn(in.ConsumeRandomLengthString(80), style); break;
        case 5: canvas.BeginParagraph(in.ConsumeRandomLengthString(80), style); break;
        default: canvas.WriteTab(in.ConsumeRandomLengthString(40), style); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TPdfBox box;
    box.SetFileName(fuzz::ScratchFolder("textbox-fuzz") + "/out.pdf");
    if (in.ConsumeBool()) box.SetLengthUnit(luPoint);
    try {
        box.BeginDoc();
        TPdfCanvas& canvas = *box.Canvas();
        TFont& font = canvas.GetFont();
        font.Name = in.PickValueInArray(kFonts);
        font.Size = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-100, 400) : in.ConsumeIntegral<std::int32_t>();
        font.Charset = in.PickValueInArray(kCharsets);
        font.Style = in.ConsumeIntegralInRange<unsigned>(0, 15);
        canvas.SetCharacterSpacing(in.ConsumeIntegralInRange<std::int32_t>(-50, 50));
        TTextBand band;
        band.Left = Length(in);
        band.Right = Length(in);
        band.FirstLineLeft = Length(in);
        band.Alignment = in.ConsumeIntegralInRange(0, 3);
        const std::int32_t top = Length(in);
        const bool writing = in.ConsumeBool();
        const std::string text = writing ? std::string() : in.ConsumeRemainingBytesAsString();
        if (!text.empty()) {
            CheckBreaking(canvas, text, band);
            canvas.TextBox(band.Left, top, band.Right, band.FirstLineLeft, band.Alignment, text);
        }
        if (writing) Write(box, in);
        if (box.DocumentOpen()) box.EndDoc();
    } catch (const Exception&) {
    }
    if (box.DocumentOpen()) box.Abort();
    return 0;
}
