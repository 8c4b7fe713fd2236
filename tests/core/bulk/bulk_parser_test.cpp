/*
 * Feeds whole texts to parseBulkText and compares the preview it returns: rows, errors with their
 * line numbers, and the count of duplicates. A large table covers headers, fields and defaults;
 * the tests after it cover messages, size limits, broken UTF-8 and parsing on several threads. The
 * default category and the messages follow the interface language, which is not an argument of the
 * parser, so tests that depend on it hold a LanguageScope while they parse.
 */
#include "bulk/BulkText.h"
#include "support/LanguageScope.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace marlume {

// GoogleTest finds PrintTo by argument-dependent lookup, which is why it sits outside the
// anonymous namespace below. Failed comparisons then show the fields instead of raw bytes.
void PrintTo(const BulkImportRow& row, std::ostream* os) {
    *os << "(" << row.collection << " | " << row.category << " | " << row.title << " | " << row.keys << ")";
}

void PrintTo(const BulkImportIssue& issue, std::ostream* os) {
    *os << issue.line << ": " << issue.message;
}

namespace {

using test::LanguageScope;

// The constructor exists for its default arguments: a case may stop at errorLines and then expects
// no duplicates and passes empty caller defaults.
struct ParseCase {
    ParseCase(const char* name, std::string text, std::vector<BulkImportRow> rows,
              std::vector<int> errorLines, int duplicateCount = 0, std::string defaultCollection = "",
              std::string defaultCategory = "")
        : name(name)
        , text(std::move(text))
        , rows(std::move(rows))
        , errorLines(std::move(errorLines))
        , duplicateCount(duplicateCount)
        , defaultCollection(std::move(defaultCollection))
        , defaultCategory(std::move(defaultCategory)) {}

