#pragma once

#include <string>
#include <string_view>

namespace marlume {

// A key combination as words for screen readers, in the interface language: each modifier or key
// symbol becomes its name ("⌘C" reads "Command C", "⌥⌫" reads "Option Delete"), an arrow between
// two spaced steps reads "then", and key names and characters without a symbol stay as written.
std::string spokenKeys(std::string_view keys);

} // namespace marlume
