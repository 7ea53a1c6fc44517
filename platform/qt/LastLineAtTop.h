#pragma once
// Lets a text edit scroll on until its last line stands at the top of the
// viewport, as the rich-edit control does; a QTextEdit alone stops once the
// last line reaches the bottom. The room lies in the vertical scroll bar's
// range only: the document is left as it is (no margin, no padding lines),
// so what is printed, saved or copied is exactly the text.
//
// The widget sets the bar's range itself whenever the document's size or the
// viewport changes (resize, font, new text, new layout). The range is widened
// again inside that change, before the bar bounds its value to the narrower
// range, so a view that stands below the widget's own end is never moved.
// While the layout has not reached the last line yet, the widget's range,
// which ends where the layout has got, stands.

#include <QObject>
#include <QPointer>

class QAbstractTextDocumentLayout;
class QTextEdit;

namespace platform {

class LastLineAtTop : public QObject {
    Q_OBJECT
public:
    // Watches the edit's scroll bar and document; a child of the edit.
    explicit LastLineAtTop(QTextEdit* edit);

    // To be called after the edit has been given a document (or its document
    // a new layout).
    void Follow();
    // Gives the bar the range it must have now.
    void Apply();
    // The largest scroll value: the top of the last line, or the widget's
    // own end where that lies further down.
    int Maximum() const;

private:
    QTextEdit* edit_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    QMetaObject::Connection sizeChanged_;
};

}  // namespace platform
