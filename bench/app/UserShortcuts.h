#pragma once

// The user shortcuts the application benchmarks run with, so every figure means the same list.

#include "model/Shortcut.h"
#include "store/ShortcutStore.h"

#include <string>

namespace marlume::bench {

// Stages `count` user shortcuts in `categories` categories of the default app group, titled
// "User shortcut number N" with ⌘⇧ and a letter as keys, all visible in the first profile.
inline void stageUserShortcuts(ShortcutStore& store, int count, int categories) {
    store.updatePending([count, categories](ShortcutConfiguration& configuration) {
        for (int i = 0; i < count; ++i) {
            Shortcut shortcut;
            shortcut.id = makeCustomId();
            shortcut.category = "Category " + std::to_string(i % categories);
            shortcut.title = "User shortcut number " + std::to_string(i);
            shortcut.keys = "⌘⇧" + std::string(1, static_cast<char>('A' + i % 26));
            configuration.profiles[0].insert(shortcut.id);
            configuration.customizations.push_back(std::move(shortcut));
        }
    });
}

} // namespace marlume::bench
