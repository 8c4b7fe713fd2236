/*
 * Checks the plain records of the model: shortcuts, preferences and the whole configuration. The
 * tests cover what makes two records equal, which values are derived from them, such as the
 * collection a shortcut belongs to, and which limits apply to preferences. Absent and empty values
 * are kept apart throughout, since an optional that is not set compares unequal to one holding a
 * default. Several tests take the built-in catalog as their reference, so a change to its size
 * shows up here.
 */
#include "model/Catalog.h"
#include "model/Shortcut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace marlume {
namespace {

Shortcut sample() {
    return Shortcut{"custom.1", "Work", "Open", "⌘O", "", std::nullopt};
}

TEST(ShortcutRecordTest, EqualityComparesEveryField) {
    EXPECT_EQ(sample(), sample());
    // One copy for each field, each changed in that field alone, so a comparison that leaves one
    // out fails. A new field in Shortcut needs another entry and a larger count.
    std::vector<Shortcut> variants(6, sample());
    variants[0].id = "custom.2";
    variants[1].category = "Home";
    variants[2].title = "Close";
    variants[3].keys = "⌘W";
    variants[4].aliases = "open";
    variants[5].collection = "";
    for (const Shortcut& variant : variants) {
        EXPECT_NE(variant, sample());
    }
}

TEST(ShortcutRecordTest, EffectiveCollectionFollowsCollectionThenCategory) {
    struct Case {
        std::optional<std::string> collection;
        std::string category;
        std::string expected;
    };
    // A set collection is returned as it is. Without one, a category stored under its built-in
    // Korean name gives "기본" and other names give "커스텀".
    const std::vector<Case> cases = {
        {std::nullopt, "텍스트 편집", "기본"},
        {std::nullopt, "Work", "커스텀"},
        {std::nullopt, "Text Editing", "커스텀"}, // English names are not stored names
        {"Team", "텍스트 편집", "Team"},
        {"기본", "Work", "기본"}, // raw value; normalization repairs it
    };
    for (const auto& [collection, category, expected] : cases) {
        Shortcut shortcut = sample();
        shortcut.collection = collection;
        shortcut.category = category;
        EXPECT_EQ(effectiveCollection(shortcut), expected) << category;
    }
}

TEST(ShortcutRecordTest, UserCreatedIdsCarryThePrefix) {
    EXPECT_TRUE(isUserCreated(sample()));
    Shortcut builtIn = builtInShortcuts().front();
    EXPECT_FALSE(isUserCreated(builtIn));
    // The bare word is not enough, and the comparison is case-sensitive.
    EXPECT_FALSE(isUserCreatedId("custom"));
    EXPECT_FALSE(isUserCreatedId("Custom.1"));
}

TEST(ShortcutRecordTest, MakeCustomIdIsPrefixedUpperCaseRandomUuid) {
    const std::string id = makeCustomId();
    // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters in all. The assertion
    // stops the test on another length, which keeps the fixed indexes below in range.
    ASSERT_EQ(id.size(), customIdPrefix.size() + 36);
    ASSERT_TRUE(id.starts_with(customIdPrefix));
    const std::string uuid = id.substr(customIdPrefix.size());
    for (std::size_t index = 0; index < uuid.size(); ++index) {
        // The groups have 8, 4, 4, 4 and 12 digits, which puts hyphens at 8, 13, 18 and 23. The
        // version is the first digit of the third group, at index 14.
        if (index == 8 || index == 13 || index == 18 || index == 23) {
            EXPECT_EQ(uuid[index], '-');
        } else {
            EXPECT_TRUE((uuid[index] >= '0' && uuid[index] <= '9') ||
                        (uuid[index] >= 'A' && uuid[index] <= 'F'))
                << uuid;
        }
    }
    EXPECT_EQ(uuid[14], '4'); // random (version 4) UUID
    EXPECT_NE(makeCustomId(), makeCustomId());
}

TEST(AppPreferencesTest, DefaultsMatchTheFreshInstall) {
    const AppPreferences preferences;
    EXPECT_EQ(preferences.fontSize, 13);
    EXPECT_EQ(preferences.columnWidthDelta, 0);
    EXPECT_EQ(preferences.rowSpacing, 4);
    EXPECT_EQ(preferences.opacity, 0.65);
    EXPECT_TRUE(preferences.hoverHighlight);
    EXPECT_TRUE(preferences.shortcutEnabled);
    EXPECT_FALSE(preferences.showMenuBarIcon.has_value());
    // An absent icon setting counts as shown, so the default is visible without being stored as a
    // choice.
    EXPECT_TRUE(showsMenuBarIcon(preferences));
    EXPECT_EQ(currentPreferences(ShortcutConfiguration{}), preferences);
}

TEST(AppPreferencesTest, ClampedBringsEachDoubleIntoRange) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double fontSize, columnWidthDelta, rowSpacing, opacity;
        double expectedFontSize, expectedDelta, expectedSpacing, expectedOpacity;
    };
    // Each row has four inputs, then the four expected results. The ranges are 11 to 20 for font
    // size, -60 to 100 for width delta, 0 to 12 for row spacing and 0.35 to 1 for opacity. NaN and
    // the infinities give the default, not the nearest bound: an infinite delta becomes 0, not
    // 100.
    const std::vector<Case> cases = {
        {40, 0, 4, 0.65, 20, 0, 4, 0.65},      {5, -100, -3, 0.1, 11, -60, 0, 0.35},
        {nan, inf, -inf, nan, 13, 0, 4, 0.65}, {20, 100, 12, 1, 20, 100, 12, 1},
        {11, -60, 0, 0.35, 11, -60, 0, 0.35},  {15.5, 250, 13, 2, 15.5, 100, 12, 1},
    };
    for (const Case& c : cases) {
        AppPreferences preferences;
        preferences.fontSize = c.fontSize;
        preferences.columnWidthDelta = c.columnWidthDelta;
        preferences.rowSpacing = c.rowSpacing;
        preferences.opacity = c.opacity;
        // Both flags are moved off their defaults, so the checks below would notice if clamping
        // built a fresh record instead of carrying them over.
        preferences.hoverHighlight = false;
        preferences.showMenuBarIcon = false;
        const AppPreferences clamped = preferences.clamped();
        EXPECT_EQ(clamped.fontSize, c.expectedFontSize);
        EXPECT_EQ(clamped.columnWidthDelta, c.expectedDelta);
        EXPECT_EQ(clamped.rowSpacing, c.expectedSpacing);
        EXPECT_EQ(clamped.opacity, c.expectedOpacity);
        EXPECT_FALSE(clamped.hoverHighlight);
        EXPECT_EQ(clamped.showMenuBarIcon, std::optional<bool>(false));
    }
}

