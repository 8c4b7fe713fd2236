/*
 * Checks a store that keeps settings in a QSettings file: which values read back, what another
 * object or process sees, and what remains after a failed write. The program also serves as its
 * own child process: when a certain environment variable is set, main writes two values and exits
 * without running tests. Otherwise main points XDG_CONFIG_HOME at a temporary folder and passes
 * that path to the test object. The tests share one temporary directory, so each must use file
 * names of its own.
 */
#include "shell/QtSettingsStore.h"
#include "store/ShortcutStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cstdlib>

using namespace marlume;

namespace {

// Bytes that exercise the value encoding: NUL, ill-formed UTF-8, Hangul, the INI specials.
const std::string awkwardBytes = std::string("a\0b\xFF\xFE", 5) + "한글 = ; # [x] \\ \"q\" \n@ByteArray(x)";

// The child mode: write one value into the file named by the environment and exit.
constexpr const char* childFileVariable = "MARLUME_SETTINGS_CHILD_FILE";

// The exit code is the only report to the parent: 0 if both writes succeeded, 1 otherwise. The
// second write is not tried after a failed first one.
int runChild(const QString& file) {
    QtSettingsStore store(file);
    const bool written = store.setData("fromChild", awkwardBytes) && store.setInteger(activeProfileKey, 3);
    return written ? 0 : 1;
}

} // namespace

class QtSettingsStoreTest : public QObject {
    Q_OBJECT

public:
    explicit QtSettingsStoreTest(QString configHome)
        : configHome_(std::move(configHome)) {}

private slots:
    // Runs before every test and row; a failure here keeps the test from using a directory that
    // was never made.
    void init() { QVERIFY(dir_.isValid()); }

