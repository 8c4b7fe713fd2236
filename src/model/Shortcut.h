#pragma once

#include "model/Text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// Ids of shortcuts the user created start with this prefix; every other id is a built-in id.
inline constexpr std::string_view customIdPrefix = "custom.";
// Stored name of the app group that holds the built-in categories.
inline constexpr std::string_view builtInCollection = "기본";
// Stored name of the default app group of the user's own shortcuts.
inline constexpr std::string_view customCollection = "커스텀";
// Stored category used when a record has none or cleaning leaves it empty.
inline constexpr std::string_view defaultCategory = "내 단축키";
// The category offered to new shortcuts when nothing else names one: defaultCategory in the Korean
// interface, "My Shortcuts" in the English one.
std::string defaultCategoryLabel(bool korean);
inline constexpr std::size_t profileCount = 4;
// Longest profile name, in user-perceived characters.
inline constexpr std::size_t profileNameLimit = 24;

struct Shortcut {
    std::string id;
    std::string category;
    std::string title;
    std::string keys;
    std::string aliases;
    std::optional<std::string> collection;

    bool operator==(const Shortcut&) const = default;
};

struct AppPreferences {
    double fontSize = 13;
    double columnWidthDelta = 0;
    double rowSpacing = 4;
    double opacity = 0.65;
    bool hoverHighlight = true;
    bool shortcutEnabled = true;
    // Absent counts as shown.
    std::optional<bool> showMenuBarIcon;

    // Doubles brought into their ranges; a non-finite value becomes its default.
    AppPreferences clamped() const;

    bool operator==(const AppPreferences&) const = default;
};

inline constexpr double minFontSize = 11, maxFontSize = 20;
inline constexpr double minColumnWidthDelta = -60, maxColumnWidthDelta = 100;
inline constexpr double minRowSpacing = 0, maxRowSpacing = 12;
inline constexpr double minOpacity = 0.35, maxOpacity = 1;

struct ShortcutConfiguration {
    // Entry i holds the ids visible in profile i + 1.
    std::vector<std::set<std::string>> profiles;
    // The user's shortcuts and edited built-ins, in a significant order.
    std::vector<Shortcut> customizations;
    std::optional<std::vector<std::string>> profileNames;
    std::optional<std::vector<std::string>> collectionNames;
    std::optional<AppPreferences> preferences;

    bool operator==(const ShortcutConfiguration&) const = default;
};

// The shortcut's app group: its collection, else the built-in group for a built-in category, else
// the custom group.
std::string effectiveCollection(const Shortcut& shortcut);
bool isUserCreated(const Shortcut& shortcut);
bool isUserCreatedId(std::string_view id);
// "custom." followed by a new random UUID in upper-case 8-4-4-4-12 form.
std::string makeCustomId();

// Always use this rather than the raw field: clamped, defaults when absent.
AppPreferences currentPreferences(const ShortcutConfiguration& configuration);
// Whether the status icon is shown (absent counts as shown).
bool showsMenuBarIcon(const AppPreferences& preferences);

// Fresh install: profile 1 shows every built-in, profiles 2 to 4 nothing, everything else absent.
ShortcutConfiguration defaultConfiguration();
// The canonical form in which configurations are held and saved; idempotent.
ShortcutConfiguration normalizedConfiguration(const ShortcutConfiguration& configuration);
// What the caller knows of a configuration's texts: nothing, or that every one is in NFC already
// (decoding a document composes each text it reads), so the check need not look again.
enum class TextForm { Unchecked, ComposedNFC };
// Whether the configuration is already in that form, checked without building a copy. May answer
// false for some normalized configurations (profile names cut before a space); never true for
// one that normalization would change, as long as `texts` tells the truth.
bool isNormalizedConfiguration(const ShortcutConfiguration& configuration,
                               TextForm texts = TextForm::Unchecked);
// Effective app groups other than the built-in one, without duplicates, in text order.
std::vector<std::string> customCollectionNames(const std::vector<Shortcut>& shortcuts);

// JSON coding. Decoding is lenient, brings text into NFC and never throws; nullopt means the value
// cannot be decoded (not an object, or a Shortcut without string "id", "title" or "keys").
nlohmann::json toJson(const Shortcut& shortcut);
// The same JSON as toJson(shortcut).dump(), appended straight to out; false when a text is not
// valid UTF-8.
bool appendJson(std::string& out, const Shortcut& shortcut);
std::optional<Shortcut> shortcutFromJson(const nlohmann::json& json);
nlohmann::json toJson(const AppPreferences& preferences);
std::optional<AppPreferences> preferencesFromJson(const nlohmann::json& json);

} // namespace marlume
