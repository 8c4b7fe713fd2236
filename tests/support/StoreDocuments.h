#pragma once

// Helpers for tests that read and write the store's saved document and watch its notifications.

#include "model/Catalog.h"
#include "model/Shortcut.h"
#include "store/ConfigurationDocument.h"
#include "store/ShortcutStore.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace marlume::test {

inline std::set<std::string> builtInIds() {
    std::set<std::string> ids;
    for (const Shortcut& shortcut : builtInShortcuts()) {
        ids.insert(shortcut.id);
    }
    return ids;
}

// Stores a configuration as the saved document, as a previous run would have.
inline void storeDocument(MemorySettingsStore& settings, const ShortcutConfiguration& configuration) {
    settings.setData(configurationKey, *encodeDocument(normalizedConfiguration(configuration)));
}

inline nlohmann::json storedDocument(MemorySettingsStore& settings) {
    return nlohmann::json::parse(settings.data(configurationKey).value());
}

// Counts the store's will-change notifications while alive.
class NotificationCounter {
public:
    explicit NotificationCounter(ShortcutStore& store)
        : subscription_(store.subscribe([this] { ++count; })) {}
    int count = 0;

private:
    Subscription subscription_;
};

} // namespace marlume::test
