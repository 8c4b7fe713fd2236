#pragma once

#include "store/CatalogueIndex.h"

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// The grouped list the main window shows: catalogue positions (indices into the catalogue's
// items), never copies of the shortcuts.
struct FilteredIndex {
    // The catalogue the positions point into, kept alive as long as the index.
    std::shared_ptr<const CatalogueIndex> catalogue;
    // The group keys with at least one match, in catalogue display order.
    std::vector<std::string> groups;
    // The rows of groups[g] are positions[offsets[g]] up to positions[offsets[g + 1]], each group's
    // in catalogue order.
    std::vector<std::uint32_t> positions;
    std::vector<std::size_t> offsets{0};

    std::span<const std::uint32_t> rowsOf(std::size_t group) const {
        return std::span(positions).subspan(offsets[group], offsets[group + 1] - offsets[group]);
    }
    // The rows of the group with this key; none when it lists no row.
    std::span<const std::uint32_t> rowsIn(std::string_view key) const;
    const Shortcut& item(std::uint32_t position) const { return catalogue->items[position]; }

    bool operator==(const FilteredIndex&) const = default;
};

// One flag per position of index: whether visible holds that item's id. Made once per catalogue
// and visible set, so that filtering looks no id up.
std::vector<std::uint8_t> visibilityFlags(const CatalogueIndex& index, const std::set<std::string>& visible);

// Outside edit mode only the positions flagged in visible take part; in edit mode all do. A
// non-empty query keeps the matching ones.
FilteredIndex buildFilteredIndex(std::shared_ptr<const CatalogueIndex> index,
                                 const std::vector<std::uint8_t>& visible, bool editing,
                                 std::string_view query);

} // namespace marlume
