// Profile names and the visibility of shortcuts in the active profile.
#include "model/Language.h"
#include "model/Text.h"
#include "store/ShortcutStore.h"

#include <algorithm>

namespace marlume {

namespace {

// The Korean default label counts as no name, whatever the interface language.
std::string koreanDefaultLabel(int index) {
    // Indices start at 0 and labels at 1, so index 0 gives "프로필 1".
    return "프로필 " + std::to_string(index + 1);
}

std::string defaultLabel(int index) {
    return localized("Profile ", "프로필 ") + std::to_string(index + 1);
}

// Null when there are no names or the index is out of range; the sign is tested before the cast.
// The pointer leads into the configuration, so it must not be used after a change to it.
const std::string* nameEntry(const ShortcutConfiguration& configuration, int index) {
    const auto& names = configuration.profileNames;
    if (!names || index < 0 || static_cast<std::size_t>(index) >= names->size()) {
        return nullptr;
    }
    return &(*names)[static_cast<std::size_t>(index)];
}

} // namespace

// Blank names and the Korean default fall back to the label in the interface language: with
// English, a stored "프로필 2" at index 1 shows as "Profile 2".
std::string ShortcutStore::profileName(int index) const {
    if (const std::string* entry = nameEntry(currentConfiguration(), index)) {
        std::string name = trimText(*entry);
        if (!name.empty() && name != koreanDefaultLabel(index)) {
            return name;
        }
    }
    return defaultLabel(index);
}

// Returned untrimmed, unlike profileName, so a space typed at the end stays in the field. A
// default label gives an empty field.
std::string ShortcutStore::editableProfileName() const {
    const std::string* entry = nameEntry(currentConfiguration(), activeProfile_);
    if (entry == nullptr || *entry == koreanDefaultLabel(activeProfile_)) {
        return "";
    }
    return *entry;
}

void ShortcutStore::renameActiveProfile(std::string_view text) {
    std::string name(text);
    std::replace(name.begin(), name.end(), '\n', ' ');
    // Composing before cutting makes the limit count composed characters.
    name = firstCharacters(toNFC(name), profileNameLimit);

    const auto& current = currentConfiguration().profileNames;
    // The list gets exactly profileCount entries: missing names become empty and surplus ones are
    // dropped. The active index must lie below that count.
    std::vector<std::string> names(profileCount);
    for (std::size_t i = 0; current && i < profileCount && i < current->size(); ++i) {
        names[i] = (*current)[i];
    }
    names[static_cast<std::size_t>(activeProfile_)] = std::move(name);
    updatePending(
        [&names](ShortcutConfiguration& configuration) { configuration.profileNames = std::move(names); });
}

// An unknown group counts as visible; a known one only if the profile shows all its shortcuts.
bool ShortcutStore::isGroupVisible(const std::string& key) const {
    const auto index = catalogue();
    const auto group = index->grouped.find(key);
    if (group == index->grouped.end()) {
        return true;
    }
    const auto& visible = visibleIds();
    return std::all_of(group->second.begin(), group->second.end(),
                       [&visible](const Shortcut& shortcut) { return visible.count(shortcut.id) != 0; });
}

// Replaces the whole set, so callers copy the current ids, change the copy and pass it in.
void ShortcutStore::setActiveVisibleSet(std::set<std::string> visible) {
    // Ids that no longer exist are dropped on every visibility change.
    const auto index = catalogue();
    std::erase_if(visible, [&index](const std::string& id) { return index->ids.count(id) == 0; });
    const auto profile = static_cast<std::size_t>(activeProfile_);
    updatePending([&visible, profile](ShortcutConfiguration& configuration) {
        if (configuration.profiles.size() <= profile) {
            configuration.profiles.resize(profileCount);
        }
        configuration.profiles[profile] = std::move(visible);
    });
}

void ShortcutStore::setShortcutVisible(const std::string& id, bool visible) {
    std::set<std::string> ids = visibleIds();
    if (visible) {
        // Ids are compared as exact strings, so the argument is brought to NFC first.
        ids.insert(toNFC(id));
    } else {
        ids.erase(toNFC(id));
    }
    setActiveVisibleSet(std::move(ids));
}

void ShortcutStore::setGroupVisible(const std::string& key, bool visible) {
    std::set<std::string> ids = visibleIds();
    const auto index = catalogue();
    const auto group = index->grouped.find(toNFC(key));
    // An unknown key leaves the ids alone, but the set is still staged.
    if (group != index->grouped.end()) {
        for (const Shortcut& shortcut : group->second) {
            if (visible) {
                ids.insert(shortcut.id);
            } else {
                ids.erase(shortcut.id);
            }
        }
    }
    setActiveVisibleSet(std::move(ids));
}

// Takes in the entire catalogue, whatever the query or category filter.
void ShortcutStore::showAllShortcuts() {
    setActiveVisibleSet(catalogue()->ids);
}

void ShortcutStore::hideAllShortcuts() {
    setActiveVisibleSet({});
}

} // namespace marlume
