#pragma once

#include "store/SettingsStore.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

namespace marlume {

// The per-user settings: one file per key, "<key>.json", in $XDG_CONFIG_HOME/Marlume/. Data values
// are the file's raw bytes (so the configuration document is a readable JSON file); integers and
// string lists are small JSON texts. Files are private to the user (0600 in a 0700 folder).
//
// A write replaces its file atomically: the new bytes go to a temporary file that must take every
// byte, reach the disk (fsync) and be renamed over the old one; anything less fails the write and
// leaves the old file as it was. Nothing is cached: every read sees the file as it is on disk now,
// also when another program replaced it.
class FileSettingsStore final : public SettingsStore {
public:
    // Writes len bytes to the open temporary file; returns how many it took, or -1 on an error.
    // Tests give their own to provoke short and failed writes.
    using WriteFunction = std::function<qint64(QIODevice& file, const char* bytes, qint64 len)>;

    // $XDG_CONFIG_HOME/Marlume (~/.config/Marlume when unset).
    static QString defaultDirectory();

    FileSettingsStore();
    explicit FileSettingsStore(QString directory, WriteFunction write = {});

    std::optional<std::string> data(const std::string& key) override;
    bool setData(const std::string& key, std::string_view bytes) override;
    std::optional<std::vector<std::string>> stringList(const std::string& key) override;
    long long integer(const std::string& key) override;
    bool setInteger(const std::string& key, long long value) override;
    bool contains(const std::string& key) const override;

    bool setStringList(const std::string& key, const std::vector<std::string>& list);

    const QString& directory() const { return directory_; }
    QString filePath(const std::string& key) const;

private:
    bool writeFile(const std::string& key, std::string_view bytes);
    bool makeDirectory() const;

    QString directory_;
    WriteFunction write_;
};

} // namespace marlume
