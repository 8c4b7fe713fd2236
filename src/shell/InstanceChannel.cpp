#include "shell/InstanceChannel.h"

#include <QByteArray>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <array>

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
    if (send(serverName_, InstanceCommand::Reopen)) {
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

void InstanceChannel::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            continue;
        }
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
}

} // namespace marlume