    // Becomes part of the test's name with everything but letters and digits replaced, so two
    // cases must not differ only in such characters.
    const char* name;
    std::string text;
    std::vector<BulkImportRow> rows;
    // Counted from 1, in the order the parser reports them.
    std::vector<int> errorLines;
    int duplicateCount;
    // Group and category the caller passes for lines before the first header. The parser trims
    // them, so a Work with a space before it and a line break after it gives Work.
    std::string defaultCollection;
    std::string defaultCategory;
};

// Expected rows hold the stored form, not the typed one: Built-in becomes 기본, Custom becomes 커스텀
// and cmd+c becomes ⌘c. A group header also resets the category to the default label, so a
// shortcut right after the Built-in header is refused on its own line, 2, and not on the header's.
// A refused header changes neither group nor category, so the lines after it still go to the last
// good pair.
const std::vector<ParseCase>& parseCases() {
    static const std::vector<ParseCase> cases = {
        {"empty text", "", {}, {}},
        {"blank lines only", "  \n\t\n\u3000\n", {}, {}},
        {"no headers and empty defaults", "Copy, cmd+c", {{"커스텀", "My Shortcuts", "Copy", "⌘c"}}, {}},
        {"built-in with English category",
         "# Built-in\n## Text Editing\nUndo twice, cmd+z",
         {{"기본", "텍스트 편집", "Undo twice", "⌘z"}},
         {}},
        {"built-in with stored category",
         "# 기본\n## 화면 캡처\nGrab, cmd+g",
         {{"기본", "화면 캡처", "Grab", "⌘g"}},
         {}},
        {"built-in resets category", "# Built-in\nUndo twice, cmd+z", {}, {2}},
        {"built-in category is case-sensitive", "# Built-in\n## text editing\nA, a", {}, {3}},
        {"quoted Built-in is a user group",
         "# \"Built-in\"\n## Tools\nX, x",
         {{"Built-in", "Tools", "X", "x"}},
         {}},
        {"Custom header", "# Custom\nX, x", {{"커스텀", "My Shortcuts", "X", "x"}}, {}},
        {"category names are not translated outside Built-in",
         "# Work\n## Text Editing\nX, x",
         {{"Work", "Text Editing", "X", "x"}},
         {}},
        {"comma in the shortcut", "Settings, cmd+,", {{"커스텀", "My Shortcuts", "Settings", "⌘,"}}, {}},
        {"only the first comma splits", "a,b,c", {{"커스텀", "My Shortcuts", "a", "b,c"}}, {}},
        {"quoted name with comma",
         "\"Copy, Merge\", shift+cmd+c",
         {{"커스텀", "My Shortcuts", "Copy, Merge", "⇧⌘c"}},
         {}},
        {"doubled quotes", "\"Say \"\"hi\"\"\", ⌘H", {{"커스텀", "My Shortcuts", "Say \"hi\"", "⌘H"}}, {}},
        {"bare quotes in a name", "Say \"hi\", ⌘H", {}, {1}},
        {"unclosed quote", "\"Unclosed, ⌘U", {}, {1}},
        {"missing shortcut", "Name,", {}, {1}},
        {"missing name", " , x", {}, {1}},
        {"empty quoted name", "\"\", x", {}, {1}},
        {"no comma", "Just a name", {}, {1}},
        {"same line twice", "Copy, ⌘C\nCopy, ⌘C", {{"커스텀", "My Shortcuts", "Copy", "⌘C"}}, {}, 1},
        {"duplicate after key conversion",
         "Copy, ⌘C\nCopy, Cmd+C",
         {{"커스텀", "My Shortcuts", "Copy", "⌘C"}},
         {},
         1},
        {"same line in another group is no duplicate",
         "Copy, c\n# Work\nCopy, c",
         {{"커스텀", "My Shortcuts", "Copy", "c"}, {"Work", "My Shortcuts", "Copy", "c"}},
         {}},
        {"canonically equal lines are duplicates",
         "e\u0301, x\n\u00e9, x",
         {{"커스텀", "My Shortcuts", "\u00e9", "x"}},
         {},
         1},
        {"zero-width space", "Co\u200bpy, c", {}, {1}},
        {"byte-order mark", "\ufeffCopy, c", {}, {1}},
        {"soft hyphen", "Co\u00adpy, c", {}, {1}},
        {"zero-width joiner", "a\u200db, c", {}, {1}},
        {"next line character", "a\u0085b, c", {}, {1}},
        {"vertical tab", "a\vb, c", {}, {1}},
        {"tab inside and at the ends",
         "\tTab\tname, x\t",
         {{"커스텀", "My Shortcuts", "Tab\tname", "x"}},
         {}},
        {"three hashes", "###", {}, {1}},
        {"three hashes with a name", "### Name", {}, {1}},
        {"hash category", "## #tag\nX, x", {{"커스텀", "#tag", "X", "x"}}, {}},
        {"group without space", "#Photoshop\nX, x", {{"Photoshop", "My Shortcuts", "X", "x"}}, {}},
        {"quotes inside an unquoted group",
         "# Photo\"shop\nX, x",
         {{"Photo\"shop", "My Shortcuts", "X", "x"}},
         {}},
        {"category keeps quotes", "## \"Tools\"\nX, x", {{"커스텀", "\"Tools\"", "X", "x"}}, {}},
        {"empty group", "#\n# \t", {}, {1, 2}},
        {"empty category", "##", {}, {1}},
        {"empty quoted group", "# \"\"", {}, {1}},
        {"unclosed quoted group", "# \"Open", {}, {1}},
        {"errors keep the state", "# Work\n## Tools\n#\n##\nX, x", {{"Work", "Tools", "X", "x"}}, {3, 4}},
        {"group line resets to the default label, not the caller's default",
         "# Home\nX, x",
         {{"Home", "My Shortcuts", "X", "x"}},
         {},
         0,
         "Work",
         "Mail"},
        {"caller defaults are used before any header",
         "X, x",
         {{"Work", "Mail", "X", "x"}},
         {},
         0,
         " Work\n",
         "\tMail "},
        {"Built-in default", "X, x", {{"기본", "텍스트 편집", "X", "x"}}, {}, 0, "Built-in", "Text Editing"},
        {"Custom default", "X, x", {{"커스텀", "Mail", "X", "x"}}, {}, 0, "Custom", "Mail"},
        {"carriage returns",
         "a, x\r\nb, y\rc",
         {{"커스텀", "My Shortcuts", "a", "x"}, {"커스텀", "My Shortcuts", "b", "y"}},
         {3}},
        {"line numbers count blank lines", "\n\nbad\n\r\n\nworse", {}, {3, 6}},
        {"rows and errors together",
         "A, a\nbad\nB, b",
         {{"커스텀", "My Shortcuts", "A", "a"}, {"커스텀", "My Shortcuts", "B", "b"}},
         {2}},
        {"example text",
         "# Photoshop\n## Tools\nMove tool, v\nBrush tool, b\n## File\nNew document, cmd+n\n# VS Code\n"
         "## Navigation\nQuick Open, cmd+p\nCommand Palette, cmd+shift+p",
         {{"Photoshop", "Tools", "Move tool", "v"},
          {"Photoshop", "Tools", "Brush tool", "b"},
          {"Photoshop", "File", "New document", "⌘n"},
          {"VS Code", "Navigation", "Quick Open", "⌘p"},
          {"VS Code", "Navigation", "Command Palette", "⌘⇧p"}},
         {}},
    };
    return cases;
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Errors are compared by line number only, and each must carry some message;
// MessagesInBothLanguages checks the wording.
TEST_P(ParseTest, GivesRowsErrorsAndDuplicates) {
    // The table expects My Shortcuts as the default category, which is the English label.
    const LanguageScope english(false);
    const ParseCase& c = GetParam();
    const BulkImportPreview preview = parseBulkText(c.text, c.defaultCollection, c.defaultCategory);
    EXPECT_EQ(preview.rows, c.rows);
    std::vector<int> lines;
    for (const auto& issue : preview.errors) {
        lines.push_back(issue.line);
        EXPECT_FALSE(issue.message.empty());
    }
    EXPECT_EQ(lines, c.errorLines);
    EXPECT_EQ(preview.duplicateCount, c.duplicateCount);
}

// GoogleTest allows only letters, digits and underscores in these names, so "no comma" becomes
// no_comma.
INSTANTIATE_TEST_SUITE_P(Bulk, ParseTest, ::testing::ValuesIn(parseCases()), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name)) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

// Only the default category is translated; the default group is stored as 커스텀 in both languages.
// The second text shows that a group header replaces the caller's Mail with the translated
// default.
TEST(BulkParser, DefaultCategoryFollowsTheInterfaceLanguage) {
    const LanguageScope korean(true);
    EXPECT_EQ(parseBulkText("Copy, cmd+c", "", "").rows,
              (std::vector<BulkImportRow>{{"커스텀", "내 단축키", "Copy", "⌘c"}}));
    EXPECT_EQ(parseBulkText("# Home\nX, x", "Work", "Mail").rows,
              (std::vector<BulkImportRow>{{"Home", "내 단축키", "X", "x"}}));
}

// One text that gives exactly one error, with its line and its wording in each language.
struct MessageCase {
    std::string text;
    int line;
    std::string english;
    std::string korean;
};

TEST(BulkParser, MessagesInBothLanguages) {
    const std::vector<MessageCase> cases = {
        {std::string(bulkTextByteLimit + 1, 'a'), 1, "Paste up to 1 MB at a time.",
         "한 번에 1MB 이하로 붙여넣어 주세요."},
        {std::string(2000, '\n'), 2001,
         "Paste up to 2,000 lines at a time. Split larger lists into smaller parts.",
         "한 번에 최대 2,000줄까지 추가할 수 있어요. 나누어 붙여넣어 주세요."},
        {std::string(4097, 'a'), 1, "Keep each line within 4,096 characters.",
         "한 줄은 4,096자 이하로 입력해 주세요."},
        {"a\u200b, b", 1, "Remove invisible control characters.", "보이지 않는 제어 문자를 제거해 주세요."},
        {"\n###", 2, "Start app groups with # and categories with ##.",
         "앱 분류는 #, 하위 분류는 ##로 시작하세요."},
        {"##  ", 1, "Enter a category name.", "하위 분류 이름이 비어 있어요."},
        {"#", 1, "Enter an app group name.", "앱 분류 이름을 입력하세요."},
        {"# \"a", 1, "Check the quotation marks around the app group name.",
         "앱 분류 이름의 따옴표를 확인하세요."},
        {"a b", 1, "Use name, shortcut format. Make sure quotation marks are paired.",
         "이름, 단축키 형식인지 확인하세요. 따옴표는 쌍으로 입력하세요."},
        {"a, \"\"", 1, "Enter both a name and a shortcut.", "이름과 단축키를 모두 입력하세요."},
        {"# Built-in\n## Tools\nX, x", 3,
         "Use an existing category under Built-in. Add new categories under another app group.",
         "\u2018기본\u2019에는 기존 하위 분류를 사용하세요. 새 분류는 다른 앱 분류에 추가하세요."},
    };
    for (const bool korean : {false, true}) {
        // Lives for one pass of the outer loop, so each case is parsed and compared in the same
        // language.
        const LanguageScope language(korean);
        for (const auto& c : cases) {
            const BulkImportPreview preview = parseBulkText(c.text, "", "");
            // An ASSERT, because the next check reads the first error and must not run without
            // one.
            ASSERT_EQ(preview.errors.size(), 1u) << c.english;
            EXPECT_EQ(preview.errors[0], (BulkImportIssue{c.line, korean ? c.korean : c.english}));
            EXPECT_TRUE(preview.rows.empty());
        }
    }
}

// A text of exactly `bytes` bytes in `lines` shortcut lines, all distinct.
std::string paddedText(std::size_t bytes, std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        // Bytes left for this line and those after it, once the breaks still to come are set
        // aside. Dividing by the lines left spreads the rounding: 22 bytes in 3 lines give lengths
        // 6, 7 and 7 plus two breaks.
        const std::size_t remaining = bytes - text.size() - (lines - i - 1);
        const std::size_t length = remaining / (lines - i);
        std::string line = "T" + std::to_string(i) + ", k";
        // The length must not be below the prefix, or the unsigned subtraction wraps. The tightest
        // use here, 20,000 bytes in 2,000 lines, gives lines of 9 or 10 bytes, and the longest
        // prefix, "T1999, k", has 8.
        line += std::string(length - line.size(), 'k');
        text += line;
        if (i + 1 < lines) {
            text += '\n';
        }
    }
    return text;
}

