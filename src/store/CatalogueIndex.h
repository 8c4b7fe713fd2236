#pragma once

#include "model/Shortcut.h"
#include "model/ShortcutSearch.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marlume {

// Separates app group and category inside a group key.
inline constexpr char groupSeparator = '\x1F';

// The one text that names a category within its app group.
std::string groupKey(std::string_view collection, std::string_view category);
std::string groupCollection(std::string_view key);
std::string groupCategory(std::string_view key);
// The group's title as shown: built-in categories in the interface language.
std::string groupDisplayName(std::string_view key);

// Every effective shortcut (built-ins, edited built-ins, the user's own) in display order, with
// its grouping. Immutable once built, except for the search documents, which are made on first
// use. The store hands it out as a shared snapshot.
class CatalogueIndex {
public:
    // Depends only on the customizations and the app group names of the configuration.
    explicit CatalogueIndex(const ShortcutConfiguration& configuration);
    CatalogueIndex(const CatalogueIndex&) = delete;
    CatalogueIndex& operator=(const CatalogueIndex&) = delete;

    std::vector<Shortcut> items;
    std::set<std::string> ids;
    std::map<std::string, std::vector<Shortcut>> grouped;
    std::vector<std::string> collections;
    std::map<std::string, std::vector<std::string>> categoriesByCollection;
    std::vector<std::string> categories;
    // The group key of items[j], at position j.
    std::vector<std::string> itemGroupKeys;
    // Where items[j]'s group stands in categories, at position j; categories.size() for a group
    // that is not listed there.
    std::vector<std::size_t> itemGroupIndices;

    // One search document per item, in item order; built on the first call.
    const std::vector<ShortcutSearch::Document>& searchDocuments() const;
    bool hasSearchDocuments() const;

    // The item with this id, or nullptr.
    const Shortcut* item(const std::string& id) const;

private:
    // Views into the ids of items, which never change after construction.
    std::unordered_map<std::string_view, std::size_t> positions_;
    mutable std::once_flag documentsBuilt_;
    mutable std::vector<ShortcutSearch::Document> documents_;
    mutable std::atomic<bool> hasDocuments_{false};
};

} // namespace marlume
