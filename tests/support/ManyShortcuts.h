#pragma once

#include "model/Shortcut.h"

#include <string>
#include <utility>

namespace marlume::test {

// Appends `count` user shortcuts, every one visible in the first profile: mixed Korean and English
// titles, 25 categories over 12 app groups, ⇧⌘ and a letter as keys. The large list the settings
// tests and the load and save benchmarks share, so their figures mean the same list.
inline void addManyUserShortcuts(ShortcutConfiguration& configuration, int count) {
    for (int i = 0; i < count; ++i) {
        Shortcut shortcut;
        shortcut.id = "custom.many-" + std::to_string(i);
        shortcut.title = "레이어 " + std::to_string(i) + " 내보내기 in the current document";
        shortcut.category = "Category " + std::to_string(i % 25);
        shortcut.collection = "App " + std::to_string(i % 12);
        shortcut.keys = "⇧⌘" + std::string(1, static_cast<char>('A' + i % 26));
        configuration.profiles[0].insert(shortcut.id);
        configuration.customizations.push_back(std::move(shortcut));
    }
}

// The default configuration with addManyUserShortcuts' `count` shortcuts, normalized.
inline ShortcutConfiguration configurationWithShortcuts(int count) {
    ShortcutConfiguration configuration = defaultConfiguration();
    addManyUserShortcuts(configuration, count);
    return normalizedConfiguration(configuration);
}

} // namespace marlume::test
