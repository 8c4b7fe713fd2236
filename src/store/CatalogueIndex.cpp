/*
 * Turns a configuration into the lists and maps that describe the catalogue, and defines the group
 * keys that tie them together. The constructor merges built-ins with customizations into items,
 * gathers item positions per group key, and from those derives the grouped copies, the sorted app
 * groups and the category order. Later steps read what earlier ones filled, and some maps hold
 * views into those lists, so the order of the steps matters. Search documents are left out of
 * construction and built once on demand.
 */
#include "store/CatalogueIndex.h"

#include "model/Catalog.h"
#include "model/Text.h"

#include <algorithm>
#include <unordered_map>

namespace marlume {

namespace {

// The parts of a key split at every separator.
std::vector<std::string_view> splitKey(std::string_view key) {
    // Empty parts are kept, so a leading separator yields an empty first part and an empty key
    // yields one empty part.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find(groupSeparator, start);
        if (end == std::string_view::npos) {
            parts.push_back(key.substr(start));
            return parts;
        }
        parts.push_back(key.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

// Built-in categories, and custom ones that cannot be mistaken for them, use the bare category as
// key. Others get a separator before each part: "Work" and "Edit" become separator, Work,
// separator, Edit.
std::string groupKey(std::string_view collection, std::string_view category) {
    if (collection == builtInCollection) {
        return std::string(category);
    }
    // A custom category with a built-in name needs the long form, because groupCollection reads a
    // bare built-in name as the built-in group.
    if (collection == customCollection && !isBuiltInCategory(category) &&
        category.find(groupSeparator) == std::string_view::npos) {
        return std::string(category);
    }
    std::string key;
    key.reserve(collection.size() + category.size() + 2);
    key += groupSeparator;
    key += collection;
    key += groupSeparator;
    key += category;
    return key;
}

std::string groupCollection(std::string_view key) {
    const auto parts = splitKey(key);
    // The long form starts with a separator, so it splits into an empty part, the app group and
    // the category: three parts, with the app group at index 1.
    if (parts.size() == 3) {
        return std::string(parts[1]);
    }
    return std::string(isBuiltInCategory(key) ? builtInCollection : customCollection);
}

std::string groupCategory(std::string_view key) {
    const auto parts = splitKey(key);
    return std::string(parts.size() == 3 ? parts[2] : key);
}

std::string groupDisplayName(std::string_view key) {
    const std::string category = groupCategory(key);
    // A user's category that shares a built-in name keeps its stored text, since its long key
    // names another app group.
    if (groupCollection(key) == builtInCollection) {
        return displayCategory(category);
    }
    return category;
}

CatalogueIndex::CatalogueIndex(const ShortcutConfiguration& configuration) {
    // Edited built-ins take their built-in's place; the user's own follow in their order.
    std::unordered_map<std::string_view, const Shortcut*> overrides;
    std::vector<const Shortcut*> userCreated;
    userCreated.reserve(configuration.customizations.size());
    for (const Shortcut& shortcut : configuration.customizations) {
        if (isBuiltInId(shortcut.id)) {
            overrides[shortcut.id] = &shortcut; // the later entry wins
        } else {
            userCreated.push_back(&shortcut);
        }
    }

    // Walking the built-ins, not the customizations, keeps their order whether or not they were
    // edited.
    const auto& builtIns = builtInShortcuts();
    items.reserve(builtIns.size() + userCreated.size());
    for (const Shortcut& builtIn : builtIns) {
        const auto found = overrides.find(builtIn.id);
        items.push_back(found != overrides.end() ? *found->second : builtIn);
    }
    for (const Shortcut* shortcut : userCreated) {
        items.push_back(*shortcut);
    }

    // Thousands of items fall into a few hundred groups: the sorted maps are filled once per
    // group, from the positions gathered per key, rather than searched once per item.
    struct KeyMembers {
        std::string collection;
        std::vector<std::size_t> positions;
    };
    std::unordered_map<std::string, KeyMembers> membersByKey;
    itemGroupKeys.reserve(items.size());
    positions_.reserve(items.size());
    for (std::size_t position = 0; position < items.size(); ++position) {
        const Shortcut& item = items[position];
        std::string collection = effectiveCollection(item);
        std::string key = groupKey(collection, item.category);
        ids.insert(item.id);
        // The map keeps a view of the id, so items must be complete by now and must not be
        // reallocated later. For a repeated id, emplace keeps the first position.
        positions_.emplace(item.id, position);
        // The key is copied into the map here because the original is moved into itemGroupKeys
        // below.
        auto [members, added] = membersByKey.try_emplace(key);
        if (added) {
            members->second.collection = std::move(collection);
        }
        members->second.positions.push_back(position);
        itemGroupKeys.push_back(std::move(key));
    }
    std::map<std::string, std::set<std::string>> keysByCollection;
    for (auto& [key, members] : membersByKey) {
        std::vector<Shortcut>& group = grouped[key];
        group.reserve(members.positions.size());
        for (const std::size_t position : members.positions) {
            group.push_back(items[position]);
        }
        // Built-in groups are left out, as categories takes them from builtInCategories() instead.
        if (members.collection != builtInCollection) {
            keysByCollection[std::move(members.collection)].insert(key);
        }
    }

    // Stored names without shortcuts are app groups too.
    std::set<std::string> collectionSet;
    if (configuration.collectionNames) {
        collectionSet.insert(configuration.collectionNames->begin(), configuration.collectionNames->end());
    }
    for (const auto& entry : keysByCollection) {
        collectionSet.insert(entry.first);
    }
    // A stored name equal to the built-in group's must not appear among the user's app groups.
    collectionSet.erase(std::string(builtInCollection));
    collections.assign(collectionSet.begin(), collectionSet.end());
    sortText(collections);
    collections.erase(std::unique(collections.begin(), collections.end()), collections.end());

    for (auto& [collection, keys] : keysByCollection) {
        std::vector<std::pair<std::string, std::string>> byCategory;
        byCategory.reserve(keys.size());
        for (const std::string& key : keys) {
            byCategory.emplace_back(groupCategory(key), key);
        }
        std::sort(byCategory.begin(), byCategory.end(), [](const auto& a, const auto& b) {
            // When two category names compare as equal, their full keys decide the order.
            const auto order = compareText(a.first, b.first);
            return order != 0 ? order < 0 : textLess(a.second, b.second);
        });
        auto& sorted = categoriesByCollection[collection];
        for (auto& entry : byCategory) {
            sorted.push_back(std::move(entry.second));
        }
    }

    // All built-in categories come first, even those without items, followed by each app group's
    // categories in the order of collections. With 3 built-in categories and a first app group
    // holding 2, that group's entries stand at 3 and 4, and the next group starts at 5. An app
    // group without shortcuts adds nothing.
    categories = builtInCategories();
    for (const std::string& collection : collections) {
        const auto found = categoriesByCollection.find(collection);
        if (found != categoriesByCollection.end()) {
            categories.insert(categories.end(), found->second.begin(), found->second.end());
        }
    }

    // Views the strings in categories, which must not change while this map is in use.
    std::unordered_map<std::string_view, std::size_t> groupIndices;
    for (std::size_t group = 0; group < categories.size(); ++group) {
        groupIndices.emplace(categories[group], group);
    }
    itemGroupIndices.reserve(items.size());
    for (const std::string& key : itemGroupKeys) {
        const auto found = groupIndices.find(key);
        itemGroupIndices.push_back(found != groupIndices.end() ? found->second : categories.size());
    }
}

const std::vector<ShortcutSearch::Document>& CatalogueIndex::searchDocuments() const {
    // Concurrent first callers wait here until one of them has built the list. The flag is set
    // after the last document, so hasSearchDocuments() does not report a list that is still being
    // filled.
    std::call_once(documentsBuilt_, [this] {
        documents_.reserve(items.size());
        for (const Shortcut& item : items) {
            documents_.push_back(ShortcutSearch::makeDocument(item));
        }
        hasDocuments_ = true;
    });
    return documents_;
}

bool CatalogueIndex::hasSearchDocuments() const {
    return hasDocuments_;
}

// The pointer leads into items and is valid only as long as this index lives, so a caller must
// hold on to the snapshot while using it.
const Shortcut* CatalogueIndex::item(const std::string& id) const {
    const auto found = positions_.find(id);
    return found != positions_.end() ? &items[found->second] : nullptr;
}

} // namespace marlume
