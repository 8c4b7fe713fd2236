#pragma once

#include "model/Shortcut.h"

#include <optional>
#include <string>

namespace marlume {

class ShortcutStore;

// The editable copy of one shortcut in the shortcut editor. `title` is the stored title (not the
// translated display title), `collection` the stored app group name. Every draft gets a fresh
// random `id`, so the editor is rebuilt for each one.
struct ShortcutDraft {
    std::string id;
    std::optional<std::string> originalID;
    std::string title;
    std::string keys;
    std::string category;
    std::string collection;

    bool operator==(const ShortcutDraft&) const = default;
};

// A draft for editing an existing shortcut (a row's edit action). The app group is filled in when
// the editor opens.
ShortcutDraft draftForShortcut(const Shortcut& shortcut);

// A draft for a new shortcut: the category filter's key when one is set (split when the editor
// opens), else the default category label of the interface language.
ShortcutDraft draftForNewShortcut(const ShortcutStore& store);

} // namespace marlume
