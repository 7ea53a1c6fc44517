#include "platform/qt/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder of this user alone: no link, owned by the user, closed to others.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// Where the guard's socket lies: the user's runtime folder, else a folder of
// the user's own in the temporary folder. Empty when neither can be trusted.
QString SocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime)) return QFile::decodeName(runtime);
    const QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/printpre-%1").arg(::getuid()));
    ::mkdir(own.constData(), 0700);
    return IsPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

}  // namespace

SingleInstance::SingleInstance(const QString& programFileName) : name_(ServerName(programFileName)) {
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            if (onSecondStart_) onSecondStart_();
        }
    });
}

QString SingleInstance::ServerName(const QString& programFileName) {
    const QString folder = SocketFolder();
    if (folder.isEmpty()) return {};
    QString safe;
    for (const QChar c : programFileName) safe += (c.isLetterOrNumber() || c == '.' || c == '_' || c == '-') ? c : '_';
    return QStringLiteral("%1/once-%2").arg(folder, safe);
}

bool SingleInstance::IsFirst() {
    if (name_.isEmpty()) return true;  // no safe place for the guard: every copy runs
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(1000)) {
        probe.disconnectFromServer();
        return false;
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_)) {
        // Left over from a copy that did not end cleanly: nobody answers it.
        QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
    return true;
}

}  // namespace platform
