#pragma once

#include "model/Shortcut.h"
#include "store/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace marlume {

struct LoadedConfiguration {
    ShortcutConfiguration saved;
    int activeProfile = 0;
    // The stored document when it is known to be readable (read or written here), else empty.
    std::string readableDocument;
};

// The stored document's bytes and the configuration they read as (none when unreadable): the
// costly part of loading, which start-up does on another thread before the store exists.
struct PrereadDocument {
    std::string bytes;
    std::optional<ShortcutConfiguration> saved;
};
PrereadDocument prereadDocument(std::string bytes);

// Reads the stored configuration at start-up, migrating the older two-key layout or starting
// from the defaults. Never fails; writes the document only when nothing at all is stored under
// its key (stored bytes that cannot be read stay for a save to preserve). A preread document
// stands for what is stored under the key: read it after the last write to the key.
LoadedConfiguration loadConfiguration(SettingsStore& settings,
                                      std::optional<PrereadDocument> preread = std::nullopt);

// Writes a new document, first preserving an unreadable stored one under the recovery key.
// False when a write failed or the stored document cannot be read at all; an unreadable document
// is never overwritten without its copy. A stored document equal to knownReadable needs no check.
bool writeSavedDocument(SettingsStore& settings, std::string_view bytes, std::string_view knownReadable = {});

} // namespace marlume
