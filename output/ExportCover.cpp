/*
 * Lays a read-out of the text over a view for as long as the object lives, as a sibling of that
 * view.
 */
#include "output/ExportCover.h"

#include <QTextEdit>

#include "platform/core/CodePage.h"

TExportCover::TExportCover(QWidget& view, const std::string& text, int fontSize)
    : widget_(std::make_unique<QTextEdit>(view.parentWidget())) {
    widget_->setObjectName("ExportCover");
    widget_->setPalette(view.palette());
    // Both widgets share a parent, so the view's geometry fits unchanged.
    widget_->setGeometry(view.geometry());
    // Both scroll bars when the text needs them; long lines wrap.
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    widget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(fontSize);
    widget_->setFont(font);
    widget_->setPlainText(QString::fromStdString(codepage::ToUtf8(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    widget_->show();
    widget_->raise();
}

TExportCover::~TExportCover() {
    widget_->lower();
    // Deleting the widget also takes it off its parent, which must still exist here.
    widget_.reset();
}
