// RTF rendering: the text of a rich-text file, cut into runs of one format,
// each written through the style "$" that takes the run's attributes.

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfMath.h"
#include "pdf/PdfStyle.h"
#include "platform/core/CodePage.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfRichEdit.h"
#include "rtf/RtfRunScanner.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr const char* kRunStyle = "$";
// The attributes whose change ends a run.
constexpr unsigned kComparedAttributes = rtf::sameBold | rtf::sameColor | rtf::sameFace | rtf::sameItalic |
                                         rtf::sameSize | rtf::sameStrikeOut | rtf::sameUnderline |
                                         rtf::sameProtect | rtf::sameCharset;

}  // namespace

// The state of one rendering: the loaded text, the start R of the run being
// collected, whether a paragraph is open, and the paragraph formats with
// their stops as the runs use them (by format index, made at first use).
struct TPdfCanvas::TRtfScan {
    rtf::RichEdit edit;
    std::size_t start = 0;
    bool paragraphOpen = false;
    std::vector<std::optional<rtf::ParaFormat>> paragraphs;
};

std::int32_t TPdfCanvas::PointsToUnits(std::int32_t points) const {
    if (box_.LengthUnit() == luPoint) return points;
    // points × 254 / 72 = points × 127 / 36
    const std::int64_t n = std::int64_t{points} * 127;
    std::int64_t q = n / 36;
    std::int64_t r = n % 36;
    if (r < 0) {
        r += 36;
        --q;
    }
    if (r > 18 || (r == 18 && q % 2 != 0)) ++q;
    if (q < std::numeric_limits<std::int32_t>::min() || q > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    return static_cast<std::int32_t>(q);
}

void TPdfCanvas::WriteRtfFile(const std::string& fileName, const std::string& styleName) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) RaiseError(pdfmsg::FileNotFound, codepage::FromSystemText(fileName));
    TRtfScan scan;
    try {
        scan.edit.LoadFromFile(fileName);
    } catch (const Exception&) {
        RaiseError(pdfmsg::FormatNotSupported, codepage::FromSystemText(fileName));
    }
    SetStyleParam(kRunStyle, "BaseStyle", styleName);
    // A run ends at a tab, at a line end, and before the first character
    // whose formatting differs from the run's; the last one ends the line.
    rtf::RunScanner runs(scan.edit.Doc(), kComparedAttributes);
    for (;;) {
        const rtf::RunScanner::Run run = runs.RunFrom(scan.start);
        const bool last = run.cut == rtf::RunScanner::Cut::End;
        WriteRtfRun(scan, run.length, run.cut == rtf::RunScanner::Cut::Tab,
                    last || run.cut == rtf::RunScanner::Cut::LineEnd);
        if (last) break;
        scan.start = run.next;
    }
}

// The format of the paragraph at the run's start. A paragraph without stops
// of its own has the document's default stops.
const rtf::ParaFormat& TPdfCanvas::RtfParagraph(TRtfScan& scan) {
    const rtf::Document& doc = scan.edit.Doc();
    const std::uint32_t index = doc.ParaFormatIndexAt(scan.start);
    if (scan.paragraphs.size() <= index) scan.paragraphs.resize(doc.ParaFormatCount());
    std::optional<rtf::ParaFormat>& resolved = scan.paragraphs[index];
    if (resolved) return *resolved;
    rtf::ParaFormat para = doc.ParaFormatOf(index);
    if (para.tabs.empty()) {
        const std::int64_t step = doc.DefaultTab();
        for (std::int64_t k = 1; para.tabs.size() < rtf::kMaxTabStops; ++k) {
            const auto points = static_cast<std::int32_t>(k * step / 20);
            if (PointsToUnits(points) >= box_.PageWidth()) break;
            para.tabs.push_back(points);
        }
    }
    return resolved.emplace(std::move(para));
}

void TPdfCanvas::WriteRtfRun(TRtfScan& scan, std::size_t length, bool tabAfter, bool lineEnd) {
    rtf::RichEdit& edit = scan.edit;
    edit.SetSelStart(scan.start);
    edit.SetSelLength(length);
    const rtf::ParaFormat& para = RtfParagraph(scan);
    // The empty paragraph after the text's last line end has no bullet.
    const bool trailing = !scan.paragraphOpen && length == 0 && scan.start == edit.TextLength() && scan.start > 0;
    TPdfStyle& style = *FindStyle(kRunStyle, true);
    if (trailing && para.bullet) {
        rtf::ParaFormat unbulleted = para;
        unbulleted.bullet = false;
        style.AssignRichTextAttributes(edit.SelAttributes(), unbulleted, *this);
    } else {
        style.AssignRichTextAttributes(edit.SelAttributes(), para, *this);
    }
    if (!scan.paragraphOpen) {
        BeginParagraph({}, kRunStyle);
        scan.paragraphOpen = true;
    }
    Write(edit.SelText(), kRunStyle);
    if (tabAfter) WriteRtfTab();
    if (lineEnd) {
        WriteLn({}, kRunStyle);
        scan.paragraphOpen = false;
        tabIndex_ = 0;
    }
}

// A tab: X to the paragraph's next stop; past its last stop the paragraph
// goes on at the start of the next line.
void TPdfCanvas::WriteRtfTab() {
    const TPdfStyle* const style = currentStyle_;
    if (style != nullptr && style->HasParam(TStyleKey::Tab1) && style->GetAlignment() == 0) NextTabStop(*style, false);
    Write({}, kRunStyle);
}
