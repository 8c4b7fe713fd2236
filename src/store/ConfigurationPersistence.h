#pragma once

#include "model/Shortcut.h"
#include "store/SettingsStore.h"

#include <string_view>

namespace marlume {

struct LoadedConfiguration {
    ShortcutConfiguration saved;
    int activeProfile = 0;
};

// Reads the stored configuration at start-up, migrating the older two-key layout or starting
// from the defaults. Never fails; writes the document only when the key held nothing.
LoadedConfiguration loadConfiguration(SettingsStore& settings);

// Writes a new document, first preserving an unreadable stored one under the recovery key.
// False when a write failed; an unreadable document is then never overwritten.
bool writeSavedDocument(SettingsStore& settings, std::string_view bytes);

} // namespace marlume
