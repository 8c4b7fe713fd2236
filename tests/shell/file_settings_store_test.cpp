// Qt first: moc reads the standard <compare> only after a Qt header.
#include "support/SettingsFiles.h"

#include "model/Catalog.h"
#include "shell/FileSettingsStore.h"
#include "store/ShortcutStore.h"
#include "support/ManyShortcuts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <random>

using namespace marlume;
using namespace marlume::test;

// Lets a test table carry write functions as cells, which the rows for failing writes depend on.
Q_DECLARE_METATYPE(FileSettingsStore::WriteFunction)

namespace {

// Bytes that no text format would carry unchanged: NUL, ill-formed UTF-8, Hangul, line breaks.
const std::string awkwardBytes = std::string("a\0b\xFF\xFE", 5) + "한글 = ; # [x] \\ \"q\" \r\n@ByteArray(x)";

// The number of customizations in the document of the kill test, which counts them again after
// each kill to show that none is missing.
constexpr int userShortcutCount = 10'000;

// Qt reports the calling user's own access as separate User flags beside the Owner ones. Without
// masking them out, a file of mode 0600 would not compare equal to ownerReadWrite.
QFile::Permissions permissionsOf(const QString& path) {
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

constexpr QFile::Permissions ownerReadWrite = QFile::ReadOwner | QFile::WriteOwner;
// Mode 0700: a folder needs the execute bit as well, or its owner could not reach the files in it.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

// Stores built over the same folder() share nothing but the files in it. The tests rely on this:
// they write through one store and check through another, or pair a working store with one whose
// write function fails.
class FileSettingsStoreTest : public QObject {
    Q_OBJECT

public:
    // modesBind tells whether file modes restrain this process; tests that depend on a denied
    // access skip themselves when it is false. configHome must be the folder that XDG_CONFIG_HOME
    // already names.
    FileSettingsStoreTest(QString configHome, bool modesBind)
        : configHome_(std::move(configHome))
        , modesBind_(modesBind) {}

private slots:
    // QtTest calls this before each test function and again before each data row. Assigning the
    // new directory destroys the previous one together with its files, so no row sees what another
    // stored.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void storesDataAsRawBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("json") << QByteArray(R"({"profiles":[["copy"]],"customizations":[]})");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("awkward") << toBytes(awkwardBytes);
        QTest::newRow("large") << QByteArray(3'000'000, 'x');
    }
    void storesDataAsRawBytes() {
        QFETCH(QByteArray, bytes);
        // The length is passed explicitly because the awkward row has a NUL as its second byte;
        // built from the pointer alone, the string would end after "a".
        const std::string value(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        FileSettingsStore store(folder());
        QVERIFY(!store.contains("key"));
        QVERIFY(!store.data("key").has_value());
        QVERIFY(store.setData("key", value));
        QVERIFY(store.contains("key"));
        // For the empty row this tells a stored empty value from a missing one: the result must be
        // an optional holding "", not the empty optional seen before the write.
        QCOMPARE(store.data("key"), std::optional<std::string>(value));
        // The file holds exactly the bytes, so the document is readable JSON on disk.
        QCOMPARE(readBytes(folder() + "/key.json"), std::optional<QByteArray>(bytes));
        // A new store over the same folder can know the value only from the disk.
        QCOMPARE(FileSettingsStore(folder()).data("key"), std::optional<std::string>(value));
    }

    void integersAndListsAreSmallJsonFiles() {
        FileSettingsStore store(folder());
        // A missing integer reads as 0, so only contains can tell it from a stored 0.
        QCOMPARE(store.integer("missing"), 0LL);
        QVERIFY(store.setInteger("small", -1));
        // 2^40 is 1099511627776, whose low 32 bits are all zero: passing through a 32-bit integer
        // anywhere would turn it into 0.
        QVERIFY(store.setInteger("large", 1LL << 40));
        QCOMPARE(store.integer("small"), -1LL);
        QCOMPARE(store.integer("large"), 1LL << 40);
        QCOMPARE(readBytes(folder() + "/small.json"), std::optional<QByteArray>("-1"));

        // The comma inside the last element must not split it; the list has to come back with
        // three entries, not four.
        QVERIFY(store.setStringList("list", {"copy", "한글", "a,b"}));
        QCOMPARE(store.stringList("list"),
                 (std::optional<std::vector<std::string>>{{"copy", "한글", "a,b"}}));
        // A missing list is an empty optional, distinct from a stored list without entries.
        QVERIFY(!store.stringList("missing").has_value());
    }

    void valuesOfAnotherShapeReadAsNone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("two");
        // Must not be truncated to 1.
        QTest::newRow("fraction") << QByteArray("1.5");
        // This is 2^64 - 1, beyond a signed 64-bit integer. It has to read as 0, neither wrapped
        // to -1 nor clamped to the largest value.
        QTest::newRow("too large") << QByteArray("18446744073709551615");
        // One element of the wrong type rejects the whole list, rather than being dropped and
        // leaving "copy".
        QTest::newRow("list with a number") << QByteArray(R"(["copy",5])");
        QTest::newRow("object") << QByteArray(R"({"a":1})");
        QTest::newRow("cut short") << QByteArray("[\"co");
    }
    void valuesOfAnotherShapeReadAsNone() {
        QFETCH(QByteArray, bytes);
        // The bytes are put on disk without the store, so the folder it would otherwise create has
        // to be made first.
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeBytes(folder() + "/key.json", bytes));
        FileSettingsStore store(folder());
        QCOMPARE(store.integer("key"), 0LL);
        QVERIFY(!store.stringList("key").has_value());
    }

