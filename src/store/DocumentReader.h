#pragma once

#include "model/Shortcut.h"

#include <optional>
#include <string_view>
#include <vector>

namespace marlume {

// One strict reading of the JSON text, straight into the values without building a JSON tree:
// absent when the text is not JSON or not of the expected kind (an object, or an array of shortcut
// records). Members are read leniently, as decodeDocument and decodeShortcutList describe.
std::optional<ShortcutConfiguration> readDocumentOnce(std::string_view bytes);
std::optional<std::vector<Shortcut>> readShortcutListOnce(std::string_view bytes);

} // namespace marlume
