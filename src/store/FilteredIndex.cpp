/*
 * Builds the grouped list in two passes over the catalogue, a counting sort by group, so no row is
 * compared with another. visibilityFlags first turns the visible ids into one flag per position;
 * buildFilteredIndex reads those flags, counts the matches per group and deals them out. The
 * result is then read by group number or, through rowsIn, by group key.
 */
#include "store/FilteredIndex.h"

#include "model/ShortcutSearch.h"

#include <algorithm>

namespace marlume {

std::span<const std::uint32_t> FilteredIndex::rowsIn(std::string_view key) const {
    const auto found = std::find(groups.begin(), groups.end(), key);
    if (found == groups.end()) {
        return {};
    }
    return rowsOf(static_cast<std::size_t>(found - groups.begin()));
}

std::vector<std::uint8_t> visibilityFlags(const CatalogueIndex& index, const std::set<std::string>& visible) {
    std::vector<std::uint8_t> flags(index.items.size(), 0);
    for (const std::string& id : visible) {
        // An id without an item in this catalogue is skipped. The subtraction gives the position
        // only because item points into index.items.
        if (const Shortcut* item = index.item(id)) {
            flags[static_cast<std::size_t>(item - index.items.data())] = 1;
        }
    }
    return flags;
}

FilteredIndex buildFilteredIndex(std::shared_ptr<const CatalogueIndex> index,
                                 const std::vector<std::uint8_t>& visible, bool editing,
                                 std::string_view query) {
    const CatalogueIndex& catalogue = *index;
    const ShortcutSearch::SearchQuery prepared = ShortcutSearch::prepareQuery(query);
    // Null means no text filter, so the search documents are not requested for an empty query.
    const std::vector<ShortcutSearch::Document>* documents =
        prepared.isEmpty() ? nullptr : &catalogue.searchDocuments();
    const std::size_t groupCount = catalogue.categories.size();

    // The matches in catalogue order, counted per group, then dealt into their groups.
    std::vector<std::uint32_t> matched;
    matched.reserve(catalogue.items.size());
    std::vector<std::size_t> counts(groupCount, 0);
    for (std::size_t position = 0; position < catalogue.items.size(); ++position) {
        // Outside edit mode visible must hold a flag for each item; in edit mode it is not read.
        if (!editing && visible[position] == 0) {
            continue;
        }
        const std::size_t group = catalogue.itemGroupIndices[position];
        // Items of a group that is not listed are never shown.
        if (group >= groupCount) {
            continue;
        }
        if (documents != nullptr && !ShortcutSearch::matches((*documents)[position], prepared)) {
            continue;
        }
        ++counts[group];
        matched.push_back(static_cast<std::uint32_t>(position));
    }

    FilteredIndex result;
    // Counts of 2, 0 and 3 give offsets 0, 2, 5 for two listed groups, and next starts at 0 for
    // the first group and 2 for the third.
    std::vector<std::size_t> next(groupCount, 0);
    for (std::size_t group = 0; group < groupCount; ++group) {
        if (counts[group] == 0) {
            continue;
        }
        next[group] = result.offsets.back();
        result.groups.push_back(catalogue.categories[group]);
        result.offsets.push_back(result.offsets.back() + counts[group]);
    }
    result.positions.resize(matched.size());
    for (const std::uint32_t position : matched) {
        // Each group's cursor moves on after a write, and matched is in catalogue order, so the
        // rows of a group keep that order.
        result.positions[next[catalogue.itemGroupIndices[position]]++] = position;
    }
    result.catalogue = std::move(index);
    return result;
}

} // namespace marlume
