/*
 * Checks the search over shortcuts from the prepared text to the final hits. makeDocument turns a
 * shortcut into raw text, normalized text and a key form; prepareQuery does the like for what the
 * user types; matches then compares the two. The helpers here run that path over a list and
 * collect the ids found, so most tests compare sets of ids. Flags on documents and queries let
 * matches skip work, and one test clears them to show that the results stay the same. The built-in
 * catalog supplies most of the data, so many expectations depend on its texts.
 */
#include "model/ShortcutSearch.h"

#include "support/LanguageScope.h"

#include "model/Catalog.h"
#include "model/Language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace marlume {
namespace {

using ShortcutSearch::Document;
using ShortcutSearch::makeDocument;
using ShortcutSearch::matches;
using ShortcutSearch::prepareQuery;
using ShortcutSearch::searchSupplement;

// The reference points into the list that builtInShortcuts returns, so it is valid only while that
// list lives. An unknown id throws, which fails the calling test instead of passing off some other
// shortcut.
const Shortcut& builtIn(const std::string& id) {
    for (const Shortcut& shortcut : builtInShortcuts()) {
        if (shortcut.id == id) {
            return shortcut;
        }
    }
    throw std::runtime_error("no built-in " + id);
}

std::set<std::string> matchingIds(const std::vector<Shortcut>& shortcuts, const std::string& query) {
    const auto prepared = prepareQuery(query);
    std::set<std::string> ids;
    for (const Shortcut& shortcut : shortcuts) {
        // An empty query is settled here, before matches is asked, and lets every shortcut
        // through.
        if (prepared.isEmpty() || matches(makeDocument(shortcut), prepared)) {
            ids.insert(shortcut.id);
        }
    }
    return ids;
}

std::set<std::string> idsInCategory(const std::string& category) {
    std::set<std::string> ids;
    for (const Shortcut& shortcut : builtInShortcuts()) {
        if (shortcut.category == category) {
            ids.insert(shortcut.id);
        }
    }
    return ids;
}

TEST(ShortcutSearchTest, DocumentJoinsSixPartsWithFiveSpaces) {
    const Document copy = makeDocument(builtIn("copy"));
    // The parts are title, category, keys, aliases, collection and the English supplement. This
    // shortcut has no collection, hence the two spaces after "copy". Normalizing removes the
    // spaces, so neighbouring parts touch.
    EXPECT_EQ(copy.raw, "복사 복사·붙여넣기 ⌘C copy  Copy Copy and Paste");
    EXPECT_EQ(copy.normalized, "복사복사·붙여넣기⌘ccopycopycopyandpaste");
    EXPECT_EQ(copy.canonicalKeys, "⌘c");

    const Document empty = makeDocument(Shortcut{"custom.1", "", "", "", "", std::nullopt});
    // Five joining spaces and a sixth from the supplement, which has a space between its two words
    // even when both are empty.
    EXPECT_EQ(empty.raw, "      ");
    const Document grouped = makeDocument(Shortcut{"custom.2", "Work", "Open", "Cmd+O", "", "Team"});
    EXPECT_EQ(grouped.raw, "Open Work Cmd+O  Team  ");
    EXPECT_EQ(grouped.canonicalKeys, "⌘o");
}

TEST(ShortcutSearchTest, SupplementAddsEnglishWordsOnlyWhereTheyApply) {
    struct Case {
        Shortcut shortcut;
        std::string expected;
    };
    Shortcut renamedCopy = builtIn("copy");
    renamedCopy.title = "내 복사";
    Shortcut movedCopy = builtIn("copy");
    movedCopy.collection = "Team";
    // The supplement is the English title, a space and the English category. The title needs a
    // built-in id whose title is unchanged: custom.1 gets none even with a built-in title. The
    // category needs a built-in stored name and a shortcut that still belongs to "기본", so moving
    // copy to "Team" leaves "Copy ".
    const std::vector<Case> cases = {
        {builtIn("find.next"), "Find Next Text Editing"},
        {renamedCopy, " Copy and Paste"},
        {movedCopy, "Copy "},
        {Shortcut{"custom.1", "화면 캡처", "전체 화면 캡처", "⌘1", "", std::nullopt}, " Screenshots"},
        {Shortcut{"custom.1", "화면 캡처", "x", "⌘1", "", "기본"}, " Screenshots"},
        {Shortcut{"custom.1", "Screenshots", "x", "⌘1", "", std::nullopt}, " "},
        {Shortcut{"custom.1", "Work", "x", "⌘1", "", std::nullopt}, " "},
    };
    for (const auto& [shortcut, expected] : cases) {
        EXPECT_EQ(searchSupplement(shortcut), expected) << shortcut.id << " " << shortcut.title;
    }
}

TEST(ShortcutSearchTest, PrepareQueryTrimsAndNormalizes) {
    // The normalized text keeps the typed order, ⌘ before ⇧, while the key form is sorted. Both
    // are kept because one serves text and the other key combinations.
    const auto query = prepareQuery("  Cmd+Shift+3 ");
    EXPECT_EQ(query.trimmed, "Cmd+Shift+3");
    EXPECT_EQ(query.normalized, "⌘⇧3");
    EXPECT_EQ(query.keys, "⇧⌘3");
    EXPECT_TRUE(prepareQuery(" \n\t\u00A0").isEmpty());
    EXPECT_EQ(prepareQuery("Cafe\u0301 ").trimmed, "Café");
}

struct QueryCase {
    std::string query;
    std::set<std::string> expected;
};

TEST(ShortcutSearchTest, FindsBuiltInsByKeysWordsAndEnglishNames) {
    const std::set<std::string> shiftCommandThree = {"capture.full", "capture.clipboard.full"};
    const std::set<std::string> withOption = {"paste.style", "word.delete", "app.hide.others",
                                              "app.force",   "finder.move", "finder.path"};
    // The query is matched as one piece, not word by word: "copy paste" becomes "copypaste", which
    // the text "copyandpaste" does not contain. "alt" becomes ⌥ and so finds keys, while "alto"
    // stays a word and finds nothing.
    const std::vector<QueryCase> cases = {
        {"cmd shift 3", shiftCommandThree},
        {"Shift+Command+3", shiftCommandThree},
        {"⇧⌘3", shiftCommandThree},
        {"⌘⇧3", shiftCommandThree},
        {"cmd\u00A0shift\u00A03", shiftCommandThree},
        {"screenshot", idsInCategory("화면 캡처")},
        {"Screenshots", idsInCategory("화면 캡처")},
        {"캡쳐", idsInCategory("화면 캡처")},
        {"alt", withOption},
        {"opt", withOption},
        {"option", withOption},
        {"alto", {}},
        {"Find Next", {"find.next"}},
        {"copy paste", {}},
        {"스포트라이트", {"spotlight"}},
        {"⌘ space", {"spotlight", "emoji"}},
    };
    for (bool korean : {true, false}) {
        const test::LanguageScope language(korean); // search does not depend on the interface language
        for (const auto& [query, expected] : cases) {
            EXPECT_EQ(matchingIds(builtInShortcuts(), query), expected) << query;
        }
    }
}

TEST(ShortcutSearchTest, EmptyQueryMatchesEverything) {
    EXPECT_EQ(matchingIds(builtInShortcuts(), " \n ").size(), 47u);
    EXPECT_EQ(matchingIds(builtInShortcuts(), "").size(), 47u);
}

TEST(ShortcutSearchTest, RenamedBuiltInLosesItsEnglishTitle) {
    // A copy, so that renaming does not touch the catalog used by the other tests.
    std::vector<Shortcut> shortcuts = builtInShortcuts();
    for (Shortcut& shortcut : shortcuts) {
        if (shortcut.id == "find.next") {
            shortcut.title = "다음 찾기";
        }
    }
    EXPECT_EQ(matchingIds(shortcuts, "Find Next"), std::set<std::string>{});
    EXPECT_EQ(matchingIds(shortcuts, "다음 찾기"), std::set<std::string>{"find.next"});
}

TEST(ShortcutSearchTest, MatchesWholeCharactersOfUserText) {
    const std::vector<Shortcut> shortcuts = {
        Shortcut{"custom.cafe", "Work", "Café ☕", "⌘K", "", std::nullopt},
        Shortcut{"custom.family", "Work", "👨\u200D👩\u200D👧 family", "⌘J", "", std::nullopt},
        Shortcut{"custom.hangul", "Work", "한글 자모", "⌘H", "", std::nullopt},
        Shortcut{"custom.flags", "Work", "🇰🇷🇺🇸", "⌘L", "", std::nullopt},
    };
    // A hit must begin and end at the edge of a whole character as the user sees it. "cafe" does
    // not match "Café", and 👨 is not found inside the joined family. 🇷🇺 would take the second half
    // of 🇰🇷 and the first half of 🇺🇸, so it finds nothing either.
    const std::vector<QueryCase> cases = {
        {"cafe", {}},
        {"CAFE\u0301", {"custom.cafe"}},
        {"☕", {"custom.cafe"}},
        {"👨", {}},
        {"family", {"custom.family"}},
        {"👨\u200D👩\u200D👧", {"custom.family"}},
        {"\u1112\u1161\u11AB", {"custom.hangul"}}, // conjoining jamo of 한
        {"글자", {"custom.hangul"}},
        {"🇷🇺", {}},
        {"🇺🇸", {"custom.flags"}},
    };
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(matchingIds(shortcuts, query), expected) << query;
    }
}

