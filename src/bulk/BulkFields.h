#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Field-level rules of the bulk text format: trimming, quoting and the name/shortcut split.
namespace marlume::bulk {

// Removes characters of category Zs and U+0009 from both ends. Other line-internal characters,
// line breaks included, stay.
std::string_view trimSpacesAndTabs(std::string_view text);

// Reads one side of a shortcut line or an app group name: either plain text without any double
// quote, or a quoted text in which "" stands for one quote. Absent when the quoting is broken.
std::optional<std::string> unquoteField(std::string_view field);

// Splits a shortcut line at its first comma outside double quotes and unquotes both sides.
// Absent when there is no such comma or either side fails to unquote.
std::optional<std::pair<std::string, std::string>> splitNameAndShortcut(std::string_view line);

// Wraps text in double quotes, doubling the quotes inside it.
std::string quoteField(std::string_view text);

} // namespace marlume::bulk
