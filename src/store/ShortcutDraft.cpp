/*
 * Makes the starting drafts for the editor; the app group is a placeholder that
 * ShortcutDraftEditor::open replaces when it finds the original shortcut or a category filter.
 */
#include "store/ShortcutDraft.h"

#include "model/Language.h"
#include "model/Shortcut.h"
#include "store/ShortcutStore.h"

namespace marlume {

namespace {

// A random UUID of the same form custom ids carry.
std::string freshDraftId() {
    // Cutting the prefix off leaves the bare UUID.
    return makeCustomId().substr(customIdPrefix.size());
}

} // namespace

ShortcutDraft draftForShortcut(const Shortcut& shortcut) {
    return {freshDraftId(), shortcut.id,       shortcut.title,
            shortcut.keys,  shortcut.category, std::string(customCollection)};
}

ShortcutDraft draftForNewShortcut(const ShortcutStore& store) {
    return {freshDraftId(),
            std::nullopt,
            "",
            "",
            store.category().value_or(defaultCategoryLabel(isKorean())),
            std::string(customCollection)};
}

} // namespace marlume
