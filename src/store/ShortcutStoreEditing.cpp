// Operations that change shortcuts, app groups, categories and preferences. Each validates its
// input against the current catalogue first and stages nothing when it rejects it.
#include "bulk/BulkText.h"
#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "model/Text.h"
#include "store/BulkImportMatching.h"
#include "store/CollectionNames.h"
#include "store/ShortcutStore.h"

#include <algorithm>
#include <unordered_set>

namespace marlume {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Drops the customization entries with these ids and nothing else. commitShortcut and
// renameCollection call it before appending, so an id has one entry at most afterwards.
void removeCustomizations(ShortcutConfiguration& configuration, const std::unordered_set<std::string>& ids) {
    std::erase_if(configuration.customizations,
                  [&](const Shortcut& shortcut) { return ids.contains(shortcut.id); });
}

void removeFromProfiles(ShortcutConfiguration& configuration, const std::unordered_set<std::string>& ids) {
    for (auto& profile : configuration.profiles) {
        std::erase_if(profile, [&](const std::string& id) { return ids.contains(id); });
    }
}

// The profile sets are normalized to four entries, but a staged configuration is not guaranteed
// to be; a missing entry is created rather than written past the end.
std::set<std::string>& profileSet(ShortcutConfiguration& configuration, int index) {
    // The index must not be negative: the cast would turn -1 into a huge position.
    const auto position = static_cast<std::size_t>(index);
    if (configuration.profiles.size() <= position) {
        // With no entries and index 1 this makes profileCount sets rather than two, so the other
        // profiles get their empty sets as well.
        configuration.profiles.resize(std::max(position + 1, profileCount));
    }
    return configuration.profiles[position];
}

// The shortcuts are copies, so renameCollection can change and move them while the catalogue stays
// untouched. customIds is the part of ids that the user created; deletions take only those out of
// the profiles.
struct GroupMembers {
    std::vector<Shortcut> shortcuts;
    std::unordered_set<std::string> ids;
    std::unordered_set<std::string> customIds;
};

// The predicate gets the position as well as the item, because itemGroupKeys runs parallel to
// items and deleteCategory looks the key up by position.
template <typename Predicate>
GroupMembers membersWhere(const CatalogueIndex& index, Predicate belongs) {
    GroupMembers members;
    for (std::size_t i = 0; i < index.items.size(); ++i) {
        const Shortcut& item = index.items[i];
        if (belongs(i, item)) {
            members.shortcuts.push_back(item);
            members.ids.insert(item.id);
            if (isUserCreated(item)) {
                members.customIds.insert(item.id);
            }
        }
    }
    return members;
}

GroupMembers membersOfCollection(const CatalogueIndex& index, std::string_view collection) {
    return membersWhere(
        index, [&](std::size_t, const Shortcut& item) { return effectiveCollection(item) == collection; });
}

} // namespace

std::optional<std::string> ShortcutStore::commitShortcut(std::optional<std::string> originalID,
                                                         std::string_view title, std::string_view keys,
                                                         std::string_view category,
                                                         std::string_view collection) {
    const auto index = catalogue();
    // Null has two meanings here: no id was given, so this is a new shortcut, or the id is not in
    // the catalogue. The check after the validation tells them apart.
    const Shortcut* original = originalID ? index->item(*originalID) : nullptr;

    std::string storedTitle = trimText(toNFC(title));
    // An untouched built-in title arrives in its display form; keep the stored one.
    if (original != nullptr && storedTitle == displayTitle(*original)) {
        storedTitle = original->title;
    }
    const std::string storedKeys = replaceModifierWords(trimText(toNFC(keys)));
    const std::string storedCollection = resolveTypedCollection(cleanName(toNFC(collection)), *index);
    std::string storedCategoryName = cleanName(groupCategory(toNFC(category)));
    // The built-in collection takes no new categories: the typed name is mapped to its stored form
    // here, and the check below rejects it unless that is a built-in category.
    if (storedCollection == builtInCollection) {
        storedCategoryName = storedCategory(storedCategoryName);
    }

    if (storedCollection.empty() || storedTitle.empty() || storedKeys.empty() || storedCategoryName.empty() ||
        (storedCollection == builtInCollection && !isBuiltInCategory(storedCategoryName))) {
        return std::nullopt;
    }
    // An id that has left the catalogue is refused rather than brought back as a new shortcut.
    if (originalID && original == nullptr) {
        return std::nullopt;
    }

    const bool isNew = !originalID;
    // An edit keeps its id, so the profile sets that hold it stay right without being touched.
    const std::string id = isNew ? makeCustomId() : *originalID;
    // The caller passes no aliases, so an edit carries over those of the original.
    Shortcut shortcut{id,
                      std::move(storedCategoryName),
                      std::move(storedTitle),
                      storedKeys,
                      original != nullptr ? original->aliases : std::string(),
                      storedCollection};
    const int profile = activeProfile_;
    updatePending([&](ShortcutConfiguration& configuration) {
        // Removing first replaces an earlier edit of the same id; for a new id there is nothing to
        // remove.
        removeCustomizations(configuration, {id});
        configuration.customizations.push_back(std::move(shortcut));
        // Only a new shortcut is added to the active profile. Editing a hidden one leaves it
        // hidden.
        if (isNew) {
            profileSet(configuration, profile).insert(id);
        }
    });
    return id;
}

