/*
 * Drives the shortcut editor as a form would: a draft is made for a new or an existing shortcut,
 * opened against a store, changed through text fields and menus, then saved, deleted or closed.
 * The fixture holds the current editor and records its two callbacks, the dismissals and the
 * reported dirty flags. Opening matters to the order of calls, since it fills in an existing
 * shortcut's app group and starts the reports. A successful save reaches the settings and
 * dismisses the editor, while a refused category or a failed write keeps it open with a message.
 */
#include "support/StoreFixture.h"

#include "bulk/BulkText.h"
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"
#include "store/ShortcutDraftEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace marlume {
namespace {

using test::StoreFixture;

class DraftEditor : public StoreFixture {
protected:
    // Assigning the new editor destroys the previous one, so a reference from an earlier call must
    // not be used after this. The counters are not reset and add up over all editors of a test.
    ShortcutDraftEditor& openEditor(ShortcutDraft draft) {
        editor = std::make_unique<ShortcutDraftEditor>(
            *store, std::move(draft), [this] { ++dismissals; },
            [this](bool dirty) { reports.push_back(dirty); });
        editor->open();
        return *editor;
    }

    // The id must be in the current catalogue, because the lookup is dereferenced unchecked.
    ShortcutDraftEditor& editExisting(const std::string& id) {
        return openEditor(draftForShortcut(*store->catalogue()->item(id)));
    }

    std::unique_ptr<ShortcutDraftEditor> editor;
    int dismissals = 0;
    // Kept as a sequence, repeats included, so a test can check when each report came and not just
    // the last state.
    std::vector<bool> reports;
};

TEST_F(DraftEditor, DraftsGetFreshIds) {
    // Neither draft is added to the store in between, so the ids differ without the store having
    // seen the first one.
    const ShortcutDraft a = draftForNewShortcut(*store);
    const ShortcutDraft b = draftForNewShortcut(*store);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.id.size(), 36u);
    // originalID ties a draft to the shortcut it edits. A new draft leaves it empty, as the next
    // test checks.
    EXPECT_EQ(draftForShortcut(builtInShortcuts()[0]).originalID, builtInShortcuts()[0].id);
}

TEST_F(DraftEditor, NewDraftStartsInTheDefaultCategoryOfTheLanguage) {
    EXPECT_EQ(draftForNewShortcut(*store).category, "My Shortcuts");
    // The language decides the category when the draft is made. The app group is the stored name
    // "커스텀" under either language.
    setInterfaceLanguage(true);
    const ShortcutDraft draft = draftForNewShortcut(*store);
    EXPECT_EQ(draft.category, "내 단축키");
    EXPECT_EQ(draft.collection, "커스텀");
    EXPECT_FALSE(draft.originalID);
    EXPECT_EQ(draft.title, "");
}

TEST_F(DraftEditor, OpeningAnExistingShortcutFillsInItsAppGroup) {
    const std::string id = add("A", "a", "Tools", "Work");
    const ShortcutDraft draft = draftForShortcut(*store->catalogue()->item(id));
    // draftForShortcut is given no store, so it can only put in the default group. The real one,
    // "Work", is looked up when the editor opens.
    EXPECT_EQ(draft.collection, "커스텀");
    auto& e = openEditor(draft);
    EXPECT_EQ(e.draft().collection, "Work");
    // The original is completed along with the draft. Otherwise filling in the group would look
    // like a user's change and the first report would be true.
    EXPECT_EQ(e.originalDraft(), e.draft());
    EXPECT_EQ(reports, std::vector<bool>{false});

    auto& builtIn = editExisting("copy");
    EXPECT_EQ(builtIn.draft().collection, "기본");
}

// One filter setting with the app group and category a new draft should get from it.
// userGroupExists adds the groups Zeta and Alpha first.
struct DraftFilterCase {
    const char* name;
    std::optional<std::string> filter;
    bool userGroupExists;
    std::string collection;
    std::string category;
};

class NewDraftUnderFilter : public DraftEditor, public ::testing::WithParamInterface<DraftFilterCase> {};

