/*
 * Searches the catalogue's app groups before testing the two predefined names, since the first
 * match returns; the reverse order would redirect an existing group.
 */
#include "store/CollectionNames.h"

#include <algorithm>

namespace marlume {

std::string resolveTypedCollection(std::string_view name, const CatalogueIndex& index) {
    if (std::find(index.collections.begin(), index.collections.end(), name) != index.collections.end()) {
        return std::string(name);
    }
    if (name == "Built-in") {
        return std::string(builtInCollection);
    }
    if (name == "Custom") {
        return std::string(customCollection);
    }
    return std::string(name);
}

} // namespace marlume
