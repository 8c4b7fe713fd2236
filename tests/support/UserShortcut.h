#pragma once

#include "model/Shortcut.h"

#include <optional>
#include <string>

namespace marlume::test {

// What a test's user shortcut differs in; unnamed fields take the values below and a fresh id.
struct UserShortcutFields {
    std::string title;
    std::string keys = "⌘K";
    std::string category = "Work";
    std::optional<std::string> collection = std::nullopt;
    std::string id = makeCustomId();
};

// A shortcut of the user's own, e.g. userShortcut({.title = "Open", .category = "Files"}).
inline Shortcut userShortcut(UserShortcutFields fields) {
    Shortcut shortcut;
    shortcut.id = std::move(fields.id);
    shortcut.category = std::move(fields.category);
    shortcut.title = std::move(fields.title);
    shortcut.keys = std::move(fields.keys);
    shortcut.collection = std::move(fields.collection);
    return shortcut;
}

} // namespace marlume::test