TEST_P(NewDraftUnderFilter, CompletesFromTheFilter) {
    const DraftFilterCase& c = GetParam();
    if (c.userGroupExists) {
        // Zeta is added before Alpha, yet the case that needs the first user group expects Alpha.
        add("Z", "z", "Mail", "Zeta");
        add("A", "a", "Tools", "Alpha");
    }
    // The filter has to be in place before the draft is made and opened, as the completion depends
    // on it.
    store->setCategory(c.filter);
    auto& e = openEditor(draftForNewShortcut(*store));
    EXPECT_EQ(e.draft().collection, c.collection);
    EXPECT_EQ(e.draft().category, c.category);
}

// A combined key such as groupKey("Alpha", "Tools") gives both fields, and a plain key such as
// "Notes" is a category of the default group. A built-in category is not kept in the built-in
// group: "화면 캡처" becomes the displayed name "Screenshots" in the first user group, or in the
// default group if there is none.
INSTANTIATE_TEST_SUITE_P(
    Editing, NewDraftUnderFilter,
    ::testing::Values(DraftFilterCase{"no_filter", std::nullopt, false, "커스텀", "My Shortcuts"},
                      DraftFilterCase{"user_group", groupKey("Alpha", "Tools"), true, "Alpha", "Tools"},
                      DraftFilterCase{"custom_group_plain_key", "Notes", false, "커스텀", "Notes"},
                      DraftFilterCase{"built_in_category_goes_to_first_user_group", "화면 캡처", true,
                                      "Alpha", "Screenshots"},
                      DraftFilterCase{"built_in_category_without_user_groups", "화면 캡처", false, "커스텀",
                                      "Screenshots"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DraftEditor, DraftOfAVanishedShortcutKeepsItsValues) {
    const std::string id = add("A", "a", "Tools", "Work");
    const ShortcutDraft draft = draftForShortcut(*store->catalogue()->item(id));
    // Deleted between making the draft and opening it, so opening finds no shortcut to take the
    // app group from and leaves the draft as it was.
    store->deleteCustomShortcut(id);
    auto& e = openEditor(draft);
    EXPECT_EQ(e.draft(), draft);
    // canSave looks only at the fields. The refusal comes when save is called, and the editor
    // stays open.
    EXPECT_TRUE(e.canSave());
    EXPECT_FALSE(e.save());
    EXPECT_TRUE(e.invalidCategory());
    EXPECT_EQ(e.message(),
              "Use an existing category for Built-in shortcuts. For a new category, enter an app "
              "group name too.");
    EXPECT_EQ(dismissals, 0);
}

TEST_F(DraftEditor, FieldsShowDisplayFormsAndStoreStoredForms) {
    auto& e = editExisting("copy");
    const Shortcut copy = *store->catalogue()->item("copy");
    EXPECT_EQ(e.nameText(), displayTitle(copy));
    EXPECT_EQ(e.collectionText(), "Built-in");
    EXPECT_EQ(e.categoryText(), displayCategory(copy.category));

    // Inside the built-in group a displayed category name is turned back into its stored form,
    // here from "Screenshots" to "화면 캡처".
    e.setCategoryText("Screenshots");
    EXPECT_EQ(e.draft().category, "화면 캡처");
    e.setNameText("Copy twice");
    EXPECT_EQ(e.nameText(), "Copy twice");
    EXPECT_EQ(e.draft().title, "Copy twice");

    e.setCollectionText("Custom");
    EXPECT_EQ(e.draft().collection, "커스텀");
    EXPECT_EQ(e.collectionText(), "Custom");
    e.setCategoryText("Screenshots"); // outside the built-in group names are kept as typed
    EXPECT_EQ(e.draft().category, "Screenshots");
    EXPECT_EQ(e.categoryText(), "Screenshots");
    e.setCollectionText("Built-in");
    EXPECT_EQ(e.draft().collection, "기본");

    // Only the text shown follows the language; the draft goes on holding the stored name "기본".
    setInterfaceLanguage(true);
    EXPECT_EQ(e.collectionText(), "기본");
}

TEST_F(DraftEditor, TypedCustomMeansTheUserGroupOfThatName) {
    BulkImportPreview preview;
    preview.rows = {{"Custom", "Tools", "First", "f"}};
    ASSERT_TRUE(store->applyBulkImport(preview));
    auto& e = openEditor(draftForNewShortcut(*store));
    // An existing user group called "Custom" takes precedence. Without one, the same text means
    // the default group "커스텀", as in the test above.
    e.setCollectionText("Custom");
    EXPECT_EQ(e.draft().collection, "Custom");
}

TEST_F(DraftEditor, MenusSetTheirFields) {
    add("A", "a", "Tools", "Work");
    auto& e = openEditor(draftForNewShortcut(*store));
    const auto collections = e.collectionChoices();
    // The menu offers user groups only; the built-in and default groups are not among the choices.
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].value, "Work");
    e.chooseCollection("Work");
    EXPECT_EQ(e.draft().collection, "Work");

    const auto categories = e.categoryChoices();
    // Every built-in category is offered, plus the one category in use by the user group.
    ASSERT_EQ(categories.size(), builtInCategories().size() + 1);
    EXPECT_EQ(categories[0].label, "Built-in · " + englishCategoryNames()[0]);
    EXPECT_EQ(categories.back().label, "Work · Tools");
    // A category choice carries its app group with it, so it also moves the draft out of "Work",
    // and the last choice moves it back.
    e.chooseCategory(categories[0].value);
    EXPECT_EQ(e.draft().collection, "기본");
    EXPECT_EQ(e.draft().category, builtInCategories()[0]);
    e.chooseCategory(categories.back().value);
    EXPECT_EQ(e.draft().collection, "Work");
    EXPECT_EQ(e.draft().category, "Tools");
}