// Both limits are inclusive, and the first text sits on both at once. One byte or one line more
// refuses the whole text, with a single error and no rows.
TEST(BulkParser, WholeTextLimits) {
    const LanguageScope english(false);
    const std::string atLimit = paddedText(bulkTextByteLimit, bulkTextLineLimit);
    ASSERT_EQ(atLimit.size(), bulkTextByteLimit);
    const BulkImportPreview accepted = parseBulkText(atLimit, "", "");
    EXPECT_TRUE(accepted.errors.empty());
    EXPECT_EQ(accepted.rows.size(), bulkTextLineLimit);

    // The extra letter lengthens the last line, so only the byte limit is crossed.
    const BulkImportPreview tooLarge = parseBulkText(atLimit + "k", "", "");
    EXPECT_TRUE(tooLarge.rows.empty());
    EXPECT_EQ(tooLarge.duplicateCount, 0);
    ASSERT_EQ(tooLarge.errors.size(), 1u);
    EXPECT_EQ(tooLarge.errors[0].line, 1);

    // Far below the byte limit, so the break added next can only cross the line limit.
    const std::string lines = paddedText(20'000, bulkTextLineLimit);
    EXPECT_EQ(parseBulkText(lines, "", "").rows.size(), bulkTextLineLimit);
    const BulkImportPreview withFinalBreak = parseBulkText(lines + "\n", "", "");
    EXPECT_TRUE(withFinalBreak.rows.empty());
    ASSERT_EQ(withFinalBreak.errors.size(), 1u);
    EXPECT_EQ(withFinalBreak.errors[0].line, 2001);

    // "\r\n" is one break; a lone "\r" is one too.
    std::string crlf;
    // Lines with an even index end in a lone "\r", odd ones in "\r\n", and the last has no break.
    // Counting "\r\n" as two breaks would push the text past the line limit.
    for (std::size_t i = 0; i < bulkTextLineLimit; ++i) {
        crlf += "T" + std::to_string(i) + ", k" + (i + 1 < bulkTextLineLimit ? (i % 2 ? "\r\n" : "\r") : "");
    }
    EXPECT_EQ(parseBulkText(crlf, "", "").rows.size(), bulkTextLineLimit);
}

struct LengthCase {
    std::string line;
    bool accepted;
};

// "a, " takes 3 of the 4,096 characters, so 4,093 letters fit and 4,094 do not. An x with its
// combining accent counts once, so 4,093 of them and ", k" fit as well. The last case has 4,094
// Hangul syllables of three bytes each, over 12,000 bytes in all, and still passes.
TEST(BulkParser, LineLengthCountsUserPerceivedCharactersAfterTrimming) {
    const LanguageScope english(false);
    const std::string combining = "x\u0301"; // one character, three bytes, stays decomposed in NFC
    auto repeat = [](const std::string& piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += piece;
        }
        return text;
    };
    const std::vector<LengthCase> cases = {
        {"a, " + std::string(4093, 'k'), true},
        {"a, " + std::string(4094, 'k'), false},
        {"  \t" + std::string(4093, 'k') + ", k   ", true},
        {repeat(combining, 4093) + ", k", true},
        {repeat(combining, 4094) + ", k", false},
        {repeat("가", 4094) + ",k", true},
    };
    for (const auto& c : cases) {
        const BulkImportPreview preview = parseBulkText(c.line, "", "");
        EXPECT_EQ(preview.errors.empty(), c.accepted) << c.line.size();
        EXPECT_EQ(preview.rows.size(), c.accepted ? 1u : 0u);
    }
}