    void storesBytesAsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("json") << QByteArray(R"({"profiles":[["copy"]],"customizations":[]})");
        // An empty value must read back as present and empty, not as missing.
        QTest::newRow("empty") << QByteArray();
        // Built with an explicit size, because the bytes contain a NUL.
        QTest::newRow("awkward") << QByteArray(awkwardBytes.data(),
                                               static_cast<qsizetype>(awkwardBytes.size()));
        QTest::newRow("large") << QByteArray(2'000'000, 'x');
    }

    void storesBytesAsBytes() {
        QFETCH(QByteArray, bytes);
        const std::string value(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // The row's tag is part of the name, so each row starts with a file that does not hold the
        // key yet.
        const QString file = path(QStringLiteral("bytes-%1.conf").arg(QTest::currentDataTag()));
        {
            QtSettingsStore store(file);
            QVERIFY(!store.data("key").has_value());
            QVERIFY(store.setData("key", value));
            QCOMPARE(store.data("key"), std::optional<std::string>(value));
        }
        // A second object reads what the first left on disk.
        QtSettingsStore reopened(file);
        QCOMPARE(reopened.data("key"), std::optional<std::string>(value));
        // Looks at the file through plain QSettings, to make sure the value was stored as a byte
        // array and not as text.
        QCOMPARE(QSettings(file, QSettings::NativeFormat).value("key").typeId(), int(QMetaType::QByteArray));
    }

    void integers() {
        const QString file = path("integers.conf");
        {
            QtSettingsStore store(file);
            QCOMPARE(store.integer("missing"), 0LL);
            QVERIFY(store.setInteger("small", -1));
            // 1LL << 40 does not fit in 32 bits, so a narrower type anywhere on the way would
            // show.
            QVERIFY(store.setInteger("large", 1LL << 40));
        }
        QtSettingsStore reopened(file);
        QCOMPARE(reopened.integer("small"), -1LL);
        QCOMPARE(reopened.integer("large"), 1LL << 40);
        // Bytes are not integers, and integers are not bytes.
        QVERIFY(reopened.setData("bytes", "12"));
        // The bytes "12" would convert to a number, but a value stored as bytes must read as 0,
        // the same as a missing one.
        QCOMPARE(reopened.integer("bytes"), 0LL);
        QVERIFY(!reopened.data("small").has_value());
    }

    void stringLists() {
        const QString file = path("lists.conf");
        {
            QSettings settings(file, QSettings::NativeFormat);
            settings.setValue("two", QStringList{"copy", "한글"});
            // The INI format writes a list of one element like a plain string, and QSettings reads
            // it back as one. The store still has to return a list with a single entry.
            settings.setValue("one", QStringList{"copy"});
            settings.setValue("number", 5);
        }
        QtSettingsStore store(file);
        QCOMPARE(store.stringList("two"), (std::optional<std::vector<std::string>>{{"copy", "한글"}}));
        QCOMPARE(store.stringList("one"), (std::optional<std::vector<std::string>>{{"copy"}}));
        QVERIFY(!store.stringList("missing").has_value());
        QVERIFY(store.setData("bytes", "x"));
        // Bytes are not taken for a list of one, though a plain string is.
        QVERIFY(!store.stringList("bytes").has_value());
    }

    void standardFileUnderXdgConfigHome() {
        // Without a path the store picks the standard file, which lies under the folder that main
        // put into XDG_CONFIG_HOME.
        QtSettingsStore store;
        QCOMPARE(store.fileName(), configHome_ + "/Marlume/Marlume.conf");
        QVERIFY(store.setInteger(activeProfileKey, 2));
        QVERIFY(QFile::exists(configHome_ + "/Marlume/Marlume.conf"));
        // A second, temporary store reads the value, so it is not just the first object's own
        // copy.
        QCOMPARE(QtSettingsStore().integer(activeProfileKey), 2LL);
    }

    void persistsAcrossProcesses() {
        const QString file = path("shared.conf");
        {
            QtSettingsStore store(file);
            QVERIFY(store.setData("fromParent", "kept"));
        }
        QProcess child;
        // setProcessEnvironment replaces the whole environment, so the child gets a copy of the
        // current one plus the variable that switches it to child mode.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childFileVariable, file);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        // Returns false on a timeout and also if the child never started.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);

        QtSettingsStore store(file);
        QCOMPARE(store.data("fromChild"), std::optional<std::string>(awkwardBytes));
        // The child's write must add to the file, not replace it: the parent's earlier value has
        // to survive.
        QCOMPARE(store.data("fromParent"), std::optional<std::string>("kept"));
        QCOMPARE(store.integer(activeProfileKey), 3LL);
    }

    void writesFailWhereNoFileCanBeMade() {
        // A regular file where the directory should be: no user, root included, can write there.
        QFile blocker(path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QtSettingsStore store(path("blocker/Marlume.conf"));
        QVERIFY(!store.setData(configurationKey, "{}"));
        QVERIFY(!store.setInteger(activeProfileKey, 1));
        // QSettings also keeps values in memory, so a refused write could still be visible there;
        // the store must not report it.
        QVERIFY(!store.data(configurationKey).has_value());
        QCOMPARE(store.integer(activeProfileKey), 0LL);
    }

    void writesFailInAReadOnlyDirectory() {
        if (geteuid() == 0) {
            QSKIP("permissions do not bind the super-user");
        }
        QVERIFY(QDir(dir_.path()).mkdir("locked"));
        // Read and execute let the directory be opened and entered, but without write permission
        // no file can be created in it.
        QVERIFY(QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QtSettingsStore store(path("locked/Marlume.conf"));
        QVERIFY(!store.setData(configurationKey, "{}"));
        QVERIFY(!store.data(configurationKey).has_value());
        QFile::setPermissions(path("locked"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void failedWriteKeepsThePreviousValue() {
        QVERIFY(QDir(dir_.path()).mkdir("moving"));
        const QString file = path("moving/Marlume.conf");
        QtSettingsStore store(file);
        // This write has to succeed, as it provides the previous value that the failed one must
        // fall back to.
        QVERIFY(store.setData(configurationKey, "first"));
        // Take the directory away and put a file in its place.
        QVERIFY(QDir(dir_.path()).rename("moving", "moved"));
        QFile blocker(path("moving"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QVERIFY(!store.setData(configurationKey, "second"));
        // The file now lies under "moved", out of reach of the store's path, yet the same object
        // still has to answer with the last value it saved.
        QCOMPARE(store.data(configurationKey), std::optional<std::string>("first"));
        QVERIFY(!store.setData("other", "x"));
        // A key that had no value before the failed write must be absent again afterwards.
        QVERIFY(!store.data("other").has_value());
    }

    void shortcutStoreSavesThroughQSettings() {
        const QString file = path("store.conf");
        {
            QtSettingsStore settings(file);
            ShortcutStore store(settings);
            // The profile is selected first, so that "copy" is added to profile 1, where the
            // second store looks for it.
            store.selectProfile(1);
            store.setShortcutVisible("copy", true);
            QVERIFY(store.save());
        }
        QtSettingsStore settings(file);
        ShortcutStore store(settings);
        QCOMPARE(store.activeProfile(), 1);
        QCOMPARE(store.saved().profiles[1], std::set<std::string>{"copy"});
    }

    void failedSaveThroughQSettingsShowsTheError() {
        QFile blocker(path("nowhere"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QtSettingsStore settings(path("nowhere/Marlume.conf"));
        ShortcutStore store(settings);
        store.setShortcutVisible("copy", false);
        // After a failed save the error is kept and the change still counts as unsaved, so it is
        // not lost without notice.
        QVERIFY(!store.save());
        QVERIFY(store.saveError().has_value());
        QVERIFY(store.hasUnsavedChanges());
    }

private:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // The folder main chose, used to work out the expected path of the standard file.
    QString configHome_;
    QTemporaryDir dir_;
};

int main(int argc, char** argv) {
    // Checked before anything else, so the child neither creates an application object nor runs
    // the tests, which would start further children.
    if (const char* childFile = std::getenv(childFileVariable)) {
        return runChild(QString::fromLocal8Bit(childFile));
    }
    // The standard file must land in a private directory: set before QSettings is first used.
    QTemporaryDir configHome;
    if (!configHome.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    // Needed by the process test, which asks the application for its own path in order to start
    // the child.
    QCoreApplication app(argc, argv);
    // Declared after configHome, so the temporary folder outlives the test object and the
    // application.
    QtSettingsStoreTest test(configHome.path());
    return QTest::qExec(&test, argc, argv);
}

#include "qt_settings_store_test.moc"
