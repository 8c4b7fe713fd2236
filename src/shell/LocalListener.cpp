/*
 * Opens a Unix socket and hands each accepted peer's descriptor on through a signal. A successful
 * listen() sets up the notifier that calls acceptPending(), which drains the queue until no peer
 * waits. On a shortage of descriptors or memory it asks for relief through exhausted() and
 * retries; if that does not help, it pauses on a timer with the listening socket still open.
 */
#include "shell/LocalListener.h"

#include "shell/ShellLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace marlume {

namespace {

// How long accepting rests after running out of descriptors that nobody could free.
constexpr int exhaustedRetryMs = 200;

// The path must leave room for the ending zero, which the cleared address supplies: with a
// 108-byte sun_path, 107 bytes fit. Errno is set by hand so that listen() can report this like a
// failed system call.
bool toAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

} // namespace

LocalListener::LocalListener(QObject* parent)
    : QObject(parent) {}

LocalListener::~LocalListener() {
    // The descriptor is set only by a listen() that succeeded, so a listener that never got that
    // far leaves the path alone.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool LocalListener::listen(const QString& path) {
    // The socket is bound inside a fresh folder that only the user can enter, made private there,
    // and only then moved into place: at no moment can another user connect to it.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.marlume-XXXXXX";
    const QByteArray target = QFile::encodeName(path);
    const auto fail = [&](const char* step) {
        error_ = QStringLiteral("cannot listen at %1 (%2): %3")
                     .arg(path, QString::fromLatin1(step), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // mkdtemp writes the chosen name back into folder, so the socket's path can only be built
    // after it.
    if (::mkdtemp(folder.data()) == nullptr) {
        return fail("folder");
    }
    const QByteArray temporary = folder + "/socket";
    sockaddr_un address{};
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The chain stops at the first failure, with errno describing it. The rename comes last, so
    // peers find the socket only once it listens; the target's length is checked too because they
    // connect by that path.
    const bool listening =
        descriptor >= 0 && toAddress(temporary, address) &&
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::chmod(temporary.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(descriptor, SOMAXCONN) == 0 &&
        toAddress(target, address) && ::rename(temporary.constData(), target.constData()) == 0;
    // Saved before the cleanup, whose calls can change errno: after a successful rename, unlink
    // finds nothing to remove.
    const int error = errno;
    ::unlink(temporary.constData());
    ::rmdir(folder.constData());
    if (!listening) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        errno = error;
        return fail("socket");
    }
    descriptor_ = descriptor;
    path_ = path;
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::acceptPending);
    return true;
}

void LocalListener::acceptPending() {
    bool relieved = false;
    for (;;) {
        const int peer = ::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer >= 0) {
            relieved = false;
            emit peerConnected(peer);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            // Concerns this one peer only.
            continue;
        case EAGAIN:
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // Only the first shortage in a row asks for relief, and a successful accept resets
            // this. A second one pauses instead, which keeps the loop from spinning.
            if (!relieved) {
                relieved = true;
                emit exhausted();
                continue;
            }
            qCWarning(lcShell, "instance channel: cannot accept a connection: %s; trying again shortly",
                      std::strerror(errno));
            pauseAccepting();
            return;
        default:
            qCWarning(lcShell, "instance channel: accepting failed: %s; trying again shortly",
                      std::strerror(errno));
            pauseAccepting();
            return;
        }
    }
}

void LocalListener::pauseAccepting() {
    // The notifier fires as long as a peer waits; it sleeps until accepting can work again.
    notifier_->setEnabled(false);
    // With this as its context, the call is dropped if the listener is destroyed first.
    QTimer::singleShot(exhaustedRetryMs, this, [this] {
        notifier_->setEnabled(true);
        acceptPending();
    });
}

} // namespace marlume