struct EnableCase {
    std::string title, keys, category, collection;
    bool enabled;
};

TEST_F(DraftEditor, SaveNeedsFourNonBlankFields) {
    // Blank covers more than the plain space: a newline, a tab and the ideographic space U+3000
    // also leave a field empty.
    const std::vector<EnableCase> cases = {
        {"A", "a", "Tools", "Work", true},
        {" \n", "a", "Tools", "Work", false},
        {"A", "\t", "Tools", "Work", false},
        {"A", "a", "", "Work", false},
        {"A", "a", "Tools", "\u3000", false},
        {"A", "a", "Nope", "Built-in", true}, // checked only when Save is pressed
    };
    // One editor serves all the cases, so each has to set all four fields or it would inherit
    // values from the one before. The group is set ahead of the category because it decides how
    // category text is read.
    auto& e = openEditor(draftForNewShortcut(*store));
    for (const auto& c : cases) {
        e.setNameText(c.title);
        e.setKeysText(c.keys);
        e.setCollectionText(c.collection);
        e.setCategoryText(c.category);
        EXPECT_EQ(e.canSave(), c.enabled)
            << c.title << "|" << c.keys << "|" << c.category << "|" << c.collection;
    }
}

TEST_F(DraftEditor, SaveCommitsWritesAndDismisses) {
    store->beginEditing();
    // The filter supplies the draft's category, checked at the end. It and the query are set so
    // that the save can be seen to clear both.
    store->setCategory("Notes");
    store->setQuery("x");
    auto& e = openEditor(draftForNewShortcut(*store));
    e.setNameText("Capture");
    e.setKeysText("cmd+shift+4");
    ASSERT_TRUE(e.save());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(store->category(), std::nullopt);
    EXPECT_EQ(store->query(), "");
    EXPECT_FALSE(store->hasUnsavedChanges());
    ASSERT_EQ(store->saved().customizations.size(), 1u);
    const Shortcut& saved = store->saved().customizations[0];
    // Typed key names are stored as symbols: "cmd+shift+4" becomes "⌘⇧4".
    EXPECT_EQ(saved.keys, "⌘⇧4");
    EXPECT_EQ(saved.category, "Notes");
    EXPECT_EQ(saved.collection, "커스텀");
}

