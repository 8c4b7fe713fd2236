#pragma once

#include <string>
#include <string_view>

namespace marlume {

// Appends text as a JSON string, quoted and escaped exactly as nlohmann::json's compact dump writes
// it (UTF-8 kept as it is, controls escaped). False, with out unspecified, when the text is not
// valid UTF-8 and so cannot be expressed.
bool appendJsonString(std::string& out, std::string_view text);

} // namespace marlume
