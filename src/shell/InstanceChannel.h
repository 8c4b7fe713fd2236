#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace marlume {

// Keeps Marlume to one running instance per user. The first instance listens on a local socket
// in the user's runtime directory; a later launch asks it to reopen (show the panel) and exits.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This process is the one instance and now listens for reopen requests.
        Primary,
        // Another instance runs and has been asked to reopen.
        AnotherRunning,
        // Neither listening nor reaching a running instance worked.
        Failed,
    };

    // The socket path of the current user: <runtime directory>/marlume.socket.
    static QString defaultServerName();

    explicit InstanceChannel(QString serverName = defaultServerName(), QObject* parent = nullptr);

    // Becomes the listening instance, or hands the launch to a running one. A socket left behind by
    // a crashed instance is taken over only after connecting to it fails.
    Claim claim();

    QString errorString() const { return error_; }

signals:
    void reopenRequested();

private:
    bool askRunningInstanceToReopen();
    void acceptConnections();

    QString serverName_;
    QLocalServer server_;
    QString error_;
};

} // namespace marlume
