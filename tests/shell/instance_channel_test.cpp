/*
 * Checks how launches of the program find each other through a local socket and how a command
 * reaches the instance already running. A typical test claims a socket path with one
 * InstanceChannel, attaches signal spies, and then approaches the same path with a second channel,
 * the static send, a plain socket or a forked process. The claiming channel lives in the test's
 * own thread, so it hears a request only while the event loop runs; the waits therefore do the
 * work as well as the timing. The forked helpers stand in for peers that hold connections open or
 * have descriptor limits of their own.
 */
#include "shell/InstanceChannel.h"

#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

using marlume::InstanceChannel;

Q_DECLARE_METATYPE(QByteArray)

namespace {

// Leaves a socket file behind the way a crashed instance does: bound, then closed without unlink.
bool leaveStaleSocket(const QString& path) {
    // A raw socket, because QLocalServer removes its file when it closes and would leave nothing
    // stale behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = path.toLocal8Bit();
    // The structure starts zeroed and one byte is held back, so the path always ends in NUL, even
    // when it is too long and gets cut.
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Looking for the full path also catches a path that was cut above: the bind would succeed,
    // but under another name.
    return bound && QFileInfo::exists(path);
}

// A blocking connection to path that gives up after two seconds; -1 when it fails.
int connectTo(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const timeval timeout{2, 0};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    // The timeout must be set before connecting: on Linux the send timeout also limits connect,
    // which otherwise blocks for as long as the listener's queue is full.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

// Another process, as another launch or another program would be: it runs body (system calls
// only), reports its result through a pipe and then waits to be killed, keeping what it opened.
class Child {
public:
    // body runs in the forked copy and whatever it opens stays open there until the destructor
    // kills the process. If the pipe or the fork fails, pid_ stays at or below zero and succeeded
    // returns false at once.
    template <typename Body>
    explicit Child(Body body) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            const char result = body() ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write(ends[1], &result, 1);
            // The child must never return from here, or a second copy of the whole test run would
            // carry on.
            for (;;) {
                ::pause();
            }
        }
        ::close(ends[1]);
        result_ = ends[0];
    }
    ~Child() {
        // The child sleeps forever, so it has to be killed before waitpid, which would not return
        // otherwise. Its death also closes the connections it held.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (result_ >= 0) {
            ::close(result_);
        }
    }
    // A copy would kill the same process and close the same descriptor a second time.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Runs the event loop until the child reports; true when its body succeeded.
    bool succeeded(int timeoutMs) {
        pollfd ready{result_, POLLIN, 0};
        // Steps of 10 ms, so a limit of 5000 allows up to 500 looks at the pipe.
        for (int waited = 0; pid_ > 0 && waited < timeoutMs; waited += 10) {
            // The zero timeout keeps poll from blocking. The channel the child talks to is served
            // by this thread's event loop, so sleeping here would leave both sides waiting for
            // each other.
            if (::poll(&ready, 1, 0) == 1) {
                char result = 'n';
                // A child that dies before reporting also makes the pipe ready, but read then
                // returns 0 and the result is false.
                return ::read(result_, &result, 1) == 1 && result == 'y';
            }
            QTest::qWait(10);
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    int result_ = -1;
};

// Lowers this process's descriptor limit to a few above those open now, for one scope.
class ScarceDescriptors {
public:
    explicit ScarceDescriptors(rlim_t spare) {
        applied_ = ::getrlimit(RLIMIT_NOFILE, &saved_) == 0;
        rlimit scarce = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        scarce.rlim_cur = static_cast<rlim_t>(QDir("/proc/self/fd").count()) + spare;
        applied_ = applied_ && ::setrlimit(RLIMIT_NOFILE, &scarce) == 0;
    }
    ~ScarceDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    ScarceDescriptors(const ScarceDescriptors&) = delete;
    ScarceDescriptors& operator=(const ScarceDescriptors&) = delete;
    // To be checked before relying on the shortage: if a limit call failed, the test would run
    // with plenty of descriptors and prove nothing.
    bool applied() const { return applied_; }

private:
    rlimit saved_{};
    bool applied_ = false;
};

} // namespace

// One temporary directory serves the whole class, so each test picks a socket name of its own. The
// rows of a single test reuse its name, each after the channel of the row before has been
// destroyed.
class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void secondLaunchAsksFirstToReopen() {
        const QString name = dir_.filePath("second.socket");
        InstanceChannel first(name);
        QCOMPARE(first.claim(), InstanceChannel::Claim::Primary);
        QSignalSpy reopened(&first, &InstanceChannel::reopenRequested);

