// Saving the view's text as RTF: each line a paragraph, each fragment of a
// line a run in its character format (the view's font where the fragment
// sets none of its own).

#include "platform/qt/RichView.h"

#include "platform/core/CodePage.h"
#include "rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace platform {
namespace {

constexpr int kCodePage = 1252;

// The characters as bytes of the code page, as its conversion from UTF-8
// gives them: a character the code page lacks is '?', and so is a character
// outside the 16-bit range (a surrogate pair) and a lone surrogate.
std::string Bytes(const QString& text) {
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    char* byte = out.data();
    const QChar* const end = text.constEnd();
    for (const QChar* c = text.constBegin(); c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80) {
            *byte++ = static_cast<char>(u);
            continue;
        }
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) ++c;
        const int b = QChar::isSurrogate(u) ? -1 : codepage::FromUnicode(kCodePage, u);
        *byte++ = b < 0 ? '?' : static_cast<char>(b);
    }
    out.resize(static_cast<std::size_t>(byte - out.data()));
    return out;
}

rtf::CharFormat FormatOf(const QTextCharFormat& f, const QFont& viewFont) {
    const QFont font = f.font().resolve(viewFont);
    rtf::CharFormat r;
    r.face = Bytes(font.family());
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : viewFont.pointSizeF();
    r.size = static_cast<int>(std::lround(points));
    r.bold = font.weight() >= QFont::Bold;
    r.italic = font.italic();
    r.underline = font.underline();
    r.strikeOut = font.strikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        r.color = rtf::Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue()));
    }
    r.charset = 0;  // the view's text is Windows-1252
    return r;
}

}  // namespace

void RichView::SaveToRtfFile(const std::string& path) const {
    const QTextDocument* doc = Document();
    const QFont viewFont = doc->defaultFont();
    std::vector<rtf::TextLine> lines;
    // Fragments mostly share their format with the one before.
    QTextCharFormat lastFormat;
    rtf::CharFormat last = FormatOf(lastFormat, viewFont);
    if (LineCount() > 0) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            rtf::TextLine& line = lines.emplace_back();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid()) continue;
                if (const QTextCharFormat f = fragment.charFormat(); f != lastFormat) {
                    last = FormatOf(f, viewFont);
                    lastFormat = f;
                }
                line.push_back({Bytes(fragment.text()), last});
            }
        }
    }
    rtf::SaveRtfFile(path, lines, FormatOf(QTextCharFormat(), viewFont));
}

}  // namespace platform