    void keysCannotLeaveTheFolder() {
        FileSettingsStore store(folder());
        // The key is accepted, not refused: it is turned into a file name that stays inside the
        // folder, so the write succeeds.
        QVERIFY(store.setData("../outside", "x"));
        QVERIFY(QFileInfo(store.filePath("../outside")).absolutePath() == QDir(folder()).absolutePath());
        // Joined to the folder as it stands, "../outside" would have landed here, one level above
        // it.
        QVERIFY(!QFileInfo::exists(dir_->filePath("outside.json")));
    }

    void filesArePrivateToTheUser() {
        // A folder and a file left readable by others, as an earlier release may have made them.
        QVERIFY(QDir().mkpath(folder()));
        // Mode 0755, which the writes below must leave as 0700.
        QVERIFY(QFile::setPermissions(folder(), ownerOnly | QFile::ReadGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::ExeOther));
        QVERIFY(writeBytes(folder() + "/old.json", "1"));
        QVERIFY(QFile::setPermissions(folder() + "/old.json", ownerReadWrite | QFile::ReadOther));

        FileSettingsStore store(folder());
        QVERIFY(store.setData("new", "x"));
        // Overwriting must not carry the old mode over: the file was 0604 and has to end as 0600.
        QVERIFY(store.setInteger("old", 2));
        QCOMPARE(permissionsOf(folder()), ownerOnly);
        QCOMPARE(permissionsOf(folder() + "/new.json"), ownerReadWrite);
        QCOMPARE(permissionsOf(folder() + "/old.json"), ownerReadWrite);

        // A folder that does not exist yet is created private, its parents as well.
        FileSettingsStore nested(dir_->filePath("a/b/Marlume"));
        QVERIFY(nested.setInteger("k", 1));
        QCOMPARE(permissionsOf(dir_->filePath("a/b/Marlume")), ownerOnly);
    }

    void standardFolderFollowsXdgConfigHome() {
        QCOMPARE(FileSettingsStore::defaultDirectory(), configHome_ + "/Marlume");
        // Without a folder argument the store uses the default one. Since main points
        // XDG_CONFIG_HOME at a temporary directory, this does not touch the user's real settings.
        FileSettingsStore store;
        QVERIFY(store.setInteger(activeProfileKey, 2));
        QCOMPARE(readBytes(configHome_ + "/Marlume/activeProfile.json"), std::optional<QByteArray>("2"));
    }

