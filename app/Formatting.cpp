#include "app/Formatting.h"

#include <functional>
#include <string>

#include "platform/qt/RichView.h"

namespace {

const std::string kSo = "\x0e";
const std::string kDc4 = "\x14";
const std::string kBoldOn = "\x1bG";
const std::string kBoldOff = "\x1bH";

void DeleteAt(platform::RichView& view, int position, int length) {
    view.SetSelStart(position);
    view.SetSelLength(length);
    view.ClearSelection();
}

void Select(platform::RichView& view, int from, int to) {
    view.SetSelStart(from);
    view.SetSelLength(to - from);
}

// Finds each opening code from position 1 on, deletes it, finds its closing
// code, gives the text between them its attributes and deletes the closing
// code; the next search starts `resume` characters after the closing code's
// place. An opening code without a closing one ends the search.
void MarkStretches(platform::RichView& view, const std::string& open, const std::string& close, int resume,
                   const std::function<void()>& apply) {
    view.SetSelStart(0);
    const int n = view.TextLength();
    int p = 1;
    while (p < n) {
        const int start = view.FindText(open, p);
        if (start < 0) return;
        DeleteAt(view, start, static_cast<int>(open.size()));
        const int end = view.FindText(close, start);
        if (end < 0) return;
        Select(view, start, end);
        apply();
        DeleteAt(view, end, static_cast<int>(close.size()));
        p = end + resume;
    }
}

}  // namespace

void FormatPrinterCodes(platform::RichView& view, int zoomFontSize) {
    view.ReplaceInLines('\xc4', '\x97');  // before any code goes
    // Enlarged: the search goes on one character after the DC4's place, so an
    // SO right after a DC4 is passed over.
    MarkStretches(view, kSo, kDc4, 1, [&] {
        view.SetSelSize(zoomFontSize + 4);
        view.SetSelStyle(platform::fsBold | platform::fsUnderline);
    });
    // Bold: the search goes on at the ESC H's place; the size stays.
    MarkStretches(view, kBoldOn, kBoldOff, 0, [&] { view.SetSelStyle(platform::fsBold); });
}
