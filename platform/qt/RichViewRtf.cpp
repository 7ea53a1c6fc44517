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

std::string Bytes(const QString& text) { return codepage::FromUtf8(text.toUtf8().toStdString(), kCodePage); }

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
    if (LineCount() > 0) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            rtf::TextLine& line = lines.emplace_back();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid()) line.push_back({Bytes(fragment.text()), FormatOf(fragment.charFormat(), viewFont)});
            }
        }
    }
    rtf::SaveRtfFile(path, lines, FormatOf(QTextCharFormat(), viewFont));
}

}  // namespace platform
