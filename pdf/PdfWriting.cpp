// Styled writing: running text with the current style, through the text box.

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfMath.h"
#include "pdf/PdfStyle.h"

#include <optional>
#include <string>

const TPdfStyle& TPdfCanvas::WritingStyle() const {
    return currentStyle_ != nullptr ? *currentStyle_ : styles_.Unstyled();
}

// In a left-aligned style the first line goes on at x_ and later ones start at the style's left
// edge. DrawTextBox leaves x_ at the end of the last line drawn, so consecutive calls run on. An
// empty text draws and moves nothing, though a style name is still selected.
void TPdfCanvas::Write(const std::string& text, std::string_view styleName) {
    if (!styleName.empty()) SelectStyle(styleName);
    const TPdfStyle& style = WritingStyle();
    const std::int32_t level = style.GetBookmarkLevel();
    std::optional<TTextBoxBookmark> bookmark;
    if (level > 0 && !text.empty()) bookmark = TTextBoxBookmark{text.substr(0, 255), level};
    const std::int32_t left = style.GetLeft();
    const std::int32_t right = pdfmath::Sub(box_.PageWidth(), style.GetRightInset());
    DrawTextBox({left, right, x_, style.GetAlignment()}, y_, text, bookmark ? &*bookmark : nullptr);
}

void TPdfCanvas::WriteLn(const std::string& text, std::string_view styleName) {
    Write(text, styleName);
    // Asked for again after Write, which may have selected another style.
    const TPdfStyle& style = WritingStyle();
    x_ = style.GetLeft();
    const std::int32_t lineHeight = LineHeight();
    y_ = pdfmath::Add(y_, pdfmath::Add(lineHeight, style.GetSpaceAfter()));
    tabIndex_ = 0;
}

void TPdfCanvas::BeginParagraph(const std::string& text, std::string_view styleName) {
    // Selected first, since the spacing, the first line's edge and the bullet all come from the
    // style; Write below then needs no name.
    if (!styleName.empty()) SelectStyle(styleName);
    const TPdfStyle& style = WritingStyle();
    y_ = pdfmath::Add(y_, style.GetSpaceBefore());
    x_ = style.GetFirstLineLeft();
    tabIndex_ = 0;
    WriteBullet();
    Write(text, {});
}

// Draws with the bullet's style in place of the paragraph's, then puts the latter back into
// currentStyle_ and font_ for the text that follows.
void TPdfCanvas::WriteBullet() {
    TPdfStyle* const style = currentStyle_;
    if (style == nullptr || style->BulletStyle() == nullptr) return;
    // The bullet goes with the paragraph's first line: when that line is to
    // start the next page, the page starts here.
    if (box_.DocumentOpen() && !box_.Aborted() && PassesBottom(*style, LineHeight())) {
        box_.NewPage();
        // The paragraph's text still has to start at its first-line edge, whatever x_ the page
        // change left.
        x_ = style->GetFirstLineLeft();
    }
    TPdfStyle* const bulletStyle = style->BulletStyle();
    currentStyle_ = bulletStyle;
    bulletStyle->ApplyToCanvas(font_);
    std::string bullet = bulletStyle->GetBullet();
    if (bullet.front() == '1') {
        // A leading 1 stands for the running number: with the counter at 3, "1." is drawn as "3."
        // and the counter goes to 4.
        bullet = std::to_string(paragraphCounter_) + bullet.substr(1);
        paragraphCounter_ = pdfmath::Add(paragraphCounter_, 1);
    }
    TextOut(bulletStyle->GetFirstLineLeft(), y_, bullet);
    currentStyle_ = style;
    style->ApplyToCanvas(font_);
}

void TPdfCanvas::WriteTab(const std::string& text, std::string_view styleName) {
    const TPdfStyle* const style = currentStyle_;
    // The tab depends on the style in force before styleName is selected; without a first stop or
    // left alignment this is a plain Write.
    if (style != nullptr && style->HasParam(TStyleKey::Tab1) && style->GetAlignment() == 0) NextTabStop(*style, true);
    Write(text, styleName);
}

// Stops count from the left margin: with margin 100, stops 200 and 400 and x_ 350, position 300 is
// passed over and x_ becomes 500. A negative stop ends the list; a new line is then begun, once,
// and the search starts over.
void TPdfCanvas::NextTabStop(const TPdfStyle& style, bool newParagraph) {
    const std::int32_t margin = style.GetLeftMargin();
    bool newLine = false;
    for (std::int32_t n = pdfmath::Add(tabIndex_, 1);; n = pdfmath::Add(n, 1)) {
        tabIndex_ = n;
        const std::int32_t stop = style.GetTabStop(n);
        if (stop < 0) {
            // Every stop lies left of the new line's start: the text goes on from there.
            if (newLine) return;
            WriteLn({}, {});
            if (newParagraph) BeginParagraph({}, {});
            newLine = true;
            // The loop's own step turns this into 1, the first stop.
            n = 0;
            continue;
        }
        const std::int32_t at = pdfmath::Add(stop, margin);
        if (at >= x_) {
            x_ = at;
            return;
        }
    }
}
