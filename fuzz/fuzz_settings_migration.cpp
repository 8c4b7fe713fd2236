// Feeds arbitrary bytes, as the INI settings file of an earlier release, to the migration into the
// file store. Migrating must never fail hard, must set the old file aside byte for byte, and the
// configuration store must then start from whatever was moved.
#include "shell/FileSettingsStore.h"
#include "shell/LegacySettingsMigration.h"
#include "store/ShortcutStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// On a memory file system where there is one, so the store's disk syncs cost nothing.
QTemporaryDir& workRoot() {
    static QTemporaryDir root(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                  ? QStringLiteral("/dev/shm/marlume-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/marlume-fuzz-XXXXXX"));
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marlume;
    static int run = 0;
    check(workRoot().isValid());
    // A fresh folder each time: QSettings caches what it read per file name.
    QDir folder(workRoot().filePath(QString::number(run++)));
    check(folder.mkpath(QStringLiteral(".")));
    const QByteArray old(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(folder.filePath(QStringLiteral("Marlume.conf")));
        check(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }

    FileSettingsStore settings(folder.path());
    migrateLegacySettings(settings);
    check(!QFileInfo::exists(folder.filePath(QStringLiteral("Marlume.conf"))));
    QFile aside(folder.filePath(QStringLiteral("Marlume.conf.migrated")));
    check(aside.open(QIODevice::ReadOnly) && aside.readAll() == old);

    ShortcutStore store(settings);
    check(store.saved().profiles.size() == profileCount);
    check(store.activeProfile() >= 0 && store.activeProfile() < static_cast<int>(profileCount));
    check(settings.contains(configurationKey));

    folder.removeRecursively();
    return 0;
}
