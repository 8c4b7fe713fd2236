/*
 * Holds one draft and passes field edits through update, which stores the changed copy and reports
 * whether it differs from the baseline. open must run first, since it completes the draft and sets
 * that baseline; until then edits are stored but not reported. Built-in categories and titles are
 * translated for showing, while the draft keeps the stored forms. save and deleteShortcut hand the
 * result to the store and then dismiss the dialog.
 */
#include "store/ShortcutDraftEditor.h"

#include "model/Catalog.h"
#include "model/Language.h"
#include "model/Text.h"
#include "store/CollectionNames.h"
#include "store/ShortcutStore.h"

#include <utility>

namespace marlume {

ShortcutDraftEditor::ShortcutDraftEditor(ShortcutStore& store, ShortcutDraft draft,
                                         std::function<void()> dismiss,
                                         std::function<void(bool)> dirtyChanged)
    : store_(store)
    , draft_(std::move(draft))
    , dismiss_(std::move(dismiss))
    , dirtyChanged_(std::move(dirtyChanged)) {}

void ShortcutDraftEditor::open() {
    // The baseline doubles as the mark that open has run. Taking it again would make earlier edits
    // look unchanged.
    if (originalDraft_) {
        return;
    }
    // Holding the catalogue keeps existing valid while it is used below.
    const auto index = store_.catalogue();
    const Shortcut* existing = draft_.originalID ? index->item(*draft_.originalID) : nullptr;
    if (existing != nullptr) {
        draft_.collection = effectiveCollection(*existing);
    } else if (const auto& filter = store_.category()) {
        draft_.collection = groupCollection(*filter);
        // The draft may carry the whole group key as its category, so the key is split into its
        // two parts here.
        draft_.category = groupCategory(*filter);
        // New shortcuts cannot go into the built-in group: start in the first user group instead,
        // under the built-in category's shown name.
        if (draft_.collection == builtInCollection) {
            draft_.category = groupDisplayName(*filter);
            draft_.collection =
                index->collections.empty() ? std::string(customCollection) : index->collections.front();
        }
    }
    // Taken after the fields are filled in, so those automatic values do not count as the user's
    // edits.
    originalDraft_ = draft_;
    if (dirtyChanged_) {
        dirtyChanged_(false);
    }
}

void ShortcutDraftEditor::close() {
    if (dirtyChanged_) {
        dirtyChanged_(false);
    }
}

void ShortcutDraftEditor::update(ShortcutDraft changed) {
    if (changed == draft_) {
        return;
    }
    draft_ = std::move(changed);
    if (originalDraft_ && dirtyChanged_) {
        // Compared with the baseline rather than the previous draft: typing a letter reports true,
        // and removing it again reports false.
        dirtyChanged_(draft_ != *originalDraft_);
    }
}

std::string ShortcutDraftEditor::nameText() const {
    if (draft_.originalID) {
        const auto index = store_.catalogue();
        const Shortcut* existing = index->item(*draft_.originalID);
        // The translated title shows only while the stored title is untouched; once it differs,
        // the typed text shows as it is.
        if (existing != nullptr && existing->title == draft_.title) {
            return displayTitle(*existing);
        }
    }
    return draft_.title;
}

void ShortcutDraftEditor::setNameText(std::string_view text) {
    ShortcutDraft changed = draft_;
    changed.title = text;
    update(std::move(changed));
}

void ShortcutDraftEditor::setKeysText(std::string_view text) {
    ShortcutDraft changed = draft_;
    changed.keys = text;
    update(std::move(changed));
}

void ShortcutDraftEditor::appendKeys(std::string_view symbol) {
    ShortcutDraft changed = draft_;
    changed.keys += symbol;
    update(std::move(changed));
}

std::string ShortcutDraftEditor::collectionText() const {
    return displayCollection(draft_.collection);
}

void ShortcutDraftEditor::setCollectionText(std::string_view text) {
    ShortcutDraft changed = draft_;
    // The draft keeps the name resolved against the current catalogue, which need not be the text
    // as typed.
    changed.collection = resolveTypedCollection(text, *store_.catalogue());
    update(std::move(changed));
}

std::string ShortcutDraftEditor::categoryText() const {
    // The inverse of setCategoryText: the app group decides whether the category is translated, so
    // both must test the same condition.
    return draft_.collection == builtInCollection ? displayCategory(draft_.category) : draft_.category;
}

void ShortcutDraftEditor::setCategoryText(std::string_view text) {
    ShortcutDraft changed = draft_;
    // Uses the app group the draft has now; changing the group later does not convert a category
    // already stored.
    changed.category = draft_.collection == builtInCollection ? storedCategory(text) : std::string(text);
    update(std::move(changed));
}

std::vector<ShortcutDraftEditor::Choice> ShortcutDraftEditor::collectionChoices() const {
    const auto index = store_.catalogue();
    std::vector<Choice> choices;
    for (const std::string& name : index->collections) {
        // The label is for showing; the value is the stored name that chooseCollection expects.
        choices.push_back({displayCollection(name), name});
    }
    return choices;
}

void ShortcutDraftEditor::chooseCollection(const std::string& name) {
    ShortcutDraft changed = draft_;
    changed.collection = name;
    update(std::move(changed));
}

std::vector<ShortcutDraftEditor::Choice> ShortcutDraftEditor::categoryChoices() const {
    const auto index = store_.catalogue();
    std::vector<Choice> choices;
    for (const std::string& key : index->categories) {
        // The value is the whole group key, because the same category name can occur in several
        // app groups; chooseCategory splits it again.
        choices.push_back({displayCollection(groupCollection(key)) + " · " + groupDisplayName(key), key});
    }
    return choices;
}

void ShortcutDraftEditor::chooseCategory(const std::string& key) {
    ShortcutDraft changed = draft_;
    changed.category = groupCategory(key);
    changed.collection = groupCollection(key);
    // Both fields change in one update, so no report is made for a draft with the new category and
    // the old group.
    update(std::move(changed));
}

bool ShortcutDraftEditor::canSave() const {
    for (const std::string* field : {&draft_.title, &draft_.keys, &draft_.category, &draft_.collection}) {
        // Trimming is only for this test; the draft keeps its surrounding white space, and save
        // passes the fields on as they are.
        if (trimText(*field).empty()) {
            return false;
        }
    }
    return true;
}

bool ShortcutDraftEditor::save() {
    const auto id = store_.commitShortcut(draft_.originalID, draft_.title, draft_.keys, draft_.category,
                                          draft_.collection);
    // Without an id from the commit, nothing is saved. Both steps must succeed before the filter,
    // the query and the dialog are touched.
    if (id && store_.save()) {
        store_.setCategory(std::nullopt);
        store_.setQuery("");
        if (dismiss_) {
            // The dialog closes here, so no member is used after this call.
            dismiss_();
        }
        return true;
    }
    // Set for a failed save as well as a refused commit; message tells them apart by asking for
    // the save error first.
    invalidCategory_ = true;
    return false;
}

bool ShortcutDraftEditor::canDelete() const {
    // A new draft has no original id, so there is nothing to delete.
    return draft_.originalID && isUserCreatedId(*draft_.originalID);
}

void ShortcutDraftEditor::deleteShortcut() {
    if (!canDelete()) {
        return;
    }
    // canDelete has already established that originalID holds a value.
    store_.deleteCustomShortcut(*draft_.originalID);
    if (dismiss_) {
        dismiss_();
    }
}

std::optional<std::string> ShortcutDraftEditor::message() const {
    if (store_.saveError()) {
        return store_.saveError();
    }
    if (invalidCategory_) {
        return std::string(localized(
            "Use an existing category for Built-in shortcuts. For a new category, enter an "
            "app group name too.",
            "기본 분류에는 기존 분류 제목을 사용하세요. 새 분류는 앱 분류 이름도 함께 입력하세요."));
    }
    return std::nullopt;
}

} // namespace marlume
