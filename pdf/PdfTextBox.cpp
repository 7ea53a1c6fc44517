#include "pdf/PdfTextBox.h"

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfMath.h"
#include "pdf/PdfRtl.h"

#include <algorithm>
#include <array>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsBreakChar(char c) {
    switch (c) {
    case ' ': case '!': case '*': case '+': case ',': case '-': case '.': case '/': case ':': case ';':
    case '=': case '?':
        return true;
    default:
        return false;
    }
}

class LineBreaker {
public:
    LineBreaker(std::string_view text, const TTextBand& band, const TPieceWidth& width, const std::uint8_t* rtl)
        : text_(text), band_(band), width_(width), rtl_(rtl) {}

    std::vector<TTextLine> Run() {
        std::vector<TTextLine> lines;
        std::size_t pos = 0;
        while (pos < text_.size()) {
            const std::size_t r = FindLineBreak(pos, lines.size());
            if (r == 0) {
                lines.push_back({pos, 0});
                continue;
            }
            const char last = text_[pos + r - 1];
            if (IsLineEnd(last)) {
                lines.push_back({pos, r - 1});
                pos += r;
                if (last == '\r' && pos < text_.size() && text_[pos] == '\n') ++pos;
            } else {
                lines.push_back({pos, r});
                pos += r;
            }
        }
        return lines;
    }

private:
    // One past the first line end at or after pos, or the end of the text. The
    // search starts where the last one stopped, so a text is scanned once.
    std::size_t NextLineEnd(std::size_t pos) {
        if (lineEnd_ == std::string_view::npos || lineEnd_ < pos) {
            lineEnd_ = pos;
            while (lineEnd_ < text_.size() && !IsLineEnd(text_[lineEnd_])) ++lineEnd_;
        }
        return lineEnd_ == text_.size() ? lineEnd_ : lineEnd_ + 1;
    }

    bool IsRtl(std::size_t at) const { return rtl_[static_cast<unsigned char>(text_[at])] != 0; }
    // The first line, measured from its own left edge, when that lies right of Left.
    bool ShortenedFirstLine(std::size_t k) const {
        return k == 0 && band_.Alignment == 0 && band_.FirstLineLeft > band_.Left;
    }

    // Number of characters the next line takes from the text at pos (0: an
    // empty line), k lines made so far. Positions below are counted from 1.
    std::size_t FindLineBreak(std::size_t pos, std::size_t k) {
        const std::int32_t from = ShortenedFirstLine(k) ? band_.FirstLineLeft : band_.Left;
        const std::int32_t avail = pdfmath::Sub(band_.Right, from);
        const std::string_view t = text_.substr(pos);
        const std::size_t n = NextLineEnd(pos) - pos;
        if (width_(pos, n) <= avail) return n;

        // The smallest i whose first i characters are too wide. Widths need not
        // grow with i (negative character spacing), so the search goes up in
        // order; each measurement is one call of the width function.
        std::size_t i = 1;
        while (i < n && width_(pos, i) <= avail) ++i;

        const auto at = [&](std::size_t p) { return pos + p - 1; };
        for (std::size_t j = i - 1; j >= 2; --j) {
            if (!IsBreakChar(t[j - 1])) continue;
            if (rtl_ == nullptr || IsRtl(at(j - 1)) || IsRtl(at(j + 1))) return j;
        }
        if (rtl_ != nullptr && i >= 2) {
            const bool lastDir = IsRtl(at(i - 1));
            if (IsRtl(at(1)) != lastDir) {
                for (std::size_t p = i - 2; p >= 1; --p)
                    if (IsRtl(at(p)) != lastDir) return p;
            }
        }
        if (ShortenedFirstLine(k)) return 0;
        // Cut after the last character that fits, and take one when none fits.
        return std::max<std::size_t>(i - 1, 1);
    }

    std::string_view text_;
    const TTextBand& band_;
    const TPieceWidth& width_;
    const std::uint8_t* rtl_;
    std::size_t lineEnd_ = std::string_view::npos;
};

std::int32_t HalfToEven(std::int32_t d) {
    const std::int32_t half = d / 2;  // toward zero
    if (d % 2 == 0) return half;
    // d is odd: half and half + sign(d) are the neighbours of d / 2.
    const std::int32_t other = d > 0 ? half + 1 : half - 1;
    return (half % 2 == 0) ? half : other;
}

}  // namespace

