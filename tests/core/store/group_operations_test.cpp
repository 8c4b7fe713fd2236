/*
 * Exercises the store operations that delete, rename and export shortcuts by group, along with
 * deleting a single custom shortcut. The tests set up shortcuts, run an operation and read back
 * what has to change together: customizations, profile visibility, the category filter and the
 * list of collection names. Where a call must have no effect, snapshots from before and after are
 * compared. Two tests write through updatePending instead, which lets them store shortcuts that
 * have no collection.
 */
#include "support/StoreFixture.h"

#include "bulk/BulkText.h"
#include "model/Catalog.h"
#include "store/CatalogueIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

using test::StoreFixture;

TEST_F(StoreFixture, DeleteCustomShortcutRemovesItFromEveryProfile) {
    const std::string id = add("A", "a", "Tools", "Work");
    // setShortcutVisible takes no profile, so the selection decides which one it changes. With the
    // id shown in the second profile, cleaning up only the first would not be enough.
    store->selectProfile(1);
    store->setShortcutVisible(id, true);
    store->deleteCustomShortcut(id);
    EXPECT_EQ(customization(id), nullptr);
    EXPECT_FALSE(visibleAnywhere(id));
}

TEST_F(StoreFixture, DeleteCustomShortcutIgnoresBuiltInIds) {
    // An edited built-in is stored as a customization under its built-in id. Being found among the
    // customizations is therefore not enough for this call to delete it.
    ASSERT_TRUE(store->commitShortcut("copy", "Mine", "⌘C", "Work", "Office"));
    const auto before = snapshot();
    store->deleteCustomShortcut("copy");
    EXPECT_EQ(snapshot(), before);
}

struct RenameCase {
    const char* name;
    std::string oldName;
    // The name as typed, before cleaning, which may also be the displayed name of a group.
    std::string typed;
    // Also true for a rename that succeeds without changing anything.
    bool accepted;
    // Where the shortcut of Work ends up; empty when unchanged.
    std::string target;
};

class RenameCollection : public StoreFixture, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameCollection, AcceptsOrRejects) {
    const RenameCase& c = GetParam();
    const std::string work = add("W", "w", "Tools", "Work");
    // Takes the name "Home" for the case that tries to rename into an existing group.
    add("H", "h", "Tools", "Home");
    const std::string custom = add("C", "c", "Notes", "Custom");
    const auto before = snapshot();
    EXPECT_EQ(store->renameCollection(c.oldName, c.typed), c.accepted);
    if (!c.accepted || c.target.empty()) {
        EXPECT_EQ(snapshot(), before);
        return;
    }
    // The accepted cases that move something start from either "Work" or "커스텀", so the old name
    // tells which shortcut to follow.
    const std::string& moved = c.oldName == "Work" ? work : custom;
    EXPECT_EQ(customization(moved)->collection, c.target);
    // A renamed shortcut goes to the end of the list. The one in Work was added first, so its
    // position shows the move.
    EXPECT_EQ(customizations().back().id, moved);
    // Kept in a variable because the reference on the next line points into it.
    const auto index = store->catalogue();
    const auto& collections = index->collections;
    EXPECT_EQ(std::count(collections.begin(), collections.end(), c.oldName), 0);
}

