#pragma once

#include "store/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace marlume {

// The per-user settings file ($XDG_CONFIG_HOME/Marlume/Marlume.conf, INI). Every write is synced
// to disk at once; a write that does not reach the file reports failure and leaves the value
// that was there before.
class QtSettingsStore final : public SettingsStore {
public:
    // The standard per-user file of the application.
    QtSettingsStore();
    // An explicit file, e.g. a private copy.
    explicit QtSettingsStore(const QString& filePath);
    ~QtSettingsStore() override;

    std::optional<std::string> data(const std::string& key) override;
    bool setData(const std::string& key, std::string_view bytes) override;
    std::optional<std::vector<std::string>> stringList(const std::string& key) override;
    long long integer(const std::string& key) override;
    bool setInteger(const std::string& key, long long value) override;

    QString fileName() const;

private:
    bool write(const std::string& key, const QVariant& value);
    std::unique_ptr<QSettings> open() const;

    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace marlume
