// The readers of style-sheet values: whole numbers, colours, alignments and
// character-set names on any text, and style sheets built from any list of
// (style, parameter, value) lines, read through every getter and applied to
// a font. A reader returns a value or raises the project's exception; the
// whole-number reader agrees with a plain reading of the text.

#include "FuzzCheck.h"
#include "pdf/Font.h"
#include "pdf/PdfCharsets.h"
#include "pdf/PdfStyle.h"
#include "pdf/PdfStyleColor.h"
#include "pdf/PdfText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An optional sign, then decimal digits only, within 32 bits.
bool PlainInteger(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed here, so empty text and a lone "+" or "-" both leave nothing to read
    // and fail the next test.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Testing after each digit keeps v far from overflow however long the text is. The bound
        // is one above the largest positive value because the sign is applied later: "-2147483648"
        // passes here and fits, while "2147483648" passes here and is refused after the loop.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

void CheckReaders(std::string_view s) {
    std::int32_t a = 0, b = 0;
    const bool ok = pdftext::TryStrToInt(s, a);
    FUZZ_CHECK(ok == PlainInteger(s, b));
    if (ok) FUZZ_CHECK(a == b);
    try {
        // Any colour that was read, in whatever notation, must survive being written as decimal
        // "R,G,B" and read again. Text that raises Exception is accepted as refused.
        const TPdfColor c = StrToStyleColor(s);
        const std::string again = std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
        FUZZ_CHECK(StrToStyleColor(again) == c);
    } catch (const Exception&) {
    }
    // This stands outside the try block, so an Exception raised here is not caught: any text has
    // to give 0, 1 or 2.
    const int alignment = StrToAlignment(s);
    FUZZ_CHECK(alignment >= 0 && alignment <= 2);
    (void)CharsetFromName(s);
}

void ReadEverything(const TPdfStyle& style) {
    // Each getter gets its own try block, so one that raises does not keep the later ones from
    // running.
    const auto guarded = [](auto&& f) {
        try {
            f();
        } catch (const Exception&) {
        }
    };
    guarded([&] { (void)style.GetAlignment(); });
    guarded([&] { (void)style.GetBookmarkLevel(); });
    guarded([&] { (void)style.GetTopMargin(); });
    guarded([&] { (void)style.GetBottomMargin(); });
    guarded([&] { (void)style.GetSpaceBefore(); });
    guarded([&] { (void)style.GetSpaceAfter(); });
    guarded([&] { (void)style.GetBullet(); });
    guarded([&] { (void)style.GetLeft(); });
    guarded([&] { (void)style.GetFirstLineLeft(); });
    guarded([&] { (void)style.GetRightInset(); });
    guarded([&] { (void)style.GetIntParam("Tab1", -1); });
    guarded([&] {
        TFont font;
        style.ApplyToCanvas(font);
    });
    guarded([&] {
        const std::string v = style.LookupParam("FontName");
        // Trimming a looked-up value once more must change nothing.
        FUZZ_CHECK(pdftext::Trim(v) == v);
    });
}

// Keeps empty parts: "a\t\tb" gives "a", "" and "b", and empty text gives one empty part. The
// parts are views into the caller's characters, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TPdfStyleSheet sheet;
    for (const std::string_view line : Split(text, '\n')) {
        CheckReaders(line);
        const auto fields = Split(line, '\t');
        if (fields.size() < 3) continue;
        try {
            sheet.SetStyleParam(fields[0], fields[1], fields[2]);
        } catch (const Exception&) {
        }
    }
    std::vector<std::string> names;
    // A second pass, so styles are read only after every line has been applied. A name goes in
    // even when SetStyleParam raised for its line, and FindStyle's result is dereferenced
    // unchecked, so the style must exist regardless.
    for (const std::string_view line : Split(text, '\n')) {
        const auto fields = Split(line, '\t');
        if (fields.size() >= 3 && !fields[0].empty()) names.emplace_back(fields[0]);
    }
    for (const std::string& name : names) ReadEverything(*sheet.FindStyle(name, false));
    ReadEverything(sheet.Unstyled());
    return 0;
}
