/*
 * Brings configurations into one canonical form, tests for that form without building a copy, and
 * converts shortcuts and preferences to and from JSON. Normalization cleans the customizations
 * first, because the surviving ids decide which profile entries stay and the surviving groups make
 * up the collection names. The test states the same rules as predicates, so a rule changed on one
 * side has to change on the other. Decoding passes each JSON member through a record reader and
 * leaves trimming, cleaning and clamping to normalization.
 */
#include "model/Shortcut.h"

#include "model/Catalog.h"
#include "model/JsonText.h"
#include "model/RecordReaders.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace marlume {

namespace {

double clampedValue(double value, double lower, double upper, double fallback) {
    // Has to come before the comparisons: every comparison with NaN is false, so std::max and
    // std::min would pass it through. Infinity also takes the fallback, not the nearer bound. For
    // the font size, 25 gives 20, 5 gives 11 and infinity gives 13.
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
    // Checked after trimming, so a title that trims to nothing drops the whole record. The id is
    // composed but not trimmed, so spaces around it remain part of it.
    if (result.id.empty() || result.title.empty() || result.keys.empty()) {
        return std::nullopt;
    }
    result.aliases = toNFC(shortcut.aliases);
    result.category = cleanName(toNFC(shortcut.category));
    // Settled before the collection is looked at, because the test below asks whether the final
    // category is a built-in one.
    if (result.category.empty()) {
        result.category = defaultCategory;
    }
    if (shortcut.collection) {
        std::string collection = cleanName(toNFC(*shortcut.collection));
        // A record may name the built-in group only together with a built-in category; otherwise
        // it moves to the custom group. An absent collection stays absent and is worked out on
        // demand by effectiveCollection.
        if (collection.empty() || (collection == builtInCollection && !isBuiltInCategory(result.category))) {
            collection = customCollection;
        }
        result.collection = std::move(collection);
    }
    return result;
}

// Whether the text is in NFC, or known to be.
bool isComposed(std::string_view text, TextForm texts) {
    return texts == TextForm::ComposedNFC || isNFC(text);
}

// Whether normalizedShortcut returns the shortcut unchanged.
bool isNormalShortcut(const Shortcut& shortcut, TextForm texts) {
    // Follows normalizedShortcut field by field: the id is not tested for trimming, and the
    // aliases only have to be composed and may be empty.
    const bool textsNormal =
        !shortcut.id.empty() && isComposed(shortcut.id, texts) && !shortcut.title.empty() &&
        isComposed(shortcut.title, texts) && isTrimmed(shortcut.title) && !shortcut.keys.empty() &&
        isComposed(shortcut.keys, texts) && isTrimmed(shortcut.keys) && isComposed(shortcut.aliases, texts) &&
        !shortcut.category.empty() && isComposed(shortcut.category, texts) && isCleanName(shortcut.category);
    if (!textsNormal || !shortcut.collection) {
        return textsNormal;
    }
    const std::string& collection = *shortcut.collection;
    return !collection.empty() && isComposed(collection, texts) && isCleanName(collection) &&
           (collection != builtInCollection || isBuiltInCategory(shortcut.category));
}

// Makes the same choice as effectiveCollection without copying. The view may point into the
// shortcut, so it must not outlive the shortcut or a change to its collection.
std::string_view effectiveCollectionView(const Shortcut& shortcut) {
    if (shortcut.collection) {
        return *shortcut.collection;
    }
    return isBuiltInCategory(shortcut.category) ? builtInCollection : customCollection;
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
        // The map holds its own copy of the id, so moving the shortcut out below leaves the key
        // intact. For ids a, b, a the result is a with its second content, then b.
        if (inserted) {
            result.push_back(std::move(*shortcut));
        } else {
            result[found->second] = std::move(*shortcut);
        }
    }
    return result;
}

} // namespace

