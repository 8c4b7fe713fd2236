/*
 * Checks how typed key combinations turn into text that can be compared. Tables of input and
 * expected output drive replaceModifierWords, normalize and orderModifiers separately, each
 * through its own parameterized fixture. The last test then runs canonicalKeyForm over several
 * spellings and expects them to meet in one form. The tables share one case type, input first and
 * expected text second, and no test depends on another.
 */
#include "model/KeyNotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

struct NotationCase {
    std::string input;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NotationCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << c.input;
}

class ReplaceModifierWordsTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(ReplaceModifierWordsTest, Replaces) {
    EXPECT_EQ(replaceModifierWords(GetParam().input), GetParam().expected);
}

// A word is replaced only if a "+" follows, with or without white space between, and no word
// character stands right before it. That "+" and the white space before it go, while white space
// after it stays: "cmd + c" gives "⌘ c". Only one "+" is used up, so "Cmd++" gives "⌘+", and a
// last word without one stays: "Cmd+Shift" gives "⌘Shift".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceModifierWordsTest,
    ::testing::Values(NotationCase{"", ""}, NotationCase{"⌘C", "⌘C"}, NotationCase{"Cmd+Shift+4", "⌘⇧4"},
                      NotationCase{"cmd + c", "⌘ c"}, NotationCase{"Ctrl + Alt + Del", "⌃ ⌥ Del"},
                      NotationCase{"Cmd C", "Cmd C"}, NotationCase{"Shift", "Shift"},
                      NotationCase{"Cmd+Shift", "⌘Shift"}, NotationCase{"xcmd+C", "xcmd+C"},
                      NotationCase{"⌘cmd+C", "⌘⌘C"}, NotationCase{"Shift+Cmd+z", "⇧⌘z"},
                      NotationCase{"OPT+X", "⌥X"}, NotationCase{"Option +X", "⌥X"},
                      NotationCase{"opt+x", "⌥x"}, NotationCase{"Ctrl+Cmd+Q", "⌃⌘Q"},
                      NotationCase{"Cmd+Ctrl+Q", "⌘⌃Q"}, NotationCase{"Cmd++", "⌘+"},
                      NotationCase{"Command\t\n+K", "⌘K"},
                      NotationCase{"Cmd\u00A0+K", "⌘K"}, // no-break space is white space
                      NotationCase{"_cmd+K", "_cmd+K"},  // "_" is a word character
                      NotationCase{"1cmd+K", "1cmd+K"}, NotationCase{"한cmd+K", "한cmd+K"},
                      NotationCase{"e\u0301cmd+K", "e\u0301cmd+K"}, // marks are word characters
                      NotationCase{"(cmd+K)", "(⌘K)"}, NotationCase{"cmd_+K", "cmd_+K"},
                      NotationCase{"CMD+Shift+ctrl+ALT+a", "⌘⇧⌃⌥a"}, NotationCase{"Cmdx+K", "Cmdx+K"},
                      NotationCase{"Controls+K", "Controls+K"}, NotationCase{"Shift+$1", "⇧$1"},
                      NotationCase{"Cmd+ K", "⌘ K"}));

class NormalizeTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NormalizeTest, Normalizes) {
    EXPECT_EQ(normalize(GetParam().input), GetParam().expected);
}

