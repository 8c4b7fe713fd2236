#pragma once

#include "store/ShortcutDraft.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlume {

class ShortcutStore;

// The state and rules of the shortcut editor without its widgets: what the four fields show and
// store, when Save is possible, what Save and Delete do, and the unsaved-state reports. The dialog
// creates one per draft and forwards its fields' edits here.
class ShortcutDraftEditor {
public:
    struct Choice {
        std::string label;
        std::string value;
    };

    // `dismiss` closes the dialog; `dirtyChanged` reports whether the draft differs from the
    // draft as completed on opening. The store must outlive the editor.
    ShortcutDraftEditor(ShortcutStore& store, ShortcutDraft draft, std::function<void()> dismiss,
                        std::function<void(bool)> dirtyChanged);

    // When the dialog is first shown: fills in the app group (and, for a new shortcut under a
    // category filter, the category), remembers the result and reports not dirty. Runs once.
    void open();
    // When the dialog goes away: reports not dirty.
    void close();

    const ShortcutDraft& draft() const { return draft_; }
    const std::optional<ShortcutDraft>& originalDraft() const { return originalDraft_; }
    bool isEditingExisting() const { return draft_.originalID.has_value(); }
    bool invalidCategory() const { return invalidCategory_; }

    // Field texts as shown, and their edits as typed.
    std::string nameText() const;
    void setNameText(std::string_view text);
    std::string keysText() const { return draft_.keys; }
    void setKeysText(std::string_view text);
    // Appends a symbol from the insert buttons or sets the recorded combination.
    void appendKeys(std::string_view symbol);
    std::string collectionText() const;
    void setCollectionText(std::string_view text);
    std::string categoryText() const;
    void setCategoryText(std::string_view text);

    // The app-group menu: the catalogue's app groups (the built-in one is not among them).
    std::vector<Choice> collectionChoices() const;
    void chooseCollection(const std::string& name);
    // The category menu: every group key, labelled "app group · category".
    std::vector<Choice> categoryChoices() const;
    void chooseCategory(const std::string& key);

    // All four fields hold more than white space.
    bool canSave() const;
    // Commits the draft and saves the whole configuration; on success clears the category filter
    // and the query and dismisses. Otherwise marks the category invalid and stays open.
    bool save();
    // Only for the user's own shortcuts.
    bool canDelete() const;
    // Stages the deletion without saving, then dismisses.
    void deleteShortcut();

    // The red message under the fields: the save error, else the invalid-category message.
    std::optional<std::string> message() const;

private:
    void update(ShortcutDraft changed);

    ShortcutStore& store_;
    ShortcutDraft draft_;
    std::optional<ShortcutDraft> originalDraft_;
    bool invalidCategory_ = false;
    std::function<void()> dismiss_;
    std::function<void(bool)> dirtyChanged_;
};

} // namespace marlume
