// Saving onto a disk that is full or nearly full: a small tmpfs mounted in a private mount
// namespace of this process (gone with it). Where no namespace can be made the test is skipped;
// file_settings_store_test provokes the same short and failed writes through its write function.
// Qt first: moc reads the standard <compare> only after a Qt header.
#include "support/SettingsFiles.h"

#include "shell/FileSettingsStore.h"
#include "store/ShortcutStore.h"
#include "support/ManyShortcuts.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace marlume;
using namespace marlume::test;

namespace {

bool writeProcFile(const char* path, const std::string& text) {
    const int descriptor = ::open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    return written;
}

// Enters a mount namespace of this process alone: as the super-user directly, otherwise inside a
// new user namespace. Runs before any thread exists. Empty on success, else why not.
QString enterPrivateMountNamespace() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            return QString::fromLocal8Bit(std::strerror(errno));
        }
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return QString::fromLocal8Bit(std::strerror(errno));
        }
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            return QStringLiteral("cannot map the user into the new namespace");
        }
    }
    // Nothing mounted here may reach the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return {};
}

QString namespaceProblem;

qint64 freeBytes(const QString& path) {
    struct statvfs info {};
    if (statvfs(path.toLocal8Bit().constData(), &info) != 0) {
        return -1;
    }
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

// Fills the file system at path until `left` bytes stay free.
bool fillUntil(const QString& path, qint64 left) {
    QFile filler(path + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    while (freeBytes(path) > left) {
        if (filler.write(block) != block.size()) {
            break;
        }
    }
    return freeBytes(path) <= left;
}

} // namespace

class SettingsFullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!namespaceProblem.isEmpty()) {
            QSKIP(qPrintable("no private mount namespace: " + namespaceProblem));
        }
        mount_ = std::make_unique<QTemporaryDir>();
        QVERIFY(mount_->isValid());
        const QByteArray point = mount_->path().toLocal8Bit();
        if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=6m,mode=0700") != 0) {
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + std::strerror(errno)));
        }
    }
    void cleanup() {
        if (mount_) {
            ::umount2(mount_->path().toLocal8Bit().constData(), MNT_DETACH);
            mount_.reset();
        }
    }

    // The saved document (about 1.9 MB) stays byte for byte when the new one does not fit, the
    // save says so, and the staged change waits for a retry that works once there is room.
    void saveOntoAFullDiskFailsAndKeepsTheDocument_data() {
        QTest::addColumn<qint64>("left");
        QTest::newRow("48 KiB free: a short write") << qint64(48 * 1024);
        QTest::newRow("nothing free") << qint64(0);
    }
    void saveOntoAFullDiskFailsAndKeepsTheDocument() {
        QFETCH(qint64, left);
        const QString folder = mount_->path() + "/Marlume";
        FileSettingsStore settings(folder);
        QVERIFY(settings.setData(configurationKey, *encodeDocument(configurationWithShortcuts(10'000))));
        const auto before = readBytes(settings.filePath(configurationKey));
        QVERIFY(before && before->size() > 1'500'000);

        ShortcutStore store(settings);
        store.setShortcutVisible("copy", false);
        QVERIFY(fillUntil(mount_->path(), left));
        QVERIFY(!store.save());
        QCOMPARE(store.saveError(), std::optional<std::string>(saveErrorMessage()));
        QVERIFY(store.hasUnsavedChanges());
        QCOMPARE(readBytes(settings.filePath(configurationKey)), before);
        QCOMPARE(temporaryFiles(folder), QStringList());

        // A new start reads the whole old document.
        {
            ShortcutStore restarted(settings);
            QCOMPARE(restarted.saved().customizations.size(), std::size_t(10'000));
        }

        QVERIFY(QFile::remove(mount_->path() + "/filler"));
        QVERIFY(store.save());
        QVERIFY(!store.hasUnsavedChanges());
        ShortcutStore restarted(settings);
        QVERIFY(!restarted.saved().profiles[0].contains("copy"));
    }

private:
    std::unique_ptr<QTemporaryDir> mount_;
};

int main(int argc, char** argv) {
    namespaceProblem = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    SettingsFullDiskTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_full_disk_test.moc"
