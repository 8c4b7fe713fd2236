#include "store/FilteredIndex.h"

#include "model/ShortcutSearch.h"

namespace marlume {

FilteredIndex buildFilteredIndex(const CatalogueIndex& index, const std::set<std::string>& visible,
                                 bool editing, std::string_view query) {
    FilteredIndex result;
    const ShortcutSearch::SearchQuery prepared = ShortcutSearch::prepareQuery(query);
    if (editing && prepared.isEmpty()) {
        result.rows = index.grouped;
    } else {
        const std::vector<ShortcutSearch::Document>* documents =
            prepared.isEmpty() ? nullptr : &index.searchDocuments();
        std::vector<Shortcut>* lastRows = nullptr;
        const std::string* lastKey = nullptr;
        for (std::size_t position = 0; position < index.items.size(); ++position) {
            // Matching first: it is the cheaper test and usually the rarer success.
            if (documents != nullptr && !ShortcutSearch::matches((*documents)[position], prepared)) {
                continue;
            }
            const Shortcut& item = index.items[position];
            if (!editing && visible.count(item.id) == 0) {
                continue;
            }
            const std::string& key = index.itemGroupKeys[position];
            if (lastKey == nullptr || *lastKey != key) {
                lastRows = &result.rows[key];
                lastKey = &key;
            }
            lastRows->push_back(item);
        }
    }
    for (const std::string& key : index.categories) {
        const auto found = result.rows.find(key);
        if (found != result.rows.end() && !found->second.empty()) {
            result.groups.push_back(key);
        }
    }
    return result;
}

} // namespace marlume
