/*
 * Checks how normalizedConfiguration repairs a shortcut configuration: it merges and drops
 * entries, cleans names, fits profiles to four slots and rebuilds the list of app groups. The
 * tests start from defaultConfiguration, fill in the fields they are about and inspect the
 * returned copy. Two further tests guard the contract as a whole: isNormalizedConfiguration must
 * answer no wherever normalization would change something, and normalizing a second time must
 * change nothing.
 */
#include "model/Catalog.h"
#include "model/Shortcut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace marlume {
namespace {

// Builds an entry that survives normalization by default, with usable keys and a user category, so
// a test spoils only the field it is about. A collection of nullopt means that no app group was
// stored, which differs from an empty name.
Shortcut custom(std::string id, std::string title, std::string category = "Work",
                std::optional<std::string> collection = std::nullopt) {
    return Shortcut{std::move(id), std::move(category), std::move(title), "⌘K", "", std::move(collection)};
}

// Replaces only the customizations; profiles, names and preferences keep their defaults.
ShortcutConfiguration withCustomizations(std::vector<Shortcut> customizations) {
    ShortcutConfiguration configuration = defaultConfiguration();
    configuration.customizations = std::move(customizations);
    return configuration;
}

// The first occurrence fixes the position and the last one supplies the content: a "A", b "Other",
// a "B" becomes a "B", b "Other".
TEST(NormalizationTest, DuplicateIdsMergeAtFirstPositionWithLastContent) {
    const auto normalized = normalizedConfiguration(
        withCustomizations({custom("custom.a", "A"), custom("custom.b", "Other"), custom("custom.a", "B")}));
    ASSERT_EQ(normalized.customizations.size(), 2u);
    EXPECT_EQ(normalized.customizations[0].id, "custom.a");
    EXPECT_EQ(normalized.customizations[0].title, "B");
    EXPECT_EQ(normalized.customizations[1].id, "custom.b");
}

// An unusable entry has to be dropped before duplicates are merged. Otherwise the blank title
// would replace "A" and the shortcut would be lost.
TEST(NormalizationTest, SkippedDuplicatesDoNotOverwriteEarlierContent) {
    Shortcut blank = custom("custom.a", "   ");
    const auto normalized = normalizedConfiguration(withCustomizations({custom("custom.a", "A"), blank}));
    ASSERT_EQ(normalized.customizations.size(), 1u);
    EXPECT_EQ(normalized.customizations[0].title, "A");
}

// Text made only of whitespace counts as empty. Of the four entries only custom.d remains, with
// its title trimmed.
TEST(NormalizationTest, EntriesWithoutIdTitleOrKeysAreDropped) {
    Shortcut noKeys = custom("custom.c", "C");
    noKeys.keys = " \t";
    const auto normalized = normalizedConfiguration(
        withCustomizations({custom("", "A"), custom("custom.b", "\n"), noKeys, custom("custom.d", " D ")}));
    ASSERT_EQ(normalized.customizations.size(), 1u);
    EXPECT_EQ(normalized.customizations[0].title, "D");
}

TEST(NormalizationTest, CategoriesAndCollectionsAreCleaned) {
    struct Case {
        std::string category;
        std::optional<std::string> collection;
        std::string expectedCategory;
        std::optional<std::string> expectedCollection;
    };
    // 기본 is allowed only on a built-in category and turns into 커스텀 on any user category, even the
    // fallback 내 단축키 that a blank category receives. A stored collection that is empty after
    // cleaning, such as a lone U+200D, also becomes 커스텀, while nullopt stays nullopt. Line breaks
    // inside a name become spaces, and decomposed letters are composed.
    const std::vector<Case> cases = {
        {"Work", "기본", "Work", "커스텀"},
        {"화면 캡처", "기본", "화면 캡처", "기본"},
        {"\t\t", std::nullopt, "내 단축키", std::nullopt},
        {"Work", "  Team\nA ", "Work", "Team A"},
        {"Work", "\u200D", "Work", "커스텀"},
        {" Home\u00A0", std::nullopt, "Home", std::nullopt},
        {"Cafe\u0301", "Cafe\u0301", "Café", "Café"},
        {"\t내 단축키", "기본", "내 단축키", "커스텀"},
    };
    for (const auto& [category, collection, expectedCategory, expectedCollection] : cases) {
        const auto normalized =
            normalizedConfiguration(withCustomizations({custom("custom.a", "A", category, collection)}));
        ASSERT_EQ(normalized.customizations.size(), 1u);
        EXPECT_EQ(normalized.customizations[0].category, expectedCategory) << category;
        EXPECT_EQ(normalized.customizations[0].collection, expectedCollection) << category;
    }
}

// Titles and keys lose whitespace at the ends only, including the wide space U+3000; the tab
// inside the title stays, unlike control characters in category or group names. Aliases keep even
// their outer spaces.
TEST(NormalizationTest, TitlesAndKeysAreTrimmedAliasesKept) {
    Shortcut shortcut = custom("custom.a", "  Open\tfile \n");
    shortcut.keys = "\u3000⌘O ";
    shortcut.aliases = "  spaced  ";
    const auto normalized = normalizedConfiguration(withCustomizations({shortcut}));
    ASSERT_EQ(normalized.customizations.size(), 1u);
    EXPECT_EQ(normalized.customizations[0].title, "Open\tfile");
    EXPECT_EQ(normalized.customizations[0].keys, "⌘O");
    EXPECT_EQ(normalized.customizations[0].aliases, "  spaced  ");
}

TEST(NormalizationTest, ProfilesKeepFourEntriesOfKnownIds) {
    ShortcutConfiguration configuration = withCustomizations({custom("custom.a", "A")});
    // Six profiles go in and the last two are cut off. "copy" counts as a known id although it
    // isn't among the customizations, because it is a built-in shortcut.
    configuration.profiles = {
        {"copy", "custom.a", "custom.gone", "nothing"}, {}, {"paste"}, {}, {"undo"}, {"redo"}};
    auto normalized = normalizedConfiguration(configuration);
    ASSERT_EQ(normalized.profiles.size(), 4u);
    EXPECT_EQ(normalized.profiles[0], (std::set<std::string>{"copy", "custom.a"}));
    // Empty profiles keep their slot, so "paste" is still at index 2 and isn't moved forward.
    EXPECT_EQ(normalized.profiles[2], (std::set<std::string>{"paste"}));

    // Too few profiles are filled up with empty sets at the end.
    configuration.profiles = {{"copy"}};
    normalized = normalizedConfiguration(configuration);
    ASSERT_EQ(normalized.profiles.size(), 4u);
    EXPECT_EQ(normalized.profiles[0], (std::set<std::string>{"copy"}));
    EXPECT_TRUE(normalized.profiles[3].empty());

    configuration.profiles.clear();
    EXPECT_EQ(normalizedConfiguration(configuration).profiles, std::vector<std::set<std::string>>(4));
}

TEST(NormalizationTest, ProfileNamesAreCleanedCutAndPadded) {
    ShortcutConfiguration configuration = defaultConfiguration();
    // The literal is split because b is a hex digit: written together, \x07b would be read as one
    // longer escape. The control character turns into a space, giving "a b", and the two missing
    // names are added as empty strings.
    configuration.profileNames = std::vector<std::string>{"  Work  ", "a\x07"
                                                                      "b"};
    auto normalized = normalizedConfiguration(configuration);
    EXPECT_EQ(normalized.profileNames, (std::vector<std::string>{"Work", "a b", "", ""}));

    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    // Thirty letters are cut to the first 24, and the fifth name is dropped.
    configuration.profileNames = std::vector<std::string>{thirty, "", "", "", "fifth"};
    normalized = normalizedConfiguration(configuration);
    EXPECT_EQ(normalized.profileNames, (std::vector<std::string>{thirty.substr(0, 24), "", "", ""}));

    // A cut that ends on spaces leaves none behind.
    configuration.profileNames = std::vector<std::string>{"o" + std::string(30, ' ') + "z"};
    // The name has 32 characters. The first 24 are the "o" and 23 spaces, so trimming has to
    // follow the cut, and "o" is left.
    normalized = normalizedConfiguration(configuration);
    EXPECT_EQ(normalized.profileNames, (std::vector<std::string>{"o", "", "", ""}));

    // The cut counts user-perceived characters, so a modified emoji is never split.
    std::string thumbs;
    // Each thumb is two code points of four bytes, so 25 of them take 200 bytes. The expected
    // prefix is 200 / 25 * 24 = 192 bytes, which is 24 whole emoji; counting code points would
    // leave only 12.
    for (int i = 0; i < 25; ++i) {
        thumbs += "👍🏽";
    }
    configuration.profileNames =
        std::vector<std::string>{thumbs, "한글한글한글한글한글한글한글한글한글한글한글한글한글", "", ""};
    normalized = normalizedConfiguration(configuration);
    EXPECT_EQ((*normalized.profileNames)[0], thumbs.substr(0, thumbs.size() / 25 * 24));
    EXPECT_EQ((*normalized.profileNames)[1], "한글한글한글한글한글한글한글한글한글한글한글한글");

    // Absent names stay absent; padding to four applies only when a list exists.
    configuration.profileNames.reset();
    EXPECT_FALSE(normalizedConfiguration(configuration).profileNames);
}

TEST(NormalizationTest, CollectionNamesAreRecomputedFromShortcuts) {
    ShortcutConfiguration configuration = withCustomizations({
        custom("custom.a", "A", "X", "Work"),
        custom("custom.b", "B", "화면 캡처", "기본"),
        custom("custom.c", "C", "Mine"),
        custom("custom.d", "D", "Y", "Work"),
    });
    // The stored list is ignored and rebuilt. "Work" appears once although two shortcuts use it,
    // 기본 is left out, and custom.c contributes 커스텀 because its user category has no stored app
    // group.
    configuration.collectionNames = std::vector<std::string>{"Unused"};
    EXPECT_EQ(normalizedConfiguration(configuration).collectionNames,
              (std::vector<std::string>{"Work", "커스텀"}));
    // With no customizations the list is present but empty, not missing.
    EXPECT_EQ(normalizedConfiguration(defaultConfiguration()).collectionNames, std::vector<std::string>{});
}

TEST(NormalizationTest, PreferencesAreClampedWhenPresent) {
    ShortcutConfiguration configuration = defaultConfiguration();
    AppPreferences preferences;
    preferences.rowSpacing = -3;
    preferences.opacity = 0.1;
    configuration.preferences = preferences;
    const auto normalized = normalizedConfiguration(configuration);
    ASSERT_TRUE(normalized.preferences);
    EXPECT_EQ(normalized.preferences->rowSpacing, 0);
    // Exact comparison of doubles works here because clamping returns the limit itself, with no
    // arithmetic on it.
    EXPECT_EQ(normalized.preferences->opacity, 0.35);
    EXPECT_FALSE(normalizedConfiguration(defaultConfiguration()).preferences);
}

// The quick check that lets a save skip normalizing: it must never call a configuration canonical
// that normalization would change.
TEST(NormalizationTest, CanonicalCheckAgreesWithNormalization) {
    // The changes below rely on these entries: they edit indices 0 and 1, and swapping the app
    // group names needs two different ones. "Team" comes from custom.a and 커스텀 from custom.c.
    const ShortcutConfiguration canonical = normalizedConfiguration(withCustomizations({
        custom("custom.a", "A", "Work", "Team"),
        custom("copy", "My copy", "복사·붙여넣기"),
        custom("custom.b", "B", "화면 캡처", "기본"),
        custom("custom.c", "C \"quoted\"", "내 단축키"),
    }));
    // The starting point has to pass the check. Otherwise each "not canonical" result below would
    // prove nothing about the change that was made.
    ASSERT_TRUE(isNormalizedConfiguration(canonical));
    EXPECT_TRUE(isNormalizedConfiguration(normalizedConfiguration(defaultConfiguration())));
    EXPECT_FALSE(isNormalizedConfiguration(defaultConfiguration())); // no app group list yet

    using Change = std::function<void(ShortcutConfiguration&)>;
    // Each change breaks one rule on its own, so a failure names the rule that the quick check
    // misses. A new normalization rule needs an entry here as well as a matching test in the quick
    // check.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"empty id", [](auto& c) { c.customizations[0].id.clear(); }},
        {"id not composed", [](auto& c) { c.customizations[0].id = "custom.e\u0301"; }},
        {"title with a trailing space", [](auto& c) { c.customizations[0].title += " "; }},
        {"empty keys", [](auto& c) { c.customizations[0].keys.clear(); }},
        {"keys not composed", [](auto& c) { c.customizations[0].keys = "e\u0301"; }},
        {"aliases not composed", [](auto& c) { c.customizations[0].aliases = "e\u0301"; }},
        {"category with a tab", [](auto& c) { c.customizations[0].category = "Wo\trk"; }},
        {"empty category", [](auto& c) { c.customizations[0].category.clear(); }},
        {"collection with a format character",
         [](auto& c) { c.customizations[0].collection = "Te\u200Bam"; }},
        {"built-in app group on a user category", [](auto& c) { c.customizations[0].collection = "기본"; }},
        {"repeated id", [](auto& c) { c.customizations[1].id = c.customizations[0].id; }},
        {"unknown id in a profile", [](auto& c) { c.profiles[1].insert("ghost"); }},
        {"three profiles", [](auto& c) { c.profiles.pop_back(); }},
        {"stale app group list", [](auto& c) { c.collectionNames->push_back("Zed"); }},
        {"app group list out of order",
         [](auto& c) { std::swap(c.collectionNames->front(), c.collectionNames->back()); }},
        {"app group list missing", [](auto& c) { c.collectionNames.reset(); }},
        {"three profile names",
         [](auto& c) {
             c.profileNames = std::vector<std::string>{"a", "b", "c"};
         }},
        {"profile name with a control",
         [](auto& c) {
             c.profileNames = std::vector<std::string>{"a\x07", "", "", ""};
         }},
        {"profile name too long",
         [](auto& c) {
             // 25 characters is one more than the limit of 24.
             c.profileNames = std::vector<std::string>{std::string(25, 'z'), "", "", ""};
         }},
        {"preferences out of range",
         [](auto& c) {
             // The canonical configuration has no preferences, so they must be created before a
             // field can be set.
             c.preferences = AppPreferences{};
             c.preferences->opacity = 0.1;
         }},
        {"preferences not a number",
         [](auto& c) {
             c.preferences = AppPreferences{};
             // NaN is neither below nor above a limit, so a range test that only looks for values
             // outside the limits would let it through.
             c.preferences->fontSize = std::nan("");
         }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh copy for each case keeps the changes from piling up.
        ShortcutConfiguration changed = canonical;
        change(changed);
        EXPECT_FALSE(isNormalizedConfiguration(changed)) << name;
        // Confirms that normalization really alters the changed configuration, so the refusal
        // above isn't merely an overly strict check.
        EXPECT_NE(normalizedConfiguration(changed), changed) << name;
    }
}

TEST(NormalizationTest, IsIdempotent) {
    // Combines the repairs in one input: custom.a merges into its first position with the title
    // "A2", custom.e gets composed text and the group 커스텀, and the entry without an id disappears.
    ShortcutConfiguration messy = withCustomizations({
        custom("custom.a", " A ", "\tWork\t", " Team\x01"),
        custom("copy", "My copy", "복사·붙여넣기"),
        custom("custom.a", "A2", "화면 캡처", "기본"),
        custom("custom.e", "e\u0301", "Cafe\u0301", "\u200D"),
        custom("", "dropped"),
    });
    // "ghost" is unknown and the fifth profile is beyond the four slots, so both have to go.
    messy.profiles = {{"copy", "custom.a", "ghost"}, {"custom.e"}, {}, {}, {"x"}};
    // Three names have to be padded to four. The last one also checks that trimming after the cut
    // leaves a name that a second pass doesn't shorten again.
    messy.profileNames =
        std::vector<std::string>{"  p1 ", std::string(40, 'z'), "o" + std::string(30, ' ') + "z"};
    AppPreferences preferences;
    preferences.fontSize = std::numeric_limits<double>::infinity();
    messy.preferences = preferences;

    const ShortcutConfiguration once = normalizedConfiguration(messy);
    EXPECT_EQ(normalizedConfiguration(once), once);
    // Makes sure the input really needed repair; on a canonical one the comparison above would
    // hold trivially.
    EXPECT_NE(once, messy);
    // The default configuration changes once, when it receives its app group list, and must then
    // stay the same.
    const ShortcutConfiguration fresh = normalizedConfiguration(defaultConfiguration());
    EXPECT_EQ(normalizedConfiguration(fresh), fresh);
}

} // namespace
} // namespace marlume
