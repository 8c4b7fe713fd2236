// The one-time move from the INI file of earlier releases to the file store. The files under
// data/ were written by the previous release's settings store.
#include "support/SettingsFiles.h"

#include "shell/FileSettingsStore.h"
#include "shell/LegacySettingsMigration.h"
#include "store/ShortcutStore.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace marlume;
using namespace marlume::test;

using Mutation = std::function<QByteArray(QByteArray)>;
// Lets a std::function be the type of a data column, so that each row can carry its own way of
// damaging the file.
Q_DECLARE_METATYPE(Mutation)

namespace {

// The recovery copy in release-document.conf: NUL, ill-formed UTF-8 and INI specials.
const char releaseRecoveryText[] = "{\"profiles\":\0\xFF\xFE [x] = ; \"q\" \\ \n@ByteArray(x)";
// The length is passed because the text contains a NUL, at which a plain C string would end. The
// minus one drops the terminator that the compiler appends.
const std::string releaseRecovery(releaseRecoveryText, sizeof releaseRecoveryText - 1);

// Looks for the prefix right after a newline, so a match in the middle of a line does not count,
// then removes that line with its own newline. In "a\nb=1\nc\n" with prefix "b" the start is 2 and
// four bytes go, leaving "a\nc\n". The line has to exist below the first one and end in a newline.
QByteArray withoutLine(QByteArray file, const QByteArray& prefix) {
    const qsizetype start = file.indexOf("\n" + prefix) + 1;
    return file.remove(start, file.indexOf('\n', start) + 1 - start);
}

} // namespace

