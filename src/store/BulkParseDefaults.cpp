/*
 * Splits the filter's group key into its two parts; without a filter it takes the first of the
 * catalogue's sorted app groups, if there is one.
 */
#include "store/BulkParseDefaults.h"

#include "model/Language.h"
#include "model/Shortcut.h"
#include "store/ShortcutStore.h"

namespace marlume {

BulkParseDefaults bulkParseDefaults(const ShortcutStore& store) {
    if (const auto& filter = store.category()) {
        return {groupCollection(*filter), groupCategory(*filter)};
    }
    const auto index = store.catalogue();
    return {index->collections.empty() ? std::string(customCollection) : index->collections.front(),
            defaultCategoryLabel(isKorean())};
}

} // namespace marlume