TEST_F(DraftEditor, SavingAnUntouchedBuiltInKeepsItsStoredTitle) {
    auto& e = editExisting("copy");
    // The name field hands back what it showed: the English title.
    e.setNameText(e.nameText());
    // Makes sure the draft really holds the English title now; otherwise the last check would pass
    // without the save having to restore the stored one.
    ASSERT_NE(e.draft().title, builtInTitle("copy"));
    e.setKeysText("cmd+c");
    ASSERT_TRUE(e.save());
    EXPECT_EQ(store->saved().customizations[0].title, builtInTitle("copy"));
}

TEST_F(DraftEditor, InvalidBuiltInCategoryStaysOpen) {
    auto& e = openEditor(draftForNewShortcut(*store));
    e.setNameText("A");
    e.setKeysText("a");
    e.setCollectionText("Built-in");
    e.setCategoryText("Work");
    // Taken after the fields are filled in, so it shows that a refused save changes nothing in the
    // store.
    const auto before = snapshot();
    EXPECT_FALSE(e.save());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(e.invalidCategory());
    EXPECT_EQ(dismissals, 0);
    // The message is worked out when it is asked for, so it follows a language change made after
    // the failed save.
    setInterfaceLanguage(true);
    EXPECT_EQ(e.message(),
              "기본 분류에는 기존 분류 제목을 사용하세요. 새 분류는 앱 분류 이름도 함께 입력하세요.");
}

TEST_F(DraftEditor, FailedWriteShowsTheSaveErrorAndKeepsTheCommit) {
    auto& e = openEditor(draftForNewShortcut(*store));
    e.setNameText("A");
    e.setKeysText("a");
    settings.setFailWrites(true);
    EXPECT_FALSE(e.save());
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(e.message(), store->saveError());
    EXPECT_TRUE(store->saveError());
    // Unlike a refused category, a failed write comes after the commit: the shortcut stays in the
    // store as an unsaved change, and the editor shows the store's own error.
    EXPECT_EQ(customizations().size(), 1u);
    EXPECT_TRUE(store->hasUnsavedChanges());
}

TEST_F(DraftEditor, DeleteOnlyForUserShortcutsAndWithoutWriting) {
    EXPECT_FALSE(openEditor(draftForNewShortcut(*store)).canDelete());
    EXPECT_FALSE(editExisting("copy").canDelete());

    const std::string id = add("A", "a", "Tools", "Work");
    // Saved first, so that the revert at the end has a configuration containing the shortcut to
    // return to.
    store->save();
    const int writes = settings.writeCount();
    auto& e = editExisting(id);
    ASSERT_TRUE(e.canDelete());
    e.deleteShortcut();
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(customization(id), nullptr);
    // Deleting is only staged. The settings are not written, which is why the revert below can
    // bring the shortcut back.
    EXPECT_EQ(settings.writeCount(), writes);
    store->revertChanges();
    EXPECT_NE(customization(id), nullptr);
}

TEST_F(DraftEditor, ReportsWhetherTheDraftDiffersFromTheOpenedOne) {
    // Built by hand because openEditor would open it at once.
    auto editorBeforeOpen = ShortcutDraftEditor(
        *store, draftForNewShortcut(*store), [] {}, [this](bool dirty) { reports.push_back(dirty); });
    editorBeforeOpen.setNameText("ignored before opening");
    EXPECT_TRUE(reports.empty());

    auto& e = openEditor(draftForNewShortcut(*store));
    e.setNameText("A");
    e.appendKeys("⌘");
    e.appendKeys("⇧");
    EXPECT_EQ(e.draft().keys, "⌘⇧");
    e.setNameText("");
    e.setKeysText("");
    e.close();
    // Opening reports false. The name and the two key symbols each report true, and so does
    // clearing the name, as the keys are still there. Clearing the keys restores the opened draft
    // and reports false, and closing reports false once more.
    EXPECT_EQ(reports, (std::vector<bool>{false, true, true, true, true, false, false}));
}

} // namespace
} // namespace marlume