// The check looks at the id alone, not at the catalogue. The id leaves the customizations and
// every profile together, so no profile set keeps an id without a shortcut.
void ShortcutStore::deleteCustomShortcut(const std::string& id) {
    if (!isUserCreatedId(id)) {
        return;
    }
    updatePending([&](ShortcutConfiguration& configuration) {
        removeCustomizations(configuration, {id});
        removeFromProfiles(configuration, {id});
    });
}

// False means the name was rejected; true means it was applied or there was nothing to change.
// Every member, user-created or not, is stored as a customization under the new collection with
// its old id, so profiles need no change.
bool ShortcutStore::renameCollection(const std::string& oldName, std::string_view newName) {
    const auto index = catalogue();
    const std::string typed = cleanName(toNFC(newName));
    // Text equal to the displayed old name stands for the stored old name, so confirming the field
    // untouched is no rename.
    const std::string target =
        typed == displayCollection(oldName) ? oldName : resolveTypedCollection(typed, *index);

    // Another existing collection is refused as the target, so a rename never merges two
    // collections.
    if (oldName == builtInCollection || !contains(index->collections, oldName) || target.empty() ||
        target == builtInCollection || (target != oldName && contains(index->collections, target))) {
        return false;
    }
    if (target == oldName) {
        return true;
    }

    GroupMembers members = membersOfCollection(*index, oldName);
    std::vector<std::string> names = index->collections;
    // Replacing in place keeps the order: renaming B to D turns A, B, C into A, D, C.
    std::replace(names.begin(), names.end(), oldName, target);
    // The filtered group follows the rename. Staging drops a filter whose key no longer exists, so
    // the filter is read before; entering edit mode clears it, so only a filter set in edit mode counts.
    const std::optional<std::string> filter = editing_ ? category_ : std::nullopt;
    // The change moves out of names and members, so it must run only once.
    updatePending([&](ShortcutConfiguration& configuration) {
        configuration.collectionNames = std::move(names);
        removeCustomizations(configuration, members.ids);
        for (Shortcut& member : members.shortcuts) {
            member.collection = target;
            configuration.customizations.push_back(std::move(member));
        }
    });
    // The filter's key contains the collection, so it is rebuilt with the new one and the same
    // category, once the renamed group has been staged.
    if (filter && groupCollection(*filter) == oldName) {
        setCategory(groupKey(target, groupCategory(*filter)));
    }
    return true;
}

// User-created members lose their customization and their place in the profiles. Other members,
// moved here by an edit, lose only the customization and keep their ids in the profiles.
void ShortcutStore::deleteCollection(const std::string& name) {
    const auto index = catalogue();
    if (name == builtInCollection || !contains(index->collections, name)) {
        return;
    }
    const GroupMembers members = membersOfCollection(*index, name);
    std::vector<std::string> names = index->collections;
    std::erase(names, name);
    updatePending([&](ShortcutConfiguration& configuration) {
        configuration.collectionNames = std::move(names);
        removeCustomizations(configuration, members.ids);
        removeFromProfiles(configuration, members.customIds);
    });
    // Read again after staging, which may already have cleared the filter; setCategory would
    // notify subscribers even without a change.
    if (category_ && groupCollection(*category_) == name) {
        setCategory(std::nullopt);
    }
}

