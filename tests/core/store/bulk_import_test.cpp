/*
 * Checks how a parsed bulk text replaces the user's own shortcuts in the store. The usual test
 * applies one text as a starting state, applies a second and looks at which ids live on. A line
 * takes over an existing shortcut if group, category, title and keys all match, or else if group,
 * category and title leave a single candidate; otherwise it gets a new id. Ids matter because
 * profiles refer to shortcuts by id, so a lost id also loses its visibility. The later tests cover
 * previews that must be refused whole and the round trip through exported text.
 */
#include "support/StoreFixture.h"

#include "bulk/BulkText.h"
#include "model/Catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace marlume {
namespace {

using test::StoreFixture;

class BulkImport : public StoreFixture {
protected:
    // Parses and applies in one go; false means the store refused the text as a whole.
    bool apply(const std::string& text) { return store->applyBulkImport(parseBulkText(text, "", "")); }

    // Ids of the user-created shortcuts, in configuration order.
    std::vector<std::string> customIds() const {
        std::vector<std::string> ids;
        for (const Shortcut& shortcut : customizations()) {
            // The customizations also hold edited built-ins such as "copy", which bulk import does
            // not replace, so they are left out.
            if (isUserCreated(shortcut)) {
                ids.push_back(shortcut.id);
            }
        }
        return ids;
    }
};

TEST_F(BulkImport, ReorderingLinesKeepsEveryId) {
    ASSERT_TRUE(apply("# Work\nA, a\nB, b\nC, c"));
    const auto ids = customIds();
    ASSERT_TRUE(apply("# Work\nC, c\nA, a\nB, b"));
    // The stored order follows the new text while each line brings its old id along: ids were read
    // in the order A, B, C, so C is ids[2].
    EXPECT_EQ(customIds(), (std::vector<std::string>{ids[2], ids[0], ids[1]}));
}

TEST_F(BulkImport, KeepsIdentityVisibilityAndAliasesOfSurvivingLines) {
    // Written straight into the pending configuration, since commitShortcut would turn cmd+a into
    // ⌘a. It also gives the shortcut an alias and puts it in profile 1, neither of which the bulk
    // text can express.
    store->updatePending([](ShortcutConfiguration& configuration) {
        configuration.customizations.push_back({"custom.A", "Tools", "A", "cmd+a", "alias words", "Work"});
        configuration.profiles[1].insert("custom.A");
    });
    // The stored keys still hold a modifier word; they match after replacement.
    ASSERT_TRUE(apply("# Work\n## Tools\nA, ⌘a\nNew, n"));
    EXPECT_EQ(customizations()[0], (Shortcut{"custom.A", "Tools", "A", "⌘a", "alias words", "Work"}));
    EXPECT_TRUE(visibleIn(1, "custom.A"));
    const std::string added = customizations()[1].id;
    EXPECT_TRUE(added.starts_with("custom."));
    EXPECT_EQ(customizations()[1].aliases, "");
    // A new line becomes visible in the selected profile, which is 0 here, and not in the profile
    // where the surviving shortcut is shown.
    EXPECT_TRUE(visibleIn(0, added));
    EXPECT_FALSE(visibleIn(1, added));
}

TEST_F(BulkImport, ChangedKeysOnAUniqueLineKeepTheShortcut) {
    ASSERT_TRUE(apply("# Work\nA, a\nB, b"));
    const auto ids = customIds();
    // The keys of A changed, so there is no exact match, but it is the only A in its group and
    // category, and it keeps its id.
    ASSERT_TRUE(apply("# Work\nA, cmd+x\nB, b"));
    EXPECT_EQ(customIds(), ids);
    EXPECT_EQ(customizations()[0].keys, "⌘x");
}

TEST_F(BulkImport, AmbiguousLooseMatchesGetNewIds) {
    ASSERT_TRUE(apply("# Work\nA, a\nA, b"));
    const auto old = customIds();
    // The old ids were added under another profile, so visibility in profile 2 shows that the new
    // ones were really created by the second import.
    store->selectProfile(2);
    // Two old and two new lines share group, category and title and none match by keys. Any
    // pairing would be a guess, so both old shortcuts go and both lines count as new.
    ASSERT_TRUE(apply("# Work\nA, x\nA, y"));
    const auto ids = customIds();
    ASSERT_EQ(ids.size(), 2u);
    for (const std::string& id : old) {
        EXPECT_FALSE(visibleAnywhere(id));
        EXPECT_EQ(customization(id), nullptr);
    }
    for (const std::string& id : ids) {
        EXPECT_TRUE(visibleIn(2, id));
        EXPECT_FALSE(visibleIn(0, id));
    }
}

TEST_F(BulkImport, ExactMatchesComeBeforeLooseOnes) {
    ASSERT_TRUE(apply("# Work\nA, a\nA, b"));
    const auto ids = customIds();
    // The second line matches "A, a" exactly; the first then is the only candidate left for "A, b".
    ASSERT_TRUE(apply("# Work\nA, z\nA, a"));
    // Ids come back in text order: "A, z" took the id of the former "A, b", and "A, a" kept its
    // own.
    EXPECT_EQ(customIds(), (std::vector<std::string>{ids[1], ids[0]}));
    EXPECT_EQ(customization(ids[1])->keys, "z");
}

TEST_F(BulkImport, ChangingTitleGroupOrCategoryMakesANewShortcut) {
    ASSERT_TRUE(apply("# Work\n## Tools\nA, a"));
    const std::string old = customIds()[0];
    // Each text changes just one of title, group and category; the same keys are not enough to
    // carry an id over.
    for (const char* text : {"# Work\n## Tools\nA2, a", "# Home\n## Tools\nA, a", "# Work\n## Mail\nA, a"}) {
        ASSERT_TRUE(apply("# Work\n## Tools\nA, a"));
        ASSERT_TRUE(apply(text));
        ASSERT_EQ(customIds().size(), 1u);
        EXPECT_NE(customIds()[0], old) << text;
    }
}

TEST_F(BulkImport, RemovedLinesDeleteTheirShortcutsEverywhere) {
    ASSERT_TRUE(apply("A, a\nB, b"));
    const auto ids = customIds();
    store->selectProfile(3);
    // Shown in a second profile as well, so the deletion has to clear the id from more than the
    // selected one.
    store->setShortcutVisible(ids[1], true);
    ASSERT_TRUE(apply("A, a"));
    EXPECT_EQ(customIds(), (std::vector<std::string>{ids[0]}));
    EXPECT_FALSE(visibleAnywhere(ids[1]));
}

TEST_F(BulkImport, EditedBuiltInsStayAndAppGroupNamesFollow) {
    ASSERT_TRUE(store->commitShortcut("copy", "Mine", "⌘C", "Clip", "Office"));
    ASSERT_TRUE(apply("# Work\nA, a\n# Built-in\n## Text Editing\nB, b"));
    EXPECT_NE(customization("copy"), nullptr);
    // Office comes from the edited "copy" and Work from the imported line; the built-in group is
    // not stored as a name.
    EXPECT_EQ(store->currentConfiguration().collectionNames, (std::vector<std::string>{"Office", "Work"}));
    // An empty text is a valid import without rows: it deletes every user-created shortcut, and
    // Work goes with its last one.
    ASSERT_TRUE(apply(""));
    EXPECT_EQ(customIds(), std::vector<std::string>{});
    EXPECT_NE(customization("copy"), nullptr);
    EXPECT_EQ(store->currentConfiguration().collectionNames, (std::vector<std::string>{"Office"}));
}

TEST_F(BulkImport, RowsAreCleanedBeforeMatching) {
    BulkImportPreview preview;
    // Built by hand to bypass the parser, so the store has to do the cleaning: the inner tab
    // becomes a space, the outer ones and the zero width space vanish.
    preview.rows = {{" Team\tA ", "  Tools\u200b", "T", "t"}};
    ASSERT_TRUE(store->applyBulkImport(preview));
    ASSERT_EQ(customizations().size(), 1u);
    EXPECT_EQ(customizations()[0].collection, "Team A");
    EXPECT_EQ(customizations()[0].category, "Tools");
}

struct RejectCase {
    // Becomes the suffix of the test name, so only letters, digits and underscores will do.
    const char* name;
    BulkImportPreview preview;
};

class BulkImportRejects : public BulkImport, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(BulkImportRejects, ChangesNothing) {
    add("Existing", "e", "Tools", "Work");
    store->revertChanges();
    store->setSaveError("earlier failure");
    int notifications = 0;
    // Subscribed after the setup steps, so their own notifications are not counted.
    const auto subscription = store->subscribe([&] { ++notifications; });
    const auto before = snapshot();
    EXPECT_FALSE(store->applyBulkImport(GetParam().preview));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(notifications, 0);
}

// Makes previews directly, so that rows can reach the store whatever the parser would do with
// them.
BulkImportPreview previewWith(std::vector<BulkImportRow> rows, std::vector<BulkImportIssue> errors = {}) {
    BulkImportPreview preview;
    preview.rows = std::move(rows);
    preview.errors = std::move(errors);
    return preview;
}

// Refusal is all or nothing: the first two cases pair a good row with an error or a blank group,
// and the good row must not be applied either. The built-in group takes only its stored category
// names, so both a new category and the English display name "Text Editing" are refused at this
// level.
INSTANTIATE_TEST_SUITE_P(
    Editing, BulkImportRejects,
    ::testing::Values(
        RejectCase{"one_error", previewWith({{"Work", "Tools", "A", "a"}}, {{2, "Enter both"}})},
        RejectCase{"empty_group", previewWith({{"Work", "Tools", "A", "a"}, {" ", "Tools", "B", "b"}})},
        RejectCase{"control_only_category", previewWith({{"Work", "\u200b", "A", "a"}})},
        RejectCase{"built_in_with_new_category", previewWith({{"기본", "Tools", "A", "a"}})},
        RejectCase{"built_in_with_English_category", previewWith({{"기본", "Text Editing", "A", "a"}})},
        RejectCase{"empty_title", previewWith({{"Work", "Tools", "", "a"}})},
        RejectCase{"empty_keys", previewWith({{"Work", "Tools", "A", ""}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulkImport, ExportThenApplyKeepsEveryShortcut) {
    ASSERT_TRUE(
        apply("# Work\n## Tools\nA, cmd+a\n\"B, b\", b\n# \"Built-in\"\nC, c\n# 기본\n## 화면 캡처\nD, d"));
    // Hides "B, b", so an import that handed out new ids or reset visibility would show up in the
    // profiles.
    store->setShortcutVisible(customIds()[1], false);
    // Takes the list by value, so the sort does not touch the store's own order.
    auto byId = [](std::vector<Shortcut> list) {
        std::sort(list.begin(), list.end(), [](const Shortcut& a, const Shortcut& b) { return a.id < b.id; });
        return list;
    };
    // A copy, not a reference: it has to stay as it was while both rounds change the store.
    const ShortcutConfiguration before = store->currentConfiguration();
    for (const bool korean : {false, true}) {
        setInterfaceLanguage(korean);
        ASSERT_TRUE(
            store->applyBulkImport(parseBulkText(exportBulkText(store->exportCustomShortcuts()), "", "")));
        // The text lists shortcuts by group, so only their order may change.
        EXPECT_EQ(byId(customizations()), byId(before.customizations));
        EXPECT_EQ(store->currentConfiguration().profiles, before.profiles);
    }
}

} // namespace
} // namespace marlume
