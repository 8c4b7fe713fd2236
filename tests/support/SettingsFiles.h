#pragma once

// Helpers shared by the tests of the settings files: raw file access, and making a super-user test
// process obey file modes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace marlume::test {

inline std::optional<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray toBytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Files a save left half-made: QSaveFile's temporary files beside the settings.
inline QStringList temporaryFiles(const QString& directory) {
    return QDir(directory).entryList({QStringLiteral("*.json.*")}, QDir::Files | QDir::Hidden);
}

// A super-user reads and writes files whatever their mode; dropping the two overriding
// capabilities makes modes bind this process too. True when they bind now.
inline bool obeyFileModes() {
    if (geteuid() == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0) {
            return false;
        }
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            data[capability / 32].effective &= ~(1U << (capability % 32));
        }
        if (syscall(SYS_capset, &header, data) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace marlume::test
