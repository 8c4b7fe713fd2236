/*
 * Keeps one variant per key in a map, so a write replaces an earlier value of another type, and a
 * read asking for a type the key does not hold gets the same answer as for a missing key. setData
 * and setInteger count the attempt before they look at the failure switch.
 */
#include "store/SettingsStore.h"

#include <utility>

namespace marlume {

std::optional<std::string> MemorySettingsStore::data(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* bytes = std::get_if<std::string>(&found->second)) {
        return *bytes;
    }
    return std::nullopt;
}

bool MemorySettingsStore::setData(const std::string& key, std::string_view bytes) {
    ++writeCount_;
    if (failWrites_) {
        return false;
    }
    // The bytes are copied, so the caller's buffer need not outlive the call.
    values_[key] = std::string(bytes);
    return true;
}

std::optional<std::vector<std::string>> MemorySettingsStore::stringList(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* list = std::get_if<std::vector<std::string>>(&found->second)) {
        return *list;
    }
    return std::nullopt;
}

long long MemorySettingsStore::integer(const std::string& key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    // A stored 0 and a missing or differently typed value all read as 0; contains tells whether
    // the key is there.
    if (const auto* value = std::get_if<long long>(&found->second)) {
        return *value;
    }
    return 0;
}

bool MemorySettingsStore::setInteger(const std::string& key, long long value) {
    ++writeCount_;
    if (failWrites_) {
        return false;
    }
    values_[key] = value;
    return true;
}

void MemorySettingsStore::setStringList(const std::string& key, std::vector<std::string> list) {
    values_[key] = std::move(list);
}

void MemorySettingsStore::setFailWrites(bool fail) {
    failWrites_ = fail;
}

} // namespace marlume
