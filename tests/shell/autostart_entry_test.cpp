// The autostart entry on disk: what it says, that it alone is written and removed, failures
// reported, and Save in the running app applying the staged toggle to it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_MOC_RUN
#include "shell/AppDelegate.h"
#include "shell/AppIdentity.h"
#include "shell/AutostartEntry.h"
#include "shell/QuitGuard.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"
#endif

#include <unistd.h>

using marlume::AutostartEntry;

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so a comparison with
// expected text fails in both cases.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces existing content but does not create folders, so callers make the folder first. A short
// write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// desktop-file-validate's complaints about the file, or an empty text; absent without the tool.
std::optional<QString> validatorComplaints(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // No value means the check could not run, which differs from an empty text, where the tool ran
    // and had nothing to say.
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, {path});
    process.waitForFinished();
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Warnings printed with exit code 0 are still returned. The prefix keeps a failing run from
    // looking like success when the tool prints nothing.
    return process.exitCode() == 0 ? output.trimmed() : QStringLiteral("failed: ") + output;
}

// The values of key in the [Desktop Entry] group, as written.
QStringList valuesOf(const QByteArray& entry, const QByteArray& key) {
    QStringList values;
    for (const QByteArray& line : entry.split('\n')) {
        // The equals sign right after the key keeps similar keys apart: Name does not match
        // Name[ko]=, and Exec does not match TryExec=. Returning a list lets a key written twice
        // fail the comparison.
        if (line.startsWith(key + '='))
            values.append(QString::fromUtf8(line.mid(key.size() + 1)));
    }
    return values;
}

} // namespace

class AutostartEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A new folder for each test function and data row; the assignment deletes the previous
        // one with its contents.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Makes forCurrentUser() and the running app resolve to the temporary folder, so the tests
        // leave the real autostart folder of whoever runs them untouched.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->path()));
        // Just the path is set. The folder is not created, so write() has to make it, and tests
        // that place files there call mkpath first.
        folder_ = dir_->filePath(QStringLiteral("autostart"));
    }

    void execValueIsQuotedAndEscaped_data() {
        QTest::addColumn<QString>("program");
        // As written in the file (moc cannot read raw strings here, hence the escapes).
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "/usr/bin/marlume"
                               << "\"/usr/bin/marlume\"";
        QTest::newRow("space") << "/opt/my apps/marlume"
                               << "\"/opt/my apps/marlume\"";
        // Two layers of escaping apply. Quoting the argument puts one backslash before the quote,
        // and the desktop file's string rules double that backslash, so a"b is stored as a\\"b.
        // The C++ literal escapes it all once more.
        QTest::newRow("double quote") << "/tmp/a\"b"
                                      << "\"/tmp/a\\\\\"b\"";
        QTest::newRow("dollar and backtick") << "/tmp/$HOME`x`"
                                             << "\"/tmp/\\\\$HOME\\\\`x\\\\`\"";
        // One backslash becomes two by quoting and four by the string rules.
        QTest::newRow("backslash") << "/tmp/a\\b"
                                   << "\"/tmp/a\\\\\\\\b\"";
        // A percent sign starts a field code in Exec, so it is doubled; otherwise %f would be
        // replaced by a file name.
        QTest::newRow("percent, not a field code") << "/tmp/100%f"
                                                   << "\"/tmp/100%%f\"";
        // These are escaped by the string layer alone, so one backslash is written, not two. A raw
        // newline would end the entry's line.
        QTest::newRow("newline and tab") << "/tmp/a\nb\tc"
                                         << "\"/tmp/a\\nb\\tc\"";
        QTest::newRow("Hangul") << "/home/사용자/marlume"
                                << "\"/home/사용자/marlume\"";
    }
    void execValueIsQuotedAndEscaped() {
        QFETCH(QString, program);
        QTEST(marlume::desktopExecValue(program), "value");
    }

    void entryIsTheInstalledOneStartingThisProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << "/usr/local/bin/marlume";
        QTest::newRow("space and quote") << "/opt/my \"apps\"/marlume";
    }
    void entryIsTheInstalledOneStartingThisProgram() {
        QFETCH(QString, program);
        AutostartEntry entry(folder_, program);
        QCOMPARE(entry.filePath(), folder_ + "/org.marlume.Marlume.desktop");
        QVERIFY(!entry.exists());
        // No value means success; a failure returns its reason as text.
        QCOMPARE(entry.write(), std::nullopt);
        QVERIFY(entry.exists());

        const QByteArray text = readFile(entry.filePath());
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.endsWith('\n'));
        QCOMPARE(valuesOf(text, "Exec"), QStringList{marlume::desktopExecValue(program)});
        // TryExec holds a plain path and not a command line, so it has no quotes: the second row
        // stores /opt/my "apps"/marlume as it is, while Exec holds the escaped form.
        QCOMPARE(valuesOf(text, "TryExec"), QStringList{program});
        QCOMPARE(valuesOf(text, "Type"), QStringList{"Application"});
        QCOMPARE(valuesOf(text, "Name"), QStringList{"Marlume"});
        QCOMPARE(valuesOf(text, "Name[ko]"), QStringList{"마를룸"});
        QCOMPARE(valuesOf(text, "Icon"), QStringList{marlume::applicationId()});
        QCOMPARE(valuesOf(text, "StartupWMClass"), QStringList{"Marlume"});
        // A login has no use for the menu's actions, which start `marlume` from PATH.
        QVERIFY(!text.contains("Actions"));
        QVERIFY(!text.contains("[Desktop Action"));
        // Without the validator installed this check is passed over and the test rests on the
        // comparisons above.
        if (const auto complaints = validatorComplaints(entry.filePath()))
            QCOMPARE(*complaints, QString());
    }

    void forCurrentUserStartsTheRunningProgramFromTheConfigFolder() {
        const AutostartEntry entry = AutostartEntry::forCurrentUser();
        QCOMPARE(entry.filePath(), folder_ + "/org.marlume.Marlume.desktop");
        QCOMPARE(entry.write(), std::nullopt);
        QCOMPARE(valuesOf(readFile(entry.filePath()), "TryExec"),
                 QStringList{QCoreApplication::applicationFilePath()});
    }

    void writingAndRemovingLeaveOtherEntriesAlone() {
        QVERIFY(QDir().mkpath(folder_));
        const QByteArray other = "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n";
        QVERIFY(writeFile(folder_ + "/other.desktop", other));
        AutostartEntry entry(folder_, "/usr/bin/marlume");

        QCOMPARE(entry.write(), std::nullopt);
        // The second write finds the entry already there and must replace it without an error or a
        // second file.
        QCOMPARE(entry.write(), std::nullopt);
        // Hidden files are listed too, so a temporary file left behind by write() would show up
        // here.
        QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"org.marlume.Marlume.desktop", "other.desktop"}));
        QCOMPARE(entry.remove(), std::nullopt);
        QVERIFY(!entry.exists());
        QCOMPARE(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"other.desktop"});
        QCOMPARE(readFile(folder_ + "/other.desktop"), other);
        // Removing what is not there is no error.
        QCOMPARE(entry.remove(), std::nullopt);
    }

    void entrySwitchedOffByTheDesktopCountsAsOff_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("plain") << QByteArray("[Desktop Entry]\nExec=marlume\n") << true;
        QTest::newRow("Hidden") << QByteArray("[Desktop Entry]\nExec=marlume\nHidden=true\n") << false;
        QTest::newRow("Hidden=false") << QByteArray("[Desktop Entry]\nHidden=false\n") << true;
        // The spaces around the equals sign are deliberate input: the key must be recognised with
        // them.
        QTest::newRow("GNOME's switch off")
            << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled = false\n") << false;
        // Hidden counts in the main group alone; under an action group it leaves the entry on.
        QTest::newRow("key of another group")
            << QByteArray("[Desktop Entry]\nExec=marlume\n[Desktop Action x]\nHidden=true\n") << true;
    }
    void entrySwitchedOffByTheDesktopCountsAsOff() {
        QFETCH(QByteArray, text);
        QVERIFY(QDir().mkpath(folder_));
        AutostartEntry entry(folder_, "/usr/bin/marlume");
        QVERIFY(writeFile(entry.filePath(), text));
        // A file is on disk in each row, so exists() tells whether the entry is in effect, not
        // whether the file is present, and it must agree with isOn().
        QTEST(entry.exists(), "on");
        QTEST(entry.isOn(), "on");
    }

    void failuresAreReported_data() {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("a file where the folder belongs") << "folder is a file";
        QTest::newRow("a folder where the entry belongs") << "entry is a folder";
        QTest::newRow("read-only folder") << "read-only folder";
    }
    void failuresAreReported() {
        QFETCH(QString, blocker);
        AutostartEntry entry(folder_, "/usr/bin/marlume");
        if (blocker == "folder is a file") {
            // A regular file takes the folder's name, so the folder cannot be created.
            QVERIFY(writeFile(folder_, "x"));
        } else if (blocker == "entry is a folder") {
            // The subfolder keeps the blocking folder from being empty, so it can be neither
            // replaced by a file nor removed as an empty folder.
            QVERIFY(QDir().mkpath(entry.filePath() + "/inside"));
        } else {
            // Root may write to a read-only folder, so write() would succeed and the test would
            // fail for no fault of the entry.
            if (geteuid() == 0)
                QSKIP("permissions do not stop root");
            QVERIFY(QDir().mkpath(folder_));
            QVERIFY(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner));
        }
        const std::optional<QString> reason = entry.write();
        QVERIFY(reason.has_value());
        QVERIFY(!reason->isEmpty());
        QVERIFY(!entry.exists());
        // turn(true) tries the write again and must pass on the same reason, converted to
        // std::string.
        QCOMPARE(entry.turn(true), std::optional<std::string>(reason->toStdString()));
        if (blocker == "entry is a folder")
            QVERIFY(entry.remove().has_value());
        // Gives back write permission so that the temporary folder can be deleted with its
        // contents.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The running app: the settings screen's toggle stages through the store, Save writes or
    // removes the entry, Revert leaves it as it was.
    void saveAppliesTheToggleAndRevertLeavesTheEntry() {
        marlume::MemorySettingsStore settings;
        marlume::AppDelegate delegate(settings);
        delegate.finishLaunching();
        marlume::ShortcutStore& store = delegate.store();
        const AutostartEntry entry = AutostartEntry::forCurrentUser();

        store.stageStartAtLogin(true);
        QVERIFY(store.hasUnsavedChanges());
        store.revertChanges();
        QVERIFY(!entry.exists());
        // Staging and reverting must not even create the autostart folder.
        QVERIFY(!QDir(folder_).exists());

        store.stageStartAtLogin(true);
        // A staged toggle changes nothing on disk until save(); the switch-off below is checked
        // the same way, with the entry still there before saving.
        QVERIFY(!entry.exists());
        QVERIFY(store.save());
        QVERIFY(entry.exists());
        QVERIFY(store.startsAtLogin());
        QVERIFY(!store.hasUnsavedChanges());

        store.stageStartAtLogin(false);
        QVERIFY(entry.exists());
        QVERIFY(store.save());
        QVERIFY(!entry.exists());
        QVERIFY(!store.startsAtLogin());
    }

    void quitAsksAboutAStagedToggleAndSaveAndQuitWritesTheEntry() {
        marlume::MemorySettingsStore settings;
        marlume::ShortcutStore store(settings);
        AutostartEntry entry(folder_, "/usr/bin/marlume");
        // The store gets a pointer to the test's own entry, so this test needs no AppDelegate.
        store.setLoginStartup(&entry);
        store.stageStartAtLogin(true);
        int asked = 0;
        // The prompt callback answers with a number, and 0 picks saving and quitting.
        const int saveAndQuit = 0;
        marlume::QuitGuard guard(
            store,
            [&](const marlume::QuitPrompt&) {
                ++asked;
                return saveAndQuit;
            },
            [] {});
        // The save happens inside mayQuit(), before it returns true. The staged toggle is the sole
        // change here, so being asked once shows that it counts as unsaved by itself.
        QVERIFY(guard.mayQuit());
        QCOMPARE(asked, 1);
        QVERIFY(entry.exists());
    }

private:
    // Owns the folder on disk and deletes it when replaced or destroyed; folder_ is a path inside
    // it and is valid no longer than that.
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
};

QTEST_MAIN(AutostartEntryTest)
#include "autostart_entry_test.moc"
