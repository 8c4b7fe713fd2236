#include "shell/InstanceChannel.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using marlume::InstanceChannel;

Q_DECLARE_METATYPE(QByteArray)

namespace {

// Leaves a socket file behind the way a crashed instance does: bound, then closed without unlink.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = path.toLocal8Bit();
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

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
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Primary);

        QSignalSpy reopened(&channel, &InstanceChannel::reopenRequested);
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
        QVERIFY(
            !(permissions & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadGroup | QFile::ReadOther)));
    }

    void eachCommandReachesItsSignal_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("reopens");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<int>("quits");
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
        QTRY_COMPARE(reopened.count() + toggled.count() + quit.count(), 1);
        QTEST(int(reopened.count()), "reopens");
        QTEST(int(toggled.count()), "toggles");
        QTEST(int(quit.count()), "quits");
    }

    void sendingWithNobodyListeningFails() {
        QVERIFY(!InstanceChannel::send(dir_.filePath("nobody.socket"), marlume::InstanceCommand::Toggle));
    }

    void anythingButACommandIsIgnored_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("unknown command") << QByteArray("stop\n");
        QTest::newRow("two commands") << QByteArray("toggle\nquit\n");
        QTest::newRow("command with an argument") << QByteArray("quit now\n");
        QTest::newRow("request with more after it") << QByteArray("reopen\nquit\n");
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
        QVERIFY(request.isEmpty() || peer.waitForBytesWritten(1000));
        peer.disconnectFromServer();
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
        QVERIFY(!reopened.wait(100));
        peer.write("pen\n");
        QVERIFY(peer.waitForBytesWritten(1000));
        QVERIFY(reopened.wait(2000));
    }

    void unusablePlaceFails() {
        InstanceChannel channel(dir_.filePath("missing/directory/marlume.socket"));
        QCOMPARE(channel.claim(), InstanceChannel::Claim::Failed);
        QVERIFY(!channel.errorString().isEmpty());
    }

    void defaultNameLivesInRuntimeDirectory() {
        qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
        QCOMPARE(InstanceChannel::defaultServerName(), dir_.filePath("marlume.socket"));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