// Typed names are cleaned before they are judged: the outer white space goes and the zero-width
// space inside "Office" becomes a plain one, giving "Off ice". A name with nothing left is
// refused, while " Work " comes out as the current name and is accepted without a change.
// Displayed names stand for their groups, so "Custom" is the same as "커스텀", and "Built-in" is
// refused just like "기본".
INSTANTIATE_TEST_SUITE_P(
    Editing, RenameCollection,
    ::testing::Values(RenameCase{"to_a_new_name", "Work", "Office", true, "Office"},
                      RenameCase{"cleaned_name", "Work", "\tOff\u200bice ", true, "Off ice"},
                      RenameCase{"unchanged_display_name", "커스텀", "Custom", true, ""},
                      RenameCase{"same_name", "Work", " Work ", true, ""},
                      RenameCase{"custom_group_to_a_name", "커스텀", "Notes", true, "Notes"},
                      RenameCase{"into_an_existing_group", "Work", "Home", false, ""},
                      RenameCase{"into_the_custom_group", "Work", "Custom", false, ""},
                      RenameCase{"into_built_in", "Work", "Built-in", false, ""},
                      RenameCase{"into_stored_built_in", "Work", "기본", false, ""},
                      RenameCase{"the_built_in_group", "기본", "Mine", false, ""},
                      RenameCase{"an_unknown_group", "Nowhere", "Mine", false, ""},
                      RenameCase{"to_nothing", "Work", "  ", false, ""},
                      RenameCase{"to_control_characters", "Work", "\u200b\u200d", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, RenameMovesEditedBuiltInsAndFollowsTheFilter) {
    add("W", "w", "Tools", "Work");
    ASSERT_TRUE(store->commitShortcut("copy", "Copy it", "⌘C", "Clip", "Work"));
    // The filter holds a key that contains the collection's name. If the rename left it alone, it
    // would point to a group that no longer exists.
    store->setCategory(groupKey("Work", "Tools"));
    ASSERT_TRUE(store->renameCollection("Work", "Office"));
    EXPECT_EQ(customization("copy")->collection, "Office");
    EXPECT_EQ(store->category(), groupKey("Office", "Tools"));
    EXPECT_EQ(store->currentConfiguration().collectionNames, (std::vector<std::string>{"Office"}));
}

TEST_F(StoreFixture, RenameOfTheCustomGroupWritesTheNameIntoMembersWithoutOne) {
    // Stored without a collection: effective group "커스텀".
    store->updatePending([](ShortcutConfiguration& configuration) {
        configuration.customizations.push_back({"custom.LEGACY", "Notes", "Old", "o", "", std::nullopt});
    });
    // A category of the custom group has the plain category as its key. After the rename the key
    // must include the collection, so the filter changes from "Notes" to the longer form.
    store->setCategory("Notes");
    ASSERT_TRUE(store->renameCollection("커스텀", "Home"));
    EXPECT_EQ(customization("custom.LEGACY")->collection, "Home");
    EXPECT_EQ(store->category(), groupKey("Home", "Notes"));
}

TEST_F(StoreFixture, DeleteCollectionRemovesItsShortcutsAndRestoresEditedBuiltIns) {
    const std::string a = add("A", "a", "Tools", "Work");
    const std::string b = add("B", "b", "Mail", "Work");
    const std::string other = add("C", "c", "Tools", "Home");
    // An edited built-in inside the doomed collection. Only the edit may go, so "copy" must
    // afterwards be found in the catalogue with its own category instead of "Clip".
    ASSERT_TRUE(store->commitShortcut("copy", "Mine", "⌘C", "Clip", "Work"));
    store->setCategory(groupKey("Work", "Mail"));
    store->deleteCollection("Work");
    EXPECT_EQ(customization(a), nullptr);
    EXPECT_EQ(customization(b), nullptr);
    EXPECT_EQ(customization("copy"), nullptr);
    EXPECT_FALSE(visibleAnywhere(a));
    EXPECT_FALSE(visibleAnywhere(b));
    EXPECT_TRUE(visibleIn(0, "copy")); // the built-in keeps its visibility
    EXPECT_NE(customization(other), nullptr);
    const Shortcut* copy = store->catalogue()->item("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->category, "복사·붙여넣기");
    // The filter named a group of the deleted collection, so it is cleared.
    EXPECT_EQ(store->category(), std::nullopt);
    EXPECT_EQ(store->currentConfiguration().collectionNames, (std::vector<std::string>{"Home"}));
}

TEST_F(StoreFixture, DeleteCollectionIgnoresBuiltInAndUnknownGroups) {
    add("A", "a", "Tools", "Work");
    const auto before = snapshot();
    store->deleteCollection("기본");
    store->deleteCollection("Nowhere");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreFixture, DeleteCategoryRemovesOnlyThatGroup) {
    // The next two shortcuts each share one half of the deleted key, the collection in one and the
    // category in the other. Matching on only one half would delete too much.
    const std::string tools = add("A", "a", "Tools", "Work");
    const std::string mail = add("B", "b", "Mail", "Work");
    const std::string plain = add("C", "c", "Tools", "Custom");
    ASSERT_TRUE(store->commitShortcut("copy", "Mine", "⌘C", "Tools", "Work"));
    store->setCategory(groupKey("Work", "Tools"));
    store->deleteCategory(groupKey("Work", "Tools"));
    EXPECT_EQ(customization(tools), nullptr);
    EXPECT_FALSE(visibleAnywhere(tools));
    EXPECT_EQ(customization("copy"), nullptr);
    EXPECT_NE(customization(mail), nullptr);
    EXPECT_NE(customization(plain), nullptr);
    EXPECT_EQ(store->category(), std::nullopt);

    store->deleteCategory("Tools"); // the plain key of the custom group
    EXPECT_EQ(customization(plain), nullptr);
}

TEST_F(StoreFixture, BuiltInCategoriesCannotBeDeleted) {
    for (const std::string& category : builtInCategories()) {
        store->deleteCategory(category);
    }
    store->deleteCategory("Unknown");
    // A refused call must not even begin a change, which is more than leaving the configuration
    // equal.
    EXPECT_FALSE(store->pending());
    EXPECT_FALSE(store->editing());
}

TEST_F(StoreFixture, ExportListsUserShortcutsWithTheirEffectiveGroup) {
    store->updatePending([](ShortcutConfiguration& configuration) {
        configuration.customizations = {
            {"custom.A", "Notes", "A", "a", "", std::nullopt},
            {"copy", "Clip", "Edited", "⌘C", "", "Work"},
            {"custom.B", "화면 캡처", "B", "b", "", std::nullopt},
            {"custom.C", "Tools", "C", "c", "", "Work"},
        };
    });
    // Rows hold collection, category, title and keys, in stored order. "copy" is left out because
    // it is an edited built-in, even though it has a collection. Without a collection the category
    // decides: "Notes" falls under "커스텀", while B has the name of a built-in category and falls
    // under "기본".
    EXPECT_EQ(store->exportCustomShortcuts(), (std::vector<BulkImportRow>{{"커스텀", "Notes", "A", "a"},
                                                                          {"기본", "화면 캡처", "B", "b"},
                                                                          {"Work", "Tools", "C", "c"}}));
}

} // namespace
} // namespace marlume
