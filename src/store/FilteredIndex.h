#pragma once

#include "model/Shortcut.h"
#include "store/CatalogueIndex.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// The grouped list the main window shows.
struct FilteredIndex {
    // Group key -> its matching shortcuts, in catalogue order.
    std::map<std::string, std::vector<Shortcut>> rows;
    // The group keys with at least one match, in catalogue display order.
    std::vector<std::string> groups;

    bool operator==(const FilteredIndex&) const = default;
};

// Outside edit mode only the shortcuts in visible take part; in edit mode all do. A non-empty
// query keeps the matching ones.
FilteredIndex buildFilteredIndex(const CatalogueIndex& index, const std::set<std::string>& visible,
                                 bool editing, std::string_view query);

} // namespace marlume
