/*
 * Reads the canvas's content lines back into text records in document units. DrawnTexts walks the
 * lines once and lets each operator fill one working record: BT clears it, Tf, rg, Td and Tj set
 * its parts, and ET stores it. Tf has to come before Td, because the top of the line is worked out
 * from the font's ascent. The other functions split or convert plain text for comparisons.
 */
#include "RtfRenderSupport.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace pdftest {
namespace {

// Drops the outer parentheses and each escaping backslash, keeping the character after it:
// (a\(b\)) gives a(b).
std::string Unescaped(const std::string& literal) {
    std::string out;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 2 < literal.size()) ++i;
        out += literal[i];
    }
    return out;
}

const TPdfFont* FontOf(TPdfCanvas& canvas, const std::string& resource) {
    for (const auto& f : canvas.Fonts())
        if (f->ResourceName() == resource) return f.get();
    return nullptr;
}

}  // namespace

std::vector<DrawnText> DrawnTexts(TPdfCanvas& canvas) {
    std::vector<DrawnText> out;
    DrawnText t;
    const TPdfFont* font = nullptr;
    const long double ppu = canvas.Box().PointsPerUnit();
    for (const std::string& line : canvas.ContentLines()) {
        std::istringstream in(line);
        in.imbue(std::locale::classic());  // numbers of the file, whatever the user's locale
        if (line == "BT") {
            t = DrawnText{};
            font = nullptr;
        } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " Tf") == 0) {
            std::string resource;
            in >> resource >> t.size;
            font = FontOf(canvas, resource);
            if (font != nullptr) {
                t.font = font->FontName();
                t.charset = font->Charset();
            }
        } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " rg") == 0) {
            t.color = line.substr(0, line.size() - 3);
        } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " Td") == 0) {
            long double x = 0, y = 0;
            in >> x >> y;
            // Td gives the baseline measured from the bottom of the page, so the ascent is added
            // and the sum taken from the page height. On Letter in tenths of a millimetre, Arial
            // 10 at 783 has an ascent of 9: 792 points are 2794 units, and y is 0.
            const long double ascent = font != nullptr ? t.size * font->AscentPerPoint() : 0;
            t.x = static_cast<int>(std::lround(x / ppu));
            t.y = static_cast<int>(std::lround(canvas.Box().PageHeight() - (y + ascent) / ppu));
        } else if (line.size() > 3 && line.compare(line.size() - 3, 3, " Tj") == 0) {
            t.text = Unescaped(line.substr(0, line.size() - 3));
        } else if (line == "ET") {
            out.push_back(t);
        }
    }
    return out;
}

// Text that starts with no number gives 0.
double NumberOf(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return value;
}

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> TextsOf(const std::vector<DrawnText>& drawn) {
    std::vector<std::string> out;
    for (const auto& d : drawn) out.push_back(d.text);
    return out;
}

}  // namespace pdftest
