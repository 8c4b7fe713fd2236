#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace marlume {

// What a later launch can ask of the running instance.
enum class InstanceCommand {
    // Show the panel (a plain second launch, or --show).
    Reopen,
    // Hide the panel when shown, show it otherwise (--toggle).
    Toggle,
    // Quit, asking first about unsaved work (--quit).
    Quit,
};

// Keeps Marlume to one running instance per user. The first instance listens on a local socket
// in the user's runtime directory, private to the user; a later launch sends it one command
// and exits. Only a peer of the same user is heard, only an exact command counts, and a peer
// that says nothing is dropped.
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

    // Sends one command to the instance listening at serverName; false when none answers.
    static bool send(const QString& serverName, InstanceCommand command);

    QString errorString() const { return error_; }

signals:
    void reopenRequested();
    void toggleRequested();
    void quitRequested();

private:
    void acceptConnections();

    QString serverName_;
    QLocalServer server_;
    QString error_;
};

} // namespace marlume