    void readsWhatIsOnDiskNow() {
        FileSettingsStore store(folder());
        QVERIFY(store.setData("key", "first"));
        // Changed behind the store's back, after it wrote "first" itself. A value cached in the
        // store would be returned here instead of the new bytes.
        QVERIFY(writeBytes(folder() + "/key.json", "changed by another program"));
        QCOMPARE(store.data("key"), std::optional<std::string>("changed by another program"));
        QVERIFY(QFile::remove(folder() + "/key.json"));
        QVERIFY(!store.data("key").has_value());
        QVERIFY(!store.contains("key"));
    }

    // Whatever way a write fails, the old file keeps its bytes and no half-made file is left.
    void failedWriteLeavesTheFileAsItWas_data() {
        QTest::addColumn<FileSettingsStore::WriteFunction>("write");
        // Half the bytes really reach the device and the honest count is returned, so the store
        // has to compare it with the length it asked for. For the one-byte integer below, 1 / 2 is
        // 0 and nothing is written.
        QTest::newRow("short write") << FileSettingsStore::WriteFunction(
            [](QIODevice& file, const char* bytes, qint64 len) { return file.write(bytes, len / 2); });
        QTest::newRow("nothing written")
            << FileSettingsStore::WriteFunction([](QIODevice&, const char*, qint64) { return qint64(0); });
        QTest::newRow("I/O error after some bytes")
            << FileSettingsStore::WriteFunction([](QIODevice& file, const char* bytes, qint64 len) {
                   // A third of the bytes is already in the device when the error is reported, so
                   // the store must discard them as well as return false.
                   file.write(bytes, len / 3);
                   return qint64(-1);
               });
    }
    void failedWriteLeavesTheFileAsItWas() {
        QFETCH(FileSettingsStore::WriteFunction, write);
        FileSettingsStore store(folder());
        QVERIFY(store.setData(configurationKey, awkwardBytes));
        // Shares the folder with the working store, so both see the same document and only the
        // writing differs.
        FileSettingsStore failing(folder(), write);
        QVERIFY(!failing.setData(configurationKey, std::string(100'000, 'n')));
        // This key has no file yet: a failed write must not create one, just as the line above
        // must not change an existing one.
        QVERIFY(!failing.setInteger(activeProfileKey, 1));
        QCOMPARE(readBytes(store.filePath(configurationKey)),
                 std::optional<QByteArray>(toBytes(awkwardBytes)));
        QVERIFY(!store.contains(activeProfileKey));
        QCOMPARE(temporaryFiles(folder()), QStringList());
    }

    void failedWriteInTheStoreKeepsEverythingStaged() {
        FileSettingsStore working(folder());
        {
            ShortcutStore store(working);
            store.setShortcutVisible("copy", false);
            QVERIFY(store.save());
        }
        const auto before = readBytes(working.filePath(configurationKey));
        FileSettingsStore failing(folder(), [](QIODevice& file, const char* bytes, qint64 len) {
            // A single missing byte is the smallest possible short write and must still count as a
            // failure.
            return file.write(bytes, len - 1);
        });
        ShortcutStore store(failing);
        store.setShortcutVisible("paste", false);
        QVERIFY(!store.save());
        QCOMPARE(store.saveError(), std::optional<std::string>(saveErrorMessage()));
        // The change stays staged, so a later save can still write it.
        QVERIFY(store.hasUnsavedChanges());
        QCOMPARE(readBytes(working.filePath(configurationKey)), before);
    }

    void writesFailWhereNoFolderCanBeMade() {
        // A file where the folder should be: nobody, the super-user included, can write there.
        QVERIFY(writeBytes(dir_->filePath("blocker"), "x"));
        // A path through a regular file cannot be created, whatever rights the process has, so
        // this case needs no skip as the read-only folder does.
        FileSettingsStore store(dir_->filePath("blocker/Marlume"));
        QVERIFY(!store.setData(configurationKey, "{}"));
        QVERIFY(!store.setInteger(activeProfileKey, 1));
        QVERIFY(!store.data(configurationKey).has_value());
        QCOMPARE(readBytes(dir_->filePath("blocker")), std::optional<QByteArray>("x"));
    }

    void writesFailInAReadOnlyFolder() {
        // A process that file modes do not restrain could write anyway, and the check for a failed
        // write below would be wrong.
        if (!modesBind_) {
            QSKIP("file modes do not bind this process");
        }
        FileSettingsStore store(folder());
        QVERIFY(store.setData(configurationKey, "old"));
        // Files can still be found and read, but none can be created or renamed in the folder.
        QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!store.setData(configurationKey, "new"));
        // Gives the write bit back; without it the temporary directory could not remove the file
        // inside when it is cleaned up.
        QVERIFY(QFile::setPermissions(folder(), ownerOnly));
        QCOMPARE(store.data(configurationKey), std::optional<std::string>("old"));
    }

    // What start-up and the next save make of whatever bytes are stored as the document.
    void storedBytesOutcome_data() {
        // readable says that profile 1 comes from the stored bytes instead of the built-in
        // shortcuts; recovered says that the next save first keeps those bytes under recoveryKey.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("recovered");
        QTest::newRow("plain JSON text, written by hand")
            << QByteArray("{\n  \"profiles\": [[\"copy\"], [], [], []],\n  \"customizations\": []\n}\n")
            << true << false;
        QTest::newRow("damaged JSON") << QByteArray("{\"profiles\":[[\"copy\"]],\"customiz") << false << true;
        // Bad bytes inside one text do not condemn the document: it is read, its profile is used
        // and no recovery copy is made.
        QTest::newRow("invalid UTF-8 in a text")
            << QByteArray("{\"profiles\":[[\"copy\"]],\"profileNames\":[\"W\xFF\xFEork\"]}") << true << false;
        // The length is given because the first byte is NUL. Without it the array would be empty
        // and this row would merely repeat the empty file.
        QTest::newRow("binary junk") << QByteArray("\x00\x01\xFE{\x7F\x80[\"", 9) << false << true;
        // A file of zero bytes is still a stored document that cannot be read, so even it gets a
        // recovery copy, which is empty too.
        QTest::newRow("empty file") << QByteArray() << false << true;
        QTest::newRow("JSON that is not an object") << QByteArray(R"([["copy"]])") << false << true;
    }
    void storedBytesOutcome() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(bool, recovered);
        FileSettingsStore settings(folder());
        QVERIFY(settings.setData(configurationKey,
                                 std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        const QString document = settings.filePath(configurationKey);

        ShortcutStore store(settings);
        const std::set<std::string> profile1 = store.saved().profiles[0];
        // Each readable row lists only "copy" in its first profile, hence 1; unreadable bytes fall
        // back to the full built-in set.
        QCOMPARE(profile1.size(), readable ? 1U : builtInShortcuts().size());
        // Opening the store must leave the bytes alone even when it cannot read them; only a save
        // may replace them.
        QCOMPARE(readBytes(document), std::optional<QByteArray>(bytes));

        store.setShortcutVisible("paste", true);
        QVERIFY(store.save());
        // Checked in both directions: a document that could be read must not leave a recovery copy
        // behind.
        QCOMPARE(settings.contains(recoveryKey), recovered);
        if (recovered) {
            QCOMPARE(readBytes(settings.filePath(recoveryKey)), std::optional<QByteArray>(bytes));
        }
        const auto saved = decodeDocument(settings.data(configurationKey).value());
        QVERIFY(saved.has_value());
        QVERIFY(saved->profiles[0].contains("paste"));
    }

    // Something under the document's name that cannot be read is neither replaced at start-up nor
    // by a save, which fails instead.
    void unreadableDocumentStopsTheSave_data() {
        QTest::addColumn<bool>("directory");
        QTest::newRow("a directory in the file's place") << true;
        QTest::newRow("a file without read permission") << false;
    }
    void unreadableDocumentStopsTheSave() {
        QFETCH(bool, directory);
        // Only the permission row depends on modes; a directory cannot be read as a file by
        // anyone, so that row runs in every case.
        if (!directory && !modesBind_) {
            QSKIP("file modes do not bind this process");
        }
        FileSettingsStore settings(folder());
        const QString document = settings.filePath(configurationKey);
        QVERIFY(QDir().mkpath(folder()));
        if (directory) {
            QVERIFY(QDir().mkdir(document));
        } else {
            QVERIFY(writeBytes(document, R"({"profiles":[["copy"]]})"));
            // Write-only. Replacing a file by renaming another over it needs rights on the folder
            // alone, so the file system would not prevent the loss; the store itself has to
            // refuse.
            QVERIFY(QFile::setPermissions(document, QFile::WriteOwner));
        }
        // contains reports that something is there, not that it can be read. This is what
        // separates the case from a first start with no document.
        QVERIFY(settings.contains(configurationKey));

        ShortcutStore store(settings);
        QCOMPARE(store.saved().profiles[0].size(), builtInShortcuts().size());
        store.setShortcutVisible("copy", false);
        QVERIFY(!store.save());
        QVERIFY(store.saveError().has_value());
        QVERIFY(store.hasUnsavedChanges());

        QCOMPARE(QFileInfo(document).isDir(), directory);
        // There are no bytes to copy, so no recovery file may appear that would suggest they had
        // been kept.
        QVERIFY(!settings.contains(recoveryKey));
        if (!directory) {
            QCOMPARE(permissionsOf(document), QFile::WriteOwner);
            // Reading is allowed again only now, after the mode has been compared, so that the
            // bytes can be checked as well.
            QVERIFY(QFile::setPermissions(document, ownerReadWrite));
            QCOMPARE(readBytes(document), std::optional<QByteArray>(R"({"profiles":[["copy"]]})"));
        }
    }

    // Another program replaces the document while the app runs: the save reads it fresh and keeps
    // the unreadable replacement as the recovery copy.
    void documentReplacedBehindTheStoreIsPreserved() {
        FileSettingsStore settings(folder());
        ShortcutStore store(settings);
        // Building a ShortcutStore over an empty folder has already written a document, without
        // any save call. The next line therefore replaces an existing file.
        QVERIFY(settings.contains(configurationKey));
        QVERIFY(writeBytes(settings.filePath(configurationKey), "replaced: not a document"));
        store.setShortcutVisible("copy", false);
        QVERIFY(store.save());
        QCOMPARE(settings.data(recoveryKey), std::optional<std::string>("replaced: not a document"));
        QVERIFY(decodeDocument(settings.data(configurationKey).value()).has_value());
    }

    // A process killed at any moment of a save leaves the old or the new document, whole. Each
    // round forks a copy of this process that saves again and again until it is killed: at once
    // in even rounds, after its first completed save in odd ones.
    void killedWhileSavingLeavesAWholeDocument() {
        // A killed process loses nothing from the page cache, so the disk adds only waiting for
        // its syncs: the rounds run in memory where the system offers it.
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        QTemporaryDir memory(base + QStringLiteral("/marlume-XXXXXX"));
        QVERIFY(memory.isValid());
        const QString folder = memory.filePath(QStringLiteral("Marlume"));
        FileSettingsStore settings(folder);
        QVERIFY(settings.setData(configurationKey,
                                 *encodeDocument(configurationWithShortcuts(userShortcutCount))));
        ShortcutStore store(settings);
        QElapsedTimer timer;
        timer.start();
        // Renaming the profile gives the save a real change to write, so the time measured is that
        // of a full document.
        store.renameActiveProfile("first");
        QVERIFY(store.save());
        // The length of one save in microseconds, kept between 1 and 50 ms: a save of 0.3 ms
        // counts as 1000 and one of 80 ms as 50000. This bounds the random delay before each kill.
        const qint64 saveMicroseconds = std::clamp<qint64>(timer.nsecsElapsed() / 1000, 1000, 50'000);

        // A fixed seed makes the random sequence the same in each run, though the delays still
        // scale with the measured save time.
        std::mt19937 random(13);
        std::uniform_int_distribution<qint64> delay(0, saveMicroseconds);
        std::string previous = settings.data(configurationKey).value();
        for (int round = 0; round < 100; ++round) {
            // A new pipe for each round, so that a byte left over from an earlier child cannot
            // pass for a completed save.
            int saved[2];
            QCOMPARE(pipe(saved), 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The child leaves this loop only by being killed or through _exit, so it never
                // runs on into the parent's part of the test.
                for (int save = 0;; ++save) {
                    // Names such as "7-0" and "7-1" differ across rounds and saves, so every save
                    // has a changed document to write.
                    store.renameActiveProfile(std::to_string(round) + "-" + std::to_string(save));
                    if (!store.save()) {
                        // _exit skips the exit handlers and buffered output that the child
                        // inherited from the test process.
                        _exit(1);
                    }
                    [[maybe_unused]] const auto written = write(saved[1], "s", 1);
                }
            }
            ::close(saved[1]);
            const bool afterASave = round % 2 == 1;
            char byte = 0;
            // Blocks until the first save is done. Because the parent has closed its own writing
            // end, a child that fails before that makes read return 0 instead of leaving the test
            // hanging.
            QVERIFY(!afterASave || read(saved[0], &byte, 1) == 1);
            QThread::usleep(static_cast<unsigned long>(delay(random)));
            ::kill(child, SIGKILL);
            ::close(saved[0]);
            int status = 0;
            // Waits until the child is really gone, so nothing can still change the files while
            // they are checked.
            QCOMPARE(waitpid(child, &status, 0), child);
            // A child that was not ended by a signal left through _exit(1), which means that one
            // of its saves failed.
            QVERIFY2(WIFSIGNALED(status), "a save failed in the child");

            // Read from disk, because the parent's own store knows nothing of what the child
            // saved.
            const auto bytes = settings.data(configurationKey);
            QVERIFY(bytes.has_value());
            const auto document = decodeDocument(*bytes);
            QVERIFY2(document.has_value(), qPrintable(QStringLiteral("damaged in round %1").arg(round)));
            QCOMPARE(document->customizations.size(), std::size_t(userShortcutCount));
            // In odd rounds at least one save was completed, so finding the old bytes would mean
            // that a reported save had been lost. In even rounds the old document is a valid
            // outcome.
            QVERIFY(!afterASave || *bytes != previous);
            previous = *bytes;
            // A killed save may leave its temporary file behind; nothing ever reads it.
            for (const QString& name : temporaryFiles(folder)) {
                // Removed so that leftovers of this large document do not pile up over a hundred
                // rounds.
                QFile::remove(folder + "/" + name);
            }
        }
    }

private:
    // Only a path: init does not create the folder, so a test either lets a store make it or calls
    // mkpath itself.
    QString folder() const { return dir_->filePath("Marlume"); }

    QString configHome_;
    bool modesBind_;
    // Null until the first init, then replaced before every test.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Written by hand because the test object takes constructor arguments, which QTEST_MAIN could not
// pass.
int main(int argc, char** argv) {
    QTemporaryDir configHome;
    if (!configHome.isValid()) {
        return 1;
    }
    // Must come before any store asks for the default folder, or the test would write into the
    // user's own configuration.
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    const bool modesBind = obeyFileModes();
    QCoreApplication app(argc, argv);
    FileSettingsStoreTest test(configHome.path(), modesBind);
    return QTest::qExec(&test, argc, argv);
}

#include "file_settings_store_test.moc"
