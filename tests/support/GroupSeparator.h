#pragma once

#include "store/CatalogueIndex.h"

#include <string>

namespace marlume::test {

// The group-key separator as text, for spelling out expected keys.
inline const std::string sep(1, groupSeparator);

} // namespace marlume::test
