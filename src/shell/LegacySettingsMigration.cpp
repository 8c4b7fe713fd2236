#include "shell/LegacySettingsMigration.h"

#include "shell/FileSettingsStore.h"
#include "store/ConfigurationDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

namespace {

Q_LOGGING_CATEGORY(migrationLog, "marlume.settings.migration")

std::string toStdString(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A data value as earlier releases wrote it: "@ByteArray(…)". Anything else (a value edited by
// hand, a damaged prefix, a line cut short) reads back as text, whose bytes are still the best
// guess at what was stored; the file then counts as damaged.
std::optional<std::string> bytesOf(const QVariant& value, bool& damaged) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return toStdString(value.toByteArray());
    case QMetaType::QString:
        damaged = true;
        return toStdString(value.toString().toUtf8());
    case QMetaType::QStringList:
        // Unquoted commas split a text into a list.
        damaged = true;
        return toStdString(value.toStringList().join(QLatin1Char(',')).toUtf8());
    default:
        damaged = true;
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> textsOf(const QVariant& value) {
    QStringList list;
    switch (value.typeId()) {
    case QMetaType::QStringList:
        list = value.toStringList();
        break;
    case QMetaType::QString:
        // The INI format cannot tell a one-element list from a plain text.
        list = QStringList{value.toString()};
        break;
    case QMetaType::QVariantList:
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QString) {
                return std::nullopt;
            }
            list.append(element.toString());
        }
        break;
    default:
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& text : list) {
        texts.push_back(text.toStdString());
    }
    return texts;
}

// The old file keeps its name with ".migrated" added, or ".migrated.2" and on when an earlier
// migration left one.
bool setAside(const QString& path) {
    QString target = path + QStringLiteral(".migrated");
    for (int attempt = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++attempt) {
        target = path + QStringLiteral(".migrated.%1").arg(attempt);
    }
    return QFile::rename(path, target);
}

} // namespace

QString legacySettingsPath(const FileSettingsStore& store) {
    return QDir(store.directory()).filePath(QStringLiteral("Marlume.conf"));
}

void migrateLegacySettings(FileSettingsStore& store) {
    const QString path = legacySettingsPath(store);
    if (!QFileInfo(path).isFile()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(migrationLog, "cannot read the earlier settings %s: %s", qPrintable(path),
                  qPrintable(file.errorString()));
        return;
    }
    const QByteArray raw = file.readAll();
    file.close();

    const QSettings old(path, QSettings::IniFormat);
    bool damaged = false;
    bool copied = true;
    const auto copy = [&](const char* key, const auto& write) {
        if (!store.contains(key)) {
            copied = write() && copied;
        }
    };

    for (const char* key : {configurationKey, recoveryKey, legacyCustomizationsKey}) {
        if (!old.contains(QLatin1String(key))) {
            continue;
        }
        const auto bytes = bytesOf(old.value(QLatin1String(key)), damaged);
        if (!bytes) {
            continue;
        }
        if (std::string_view(key) == configurationKey && !isReadableDocument(*bytes)) {
            damaged = true;
        }
        copy(key, [&] { return store.setData(key, *bytes); });
    }
    if (old.contains(QLatin1String(activeProfileKey))) {
        bool isNumber = false;
        const long long active = old.value(QLatin1String(activeProfileKey)).toLongLong(&isNumber);
        if (isNumber) {
            copy(activeProfileKey, [&] { return store.setInteger(activeProfileKey, active); });
        } else {
            damaged = true;
        }
    }
    if (old.contains(QLatin1String(legacyVisibleIdsKey))) {
        if (const auto ids = textsOf(old.value(QLatin1String(legacyVisibleIdsKey)))) {
            copy(legacyVisibleIdsKey, [&] { return store.setStringList(legacyVisibleIdsKey, *ids); });
        } else {
            damaged = true;
        }
    }
    // The status says whether every line parsed; it is known once the file has been read.
    damaged = damaged || old.status() != QSettings::NoError;
    if (damaged) {
        qCWarning(migrationLog, "the earlier settings %s are damaged; their raw bytes are kept",
                  qPrintable(path));
        copy(recoveryKey, [&] { return store.setData(recoveryKey, toStdString(raw)); });
    }

    if (!copied) {
        qCWarning(migrationLog, "could not copy the earlier settings %s; the next start tries again",
                  qPrintable(path));
        return;
    }
    if (!setAside(path)) {
        qCWarning(migrationLog, "cannot rename the earlier settings %s after copying them", qPrintable(path));
    }
}

} // namespace marlume
