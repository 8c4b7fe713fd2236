#include "shell/InstanceChannel.h"

#include <QByteArray>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace marlume {

namespace {

// The one request a launch sends; nothing else is accepted.
const QByteArray reopenCommand = QByteArrayLiteral("reopen\n");
constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 1000;
// A peer that has not sent its request by then is dropped.
constexpr int requestTimeoutMs = 2000;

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
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
}

InstanceChannel::Claim InstanceChannel::claim() {
    // Connect first: listening with access options replaces whatever file is at the name, a
    // running instance's socket included.
    if (askRunningInstanceToReopen()) {
        return Claim::AnotherRunning;
    }
    // Nobody answers: any socket file there was left behind by a crashed instance.
    QLocalServer::removeServer(serverName_);
    if (server_.listen(serverName_)) {
        return Claim::Primary;
    }
    error_ = server_.errorString();
    return Claim::Failed;
}

bool InstanceChannel::askRunningInstanceToReopen() {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    socket.write(reopenCommand);
    const bool sent = socket.waitForBytesWritten(writeTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void InstanceChannel::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            continue;
        }
        QTimer::singleShot(requestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Peek one byte past the request: anything after it makes it no request at all.
            const QByteArray request = socket->peek(reopenCommand.size() + 1);
            if (request == reopenCommand) {
                emit reopenRequested();
            } else if (reopenCommand.startsWith(request)) {
                return; // the rest is still on its way
            }
            socket->abort();
        });
    }
}

} // namespace marlume
