#pragma once

#include "shell/LocalListener.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

class QLocalSocket;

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

// Keeps Marlume to one running instance per user. The first instance holds a lock file and
// listens on a local socket in the user's runtime directory, both private to the user; a later
// launch sends it one command and exits. Only a peer of the same user is heard, only an exact
// command counts, and a peer that says nothing is dropped, as are the oldest idle peers when there
// are too many or the process runs out of descriptors.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This process is the one instance and now listens for reopen requests.
        Primary,
        // Another instance runs and has been asked to reopen.
        AnotherRunning,
        // Another instance holds the lock but could not be reached; this launch must not run.
        Unreachable,
        // This process is the one instance but cannot listen: later launches cannot reach it.
        Failed,
    };

    // The socket path of the current user: <runtime directory>/marlume.socket.
    static QString defaultServerName();

    explicit InstanceChannel(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Becomes the listening instance, or hands the launch to a running one. Whoever holds the lock
    // file <serverName>.lock is the instance; a socket left behind by a crashed one is taken over.
    Claim claim();

    // Sends one command to the instance listening at serverName; false when none answers.
    static bool send(const QString& serverName, InstanceCommand command);

    QString errorString() const { return error_; }
    bool isListening() const { return listener_.isListening(); }

signals:
    void reopenRequested();
    void toggleRequested();
    void quitRequested();

private:
    bool takeLock();
    void acceptPeer(int descriptor);
    void dropOldestPeers(std::size_t count);

    QString serverName_;
    LocalListener listener_;
    int lock_ = -1;
    // Connected peers that have not yet sent their request, oldest first.
    std::deque<QPointer<QLocalSocket>> peers_;
    QString error_;
};

} // namespace marlume
