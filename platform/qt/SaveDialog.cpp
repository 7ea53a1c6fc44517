#include "platform/qt/SaveDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

#include "platform/core/CodePage.h"

namespace platform {
namespace {

QString Qt8(const std::string& text) { return QString::fromStdString(codepage::ToUtf8(text)); }

// "*.PDF" as "*.[pP][dD][fF]": each letter matches in either case.
QString AnyCase(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            out += c;
    }
    return out;
}

// Qt's name filters of a Filter text: "caption (*.[pP][dD][fF])".
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = Qt8(filter).split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so a caption without a pattern is dropped: "A|*.a;*.b|C" gives the
    // one filter "A (*.[aA] *.[bB])". An empty text gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) patterns += AnyCase(p.trimmed());
        filters += parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

// Whether a file name ends in an extension: a dot and what follows it, in
// which there is no blank ("Acme Inc. Ledger" has none). Qt's own rule takes
// any dot for the start of one.
bool HasExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && !name.mid(dot).contains(u' ');
}

}  // namespace

bool SaveDialog::Execute(QWidget* owner) {
    QFileDialog dialog(owner, Qt8(title_));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filter shows its caption alone, as the patterns are spelled for
    // the letter case only.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(filter_);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(Qt8(defaultExt_));
    if (!fileName_.empty()) dialog.selectFile(QFile::decodeName(fileName_.c_str()));
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setFocus();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    QString chosen = dialog.selectedFiles().constFirst();
    if (!defaultExt_.empty() && !HasExtension(chosen)) chosen += u'.' + Qt8(defaultExt_);
    fileName_ = QFile::encodeName(chosen).toStdString();
    return true;
}

}  // namespace platform