// Each test puts an old INI file into a fresh folder, runs migrateLegacySettings with a
// FileSettingsStore on that same folder, and checks both the stored values and where the old file
// went. Several tests then open a ShortcutStore on the result, since migrated values are only
// useful if it can read them.
class LegacySettingsMigrationTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The new directory matters because migrated
    // files are numbered by what is already there; leftovers would change the expected names.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir().mkpath(folder()));
    }

    void releaseFileMovesOnceAndStaysAside() {
        const QByteArray old = fixture("release-document.conf");
        QVERIFY(writeBytes(oldFile(), old));
        FileSettingsStore settings(folder());
        migrateLegacySettings(settings);

        QVERIFY(!QFileInfo::exists(oldFile()));
        // The file set aside must hold the old bytes unchanged, as it is the user's original.
        QCOMPARE(readBytes(oldFile() + ".migrated"), std::optional<QByteArray>(old));
        QCOMPARE(settings.data(recoveryKey), std::optional<std::string>(releaseRecovery));
        QCOMPARE(settings.integer(activeProfileKey), 2LL);
        // Kept so that the later checks can tell whether opening the store or migrating again
        // altered the document.
        const auto document = settings.data(configurationKey);
        QVERIFY(document.has_value());

        ShortcutStore store(settings);
        QCOMPARE(store.activeProfile(), 2);
        const auto& customizations = store.saved().customizations;
        QCOMPARE(customizations.size(), std::size_t(3));
        QCOMPARE(customizations[0].title, std::string("Merge \"layers\" = ; # [x] \\ down"));
        QCOMPARE(customizations[1].title, std::string("새 창 열기"));
        // The third name is empty and the fourth contains a comma; neither may be dropped or split
        // on the way.
        QCOMPARE(store.saved().profileNames,
                 (std::optional<std::vector<std::string>>{{"집", "Work", "", "Profile, four"}}));
        QCOMPARE(currentPreferences(store.saved()).fontSize, 15.0);
        QCOMPARE(store.saved().profiles[2],
                 std::set<std::string>{"custom.0A1B2C3D-0000-4000-8000-000000000002"});
        // A readable document is not rewritten at start-up.
        QCOMPARE(settings.data(configurationKey), document);

        // A second start finds nothing left to move.
        migrateLegacySettings(settings);
        QCOMPARE(settings.data(configurationKey), document);
        // A second move would have taken the next free name, so the absence of this file shows
        // that nothing was moved twice.
        QVERIFY(!QFileInfo::exists(oldFile() + ".migrated.2"));
    }

    void olderLayoutMovesAndBecomesADocument() {
        QVERIFY(writeBytes(oldFile(), fixture("release-older-layout.conf")));
        FileSettingsStore settings(folder());
        migrateLegacySettings(settings);
        // The migration hands over the old list under its old key, in its old order; it is the
        // ShortcutStore opened below that is checked for profiles.
        QCOMPARE(settings.stringList(legacyVisibleIdsKey),
                 (std::optional<std::vector<std::string>>{{"copy", "paste", "custom.A"}}));
        // An undamaged file with no recovery copy of its own must not give rise to one.
        QVERIFY(!settings.contains(recoveryKey));

        ShortcutStore store(settings);
        QCOMPARE(store.activeProfile(), 3);
        QCOMPARE(store.saved().profiles[0], (std::set<std::string>{"copy", "paste", "custom.A"}));
        QCOMPARE(store.saved().customizations.size(), std::size_t(1));
        QCOMPARE(store.saved().customizations[0].title, std::string("Open, then close"));
        // Nothing here calls save(), yet by now the store must hold a document that decodes.
        QVERIFY(decodeDocument(settings.data(configurationKey).value()).has_value());
    }

    // A damaged file gives what can be read; its raw bytes become the recovery copy unless the
    // file carried one, and the file itself stays aside unchanged.
    void damagedFileMigratesWhatItCan_data() {
        // documentReadable decides whether three customizations or none are expected.
        // rawBytesRecovered decides whether the recovery copy is the whole damaged file or the one
        // the file already carried.
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<bool>("documentReadable");
        QTest::addColumn<bool>("rawBytesRecovered");
        // One bad line costs nothing else: the document is still read, and the recovery copy in
        // the file wins over the raw bytes.
        QTest::newRow("a line that does not parse") << Mutation([](QByteArray file) {
            return file.replace("[General]\n", "[General]\nthis line says nothing\n");
        }) << true << false;
        // The same damage without a recovery copy: the document is readable all the same, but the
        // raw bytes are kept because of the line that was not understood.
        QTest::newRow("a line that does not parse, no earlier recovery") << Mutation([](QByteArray file) {
            file = withoutLine(file, "profileConfiguration.v1.recovery");
            return file.replace("[General]\n", "[General]\nthis line says nothing\n");
        }) << true << true;
        // Cuts the file 40 bytes after the start of the customizations key, inside the document.
        // The raw bytes are expected as the recovery copy, so what remains no longer supplies an
        // earlier one.
        QTest::newRow("document line cut short")
            << Mutation([](QByteArray file) { return file.left(file.indexOf("\"customizations") + 40); })
            << false << true;
        // With its marker misspelt, the value no longer reads as a byte array, so the document
        // counts as unreadable although its text is still there.
        QTest::newRow("damaged prefix, no earlier recovery") << Mutation([](QByteArray file) {
            return withoutLine(file.replace("v1=\"@ByteArray(", "v1=\"@ByteArr("),
                               "profileConfiguration.v1.recovery");
        }) << false << true;
        // The earlier recovery copy stays even though the document is lost; the damaged original
        // survives only in the file set aside.
        QTest::newRow("damaged prefix beside an earlier recovery")
            << Mutation([](QByteArray file) { return file.replace("v1=\"@ByteArray(", "v1=\"@ByteArr("); })
            << false << false;
        // The equals sign ends the key in the second prefix, so it cannot match the longer
        // recovery key. The replacement is a bare value without the byte-array wrapper.
        QTest::newRow("document edited by hand, no earlier recovery") << Mutation([](QByteArray file) {
            file = withoutLine(file, "profileConfiguration.v1.recovery");
            return withoutLine(file, "profileConfiguration.v1=") +
                   "profileConfiguration.v1={\"profiles\":[[]]}\n";
        }) << false << true;
        // Damage to this one value must affect neither the document nor the recovery copy.
        QTest::newRow("active profile that is no number")
            << Mutation([](QByteArray file) { return file.replace("activeProfile=2", "activeProfile=two"); })
            << true << false;
    }
    void damagedFileMigratesWhatItCan() {
        QFETCH(Mutation, mutation);
        QFETCH(bool, documentReadable);
        QFETCH(bool, rawBytesRecovered);
        const QByteArray old = mutation(fixture("release-document.conf"));
        QVERIFY(writeBytes(oldFile(), old));
        FileSettingsStore settings(folder());
        migrateLegacySettings(settings);

        QCOMPARE(readBytes(oldFile() + ".migrated"), std::optional<QByteArray>(old));
        QVERIFY(!QFileInfo::exists(oldFile()));
        const auto recovery = settings.data(recoveryKey);
        QCOMPARE(recovery,
                 std::optional<std::string>(rawBytesRecovered ? old.toStdString() : releaseRecovery));

        ShortcutStore store(settings);
        QCOMPARE(store.saved().customizations.size(), std::size_t(documentReadable ? 3 : 0));
        // Saving works whatever the old file held, and keeps the recovery copy.
        store.setShortcutVisible("copy", false);
        QVERIFY(store.save());
        QCOMPARE(settings.data(recoveryKey), recovery);
    }

    // The decision is made key by key: the two values already present stay, the missing recovery
    // copy is still filled in, and the old file is moved aside. Even "mine", which is no document,
    // is left alone.
    void valuesInTheStoreAreNeverReplaced() {
        QVERIFY(writeBytes(oldFile(), fixture("release-document.conf")));
        FileSettingsStore settings(folder());
        QVERIFY(settings.setData(configurationKey, "mine"));
        QVERIFY(settings.setInteger(activeProfileKey, 1));
        migrateLegacySettings(settings);
        QCOMPARE(settings.data(configurationKey), std::optional<std::string>("mine"));
        QCOMPARE(settings.integer(activeProfileKey), 1LL);
        QCOMPARE(settings.data(recoveryKey), std::optional<std::string>(releaseRecovery));
        QVERIFY(QFileInfo::exists(oldFile() + ".migrated"));
    }

    // When the name .migrated is taken, the next file gets .migrated.2, so an earlier original is
    // not overwritten.
    void anEarlierMigratedFileIsKept() {
        QVERIFY(writeBytes(oldFile() + ".migrated", "earlier"));
        QVERIFY(writeBytes(oldFile(), fixture("release-older-layout.conf")));
        FileSettingsStore settings(folder());
        migrateLegacySettings(settings);
        QCOMPARE(readBytes(oldFile() + ".migrated"), std::optional<QByteArray>("earlier"));
        QCOMPARE(readBytes(oldFile() + ".migrated.2"),
                 std::optional<QByteArray>(fixture("release-older-layout.conf")));
    }

    void failedCopyLeavesTheOldFileForTheNextStart() {
        QVERIFY(writeBytes(oldFile(), fixture("release-document.conf")));
        // The second argument stands in for the write call and returns -1, the error result of
        // QIODevice::write, so nothing can be stored. The old file must then keep its name, or the
        // next start would not find it.
        FileSettingsStore failing(folder(), [](QIODevice&, const char*, qint64) { return qint64(-1); });
        migrateLegacySettings(failing);
        QCOMPARE(readBytes(oldFile()), std::optional<QByteArray>(fixture("release-document.conf")));
        QVERIFY(!QFileInfo::exists(oldFile() + ".migrated"));

        // Stands for the next start, with working writes: the file left behind is now moved after
        // all.
        FileSettingsStore settings(folder());
        migrateLegacySettings(settings);
        QCOMPARE(settings.integer(activeProfileKey), 2LL);
        QVERIFY(QFileInfo::exists(oldFile() + ".migrated"));
    }

private:
    // The old INI file lies in the same folder that the new store uses.
    QString folder() const { return dir_->filePath("Marlume"); }
    QString oldFile() const { return folder() + "/Marlume.conf"; }
    // A fixture that cannot be read gives an empty array instead of stopping the test at this
    // point.
    static QByteArray fixture(const char* name) {
        return readBytes(QFINDTESTDATA(QStringLiteral("data/") + name)).value_or(QByteArray());
    }

    // Held by pointer so that init can put a new directory in place of the old one, which is
    // deleted at that moment.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(LegacySettingsMigrationTest)
#include "legacy_settings_migration_test.moc"