        InstanceChannel second(name);
        // No explicit send is needed: a claim that finds another instance asks it to reopen on its
        // own.
        QCOMPARE(second.claim(), InstanceChannel::Claim::AnotherRunning);
        QVERIFY(reopened.wait(2000));
        QCOMPARE(reopened.count(), 1);

        // Every later launch is heard as well.
        InstanceChannel third(name);
        QCOMPARE(third.claim(), InstanceChannel::Claim::AnotherRunning);
        QVERIFY(reopened.wait(2000));
    }

    void socketOfCrashedInstanceIsTakenOver() {
        const QString name = dir_.filePath("stale.socket");
        QVERIFY(leaveStaleSocket(name));
        InstanceChannel channel(name);
        // The file exists but nobody listens behind it, so its presence alone must not be taken
        // for a running instance.
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);

        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);
        // Shows that the channel really listens at the path taken over and does not merely report
        // Primary.
        InstanceChannel later(name);
        QCOMPARE(later.claim(), InstanceChannel::Claim::AnotherRunning);
        QVERIFY(reopened.wait(2000));
    }

    void socketIsPrivateToTheUser() {
        const QString name = dir_.filePath("private.socket");
        InstanceChannel channel(name);
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);
        const QFile::Permissions permissions = QFileInfo(name).permissions();
        QVERIFY(permissions & QFile::WriteOwner);
        // On Linux, connecting to a socket file needs write permission on it, so without these
        // bits other users cannot send commands.
        QVERIFY(
            !(permissions & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadGroup | QFile::ReadOther)));
    }

    void eachCommandReachesItsSignal_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("reopens");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<int>("quits");
        // The three numbers are the expected counts of the signals, so each row also proves that
        // the other two stay silent.
        QTest::newRow("reopen") << int(marlume::InstanceCommand::Reopen) << 1 << 0 << 0;
        QTest::newRow("toggle") << int(marlume::InstanceCommand::Toggle) << 0 << 1 << 0;
        QTest::newRow("quit") << int(marlume::InstanceCommand::Quit) << 0 << 0 << 1;
    }
    void eachCommandReachesItsSignal() {
        QFETCH(int, command);
        const QString name = dir_.filePath("commands.socket");
        InstanceChannel channel(name);
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);
        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);
        QSignalSpy toggled(&channel, &InstanceChannel::toggleRequested);
        QSignalSpy quit(&channel, &InstanceChannel::quitRequested);
        QVERIFY(InstanceChannel::send(name, marlume::InstanceCommand(command)));
        // Keeps the event loop running until some signal has come, whichever it is; the
        // comparisons below then tell whether it was the right one.
        QTRY_COMPARE(reopened.count() + toggled.count() + quit.count(), 1);
        QTEST(int(reopened.count()), "reopens");
        QTEST(int(toggled.count()), "toggles");
        QTEST(int(quit.count()), "quits");
    }

    void sendingWithNobodyListeningFails() {
        // With no socket to connect to, send must return false, so that the caller knows no
        // instance received the command.
        QVERIFY(!InstanceChannel::send(dir_.filePath("nobody.socket"), marlume::InstanceCommand::Toggle));
    }

    // A request is one lower-case command word, a newline and nothing more. Each row breaks one
    // part of that rule.
    void anythingButACommandIsIgnored_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("unknown command") << QByteArray("stop\n");
        // Neither command may be obeyed, not even the first, which is well formed by itself.
        QTest::newRow("two commands") << QByteArray("toggle\nquit\n");
        QTest::newRow("command with an argument") << QByteArray("quit now\n");
        QTest::newRow("request with more after it") << QByteArray("reopen\nquit\n");
        // The connection closes before the newline arrives, and closing must not count as the end
        // of the request.
        QTest::newRow("request without its end") << QByteArray("reopen");
        QTest::newRow("other case") << QByteArray("REOPEN\n");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("long junk") << QByteArray(4096, 'x');
    }
    void anythingButACommandIsIgnored() {
        QFETCH(QByteArray, request);
        const QString name = dir_.filePath("ignore.socket");
        InstanceChannel channel(name);
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);
        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);
        QSignalSpy toggled(&channel, &InstanceChannel::toggleRequested);
        QSignalSpy quit(&channel, &InstanceChannel::quitRequested);

        QLocalSocket peer;
        peer.connectToServer(name);
        QVERIFY(peer.waitForConnected(1000));
        peer.write(request);
        // The empty row has nothing to send, and waitForBytesWritten would return false for it, so
        // it is left out of the check.
        QVERIFY(request.isEmpty() || peer.waitForBytesWritten(1000));
        peer.disconnectFromServer();
        // The wait is expected to time out. It also gives the channel 300 ms of event loop to read
        // the request, without which the zero counts on the next line would mean nothing.
        QVERIFY(!reopened.wait(300));
        QCOMPARE(toggled.count() + quit.count(), 0);

        // The channel still answers a proper request afterwards.
        InstanceChannel later(name);
        QCOMPARE(later.claim(), InstanceChannel::Claim::AnotherRunning);
        QVERIFY(reopened.wait(2000));
    }

    void requestInPiecesIsHeard() {
        const QString name = dir_.filePath("pieces.socket");
        InstanceChannel channel(name);
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);
        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);

        QLocalSocket peer;
        peer.connectToServer(name);
        QVERIFY(peer.waitForConnected(1000));
        peer.write("reo");
        QVERIFY(peer.waitForBytesWritten(1000));
        // Besides checking that "reo" triggers nothing, this lets the channel read the first piece
        // by itself, before the second could join it.
        QVERIFY(!reopened.wait(100));
        peer.write("pen\n");
        QVERIFY(peer.waitForBytesWritten(1000));
        // The peer is still connected, so it is the newline that completes the request, not the
        // end of the connection.
        QVERIFY(reopened.wait(2000));
    }

    // Hundreds of idle connections while the instance is short of descriptors: it keeps listening,
    // and a later launch still reaches it.
    void idleConnectionFloodLeavesTheChannelReachable() {
        const QString name = dir_.filePath("flood.socket");
        // Encoded before the fork, as the children are to make only system calls.
        const QByteArray path = QFile::encodeName(name);
        InstanceChannel channel(name);
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);
        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);

        // Forked before the limit is lowered below, because a child inherits the limits of its
        // parent. It then raises its own soft limit to make room for 600 sockets.
        Child flood([&path] {
            rlimit plenty{};
            ::getrlimit(RLIMIT_NOFILE, &plenty);
            plenty.rlim_cur = plenty.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &plenty);
            int connected = 0;
            for (int i = 0; i < 600; ++i) {
                // The descriptors are deliberately neither kept nor closed, so all connections
                // stay open and idle until the child is killed.
                connected += connectTo(path) >= 0 ? 1 : 0;
            }
            return connected == 600;
        });
        // Twelve spare descriptors against 600 connections: the channel cannot hold them all and
        // must cope with running out.
        const ScarceDescriptors scarce(12);
        QVERIFY(scarce.applied());
        QVERIFY(flood.succeeded(30'000));
        QVERIFY(channel.isListening());

        // Starts while the flood child still holds its connections, so the new request has to get
        // through beside them.
        Child launch([&path] {
            const int fd = connectTo(path);
            // Seven bytes: the six letters of the command and its newline.
            return fd >= 0 && ::write(fd, "reopen\n", 7) == 7;
        });
        QVERIFY(launch.succeeded(5000));
        QVERIFY(reopened.wait(5000));
    }

    // While an instance runs, nothing makes a later launch a second instance, not even a socket
    // file removed from under it; once it has quit, the next launch takes over.
    void runningInstanceIsNeverDuplicated() {
        const QString name = dir_.filePath("locked.socket");
        {
            InstanceChannel first(name);
            QCOMPARE(first.claim(), InstanceChannel::Claim::Primary);
            QVERIFY(QFile::remove(name));
            InstanceChannel second(name);
            // With its file gone, the first instance cannot be reached, yet it is still running.
            // The claim must then be neither Primary, which would make two instances, nor
            // AnotherRunning, which would say the request was delivered.
            QCOMPARE(second.claim(), InstanceChannel::Claim::Unreachable);
            QVERIFY(!second.isListening());
            QVERIFY(!second.errorString().isEmpty());
        }
        // The block above has destroyed the first channel, which gives up its claim, so the same
        // name is free again.
        InstanceChannel next(name);
        QCOMPARE(next.claim(), InstanceChannel::Claim::Primary);
    }

    void unusablePlaceFails() {
        InstanceChannel channel(dir_.filePath("missing/directory/marlume.socket"));
        // The parent folders do not exist and claim does not make them. Failed stands apart from
        // Unreachable, where an instance is known to run.
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Failed);
        QVERIFY(!channel.errorString().isEmpty());
    }

    void defaultNameLivesInRuntimeDirectory() {
        // Set before the call, because the name has to follow the environment; the value stays in
        // force for the rest of the process.
        qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
        QCOMPARE(InstanceChannel::defaultServerName(), dir_.filePath("marlume.socket"));
    }

private:
    QTemporaryDir dir_;
};

// The application object this creates provides the event loop that the sockets and the spies'
// waits need.
QTEST_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