std::vector<TTextLine> BreakTextLines(std::string_view text, const TTextBand& band, const TPieceWidth& width,
                                      const std::uint8_t* rtl) {
    return LineBreaker(text, band, width, rtl).Run();
}

std::int32_t LineLeftEdge(const TTextBand& band, std::size_t line, std::int32_t w) {
    std::int32_t x;
    switch (band.Alignment) {
    case 1:
        x = pdfmath::Sub(band.Right, w);
        break;
    case 2:
        x = pdfmath::Add(band.Left, HalfToEven(pdfmath::Sub(pdfmath::Sub(band.Right, band.Left), w)));
        break;
    default:
        x = line == 0 ? band.FirstLineLeft : band.Left;
        break;
    }
    return std::max(x, band.Left);
}

// --- the text box on the canvas ---

void TPdfCanvas::TextBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t firstLineLeft,
                         int alignment, const std::string& text) {
    DrawTextBox({left, right, firstLineLeft, alignment}, top, text, nullptr);
}

void TPdfCanvas::DrawTextBox(const TTextBand& band, std::int32_t top, const std::string& text,
                             const TTextBoxBookmark* bookmark) {
    if (text.empty() || box_.Aborted()) return;
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    const TPdfFont& font = GetPdfFont(font_);
    const std::int32_t lineHeight = LineHeight();

    std::array<std::uint8_t, 256> rtl{};
    const int column = font.RtlColumn();
    if (column != 0)
        for (int c = 0; c < 256; ++c) rtl[c] = RTLChars[c][column];
    const std::vector<TTextLine> lines = BreakTextLines(text, band, PieceWidths(text), column != 0 ? rtl.data() : nullptr);

    // An empty first line (the first word did not fit behind the text before)
    // holds nothing of the text: the entry goes with the text's first line
    // when that one starts the next page.
    const std::size_t entryLine = lines.size() > 1 && lines[0].Length == 0 && lines[1].Start == 0 ? 1 : 0;
    std::int32_t firstPage = 0;
    std::int32_t firstY = 0;

    y_ = top;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = std::string_view(text).substr(lines[k].Start, lines[k].Length);
        const std::int32_t w = TextWidth(line);
        if (PassesBottom(WritingStyle(), lineHeight)) box_.NewPage();
        const std::int32_t x = LineLeftEdge(band, k, w);
        x_ = pdfmath::Add(x, w);
        // The entry points where its text's first line is drawn, on a new page too.
        if (k == 0) {
            firstPage = box_.PageCounter();
            firstY = y_;
        }
        if (k == entryLine && bookmark != nullptr && !box_.Aborted()) {
            const bool moved = box_.PageCounter() != firstPage;
            AddTextBookmark(moved ? x : band.FirstLineLeft, moved ? y_ : firstY, bookmark->Title, bookmark->Level,
                            true);
        }
        // A right-to-left line is drawn so that it ends at the position given.
        TextOut(IsRightToLeft() ? x_ : x, y_, line);
        if (k + 1 < lines.size() || band.FirstLineLeft < 0) y_ = pdfmath::Add(y_, lineHeight);
    }
}

bool TPdfCanvas::PassesBottom(const TPdfStyle& style, std::int32_t lineHeight) const {
    const std::int32_t bottom = pdfmath::Sub(box_.PageHeight(), style.GetBottomMargin());
    return y_ >= pdfmath::Sub(pdfmath::Sub(bottom, lineHeight), style.GetSpaceAfter());
}

TPieceWidth TPdfCanvas::PieceWidths(std::string_view text) {
    if (box_.Aborted()) return [](std::size_t, std::size_t) { return std::int32_t{1}; };
    if (!box_.DocumentOpen()) RaiseError(pdfmsg::NotOpened);
    // The platform measures a text as the sum of its characters' advances,
    // so one pass of sums gives the pixels of every piece.
    const platform::MeasuringFont& font = WidthFont();
    std::vector<std::int64_t> sums(text.size() + 1, 0);
    for (std::size_t k = 0; k < text.size(); ++k)
        sums[k + 1] = sums[k] + font.AdvanceWidth(static_cast<unsigned char>(text[k]));
    return [this, sums = std::move(sums)](std::size_t start, std::size_t count) {
        const std::int64_t pixels = std::min<std::int64_t>(sums[start + count] - sums[start], INT32_MAX);
        return WidthOfPixels(static_cast<long double>(pixels), count);
    };
}