// Built-in categories take the first places in the list, so the search starts behind them: with 10
// built-in categories out of 12, only positions 10 and 11 can match. An unknown key changes
// nothing.
void ShortcutStore::deleteCategory(const std::string& key) {
    const auto index = catalogue();
    const auto& categories = index->categories;
    const std::size_t builtInCount = builtInCategories().size();
    // The size check comes first because it keeps the start of the search within the list.
    if (categories.size() <= builtInCount ||
        std::find(categories.begin() + static_cast<std::ptrdiff_t>(builtInCount), categories.end(), key) ==
            categories.end()) {
        return;
    }
    const GroupMembers members =
        membersWhere(*index, [&](std::size_t i, const Shortcut&) { return index->itemGroupKeys[i] == key; });
    updatePending([&](ShortcutConfiguration& configuration) {
        removeCustomizations(configuration, members.ids);
        removeFromProfiles(configuration, members.customIds);
    });
    if (category_ && *category_ == key) {
        setCategory(std::nullopt);
    }
}

// Rows follow catalogue order and carry no aliases; applyBulkImport gets those back by matching
// rows to existing shortcuts. Edited shortcuts that the user did not create are left out.
std::vector<BulkImportRow> ShortcutStore::exportCustomShortcuts() const {
    const auto index = catalogue();
    std::vector<BulkImportRow> rows;
    for (const Shortcut& item : index->items) {
        if (isUserCreated(item)) {
            rows.push_back({effectiveCollection(item), item.category, item.title, item.keys});
        }
    }
    return rows;
}

// The rows replace the whole set of user-created shortcuts: one without a matching row is deleted,
// and a preview with neither rows nor errors deletes them all. One invalid row rejects the import
// before anything is staged.
bool ShortcutStore::applyBulkImport(const BulkImportPreview& preview) {
    if (!preview.errors.empty()) {
        return false;
    }
    std::vector<BulkImportRow> rows;
    rows.reserve(preview.rows.size());
    for (const BulkImportRow& row : preview.rows) {
        BulkImportRow cleaned{cleanName(toNFC(row.collection)), cleanName(toNFC(row.category)),
                              toNFC(row.title), toNFC(row.keys)};
        if (cleaned.collection.empty() || cleaned.category.empty() || cleaned.title.empty() ||
            cleaned.keys.empty() ||
            (cleaned.collection == builtInCollection && !isBuiltInCategory(cleaned.category))) {
            return false;
        }
        rows.push_back(std::move(cleaned));
    }

    const auto index = catalogue();
    std::vector<Shortcut> existing;
    for (const Shortcut& item : index->items) {
        if (isUserCreated(item)) {
            existing.push_back(item);
        }
    }
    // For each row, the position of its match in existing, or nothing. With existing a, b, c and
    // assignment 2, none, the first row takes over c, the second becomes new, and a and b are
    // removed.
    const auto assignment = matchBulkRows(rows, existing);
    std::vector<bool> kept(existing.size(), false);
    for (const auto& position : assignment) {
        if (position) {
            kept[*position] = true;
        }
    }
    std::unordered_set<std::string> removed;
    for (std::size_t i = 0; i < existing.size(); ++i) {
        if (!kept[i]) {
            removed.insert(existing[i].id);
        }
    }

    const int profile = activeProfile_;
    updatePending([&](ShortcutConfiguration& configuration) {
        // All user-created entries go, matched ones too, since the loop below adds them again from
        // the rows. Other customizations stay.
        std::erase_if(configuration.customizations,
                      [](const Shortcut& shortcut) { return isUserCreated(shortcut); });
        removeFromProfiles(configuration, removed);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            BulkImportRow& row = rows[i];
            Shortcut shortcut{{}, std::move(row.category),  std::move(row.title), std::move(row.keys),
                              {}, std::move(row.collection)};
            if (assignment[i]) {
                // Keeping the id preserves the shortcut's visibility in every profile.
                shortcut.id = existing[*assignment[i]].id;
                shortcut.aliases = existing[*assignment[i]].aliases;
            } else {
                shortcut.id = makeCustomId();
                // A row without a match becomes visible in the active profile only.
                profileSet(configuration, profile).insert(shortcut.id);
            }
            configuration.customizations.push_back(std::move(shortcut));
        }
        // Derived from the finished customizations, so it has to come after the loop.
        configuration.collectionNames = customCollectionNames(configuration.customizations);
    });
    return true;
}

// Values are clamped before they are staged, so the pending configuration does not hold the raw
// input.
void ShortcutStore::updatePreferences(const AppPreferences& preferences) {
    updatePending(
        [&](ShortcutConfiguration& configuration) { configuration.preferences = preferences.clamped(); });
}

} // namespace marlume
