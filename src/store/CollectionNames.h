#pragma once

#include "store/CatalogueIndex.h"

#include <string>
#include <string_view>

namespace marlume {

// The stored app group for a name the user typed: an existing app group keeps its name, otherwise
// "Built-in" and "Custom" (exact) stand for the two predefined groups, and any other name is taken
// as it is. A user's own group called Built-in or Custom is therefore never redirected.
std::string resolveTypedCollection(std::string_view name, const CatalogueIndex& index);

} // namespace marlume
