/*
 * Keeps each setting in a file of its own and reads it from disk on every request. Typed reads
 * pass through readFile() and readJson(), which turn a missing, unreadable or malformed file into
 * an absent value. All setters end in writeFile(), where the order of steps matters: folder,
 * temporary file, permissions, bytes, sync, rename. Failures are logged and returned as false or
 * absent, not thrown.
 */
#include "shell/FileSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace marlume {

namespace {

Q_LOGGING_CATEGORY(settingsLog, "marlume.settings")

constexpr QFileDevice::Permissions privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit for its owner to reach the files inside.
constexpr QFileDevice::Permissions privateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions sharedBits = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;

// The default WriteFunction; it returns the count taken, or -1 on an error, as QIODevice::write
// does.
qint64 writeToDevice(QIODevice& file, const char* bytes, qint64 len) {
    return file.write(bytes, len);
}

// fsync, retried when a signal interrupts it.
bool syncToDisk(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// The file's bytes; absent when there is no file or it cannot be read (said on stderr).
std::optional<std::string> readFile(const QString& path) {
    QFile file(path);
    // A file that does not exist is an ordinary case and stays silent; one that exists but cannot
    // be opened is logged.
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo(path).exists()) {
            qCWarning(settingsLog, "cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        }
        return std::nullopt;
    }
    std::string bytes;
    // The size is only a first guess; the loop reads until the end. A 10-byte file fills the
    // buffer, which grows to 4106, then a read of 0 ends the loop and the string is cut back to
    // 10.
    bytes.resize(static_cast<std::size_t>(file.size()));
    qint64 filled = 0;
    for (;;) {
        if (static_cast<std::size_t>(filled) == bytes.size()) {
            // The file may have grown since its size was taken.
            bytes.resize(bytes.size() + 4096);
        }
        // The room left is never zero here, so a result of 0 means the end of the file and not a
        // full buffer.
        const qint64 read = file.read(bytes.data() + filled, static_cast<qint64>(bytes.size()) - filled);
        if (read < 0) {
            qCWarning(settingsLog, "cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        filled += read;
    }
    bytes.resize(static_cast<std::size_t>(filled));
    return bytes;
}

std::optional<nlohmann::json> readJson(const std::optional<std::string>& bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    // With exceptions off, malformed or empty text yields a discarded value, which must be tested
    // for before use.
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString FileSettingsStore::defaultDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Marlume"));
}

FileSettingsStore::FileSettingsStore()
    : FileSettingsStore(defaultDirectory()) {}

// An empty function is replaced by writeToDevice, so writeFile() can call write_ without checking
// it.
FileSettingsStore::FileSettingsStore(QString directory, WriteFunction write)
    : directory_(std::move(directory))
    , write_(write ? std::move(write) : WriteFunction(writeToDevice)) {}

QString FileSettingsStore::filePath(const std::string& key) const {
    // Percent-encoding keeps any key inside the folder: a slash cannot survive it.
    const QByteArray name = QUrl::toPercentEncoding(QString::fromStdString(key));
    return QDir(directory_).filePath(QString::fromLatin1(name) + QStringLiteral(".json"));
}

std::optional<std::string> FileSettingsStore::data(const std::string& key) {
    return readFile(filePath(key));
}

bool FileSettingsStore::setData(const std::string& key, std::string_view bytes) {
    return writeFile(key, bytes);
}

// All or nothing: one element that is not a string makes the whole list absent. An empty array
// gives an empty list, which is not the same as absent.
std::optional<std::vector<std::string>> FileSettingsStore::stringList(const std::string& key) {
    const auto value = readJson(data(key));
    if (!value || !value->is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    list.reserve(value->size());
    for (const nlohmann::json& element : *value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        list.push_back(element.get<std::string>());
    }
    return list;
}

bool FileSettingsStore::setStringList(const std::string& key, const std::vector<std::string>& list) {
    std::string text;
    try {
        // The strict handler throws on invalid UTF-8 instead of replacing it, and this happens
        // before the disk is touched, so the old list survives.
        text = nlohmann::json(list).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        qCWarning(settingsLog, "cannot store %s: a text is not valid UTF-8", key.c_str());
        return false;
    }
    return writeFile(key, text);
}

// Returns 0 for a missing file, a value such as 3.0 or text, and an integer out of range;
// contains() tells a missing key from a stored 0.
long long FileSettingsStore::integer(const std::string& key) {
    const auto value = readJson(data(key));
    if (!value || !value->is_number_integer()) {
        return 0;
    }
    // The parser holds non-negative integers as unsigned. 9223372036854775808 is one above
    // LLONG_MAX and would turn negative in the conversion below.
    if (value->is_number_unsigned() && value->get<unsigned long long>() > LLONG_MAX) {
        return 0;
    }
    return value->get<long long>();
}

bool FileSettingsStore::setInteger(const std::string& key, long long value) {
    // Plain decimal digits are already valid JSON, so integer() can read them back.
    return writeFile(key, std::to_string(value));
}

bool FileSettingsStore::contains(const std::string& key) const {
    const QFileInfo info(filePath(key));
    // exists() follows a link and is false when its target is gone; the second test makes a
    // dangling link count as present.
    return info.exists() || info.isSymLink();
}

bool FileSettingsStore::makeDirectory() const {
    const QFileInfo info(directory_);
    if (!info.exists()) {
        // Parents are created with the default permissions; only the settings folder itself is
        // made private.
        if (!QDir().mkpath(info.absolutePath()) || !QDir().mkdir(directory_, privateFolder)) {
            qCWarning(settingsLog, "cannot create the settings folder %s", qPrintable(directory_));
            return false;
        }
        return true;
    }
    if (!info.isDir()) {
        qCWarning(settingsLog, "cannot store settings: %s is not a folder", qPrintable(directory_));
        return false;
    }
    // A folder made by an earlier release may be readable by others; the settings are private.
    if ((info.permissions() & sharedBits) && !QFile::setPermissions(directory_, privateFolder)) {
        // Only a warning: the write goes on, and writeFile() restricts the file itself separately.
        qCWarning(settingsLog, "cannot make %s private to its owner", qPrintable(directory_));
    }
    return true;
}

bool FileSettingsStore::writeFile(const std::string& key, std::string_view bytes) {
    const QString path = filePath(key);
    if (!makeDirectory()) {
        return false;
    }
    // Every failure below returns before commit: the temporary file is removed and the old file
    // stays as it was.
    QSaveFile file(path);
    // Unbuffered hands the bytes straight to the descriptor. With Qt's buffer in between, the sync
    // below could run before they had left it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(settingsLog, "cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    // Done while the file is still empty, so the contents are never in a file with wider
    // permissions.
    if (!file.setPermissions(privateFile)) {
        qCWarning(settingsLog, "cannot make %s private: %s", qPrintable(path),
                  qPrintable(file.errorString()));
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 written = write_(file, bytes.data(), size);
    // Catches both a short write and the -1 of an error.
    if (written != size) {
        qCWarning(settingsLog, "cannot write %s: %lld of %lld bytes written: %s", qPrintable(path),
                  static_cast<long long>(written), static_cast<long long>(size),
                  qPrintable(file.errorString()));
        return false;
    }
    // commit syncs too but ignores a failure; a disk that cannot take the bytes must fail the write.
    if (!syncToDisk(static_cast<int>(file.handle()))) {
        qCWarning(settingsLog, "cannot write %s: %s", qPrintable(path), std::strerror(errno));
        return false;
    }
    // The rename comes last, once the bytes are on disk, so a reader finds either the old contents
    // or the complete new ones.
    if (!file.commit()) {
        qCWarning(settingsLog, "cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace marlume
