#include "platform/qt/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/qt/LastLineAtTop.h"
#include "platform/qt/VScrollReporter.h"

namespace platform {
namespace {

constexpr int kCodePage = 1252;

// The character of each byte of the code page.
const std::array<char16_t, 256>& Characters() {
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[static_cast<std::size_t>(b)] = static_cast<char16_t>(codepage::ToUnicode(kCodePage, static_cast<unsigned char>(b)));
        return table;
    }();
    return characters;
}

QChar ToQtChar(char ch) { return QChar(Characters()[static_cast<unsigned char>(ch)]); }

// Appends the bytes as characters.
void AppendQt(QString& out, const std::string& bytes) {
    const qsizetype at = out.size();
    out.resize(at + static_cast<qsizetype>(bytes.size()));
    QChar* data = out.data() + at;
    const std::array<char16_t, 256>& characters = Characters();
    for (const char ch : bytes) *data++ = QChar(characters[static_cast<unsigned char>(ch)]);
}

QString ToQt(const std::string& bytes) {
    QString out;
    AppendQt(out, bytes);
    return out;
}

// The characters of text from at on are those of the bytes; at is moved past them.
bool HasTextAt(const QString& text, qsizetype& at, const std::string& bytes) {
    if (text.size() - at < static_cast<qsizetype>(bytes.size())) return false;
    const QChar* c = text.constData() + at;
    const std::array<char16_t, 256>& characters = Characters();
    for (const char ch : bytes)
        if ((c++)->unicode() != characters[static_cast<unsigned char>(ch)]) return false;
    at += static_cast<qsizetype>(bytes.size());
    return true;
}

std::string FromQt(const QString& text) {
    // Each character gives one byte, a line break two.
    std::string out(static_cast<size_t>(text.size()) * 2, '\0');
    char* byte = out.data();
    const QChar* const end = text.constData() + text.size();
    for (const QChar* c = text.constData(); c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80 && u != '\n') {
            *byte++ = static_cast<char>(u);
        } else if (u == '\n' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            *byte++ = '\r';
            *byte++ = '\n';
        } else {
            const int b = codepage::FromUnicode(kCodePage, u);
            *byte++ = b < 0 ? '?' : static_cast<char>(b);
        }
    }
    out.resize(static_cast<size_t>(byte - out.data()));
    return out;
}

}  // namespace

RichTextWidget::RichTextWidget(QWidget* parent) : QTextEdit(parent) {}

// A blank typed into a read-only view is a character it does not take; it
// does not page the view as a read-only QTextEdit would.
void RichTextWidget::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly() && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// The wheel turns the view whatever keys are held: with Ctrl a read-only
// QTextEdit would zoom its text, behind the back of the zoom commands.
void RichTextWidget::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                      event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(), event->inverted(),
                      event->source(), event->pointingDevice());
    QTextEdit::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

RichView::RichView(QWidget* parent)
    : widget_(new RichTextWidget(parent)),
      ownsWidget_(parent == nullptr),
      doc_(std::make_unique<QTextDocument>()),
      spare_(std::make_unique<QTextDocument>()),
      maxLength_(std::numeric_limits<int>::max()) {
    doc_->setUndoRedoEnabled(false);
    doc_->setDocumentMargin(2);
    widget_->setDocument(doc_.get());
    widget_->setAcceptRichText(false);
    widget_->setLineWrapMode(QTextEdit::NoWrap);
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* reporter = new VScrollReporter(widget_->verticalScrollBar());
    reporter->SetOnScrollCode([this](int code) { ScrollCode(code); });
    lastLineAtTop_ = new LastLineAtTop(widget_);
}

RichView::~RichView() {
    // The widget may outlive this object (its parent owns it); it must not
    // keep a document that goes away here.
    widget_->setDocument(nullptr);
    if (ownsWidget_) delete widget_;
}

