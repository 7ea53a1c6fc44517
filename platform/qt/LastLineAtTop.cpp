#include "platform/qt/LastLineAtTop.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

LastLineAtTop::LastLineAtTop(QTextEdit* edit) : QObject(edit), edit_(edit) {
    // The bar tells of a new range before it bounds its value: widening the
    // range there keeps the value where it was.
    connect(edit->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LastLineAtTop::Apply);
    Follow();
}

void LastLineAtTop::Follow() {
    // A text shorter than the viewport leaves the widget's range at 0 while
    // the last line's place changes: the layout's own notice covers that.
    QAbstractTextDocumentLayout* layout = edit_->document()->documentLayout();
    if (layout != layout_) {
        disconnect(sizeChanged_);
        layout_ = layout;
        sizeChanged_ = connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this,
                               &LastLineAtTop::Apply);
    }
    Apply();
}

void LastLineAtTop::Apply() {
    QScrollBar* bar = edit_->verticalScrollBar();
    const int maximum = Maximum();
    // Setting the range tells of it again; the second time it is the same.
    if (bar->maximum() != maximum) bar->setRange(bar->minimum(), maximum);
}

int LastLineAtTop::Maximum() const {
    const QScrollBar* bar = edit_->verticalScrollBar();
    const QTextDocument* doc = edit_->document();
    // A single line stands at the top already.
    if (doc->blockCount() < 2) return bar->maximum();
    // The layout goes from the top down: the last line has lines of its own
    // only once the whole text is laid out (a new text, font or layout
    // clears them).
    const QTextLayout* last = doc->lastBlock().layout();
    if (last == nullptr || last->lineCount() == 0) return bar->maximum();
    // The lines are those of the root frame, whose place is the document's
    // origin.
    const int lastTop = static_cast<int>(std::ceil(last->position().y()));
    const int height = doc->documentLayout()->documentSize().toSize().height();
    const int widgetEnd = std::max(0, height - edit_->viewport()->height());
    return std::max(widgetEnd, lastTop);
}

}  // namespace platform
