#pragma once
// The printer codes of a report, turned into character attributes of the view
// and removed from its text:
//   SO ... DC4        enlarged (zoom size + 4 points), bold and underlined
//   ESC G ... ESC H   bold (either letter in either case)
//   byte $C4          shown as $97, a long dash
// The searches start at the second character of the text, so a code that is
// the very first character stays where it is.

namespace platform {
class RichView;
}

// Works on whatever text the view holds; the hand-over of the view to the
// user (enable, show, focus) is the caller's.
void FormatPrinterCodes(platform::RichView& view, int zoomFontSize);
