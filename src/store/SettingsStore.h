#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marlume {

// Keys of the per-user settings store.
inline constexpr const char* configurationKey = "profileConfiguration.v1";
inline constexpr const char* recoveryKey = "profileConfiguration.v1.recovery";
inline constexpr const char* activeProfileKey = "activeProfile";
// The older two-key layout, read only when there is no readable document.
inline constexpr const char* legacyVisibleIdsKey = "visibleShortcutIDs";
inline constexpr const char* legacyCustomizationsKey = "shortcutCustomizations";

// The small key-value interface the configuration store persists through. Writes report whether
// the value reached permanent storage.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The bytes under key; absent when there are none or the value is not bytes.
    virtual std::optional<std::string> data(const std::string& key) = 0;
    virtual bool setData(const std::string& key, std::string_view bytes) = 0;
    // The texts under key; absent when the value is not a list of texts.
    virtual std::optional<std::vector<std::string>> stringList(const std::string& key) = 0;
    // The integer under key; 0 when there is none.
    virtual long long integer(const std::string& key) = 0;
    virtual bool setInteger(const std::string& key, long long value) = 0;
    // Whether anything at all is stored under key, also a value that cannot be read.
    virtual bool contains(const std::string& key) const = 0;
};

// An in-memory settings store, for tests and tools.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<std::string> data(const std::string& key) override;
    bool setData(const std::string& key, std::string_view bytes) override;
    std::optional<std::vector<std::string>> stringList(const std::string& key) override;
    long long integer(const std::string& key) override;
    bool setInteger(const std::string& key, long long value) override;
    bool contains(const std::string& key) const override { return values_.count(key) != 0; }

    void setStringList(const std::string& key, std::vector<std::string> list);
    // While set, every write fails and stores nothing.
    void setFailWrites(bool fail);
    // How many writes were attempted, failed ones included.
    int writeCount() const { return writeCount_; }

private:
    using Value = std::variant<std::string, long long, std::vector<std::string>>;
    std::map<std::string, Value> values_;
    bool failWrites_ = false;
    int writeCount_ = 0;
};

} // namespace marlume
