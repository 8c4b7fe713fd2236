#include "model/Shortcut.h"

#include "model/Catalog.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace marlume {

namespace {

double clampedValue(double value, double lower, double upper, double fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::min(std::max(value, lower), upper);
}

// Trimmed, NFC-composed copies of the text fields; cleaned category and collection.
std::optional<Shortcut> normalizedShortcut(const Shortcut& shortcut) {
    Shortcut result;
    result.id = toNFC(shortcut.id);
    result.title = trimText(toNFC(shortcut.title));
    result.keys = trimText(toNFC(shortcut.keys));
    if (result.id.empty() || result.title.empty() || result.keys.empty()) {
        return std::nullopt;
    }
    result.aliases = toNFC(shortcut.aliases);
    result.category = cleanName(toNFC(shortcut.category));
    if (result.category.empty()) {
        result.category = defaultCategory;
    }
    if (shortcut.collection) {
        std::string collection = cleanName(toNFC(*shortcut.collection));
        if (collection.empty() || (collection == builtInCollection && !isBuiltInCategory(result.category))) {
            collection = customCollection;
        }
        result.collection = std::move(collection);
    }
    return result;
}

std::vector<Shortcut> normalizedCustomizations(const std::vector<Shortcut>& customizations) {
    std::vector<Shortcut> result;
    std::unordered_map<std::string, std::size_t> positionById;
    for (const Shortcut& original : customizations) {
        std::optional<Shortcut> shortcut = normalizedShortcut(original);
        if (!shortcut) {
            continue;
        }
        // A repeated id keeps the first position and takes the latest content.
        auto [found, inserted] = positionById.try_emplace(shortcut->id, result.size());
        if (inserted) {
            result.push_back(std::move(*shortcut));
        } else {
            result[found->second] = std::move(*shortcut);
        }
    }
    return result;
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return toNFC(found->get_ref<const std::string&>());
}

double numberMember(const nlohmann::json& object, const char* name, double fallback) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_number()) {
        return fallback;
    }
    return found->get<double>();
}

std::optional<bool> booleanMember(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

} // namespace

AppPreferences AppPreferences::clamped() const {
    const AppPreferences defaults;
    AppPreferences result = *this;
    result.fontSize = clampedValue(fontSize, minFontSize, maxFontSize, defaults.fontSize);
    result.columnWidthDelta =
        clampedValue(columnWidthDelta, minColumnWidthDelta, maxColumnWidthDelta, defaults.columnWidthDelta);
    result.rowSpacing = clampedValue(rowSpacing, minRowSpacing, maxRowSpacing, defaults.rowSpacing);
    result.opacity = clampedValue(opacity, minOpacity, maxOpacity, defaults.opacity);
    return result;
}

std::string effectiveCollection(const Shortcut& shortcut) {
    if (shortcut.collection) {
        return *shortcut.collection;
    }
    return std::string(isBuiltInCategory(shortcut.category) ? builtInCollection : customCollection);
}

bool isUserCreatedId(std::string_view id) {
    return id.starts_with(customIdPrefix);
}

bool isUserCreated(const Shortcut& shortcut) {
    return isUserCreatedId(shortcut.id);
}

std::string defaultCategoryLabel(bool korean) {
    return korean ? std::string(defaultCategory) : "My Shortcuts";
}

std::string makeCustomId() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37];
    uuid_unparse_upper(uuid, text);
    return std::string(customIdPrefix) + text;
}

AppPreferences currentPreferences(const ShortcutConfiguration& configuration) {
    return configuration.preferences.value_or(AppPreferences{}).clamped();
}

bool showsMenuBarIcon(const AppPreferences& preferences) {
    return preferences.showMenuBarIcon.value_or(true);
}

ShortcutConfiguration defaultConfiguration() {
    ShortcutConfiguration configuration;
    configuration.profiles.assign(profileCount, {});
    for (const Shortcut& shortcut : builtInShortcuts()) {
        configuration.profiles[0].insert(shortcut.id);
    }
    return configuration;
}

