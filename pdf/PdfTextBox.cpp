#include "pdf/PdfTextBox.h"

#include "pdf/PdfMath.h"

#include <algorithm>
#include <cstdlib>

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
    bool IsRtl(std::size_t at) const { return rtl_[static_cast<unsigned char>(text_[at])] != 0; }
    // The first line, measured from its own left edge, when that lies right of Left.
    bool ShortenedFirstLine(std::size_t k) const {
        return k == 0 && band_.Alignment == 0 && band_.FirstLineLeft > band_.Left;
    }

    // Number of characters the next line takes from the text at pos (0: an
    // empty line), k lines made so far. Positions below are counted from 1.
    std::size_t FindLineBreak(std::size_t pos, std::size_t k) const {
        const std::int32_t from = ShortenedFirstLine(k) ? band_.FirstLineLeft : band_.Left;
        const std::int32_t avail = pdfmath::Sub(band_.Right, from);
        const std::string_view t = text_.substr(pos);
        const std::size_t lineEnd = t.find_first_of("\r\n");
        const std::size_t n = lineEnd == std::string_view::npos ? t.size() : lineEnd + 1;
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
