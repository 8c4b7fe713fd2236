/*
 * Gives each store test a fresh ShortcutStore over a MemorySettingsStore, with helpers to stage
 * shortcuts and look at the outcome. add() goes through commitShortcut(), and the lookups read
 * currentConfiguration(). For an operation that must be refused, a test takes a snapshot() before
 * and after it and compares the two.
 */
#pragma once

#include "support/LanguageScope.h"

#include "model/Shortcut.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marlume::test {

// Everything a rejected operation must leave as it was.
struct StoreSnapshot {
    std::optional<ShortcutConfiguration> pending;
    bool editing;
    std::optional<std::string> category;
    std::string query;
    std::optional<std::string> saveError;

    // Memberwise, so a new field is compared without more work, but snapshot() has to fill it too,
    // in declaration order.
    bool operator==(const StoreSnapshot&) const = default;
};

// A store over an in-memory settings store, English interface, with helpers to stage shortcuts.
class StoreFixture : public ::testing::Test {
protected:
    StoreSnapshot snapshot() const {
        return {store->pending(), store->editing(), store->category(), store->query(), store->saveError()};
    }

    // Stages a new user-created shortcut and returns its id.
    std::string add(const std::string& title, const std::string& keys, const std::string& category,
                    const std::string& collection) {
        const auto id = store->commitShortcut(std::nullopt, title, keys, category, collection);
        EXPECT_TRUE(id.has_value()) << title;
        return id.value_or("");
    }

    const std::vector<Shortcut>& customizations() const {
        return store->currentConfiguration().customizations;
    }

    const Shortcut* customization(const std::string& id) const {
        const auto& list = customizations();
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const Shortcut& s) { return s.id == id; });
        // Points into the store's list, so don't keep it across a change to the store.
        return found != list.end() ? &*found : nullptr;
    }

    bool visibleIn(int profile, const std::string& id) const {
        // at() throws for a profile out of range; a negative one becomes a huge index in the cast
        // and throws too.
        return store->currentConfiguration().profiles.at(static_cast<std::size_t>(profile)).contains(id);
    }

    bool visibleAnywhere(const std::string& id) const {
        const auto& profiles = store->currentConfiguration().profiles;
        return std::any_of(profiles.begin(), profiles.end(),
                           [&](const auto& set) { return set.contains(id); });
    }

    LanguageScope english{false};
    // Declared before the store, which is built on it and has to be destroyed first.
    MemorySettingsStore settings;
    std::unique_ptr<ShortcutStore> store = std::make_unique<ShortcutStore>(settings);
};

} // namespace marlume::test
