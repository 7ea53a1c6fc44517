/*
 * Puts text on the Qt clipboard and reads it back to confirm that it arrived.
 */
#include "platform/qt/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"

namespace platform {

void SetClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) throw Exception("Cannot open clipboard");
    QString plain = QString::fromStdString(codepage::ToUtf8(text));
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(plain);
    // setText reports no failure, so only reading the text back shows whether it was taken.
    if (clipboard->text() != plain) throw Exception("Cannot open clipboard");
}

}  // namespace platform
