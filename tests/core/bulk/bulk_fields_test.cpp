/*
 * Checks the field helpers of the bulk text format with tables of inputs and expected results. In
 * the tables nullopt marks a field or line that must be refused, while an empty string is a valid
 * result. The last test ties quoting to unquoting, so a quoted name reads back unchanged.
 */
#include "bulk/BulkFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace marlume::bulk {
namespace {

struct TrimCase {
    std::string input;
    std::string expected;
};

TEST(BulkFields, TrimsOnlySpacesAndTabs) {
    const TrimCase cases[] = {
        {"", ""},
        {"  a b  ", "a b"},
        {"\ta\t", "a"},
        {"\u3000이름\u00a0", "이름"},       // ideographic and no-break spaces are Zs
        {"\u2028a\u2028", "\u2028a\u2028"}, // a line separator is not a space or tab
        {"\u200ba", "\u200ba"},             // neither is a zero-width space (Cf)
        {" \t ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimSpacesAndTabs(c.input), c.expected) << c.input;
    }
}

struct UnquoteCase {
    std::string input;
    std::optional<std::string> expected;
};

// Quotes count only when they wrap the whole trimmed field, and a doubled quote inside them stands
// for one. Four quotes thus give a single one: the outer two wrap, the inner two are a pair.
// Spaces just inside the quotes are trimmed too.
TEST(BulkFields, UnquoteField) {
    const UnquoteCase cases[] = {
        {"plain", "plain"},
        {"  plain text\t", "plain text"},
        {"\"quoted\"", "quoted"},
        {" \" padded \" ", "padded"},
        {"\"Say \"\"hi\"\"\"", "Say \"hi\""},
        {"\"a, b\"", "a, b"},
        {"\"\"", ""},
        {"\"\"\"\"", "\""},
        {"\"", std::nullopt},
        {"\"open", std::nullopt},
        {"\"lone \" quote\"", std::nullopt},
        {"in\"side", std::nullopt},
        {"\"x\"y", std::nullopt},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unquoteField(c.input), c.expected) << c.input;
    }
}

struct SplitCase {
    std::string line;
    std::optional<std::pair<std::string, std::string>> expected;
};

// Later commas stay in the shortcut, so a,b,c gives a and b,c. A doubled quote does not end the
// quoted part, so a comma right after it still belongs to the name. A missing half comes back
// empty, but a broken quote in either half refuses the line.
TEST(BulkFields, SplitsAtFirstCommaOutsideQuotes) {
    const SplitCase cases[] = {
        {"Copy, cmd+c", std::pair<std::string, std::string>{"Copy", "cmd+c"}},
        {"Settings, cmd+,", std::pair<std::string, std::string>{"Settings", "cmd+,"}},
        {"a,b,c", std::pair<std::string, std::string>{"a", "b,c"}},
        {"\"Copy, Merge\", shift+cmd+c", std::pair<std::string, std::string>{"Copy, Merge", "shift+cmd+c"}},
        {"\"Say \"\"hi\"\"\", ⌘H", std::pair<std::string, std::string>{"Say \"hi\"", "⌘H"}},
        {"\"a\"\",\", b", std::pair<std::string, std::string>{"a\",", "b"}},
        {"Name,", std::pair<std::string, std::string>{"Name", ""}},
        {"\"\", x", std::pair<std::string, std::string>{"", "x"}},
        {"no comma", std::nullopt},
        {"\"Unclosed, ⌘U", std::nullopt},
        {"Say \"hi\", ⌘H", std::nullopt},
        {"x, \"broken", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitNameAndShortcut(c.line), c.expected) << c.line;
    }
}

// Quotes are added even where none are needed. A quote followed by Q becomes three quotes, Q and
// one quote.
TEST(BulkFields, QuoteFieldDoublesQuotesAndReadsBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Move tool", "\"Move tool\""},
        {"\"Go\" home", "\"\"\"Go\"\" home\""},
        {"\"Q", "\"\"\"Q\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(quoteField(text), quoted);
        EXPECT_EQ(unquoteField(quoted), text);
    }
}

} // namespace
} // namespace marlume::bulk