void RichView::Forget() const {
    hint_ = QTextBlock();
    lineBlock_ = QTextBlock();
}

void RichView::Detach() {
    if (!attached_) return;
    cursor_ = widget_->textCursor();
    widget_->setDocument(spare_.get());
    doc_->setDocumentLayout(nullptr);
    attached_ = false;
}

void RichView::Attach() {
    if (attached_) return;
    widget_->setDocument(doc_.get());
    widget_->setTextCursor(cursor_);
    attached_ = true;
    lastLineAtTop_->Follow();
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
    // Most conversions go forward a little from the last one: walk from there.
    if (hint_.isValid() && hint_.blockNumber() == hintNumber_) {
        QTextBlock block = hint_;
        int number = hintNumber_;
        int start = block.position() + number;
        for (int steps = 0; start <= position && steps < 64; ++steps) {
            const int nextStart = start + block.length() + 1;
            const QTextBlock next = block.next();
            if (position < nextStart || !next.isValid()) {
                hint_ = block;
                hintNumber_ = number;
                return block.position() + std::min(position - start, block.length() - 1);
            }
            block = next;
            ++number;
            start = nextStart;
        }
    }
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {  // the last line whose view start is <= position
        const int mid = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= position) low = mid;
        else high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    hint_ = block;
    hintNumber_ = low;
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

QTextBlock RichView::BlockOfLine(int index) const {
    // Lines are mostly read one after another.
    if (lineBlock_.isValid() && lineNumber_ + 1 == index && lineBlock_.blockNumber() == lineNumber_) {
        lineBlock_ = lineBlock_.next();
    } else if (!(lineBlock_.isValid() && lineNumber_ == index && lineBlock_.blockNumber() == index)) {
        lineBlock_ = Document()->findBlockByNumber(index);
    }
    lineNumber_ = index;
    return lineBlock_;
}

std::string RichView::Line(int index) const {
    const QTextBlock block = BlockOfLine(index);
    return block.isValid() ? FromQt(block.text()) : std::string();
}

void RichView::SetLine(int index, const std::string& text) {
    const QTextBlock block = BlockOfLine(index);
    if (!block.isValid()) return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ToQt(text));
}

void RichView::ReplaceInLines(char from, char to) {
    const QChar target = ToQtChar(from);
    const QChar replacement = ToQtChar(to);
    if (!Document()->toRawText().contains(target)) return;
    for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        if (!line.contains(target)) continue;
        line.replace(target, replacement);
        QTextCursor c(block);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(line);
    }
}

void RichView::SetLines(const std::vector<std::string>& lines) {
    long long length = 0;
    size_t fitting = 0;
    for (; fitting < lines.size(); ++fitting) {
        const long long next = length + (fitting ? 2 : 0) + static_cast<long long>(lines[fitting].size());
        if (next > maxLength_) break;
        length = next;
    }
    Forget();
    // A hidden view fills without a layout, even if one was asked for
    // meanwhile (first visible line, line scroll).
    if (!attached_) doc_->setDocumentLayout(nullptr);
    // A hidden view that holds these lines in its font alone keeps them: a
    // new text would be the same.
    if (!attached_ && fitting == lines.size() && HoldsPlainLines(lines)) {
        SetSelection(QTextCursor(doc_.get()));
        return;
    }
    QString text;
    text.reserve(static_cast<qsizetype>(length));
    for (size_t i = 0; i < fitting; ++i) {
        if (i) text += QChar('\n');
        AppendQt(text, lines[i]);
    }
    // The new text takes the view's font alone, not the attributes of the
    // character the caret stood at.
    doc_->setPlainText(text);
    SetSelection(QTextCursor(doc_.get()));
    if (fitting < lines.size()) throw Exception("RichEdit line insertion error");
}

