/*
 * Checks the table of built-in shortcuts and the functions that turn its stored names into display
 * text and back. Records store Korean names whatever the interface language is; the display
 * functions translate them on the way out, and storedCategory maps English category names to the
 * stored form. The display functions depend on the global interface language, so tests that need
 * both languages set it before each group of checks.
 */
#include "model/Catalog.h"

#include "support/LanguageScope.h"

#include "model/KeyNotation.h"
#include "model/Language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace marlume {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts in English even if an earlier
// test switched to Korean.
class CatalogTest : public ::testing::Test {
protected:
    test::LanguageScope english{false};
};

TEST_F(CatalogTest, BuiltInListHasTheShippedShape) {
    const auto& shortcuts = builtInShortcuts();
    ASSERT_EQ(shortcuts.size(), 47u);
    std::set<std::string> ids;
    // One counter per index from builtInCategoryIndex. The expected counts 6, 5, 8, 8, 9, 7 and 4
    // add up to the 47 records.
    std::vector<int> perCategory(7, 0);
    int withAliases = 0;
    for (const Shortcut& shortcut : shortcuts) {
        // insert reports false for an id already in the set, which makes a repeated id fail here.
        EXPECT_TRUE(ids.insert(shortcut.id).second) << shortcut.id;
        // Built-in records store no app group; effectiveCollection derives 기본 for them.
        EXPECT_FALSE(shortcut.collection.has_value());
        auto category = builtInCategoryIndex(shortcut.category);
        // Must be an ASSERT, because the next line dereferences the optional and uses it as an
        // index.
        ASSERT_TRUE(category) << shortcut.id;
        ++perCategory[*category];
        withAliases += shortcut.aliases.empty() ? 0 : 1;
        EXPECT_EQ(effectiveCollection(shortcut), "기본");
        EXPECT_TRUE(englishTitle(shortcut.id).has_value()) << shortcut.id;
        EXPECT_EQ(builtInTitle(shortcut.id), shortcut.title);
        EXPECT_EQ(orderModifiers(shortcut.keys), shortcut.keys) << shortcut.id; // canonical modifier order
        // Strings are compared byte by byte, so a decomposed name would look the same but fail to
        // match its composed form.
        EXPECT_TRUE(isNFC(shortcut.title) && isNFC(shortcut.category) && isNFC(shortcut.aliases));
    }
    EXPECT_EQ(perCategory, (std::vector<int>{6, 5, 8, 8, 9, 7, 4}));
    EXPECT_EQ(withAliases, 17);
}

TEST_F(CatalogTest, RecordsMatchTheTableExactly) {
    const auto& shortcuts = builtInShortcuts();
    EXPECT_EQ(shortcuts.front(),
              (Shortcut{"capture.full", "화면 캡처", "전체 화면 캡처", "⇧⌘3", "스크린샷 screenshot", {}}));
    // Records are looked up by position, so inserting or moving an entry in the table also means
    // changing these indices.
    EXPECT_EQ(
        shortcuts[2],
        (Shortcut{
            "capture.window", "화면 캡처", "창 캡처", "⇧⌘4 → Space", "스크린샷 screenshot 창을 클릭", {}}));
    EXPECT_EQ(shortcuts[18], (Shortcut{"word.delete", "텍스트 편집", "앞 단어 삭제", "⌥⌫", "", {}}));
    EXPECT_EQ(shortcuts[25], (Shortcut{"app.force", "창·앱", "강제 종료 창", "⌥⌘Esc", "", {}}));
    EXPECT_EQ(shortcuts[40],
              (Shortcut{"finder.hidden", "Finder · 보기", "숨김 파일 표시·숨기기", "⇧⌘.", "", {}}));
    EXPECT_EQ(shortcuts.back(),
              (Shortcut{"settings", "시스템·검색", "현재 앱 설정", "⌘,", "환경설정 preferences", {}}));
    EXPECT_EQ(englishTitle("capture.tools"), "Screenshot and Recording Tools");
    EXPECT_EQ(englishTitle("finder.sidebar"), "Show or Hide Sidebar");
    // Ids outside the table give no title, not an empty one.
    EXPECT_EQ(englishTitle("custom.1"), std::nullopt);
    EXPECT_EQ(builtInTitle("nothing"), std::nullopt);
}

