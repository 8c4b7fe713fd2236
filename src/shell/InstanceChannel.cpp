#include "shell/InstanceChannel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace marlume {

namespace {

// The requests a launch can send, one line each; nothing else is accepted.
struct Request {
    InstanceCommand command;
    QByteArray line;
};
const std::array<Request, 3> requests{{
    {InstanceCommand::Reopen, QByteArrayLiteral("reopen\n")},
    {InstanceCommand::Toggle, QByteArrayLiteral("toggle\n")},
    {InstanceCommand::Quit, QByteArrayLiteral("quit\n")},
}};
constexpr qsizetype longestRequest = 7;

constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 1000;
// A peer that has not sent its request by then is dropped.
constexpr int requestTimeoutMs = 2000;
// Idle peers beyond this many are dropped, oldest first: a flood of connections costs a few
// descriptors, not all of them.
constexpr std::size_t maxPeers = 32;
// How long a launch keeps trying to reach the instance that holds the lock (it may be starting).
constexpr int reachAttempts = 20;
constexpr unsigned long reachIntervalMs = 100;

// Only a process of this same user may ask; the socket's file mode says so too, this makes sure.
bool peerIsSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0) {
        return false;
    }
    return credentials.uid == getuid();
}

} // namespace

QString InstanceChannel::defaultServerName() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("marlume.socket"));
}

InstanceChannel::InstanceChannel(QString serverName, QObject* parent)
    : QObject(parent)
    , serverName_(std::move(serverName)) {
    connect(&listener_, &LocalListener::peerConnected, this, &InstanceChannel::acceptPeer);
    // Direct: the descriptors are free before the listener tries again.
    connect(&listener_, &LocalListener::exhausted, this, [this] { dropOldestPeers(maxPeers / 4); });
}

InstanceChannel::~InstanceChannel() {
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

bool InstanceChannel::takeLock() {
    lock_ = ::open(QFile::encodeName(serverName_ + QStringLiteral(".lock")).constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        // Without a place for the lock, the socket alone decides, as it always did.
        return true;
    }
    while (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const bool held = errno == EWOULDBLOCK;
        ::close(lock_);
        lock_ = -1;
        return !held;
    }
    return true;
}

InstanceChannel::Claim InstanceChannel::claim() {
    if (!takeLock()) {
        // Another instance runs, or is just starting and not yet listening: never a second one.
        for (int attempt = 0; attempt < reachAttempts; ++attempt) {
            if (send(serverName_, InstanceCommand::Reopen)) {
                return Claim::AnotherRunning;
            }
            QThread::msleep(reachIntervalMs);
        }
        error_ = QStringLiteral("another instance holds %1.lock but does not answer").arg(serverName_);
        return Claim::Unreachable;
    }
    // Connect first: an instance of an earlier release holds no lock.
    if (send(serverName_, InstanceCommand::Reopen)) {
        return Claim::AnotherRunning;
    }
    // Nobody answers: any socket file there was left behind by a crashed instance.
    if (listener_.listen(serverName_)) {
        return Claim::Primary;
    }
    error_ = listener_.errorString();
    return Claim::Failed;
}

bool InstanceChannel::send(const QString& serverName, InstanceCommand command) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    const auto request = std::find_if(requests.begin(), requests.end(),
                                      [command](const Request& r) { return r.command == command; });
    socket.write(request->line);
    const bool sent = socket.waitForBytesWritten(writeTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void InstanceChannel::dropOldestPeers(std::size_t count) {
    while (count > 0 && !peers_.empty()) {
        QPointer<QLocalSocket> peer = peers_.front();
        peers_.pop_front();
        if (peer) {
            peer->abort();
            --count;
        }
    }
}

void InstanceChannel::acceptPeer(int descriptor) {
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(*socket)) {
        socket->abort();
        return;
    }
    // Forget peers already gone, then make room.
    std::erase_if(peers_, [](const QPointer<QLocalSocket>& peer) { return peer.isNull(); });
    if (peers_.size() >= maxPeers) {
        dropOldestPeers(peers_.size() - maxPeers + 1);
    }
    peers_.emplace_back(socket);
    QTimer::singleShot(requestTimeoutMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // Peek one byte past the longest request: anything after one makes it no request at all.
        const QByteArray received = socket->peek(longestRequest + 1);
        bool partial = false;
        for (const Request& request : requests) {
            if (received == request.line) {
                socket->abort();
                switch (request.command) {
                case InstanceCommand::Reopen:
                    emit reopenRequested();
                    break;
                case InstanceCommand::Toggle:
                    emit toggleRequested();
                    break;
                case InstanceCommand::Quit:
                    emit quitRequested();
                    break;
                }
                return;
            }
            partial = partial || request.line.startsWith(received);
        }
        if (!partial) {
            socket->abort();
        }
    });
}

} // namespace marlume