// Here words are replaced without a "+", even inside longer words ("shifted" gives "⇧ed"), but
// "alt" stays when a Latin letter touches it, as in "salt". A "+" is dropped only between a
// modifier symbol and further text: "⌘++" loses one and keeps the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTest,
    ::testing::Values(
        NotationCase{"", ""}, NotationCase{"Cmd + Shift + 4", "⌘⇧4"}, NotationCase{"Command-C", "⌘-c"},
        NotationCase{"Alt + Tab", "⌥tab"}, NotationCase{"+", "+"}, NotationCase{"⌘+", "⌘+"},
        NotationCase{"화면 캡쳐", "화면캡처"}, NotationCase{"Alt", "⌥"},
        NotationCase{"ALTERNATE", "alternate"}, NotationCase{"Spotlight 검색", "spotlight검색"},
        NotationCase{"a+b", "a+b"}, NotationCase{"alt+tab", "⌥tab"}, NotationCase{"alt키", "⌥키"},
        NotationCase{"salt", "salt"}, NotationCase{"alto", "alto"}, NotationCase{"OPT", "⌥"},
        NotationCase{"option", "⌥"}, NotationCase{"Options", "⌥s"}, NotationCase{"1alt2", "1⌥2"},
        NotationCase{"_alt_", "_⌥_"}, NotationCase{"shifted", "⇧ed"}, NotationCase{"controller", "⌃ler"},
        NotationCase{"CTRL", "⌃"}, NotationCase{"MyCommandKey", "my⌘key"}, NotationCase{"⌘++", "⌘+"},
        NotationCase{"⌘+++", "⌘++"}, NotationCase{"+⌘", "+⌘"}, NotationCase{"⇧+⌘+4", "⇧⌘4"},
        NotationCase{"a \t+ b", "a+b"}, NotationCase{"a\u00A0b\u3000c\u2028d\u0085e", "abcde"},
        NotationCase{"e \u0301", "é"}, // the space no longer separates the mark from its letter
        NotationCase{"CAFE\u0301", "café"}, NotationCase{"İ", "i\u0307"},
        NotationCase{"⌘\u0301+a", "⌘\u0301+a"}, // the symbol carries a mark: not a modifier
        NotationCase{"⌘+\u0301a", "⌘+\u0301a"}, // the "+" carries a mark: not a joiner
        NotationCase{"Cmd+Opt+캡쳐", "⌘⌥캡처"}, NotationCase{"ΟΔΟΣ", "οδος"}));

class OrderModifiersTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(OrderModifiersTest, Orders) {
    EXPECT_EQ(orderModifiers(GetParam().input), GetParam().expected);
}

// Each unbroken run of symbols is sorted into ⌃⌥⇧⌘ on its own, with duplicates kept. In "⌘⇧4→⌘⌃x"
// the 4 ends the first run, so the result is "⇧⌘4→⌃⌘x". A symbol with a combining mark is no
// modifier and does not move.
INSTANTIATE_TEST_SUITE_P(Cases, OrderModifiersTest,
                         ::testing::Values(NotationCase{"", ""}, NotationCase{"⌘", "⌘"},
                                           NotationCase{"⌥⌃", "⌃⌥"}, NotationCase{"⌘⇧4", "⇧⌘4"},
                                           NotationCase{"⌘⌃⌘a", "⌃⌘⌘a"}, NotationCase{"⌘a⇧b", "⌘a⇧b"},
                                           NotationCase{"⌘⌥⇧⌃", "⌃⌥⇧⌘"}, NotationCase{"x⌘⌃", "x⌃⌘"},
                                           NotationCase{"⌘⇧4→⌘⌃x", "⇧⌘4→⌃⌘x"},
                                           NotationCase{"⌘⇧\u0301", "⌘⇧\u0301"}, NotationCase{"abc", "abc"}));

TEST(KeyFormTest, SpellingsOfOneCombinationMeet) {
    const std::vector<NotationCase> cases = {
        {"Shift+Cmd+4", "⇧⌘4"},       {"cmd shift 4", "⇧⌘4"}, {"⇧⌘4", "⇧⌘4"},
        {"⌘⇧4 → space", "⇧⌘4→space"}, {"⌘⇧Z", "⇧⌘z"},         {"shift cmd z", "⇧⌘z"},
        {"opt cmd esc", "⌥⌘esc"},
    };
    // "cmd shift 4" has no "+", yet it becomes "⌘⇧4" as in the normalize table and then "⇧⌘4" by
    // symbol order.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(canonicalKeyForm(input), expected) << input;
    }
}

} // namespace
} // namespace marlume