// The byte ff can start no character and c3 lacks its second byte. Each becomes one U+FFFD and the
// line is still parsed, not refused.
TEST(BulkParser, IllFormedUtf8IsReadAsReplacementCharacters) {
    const LanguageScope english(false);
    const BulkImportPreview preview = parseBulkText("A\xff, \xc3", "", "");
    EXPECT_EQ(preview.rows, (std::vector<BulkImportRow>{{"커스텀", "My Shortcuts", "A\uFFFD", "\uFFFD"}}));
}

// Parses the text once alone for reference, then on four threads at once, where mutable state
// shared between calls could show as a differing preview. The language is set before the threads
// start and reset after they are joined, so it does not change under them.
TEST(BulkParser, ParsesOnSeveralThreadsAtOnce) {
    const LanguageScope english(false);
    std::string text;
    // Each round adds a header, a good line and a bad one, 900 lines in all, which stays under
    // both limits for the whole text. The bad line is too long in every third round and lacks a
    // comma in the others.
    for (int i = 0; i < 300; ++i) {
        text += "# App " + std::to_string(i % 7) + "\n\"Name, " + std::to_string(i) + "\", cmd+shift+" +
                std::to_string(i % 10) + "\n" + std::string(i % 3 == 0 ? 4100 : 1, 'x') + "\n";
    }
    const BulkImportPreview expected = parseBulkText(text, "", "");
    // Guards against a comparison that would pass on empty previews.
    ASSERT_FALSE(expected.rows.empty());
    ASSERT_FALSE(expected.errors.empty());
    std::vector<BulkImportPreview> results(4);
    std::vector<std::thread> threads;
    // The vector has its full size before the first thread starts, because each thread writes
    // through a reference to its own element.
    for (auto& result : results) {
        threads.emplace_back([&text, &result] { result = parseBulkText(text, "", ""); });
    }
    // Results may be read only after the joins, and destroying a thread that was not joined would
    // end the program.
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, expected);
    }
}

} // namespace
} // namespace marlume
