#include "platform/qt/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <limits>

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/qt/VScrollReporter.h"

namespace platform {
namespace {

constexpr int kCodePage = 1252;

QString ToQt(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += b < 0x80 ? QChar(b) : QChar(static_cast<char16_t>(codepage::ToUnicode(kCodePage, b)));
    }
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 && u != '\n') {
            out += static_cast<char>(u);
        } else if (u == '\n' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            out += "\r\n";
        } else {
            const int b = codepage::FromUnicode(kCodePage, u);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace

RichTextWidget::RichTextWidget(QWidget* parent) : QTextEdit(parent) {}

RichView::RichView(QWidget* parent)
    : widget_(new RichTextWidget(parent)), maxLength_(std::numeric_limits<int>::max()) {
    widget_->setUndoRedoEnabled(false);
    widget_->setAcceptRichText(false);
    widget_->setLineWrapMode(QTextEdit::NoWrap);
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widget_->document()->setDocumentMargin(2);
    auto* reporter = new VScrollReporter(widget_->verticalScrollBar());
    reporter->SetOnScrollCode([this](int code) { ScrollCode(code); });
}

// Line k starts at document position s_k and at view position s_k + k (every
// earlier break counts one more there).
int RichView::ToView(int documentPosition) const {
    const QTextBlock block = Document()->findBlock(documentPosition);
    return documentPosition + (block.isValid() ? block.blockNumber() : Document()->blockCount() - 1);
}

int RichView::ToDocument(int position) const {
    if (position <= 0) return 0;
    const QTextDocument* doc = Document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {  // the last line whose view start is <= position
        const int mid = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= position) low = mid;
        else high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int offset = position - (block.position() + low);
    return block.position() + std::min(offset, block.length() - 1);
}

int RichView::LineCount() const {
    // An empty view has no lines; a text ending with a line break has no
    // line after it, as the control counts them.
    const QTextDocument* doc = Document();
    if (doc->characterCount() <= 1) return 0;
    return doc->blockCount();
}

std::string RichView::Line(int index) const {
    const QTextBlock block = Document()->findBlockByNumber(index);
    return block.isValid() ? FromQt(block.text()) : std::string();
}

void RichView::SetLine(int index, const std::string& text) {
    const QTextBlock block = Document()->findBlockByNumber(index);
    if (!block.isValid()) return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ToQt(text));
}

void RichView::SetLines(const std::vector<std::string>& lines) {
    long long length = 0;
    size_t fitting = 0;
    for (; fitting < lines.size(); ++fitting) {
        const long long next = length + (fitting ? 2 : 0) + static_cast<long long>(lines[fitting].size());
        if (next > maxLength_) break;
        length = next;
    }
    QString text;
    text.reserve(static_cast<qsizetype>(length));
    for (size_t i = 0; i < fitting; ++i) {
        if (i) text += QChar('\n');
        text += ToQt(lines[i]);
    }
    widget_->setPlainText(text);
    if (fitting < lines.size()) throw Exception("RichEdit line insertion error");
}

void RichView::Clear() { widget_->clear(); }

std::string RichView::Text() const { return FromQt(Document()->toPlainText()); }

int RichView::TextLength() const {
    const QTextDocument* doc = Document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int RichView::FindText(const std::string& text, int start) const {
    if (text.empty() || start < 0) return -1;
    const QTextCursor found = Document()->find(ToQt(text), ToDocument(start));
    return found.isNull() ? -1 : ToView(found.selectionStart());
}

QTextCursor RichView::Selection() const { return widget_->textCursor(); }

int RichView::SelStart() const { return ToView(Selection().selectionStart()); }

int RichView::SelLength() const {
    const QTextCursor c = Selection();
    return ToView(c.selectionEnd()) - ToView(c.selectionStart());
}

void RichView::SetSelStart(int position) {
    QTextCursor c(Document());
    c.setPosition(std::clamp(ToDocument(position), 0, Document()->characterCount() - 1));
    widget_->setTextCursor(c);
}

void RichView::SetSelLength(int length) {
    QTextCursor c = Selection();
    const int start = c.selectionStart();
    const int end = ToDocument(ToView(start) + std::max(length, 0));
    c.setPosition(start);
    c.setPosition(std::clamp(end, start, Document()->characterCount() - 1), QTextCursor::KeepAnchor);
    widget_->setTextCursor(c);
}

std::string RichView::SelText() const { return FromQt(Selection().selectedText()); }

void RichView::ClearSelection() {
    QTextCursor c = Selection();
    c.removeSelectedText();
    widget_->setTextCursor(c);
}

void RichView::SetSelSize(int points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    Selection().mergeCharFormat(f);
}

void RichView::SetSelStyle(unsigned style) {
    QTextCharFormat f;
    f.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic((style & fsItalic) != 0);
    f.setFontUnderline((style & fsUnderline) != 0);
    f.setFontStrikeOut((style & fsStrikeOut) != 0);
    Selection().mergeCharFormat(f);
}

RichView::Attributes RichView::AttributesAt(int position) const {
    QTextCursor c(Document());
    const int p = std::clamp(ToDocument(position), 0, Document()->characterCount() - 1);
    // The format of a character is the one the cursor after it reports.
    c.setPosition(std::min(p + 1, Document()->characterCount() - 1));
    const QTextCharFormat f = c.charFormat();
    const QFont font = f.font();
    Attributes a;
    a.size = f.hasProperty(QTextFormat::FontPointSize) ? static_cast<int>(f.fontPointSize() + 0.5)
                                                        : FontSize();
    if (font.weight() >= QFont::Bold) a.style |= fsBold;
    if (font.italic()) a.style |= fsItalic;
    if (font.underline()) a.style |= fsUnderline;
    if (font.strikeOut()) a.style |= fsStrikeOut;
    return a;
}

void RichView::SetFontName(const std::string& family) {
    QFont font = widget_->font();
    font.setFamily(ToQt(family));
    font.setStyleHint(QFont::TypeWriter);
    widget_->setFont(font);
    Document()->setDefaultFont(font);
}

int RichView::FontSize() const { return static_cast<int>(Document()->defaultFont().pointSizeF() + 0.5); }

void RichView::SetFontSize(int points) {
    QFont font = widget_->font();
    font.setPointSize(points);
    widget_->setFont(font);
    Document()->setDefaultFont(font);
}

bool RichView::ReadOnly() const { return widget_->isReadOnly(); }

void RichView::SetReadOnly(bool readOnly) {
    widget_->setReadOnly(readOnly);
    if (readOnly)  // the caret keys still move and extend the selection
        widget_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool RichView::Visible() const { return !widget_->isHidden(); }

void RichView::SetVisible(bool visible) { widget_->setVisible(visible); }

bool RichView::Enabled() const { return widget_->isEnabled(); }

void RichView::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

void RichView::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void RichView::HideCaret() { widget_->setCursorWidth(0); }

void RichView::Repaint() { widget_->viewport()->repaint(); }

void RichView::SetPopupMenu(QMenu* menu, std::function<void()> onPopup) {
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget_, &QWidget::customContextMenuRequested, menu,
                     [this, menu, onPopup = std::move(onPopup)](const QPoint& at) {
                         if (onPopup) onPopup();
                         menu->exec(widget_->viewport()->mapToGlobal(at));
                     });
}

}  // namespace platform

namespace platform {

int RichView::FirstVisibleLine() const {
    const QTextDocument* doc = Document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const int top = widget_->verticalScrollBar()->value();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {  // the first line whose bottom lies below the top edge
        const int mid = low + (high - low) / 2;
        if (layout->blockBoundingRect(doc->findBlockByNumber(mid)).bottom() > top) high = mid;
        else low = mid + 1;
    }
    return low;
}

void RichView::LineScroll(int lines) {
    if (lines == 0) return;
    const QTextDocument* doc = Document();
    const long long wanted = static_cast<long long>(FirstVisibleLine()) + lines;
    const int target = static_cast<int>(std::clamp<long long>(wanted, 0, doc->blockCount() - 1));
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const double top = target == 0 ? 0.0 : layout->blockBoundingRect(doc->findBlockByNumber(target)).top();
    QScrollBar* bar = widget_->verticalScrollBar();
    // The widget lays a long text out bit by bit when idle, and its bar only
    // reaches as far as the layout has got: finish the layout and give the
    // bar the range the widget will give it.
    if (top > bar->maximum()) {
        const int height = layout->documentSize().toSize().height();
        bar->setRange(0, std::max(0, height - widget_->viewport()->height()));
    }
    bar->setValue(static_cast<int>(std::ceil(top)));
}

void RichView::ScrollCode(int code) {
    const auto& event = code == scrollcode::ThumbPosition ? onScrolledThumb_
                        : code == scrollcode::ThumbTrack  ? onScrollThumb_
                                                          : onScroll_;
    if (event) event();
}

}  // namespace platform
