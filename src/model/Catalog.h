#pragma once

#include "model/Shortcut.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// The 47 shipped shortcuts, in catalogue order; none has a collection.
const std::vector<Shortcut>& builtInShortcuts();
// The 7 stored (Korean) category names and their English display names, index for index.
const std::vector<std::string>& builtInCategories();
const std::vector<std::string>& englishCategoryNames();

bool isBuiltInId(std::string_view id);
// True for the 7 stored names only; the English names do not count.
bool isBuiltInCategory(std::string_view name);
// Index (0 to 6) of a stored built-in category name.
std::optional<std::size_t> builtInCategoryIndex(std::string_view name);

std::optional<std::string> englishTitle(std::string_view id);
std::optional<std::string> builtInTitle(std::string_view id);

// Title to show: the English title for an unchanged built-in in the English interface, otherwise
// the record's own title.
std::string displayTitle(const Shortcut& shortcut);
// The same without a copy, for reading many titles: valid while the shortcut is.
std::string_view displayTitleView(const Shortcut& shortcut);
// Built-in category names in English in the English interface; any other name unchanged.
std::string displayCategory(std::string_view name);
// "기본" / "커스텀" as "Built-in" / "Custom" in the English interface; any other name unchanged.
std::string displayCollection(std::string_view name);
// An English built-in category name (exact match) back to its stored name; others unchanged.
std::string storedCategory(std::string_view name);

} // namespace marlume