// The document is what setPlainText makes of the lines: one block per line
// with the same text, and nothing in a format of its own (no character
// format, block format or frame).
bool RichView::HoldsPlainLines(const std::vector<std::string>& lines) const {
    const QTextDocument* doc = doc_.get();
    if (lines.empty() || doc->blockCount() != static_cast<int>(lines.size())) return false;
    if (!doc->rootFrame()->childFrames().isEmpty()) return false;
    // The lines, each but the last followed by a paragraph separator.
    const QString all = doc->toRawText();
    qsizetype at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && (at >= all.size() || all[at++] != QChar::ParagraphSeparator)) return false;
        if (!HasTextAt(all, at, lines[i])) return false;
    }
    if (at != all.size()) return false;
    const QTextCharFormat plainCharacters;
    const QTextBlockFormat plainBlock;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat() != plainBlock || block.charFormat() != plainCharacters) return false;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat() != plainCharacters) return false;
    }
    return true;
}

void RichView::Clear() { SetLines({}); }

std::string RichView::Text() const { return FromQt(Document()->toPlainText()); }

int RichView::TextLength() const {
    const QTextDocument* doc = Document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int RichView::FindText(const std::string& text, int start) const {
    if (text.empty() || start < 0) return -1;
    const QString needle = ToQt(text);
    const int from = ToDocument(start);
    // A match lies within one line: look through the lines from the one the
    // start lies in, so that a search costs what it passes over and not the
    // length of the whole text.
    QTextBlock block = Document()->findBlock(from);
    qsizetype offset = block.isValid() ? from - block.position() : 0;
    for (; block.isValid(); block = block.next(), offset = 0) {
        const qsizetype i = block.text().indexOf(needle, offset, Qt::CaseInsensitive);
        if (i >= 0) return block.position() + static_cast<int>(i) + block.blockNumber();
    }
    return -1;
}

QTextCursor RichView::Selection() const { return attached_ ? widget_->textCursor() : cursor_; }

void RichView::SetSelection(const QTextCursor& cursor) {
    if (attached_) widget_->setTextCursor(cursor);
    else cursor_ = cursor;
}

int RichView::SelStart() const { return ToView(Selection().selectionStart()); }

int RichView::SelLength() const {
    const QTextCursor c = Selection();
    return ToView(c.selectionEnd()) - ToView(c.selectionStart());
}

void RichView::SetSelStart(int position) {
    QTextCursor c(Document());
    c.setPosition(std::clamp(ToDocument(position), 0, Document()->characterCount() - 1));
    SetSelection(c);
}

void RichView::SetSelLength(int length) {
    QTextCursor c = Selection();
    const int start = c.selectionStart();
    const int end = ToDocument(ToView(start) + std::max(length, 0));
    c.setPosition(start);
    c.setPosition(std::clamp(end, start, Document()->characterCount() - 1), QTextCursor::KeepAnchor);
    SetSelection(c);
}

std::string RichView::SelText() const { return FromQt(Selection().selectedText()); }

void RichView::ClearSelection() {
    QTextCursor c = Selection();
    QTextCursor end = c;
    end.setPosition(c.selectionEnd());
    if (end.block() != Document()->findBlock(c.selectionStart())) Forget();  // lines go away
    c.removeSelectedText();
    SetSelection(c);
}

void RichView::SetSelSize(int points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    QTextCursor c = Selection();
    c.mergeCharFormat(f);
}

void RichView::SetSelStyle(unsigned style) {
    QTextCharFormat f;
    f.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic((style & fsItalic) != 0);
    f.setFontUnderline((style & fsUnderline) != 0);
    f.setFontStrikeOut((style & fsStrikeOut) != 0);
    QTextCursor c = Selection();
    c.mergeCharFormat(f);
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

void RichView::SetVisible(bool visible) {
    if (visible) Attach();
    widget_->setVisible(visible);
    if (!visible) Detach();
}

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
    // bar the range of the whole text at once.
    if (top > bar->maximum()) {
        layout->documentSize();
        lastLineAtTop_->Apply();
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
