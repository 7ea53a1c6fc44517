#include "platform/qt/SingleInstance.h"

#include <QLocalSocket>

#include <unistd.h>

namespace platform {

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
    QString safe;
    for (const QChar c : programFileName) safe += (c.isLetterOrNumber() || c == '.' || c == '_' || c == '-') ? c : '_';
    return QStringLiteral("printpre-once-%1-%2").arg(::getuid()).arg(safe);
}

bool SingleInstance::IsFirst() {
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