std::vector<std::string> customCollectionNames(const std::vector<Shortcut>& shortcuts) {
    std::vector<std::string> names;
    for (const Shortcut& shortcut : shortcuts) {
        std::string collection = effectiveCollection(shortcut);
        if (collection != builtInCollection) {
            names.push_back(std::move(collection));
        }
    }
    sortText(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

ShortcutConfiguration normalizedConfiguration(const ShortcutConfiguration& configuration) {
    ShortcutConfiguration result;
    result.customizations = normalizedCustomizations(configuration.customizations);

    std::unordered_set<std::string> customIds;
    for (const Shortcut& shortcut : result.customizations) {
        customIds.insert(shortcut.id);
    }
    result.profiles.assign(profileCount, {});
    for (std::size_t index = 0; index < profileCount && index < configuration.profiles.size(); ++index) {
        for (const std::string& original : configuration.profiles[index]) {
            std::string id = toNFC(original);
            if (customIds.contains(id) || isBuiltInId(id)) {
                result.profiles[index].insert(std::move(id));
            }
        }
    }

    if (configuration.profileNames) {
        std::vector<std::string> names(profileCount);
        for (std::size_t index = 0; index < profileCount && index < configuration.profileNames->size();
             ++index) {
            names[index] =
                firstCharacters(cleanName(toNFC((*configuration.profileNames)[index])), profileNameLimit);
        }
        result.profileNames = std::move(names);
    }
    result.collectionNames = customCollectionNames(result.customizations);
    if (configuration.preferences) {
        result.preferences = configuration.preferences->clamped();
    }
    return result;
}

nlohmann::json toJson(const Shortcut& shortcut) {
    nlohmann::json json = {
        {"id", shortcut.id},     {"category", shortcut.category}, {"title", shortcut.title},
        {"keys", shortcut.keys}, {"aliases", shortcut.aliases},
    };
    if (shortcut.collection) {
        json["collection"] = *shortcut.collection;
    }
    return json;
}

std::optional<Shortcut> shortcutFromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    auto id = stringMember(json, "id");
    auto title = stringMember(json, "title");
    auto keys = stringMember(json, "keys");
    if (!id || !title || !keys) {
        return std::nullopt;
    }
    return Shortcut{std::move(*id),
                    stringMember(json, "category").value_or(std::string(defaultCategory)),
                    std::move(*title),
                    std::move(*keys),
                    stringMember(json, "aliases").value_or(std::string()),
                    stringMember(json, "collection")};
}

nlohmann::json toJson(const AppPreferences& preferences) {
    nlohmann::json json = {
        {"fontSize", preferences.fontSize},
        {"columnWidthDelta", preferences.columnWidthDelta},
        {"rowSpacing", preferences.rowSpacing},
        {"opacity", preferences.opacity},
        {"hoverHighlight", preferences.hoverHighlight},
        {"shortcutEnabled", preferences.shortcutEnabled},
    };
    if (preferences.showMenuBarIcon) {
        json["showMenuBarIcon"] = *preferences.showMenuBarIcon;
    }
    return json;
}

std::optional<AppPreferences> preferencesFromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const AppPreferences defaults;
    AppPreferences preferences;
    preferences.fontSize = numberMember(json, "fontSize", defaults.fontSize);
    preferences.columnWidthDelta = numberMember(json, "columnWidthDelta", defaults.columnWidthDelta);
    preferences.rowSpacing = numberMember(json, "rowSpacing", defaults.rowSpacing);
    preferences.opacity = numberMember(json, "opacity", defaults.opacity);
    preferences.hoverHighlight = booleanMember(json, "hoverHighlight").value_or(defaults.hoverHighlight);
    preferences.shortcutEnabled = booleanMember(json, "shortcutEnabled").value_or(defaults.shortcutEnabled);
    preferences.showMenuBarIcon = booleanMember(json, "showMenuBarIcon");
    return preferences;
}

} // namespace marlume
