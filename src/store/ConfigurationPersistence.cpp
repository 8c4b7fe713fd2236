#include "store/ConfigurationPersistence.h"

#include "model/Catalog.h"
#include "model/Text.h"
#include "store/ConfigurationDocument.h"

namespace marlume {

namespace {

// The configuration of the older layout: one visible set and a list of customizations.
ShortcutConfiguration legacyConfiguration(SettingsStore& settings) {
    std::set<std::string> visible;
    if (const auto ids = settings.stringList(legacyVisibleIdsKey)) {
        for (const std::string& id : *ids) {
            visible.insert(toNFC(id));
        }
    } else {
        for (const Shortcut& shortcut : builtInShortcuts()) {
            visible.insert(shortcut.id);
        }
    }
    std::vector<Shortcut> customizations;
    if (const auto bytes = settings.data(legacyCustomizationsKey)) {
        customizations = decodeShortcutList(*bytes).value_or(std::vector<Shortcut>{});
    }
    ShortcutConfiguration configuration;
    configuration.profiles = {std::move(visible), {}, {}, {}};
    configuration.customizations = std::move(customizations);
    return configuration;
}

} // namespace

PrereadDocument prereadDocument(std::string bytes) {
    PrereadDocument preread{std::move(bytes), std::nullopt};
    if (std::optional<ShortcutConfiguration> decoded = decodeDocument(preread.bytes)) {
        // What this program saved is canonical already; normalizing a large document again would
        // cost as much as reading it. Decoding composed every text, so only the rest is checked.
        preread.saved = isNormalizedConfiguration(*decoded, TextForm::ComposedNFC)
                            ? std::move(*decoded)
                            : normalizedConfiguration(*decoded);
    }
    return preread;
}

LoadedConfiguration loadConfiguration(SettingsStore& settings, std::optional<PrereadDocument> preread) {
    LoadedConfiguration loaded;
    if (!preread) {
        if (auto stored = settings.data(configurationKey)) {
            preread = prereadDocument(std::move(*stored));
        }
    }
    if (preread && preread->saved) {
        loaded.saved = std::move(*preread->saved);
        loaded.readableDocument = std::move(preread->bytes);
    } else {
        loaded.saved = normalizedConfiguration(legacyConfiguration(settings));
        // Whatever is stored, even bytes that cannot be read, stays until a save preserves it: only
        // an empty key takes the first document.
        if (!settings.contains(configurationKey)) {
            auto bytes = encodeDocument(loaded.saved);
            if (bytes && settings.setData(configurationKey, *bytes)) {
                loaded.readableDocument = std::move(*bytes);
            }
        }
    }
    const long long active = settings.integer(activeProfileKey);
    loaded.activeProfile =
        active >= 0 && active < static_cast<long long>(profileCount) ? static_cast<int>(active) : 0;
    return loaded;
}

bool writeSavedDocument(SettingsStore& settings, std::string_view bytes, std::string_view knownReadable) {
    const auto old = settings.data(configurationKey);
    if (!old && settings.contains(configurationKey)) {
        // Something is stored that cannot even be read: it can be neither checked nor preserved.
        return false;
    }
    const bool known = old && !knownReadable.empty() && *old == knownReadable;
    if (old && !known && !settings.contains(recoveryKey) && !isReadableDocument(*old)) {
        // Never overwrite an unreadable document that could not be preserved.
        if (!settings.setData(recoveryKey, *old)) {
            return false;
        }
    }
    return settings.setData(configurationKey, bytes);
}

} // namespace marlume
