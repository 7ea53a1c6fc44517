#pragma once
// One running copy per program file name and user. A second copy finds the
// first through a local socket named after the program file, asks it to come
// forward and ends, without any message. The socket lies in the user's
// runtime folder ($XDG_RUNTIME_DIR), else in a folder of the user's own in
// the temporary folder, so that no other user can stand in for the first copy.

#include <QLocalServer>
#include <QString>

#include <functional>

namespace platform {

class SingleInstance {
public:
    // programFileName: the name of the program file (no folder).
    explicit SingleInstance(const QString& programFileName);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True in the first copy, which from now on answers later starts. False
    // when another copy runs; it has been asked to come forward.
    bool IsFirst();
    // Runs in the first copy each time a second copy starts.
    void SetOnSecondStart(std::function<void()> f) { onSecondStart_ = std::move(f); }

    // The socket's full path; empty when there is no folder it can safely
    // lie in (every copy then runs).
    static QString ServerName(const QString& programFileName);

private:
    QString name_;
    QLocalServer server_;
    std::function<void()> onSecondStart_;
};

}  // namespace platform