// Plain documents skip the character checks and, where it cannot find more, the key form;
// clearing the flags of documents and queries must never change a result.
TEST(ShortcutSearchTest, ShortcutFlagsOnlySkipWorkThatCannotMatter) {
    // The 47 built-ins take indexes 0 to 46, so the additions start at 47 in the order written.
    // The checks below use those indexes: inserting one in between, or changing the catalog,
    // shifts them.
    std::vector<Shortcut> shortcuts = builtInShortcuts();
    shortcuts.push_back(Shortcut{"custom.family", "Work", "👨\u200D👩\u200D👧 family", "⌘J", "", std::nullopt});
    shortcuts.push_back(Shortcut{"custom.mark", "Work", "q\u0301 x", "⌘\u0301", "", std::nullopt});
    shortcuts.push_back(Shortcut{"custom.unordered", "Work", "Palette", "⌘⇧P", "", std::nullopt});
    shortcuts.push_back(Shortcut{"custom.typed", "Work", "Zoom", "Cmd+Shift+=", "", std::nullopt});
    shortcuts.push_back(Shortcut{"custom.plus", "Work", "Bigger", "⌘+", "", "Team"});
    shortcuts.push_back(Shortcut{"custom.sequence", "Work", "Go", "⌘K → ⌥⌘S", "", std::nullopt});
    for (const Shortcut& shortcut : builtInShortcuts()) {
        const Document document = makeDocument(shortcut);
        EXPECT_TRUE(document.normalizedIsPlain && document.canonicalKeysArePlain) << shortcut.id;
        EXPECT_TRUE(document.keysInNormalized) << shortcut.id; // built-in keys are in canonical order
    }
    EXPECT_FALSE(makeDocument(shortcuts[47]).normalizedIsPlain);
    EXPECT_FALSE(makeDocument(shortcuts[48]).canonicalKeysArePlain);
    // The text holds "⌘⇧p" as typed, but the canonical form is "⇧⌘p", so only the unordered flag
    // may be set.
    EXPECT_TRUE(makeDocument(shortcuts[49]).unorderedKeysInNormalized);
    EXPECT_FALSE(makeDocument(shortcuts[49]).keysInNormalized);
    // Inside the whole text "Team" follows the keys, so "⌘+" shrinks to "⌘" before "team". Taken
    // alone the keys keep their "+", which only the key form can then find.
    EXPECT_FALSE(makeDocument(shortcuts[51]).keysInNormalized); // "+" is a joiner inside the text
    for (const char* text :
         {"q",   "👨",           "family", "⌘",  "⌘q", "복사",    "⇧⌘3", "⌘⇧3", "x",      "copy", "⌘⇧p",
          "⇧⌘p", "cmd shift p", "p",      "⌘+", "+",  "bigger⌘", "⌘=",  "=",   "⌘k→⌥⌘s", "→⌘⌥s", "⌥⌘s"}) {
        const auto query = prepareQuery(text);
        auto cautious = query;
        // These two values, like the cleared document flags below, claim nothing that would let
        // matches skip a step. The full comparison is the yardstick for the quick one.
        cautious.keysAreNormalized = false;
        cautious.keysHaveModifier = true;
        for (const Shortcut& shortcut : shortcuts) {
            const Document flagged = makeDocument(shortcut);
            Document unflagged = flagged;
            unflagged.normalizedIsPlain = false;
            unflagged.canonicalKeysArePlain = false;
            unflagged.keysInNormalized = false;
            unflagged.unorderedKeysInNormalized = false;
            EXPECT_EQ(matches(flagged, query), matches(unflagged, cautious)) << text << " in " << shortcut.id;
        }
    }
    EXPECT_FALSE(matchingIds(shortcuts, "q").contains("custom.mark")); // q carries a mark there
    EXPECT_TRUE(matchingIds(shortcuts, "⌘⇧p").contains("custom.unordered"));
    // This query normalizes to "⇧⌘p", which the text does not contain in that order, so the hit
    // has to come from the key form.
    EXPECT_TRUE(matchingIds(shortcuts, "shift cmd p").contains("custom.unordered"));
    EXPECT_TRUE(matchingIds(shortcuts, "⌘+").contains("custom.plus"));
}