TEST(AppPreferencesTest, EqualityIsNumericAndDistinguishesAbsentIcon) {
    AppPreferences a;
    AppPreferences b;
    // Negative zero equals zero as a number but has other bits, so a bytewise comparison would
    // fail here.
    b.columnWidthDelta = -0.0;
    EXPECT_EQ(a, b);
    b.showMenuBarIcon = true;
    EXPECT_NE(a, b); // absent equals only absent
    AppPreferences withNaN;
    withNaN.opacity = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so a record holding one never compares equal, not even with
    // its own copy.
    EXPECT_NE(withNaN, withNaN);
}

TEST(AppPreferencesTest, CurrentPreferencesClampsStoredValues) {
    ShortcutConfiguration configuration;
    AppPreferences stored;
    stored.fontSize = 40;
    stored.opacity = std::numeric_limits<double>::quiet_NaN();
    stored.shortcutEnabled = false;
    configuration.preferences = stored;
    // Limits apply when preferences are read: a stored 40 comes back as 20 and a stored NaN as the
    // default 0.65, while the flag passes through.
    const AppPreferences current = currentPreferences(configuration);
    EXPECT_EQ(current.fontSize, 20);
    EXPECT_EQ(current.opacity, 0.65);
    EXPECT_FALSE(current.shortcutEnabled);
}

TEST(ConfigurationTest, DefaultConfigurationShowsEveryBuiltInInProfileOne) {
    const ShortcutConfiguration configuration = defaultConfiguration();
    ASSERT_EQ(configuration.profiles.size(), profileCount);
    // The size and the loop below work together: the loop finds every built-in id, and the count
    // leaves no room for others.
    EXPECT_EQ(configuration.profiles[0].size(), 47u);
    for (const Shortcut& shortcut : builtInShortcuts()) {
        EXPECT_TRUE(configuration.profiles[0].contains(shortcut.id));
    }
    for (std::size_t index = 1; index < profileCount; ++index) {
        EXPECT_TRUE(configuration.profiles[index].empty());
    }
    EXPECT_TRUE(configuration.customizations.empty());
    EXPECT_FALSE(configuration.profileNames);
    EXPECT_FALSE(configuration.collectionNames);
    EXPECT_FALSE(configuration.preferences);
}

TEST(ConfigurationTest, EqualityDistinguishesAbsentFromEmptyLists) {
    ShortcutConfiguration a = defaultConfiguration();
    ShortcutConfiguration b = a;
    EXPECT_EQ(a, b);
    b.collectionNames = std::vector<std::string>{};
    EXPECT_NE(a, b);
    // Starting again from a before each change keeps the differences apart, so each inequality has
    // a single cause.
    b = a;
    b.profiles[2].insert("copy");
    EXPECT_NE(a, b);
    b = a;
    // Stored defaults differ from no stored preferences, although currentPreferences gives the
    // same values for both.
    b.preferences = AppPreferences{};
    EXPECT_NE(a, b);
}

TEST(ConfigurationTest, CustomCollectionNamesAreDistinctInTextOrder) {
    auto withGroup = [](std::optional<std::string> collection, std::string category) {
        return Shortcut{"custom.x", std::move(category), "t", "k", "", std::move(collection)};
    };
    EXPECT_EQ(customCollectionNames({}), std::vector<std::string>{});
    const std::vector<Shortcut> shortcuts = {
        withGroup("Work", "A"), withGroup("기본", "화면 캡처"),       withGroup(std::nullopt, "Mine"),
        withGroup("Work", "B"), withGroup(std::nullopt, "화면 캡처"), withGroup("apple", "C"),
        withGroup("Zoo", "C"),
    };
    // Shortcuts that belong to "기본", by name or through a built-in category, are left out, and the
    // two "Work" entries count once. "Mine" has no collection and so adds "커스텀". Order goes by
    // character code, not by alphabet: "Zoo" comes before "apple" and Hangul comes last.
    EXPECT_EQ(customCollectionNames(shortcuts), (std::vector<std::string>{"Work", "Zoo", "apple", "커스텀"}));
}

} // namespace
} // namespace marlume