AppPreferences AppPreferences::clamped() const {
    const AppPreferences defaults;
    // Starts from a copy so that the switches and the optional icon setting carry over unchanged;
    // only the four doubles are replaced.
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
    // 32 hexadecimal digits, 4 hyphens and the terminating null make 37.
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
    // Creates all the sets up front, since the loop below writes to the first and the others must
    // exist even when empty.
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
    // Sorting has to come first, because std::unique only removes duplicates that are next to each
    // other.
    sortText(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

ShortcutConfiguration normalizedConfiguration(const ShortcutConfiguration& configuration) {
    ShortcutConfiguration result;
    result.customizations = normalizedCustomizations(configuration.customizations);

    // Built from the cleaned list, so an id whose customization was dropped keeps its place in a
    // profile only if it is also a built-in id.
    std::unordered_set<std::string> customIds;
    for (const Shortcut& shortcut : result.customizations) {
        customIds.insert(shortcut.id);
    }
    result.profiles.assign(profileCount, {});
    // The result has exactly profileCount sets: with six stored profiles the last two are dropped,
    // with two stored the third and fourth stay empty.
    for (std::size_t index = 0; index < profileCount && index < configuration.profiles.size(); ++index) {
        for (const std::string& original : configuration.profiles[index]) {
            std::string id = toNFC(original);
            // Looked up in composed form, as the customization ids are. Ids that differ only in
            // composition merge into one entry of the set.
            if (customIds.contains(id) || isBuiltInId(id)) {
                result.profiles[index].insert(std::move(id));
            }
        }
    }

    if (configuration.profileNames) {
        // Names missing from a shorter stored list become empty strings, and surplus ones are
        // ignored.
        std::vector<std::string> names(profileCount);
        for (std::size_t index = 0; index < profileCount && index < configuration.profileNames->size();
             ++index) {
            // Cleaned again after the cut, which may end on spaces.
            names[index] = cleanName(
                firstCharacters(cleanName(toNFC((*configuration.profileNames)[index])), profileNameLimit));
        }
        result.profileNames = std::move(names);
    }
    // Derived afresh from the customizations, whatever list was stored. It is set even when it
    // comes out empty, which is why isNormalizedConfiguration turns down a configuration without
    // it.
    result.collectionNames = customCollectionNames(result.customizations);
    if (configuration.preferences) {
        result.preferences = configuration.preferences->clamped();
    }
    return result;
}

bool isNormalizedConfiguration(const ShortcutConfiguration& configuration, TextForm texts) {
    if (configuration.profiles.size() != profileCount || !configuration.collectionNames) {
        return false;
    }
    // Both sets hold views into the configuration's own strings, which stay unchanged for the
    // length of this call.
    std::unordered_set<std::string_view> ids;
    std::unordered_set<std::string_view> collections;
    ids.reserve(configuration.customizations.size());
    for (const Shortcut& shortcut : configuration.customizations) {
        // The insertion doubles as the duplicate test: its second member is false when the id was
        // there already.
        if (!isNormalShortcut(shortcut, texts) || !ids.insert(shortcut.id).second) {
            return false;
        }
        const std::string_view collection = effectiveCollectionView(shortcut);
        if (collection != builtInCollection) {
            collections.insert(collection);
        }
    }
    for (const auto& profile : configuration.profiles) {
        for (const std::string& id : profile) {
            if (!ids.contains(id) && !isBuiltInId(id)) {
                return false;
            }
        }
    }
    // The names in use, each once, in text order (byte order, as all of them are in NFC).
    const std::vector<std::string>& names = *configuration.collectionNames;
    // With equal sizes, strictly ascending names that all occur in the set must be exactly that
    // set. For groups A and B, the list A, A has the right size but fails the order test below.
    if (names.size() != collections.size()) {
        return false;
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (!collections.contains(names[index]) || (index > 0 && !(names[index - 1] < names[index]))) {
            return false;
        }
    }
    if (configuration.profileNames) {
        if (configuration.profileNames->size() != profileCount) {
            return false;
        }
        for (const std::string& name : *configuration.profileNames) {
            if (!isComposed(name, texts) || !isCleanName(name) || characterCount(name) > profileNameLimit) {
                return false;
            }
        }
    }
    // A non-finite value fails this comparison, since clamped() replaces it with a finite default.
    // Absent preferences count as normal.
    return !configuration.preferences || configuration.preferences->clamped() == *configuration.preferences;
}

nlohmann::json toJson(const Shortcut& shortcut) {
    nlohmann::json json = {
        {"id", shortcut.id},     {"category", shortcut.category}, {"title", shortcut.title},
        {"keys", shortcut.keys}, {"aliases", shortcut.aliases},
    };
    // Left out when absent, so that decoding gives back an absent collection and not an empty one.
    if (shortcut.collection) {
        json["collection"] = *shortcut.collection;
    }
    return json;
}

bool appendJson(std::string& out, const Shortcut& shortcut) {
    // Members in the order of toJson's dump (sorted by name).
    bool expressed = true;
    const auto member = [&](std::string_view prefix, const std::string& text) {
        out += prefix;
        // The call stands on the left of && so that it runs even after an earlier text has failed;
        // the other way round, later values would be skipped. On failure the text already appended
        // stays in out, so the caller has to discard it.
        expressed = appendJsonString(out, text) && expressed;
    };
    member(R"({"aliases":)", shortcut.aliases);
    member(R"(,"category":)", shortcut.category);
    if (shortcut.collection) {
        member(R"(,"collection":)", *shortcut.collection);
    }
    member(R"(,"id":)", shortcut.id);
    member(R"(,"keys":)", shortcut.keys);
    member(R"(,"title":)", shortcut.title);
    out.push_back('}');
    return expressed;
}

std::optional<Shortcut> shortcutFromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    ShortcutRecordReader reader;
    for (const auto& [name, value] : json.items()) {
        reader.member(name);
        // Other types are passed over silently: member() has already emptied the field, so it
        // counts as absent, and finish() then decides whether the record can do without it.
        if (value.is_string()) {
            reader.text(value.get_ref<const std::string&>());
        }
    }
    return reader.finish();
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
    PreferencesRecordReader reader;
    for (const auto& [name, value] : json.items()) {
        reader.member(name);
        // Integers count as well, so a stored 13 is read as 13.0. Ranges are not checked here: a
        // font size of 50 comes through until clamped() is applied.
        if (value.is_number()) {
            reader.number(value.get<double>());
        } else if (value.is_boolean()) {
            reader.boolean(value.get<bool>());
        }
    }
    return reader.finish();
}

} // namespace marlume