TEST(ShortcutSearchTest, PrepareQueryTellsWhetherOrderingMovedModifiers) {
    struct Case {
        std::string query;
        bool keysAreNormalized;
        bool keysHaveModifier;
    };
    // The first flag is true when sorting left the normalized query as it was. "⌘⇧3" becomes
    // "⇧⌘3", so it is false there; "cmd k" has a single modifier and nothing to move.
    const std::vector<Case> cases = {
        {"copy", true, false}, {"⇧⌘3", true, true}, {"⌘⇧3", false, true},
        {"cmd k", true, true}, {"", true, false},
    };
    for (const auto& [text, keysAreNormalized, keysHaveModifier] : cases) {
        const auto query = prepareQuery(text);
        EXPECT_EQ(query.keysAreNormalized, keysAreNormalized) << text;
        EXPECT_EQ(query.keysHaveModifier, keysHaveModifier) << text;
    }
}

TEST(ShortcutSearchTest, QueryWithoutNormalizedTextFallsBackToRawText) {
    const Document document = makeDocument(Shortcut{"custom.1", "Work", "A B", "⌘K", "", std::nullopt});
    // Filled in by hand, since prepareQuery would also set the normalized text. With that empty,
    // the trimmed text is looked up in the raw text, where spaces count: "A B Work ⌘K" contains "A
    // B" but not "AB".
    ShortcutSearch::SearchQuery query;
    query.trimmed = "A B";
    EXPECT_TRUE(matches(document, query));
    query.trimmed = "AB";
    EXPECT_FALSE(matches(document, query));
}

} // namespace
} // namespace marlume
