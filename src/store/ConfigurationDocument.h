#pragma once

#include "model/Shortcut.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

// The whole configuration as one compact JSON document (UTF-8); absent when it cannot be expressed.
std::optional<std::string> encodeDocument(const ShortcutConfiguration& configuration);
// Lenient reading: absent only when the bytes are not a JSON object; every damaged member is
// skipped or defaulted. The result is not normalized, but every text in it is in NFC.
std::optional<ShortcutConfiguration> decodeDocument(std::string_view bytes);
// Whether decodeDocument reads the bytes, without building the configuration.
bool isReadableDocument(std::string_view bytes);
// A JSON array of shortcut objects, read leniently; absent when the bytes are not a JSON array.
std::optional<std::vector<Shortcut>> decodeShortcutList(std::string_view bytes);

} // namespace marlume