TEST_F(CatalogTest, CategoryNamesUseMiddleDots) {
    // Both lists are in the same order, so an index names the same category in each. The escapes
    // pin U+00B7, which is easily confused with similar dots.
    EXPECT_EQ(builtInCategories(),
              (std::vector<std::string>{"화면 캡처", "복사\u00B7붙여넣기", "텍스트 편집", "창\u00B7앱",
                                        "Finder \u00B7 파일", "Finder \u00B7 보기", "시스템\u00B7검색"}));
    EXPECT_EQ(englishCategoryNames(),
              (std::vector<std::string>{"Screenshots", "Copy and Paste", "Text Editing", "Windows and Apps",
                                        "Finder \u00B7 Files", "Finder \u00B7 View", "System and Search"}));
    EXPECT_TRUE(isBuiltInCategory("화면 캡처"));
    // Only the stored Korean name counts, and it must match exactly: the English name and the name
    // without its space both fail.
    EXPECT_FALSE(isBuiltInCategory("Screenshots"));
    EXPECT_FALSE(isBuiltInCategory("화면캡처"));
}

struct DisplayCase {
    std::string input;
    std::string english;
    std::string korean;
};

// Translation goes from stored names to English only. A category the user called "Screenshots"
// therefore stays "Screenshots" in Korean as well.
TEST_F(CatalogTest, DisplayNamesFollowTheInterfaceLanguage) {
    const std::vector<DisplayCase> categories = {
        {"Finder · 보기", "Finder · View", "Finder · 보기"},
        {"화면 캡처", "Screenshots", "화면 캡처"},
        {"My Work", "My Work", "My Work"},
        {"Screenshots", "Screenshots", "Screenshots"},
    };
    const std::vector<DisplayCase> collections = {
        {"기본", "Built-in", "기본"},
        {"커스텀", "Custom", "커스텀"},
        {"Built-in", "Built-in", "Built-in"},
        {"Team", "Team", "Team"},
    };
    for (bool korean : {false, true}) {
        setInterfaceLanguage(korean);
        for (const auto& [input, english, inKorean] : categories) {
            EXPECT_EQ(displayCategory(input), korean ? inKorean : english) << input;
        }
        for (const auto& [input, english, inKorean] : collections) {
            EXPECT_EQ(displayCollection(input), korean ? inKorean : english) << input;
        }
    }
}

TEST_F(CatalogTest, DisplayTitleTranslatesOnlyUnchangedBuiltIns) {
    Shortcut copy = builtInShortcuts()[6];
    // Guards the index above: if the table order changes, the test stops here and doesn't go on
    // with another record.
    ASSERT_EQ(copy.id, "copy");
    Shortcut renamed = copy;
    renamed.title = "내 복사";
    // Has the title of the built-in copy record but a foreign id. Together with the renamed record
    // it shows that a title is translated only when both id and title match the table.
    Shortcut custom{"custom.1", "화면 캡처", "복사", "⌘C", "", std::nullopt};

    setInterfaceLanguage(false);
    EXPECT_EQ(displayTitle(copy), "Copy");
    EXPECT_EQ(displayTitle(renamed), "내 복사");
    EXPECT_EQ(displayTitle(custom), "복사");
    setInterfaceLanguage(true);
    EXPECT_EQ(displayTitle(copy), "복사");
    EXPECT_EQ(displayTitle(renamed), "내 복사");
}

// The match is case-sensitive and doesn't trim, so "text editing" and " Text Editing" pass through
// unchanged. The result is the same in both interface languages.
TEST_F(CatalogTest, StoredCategoryMapsExactEnglishNamesBack) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Text Editing", "텍스트 편집"},     {"text editing", "text editing"},
        {"텍스트 편집", "텍스트 편집"},      {" Text Editing", " Text Editing"},
        {"Finder · Files", "Finder · 파일"}, {"Work", "Work"},
    };
    for (bool korean : {false, true}) {
        setInterfaceLanguage(korean);
        for (const auto& [input, expected] : cases) {
            EXPECT_EQ(storedCategory(input), expected) << input;
        }
    }
}

} // namespace
} // namespace marlume
