// The one-pass plain path of the key notation must give exactly what the ICU path gives, and
// must decline every text it cannot handle.
#include "model/KeyNotationPaths.h"

#include "model/KeyNotation.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

// One text and whether the plain path must answer it. False means that it has to decline by
// returning no value, which leaves the text to the ICU path.
struct PathCase {
    std::string input;
    bool plainPathAnswers;
};

// GoogleTest finds this through argument-dependent lookup and uses it to print the parameter as
// readable text.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.input;
}

// Agreement of the paths on one text; returns whether the plain path answered.
bool normalFormsAgree(const std::string& input) {
    // Set by the ICU path. It must be true for any text the plain path answers; when the plain
    // path declines, nothing is required of it.
    bool plain = false;
    const std::string general = detail::normalizeAnyText(input, plain);
    const auto fast = detail::normalizePlainText(input);
    if (fast) {
        EXPECT_EQ(*fast, general) << input;
        EXPECT_TRUE(plain) << input;
    }
    // The public function must return the ICU result whichever path it takes internally.
    EXPECT_EQ(normalize(input), general) << input;
    return fast.has_value();
}

// Same comparison for replacing modifier words, though this ICU function reports no plain flag.
// Returns whether the plain path answered.
bool modifierWordsAgree(const std::string& input) {
    const std::string general = detail::replaceModifierWordsInAnyText(input);
    const auto fast = detail::replaceModifierWordsInPlainText(input);
    if (fast) {
        EXPECT_EQ(*fast, general) << input;
    }
    EXPECT_EQ(replaceModifierWords(input), general) << input;
    return fast.has_value();
}

TEST(KeyNotationPathsTest, InertCodePointsAreUncasedPlainAndNotSpaces) {
    int inert = 0;
    // Starts above ASCII and runs through the last Unicode code point, so a change to the inert
    // set is checked in full against the ICU data in use.
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        if (!detail::isInertCodePoint(static_cast<char32_t>(c))) {
            continue;
        }
        ++inert;
        ASSERT_TRUE(detail::isPlainCodePoint(static_cast<char32_t>(c))) << std::hex << c;
        // A character with one of these properties could change under case folding, count as a
        // space around a plus, or attach to the character before it. Copying it through unchanged
        // would then differ from the ICU result.
        ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_CASED)) << std::hex << c;
        ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEFOLDED)) << std::hex << c;
        ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED)) << std::hex << c;
        ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) << std::hex << c;
        ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND)) << std::hex << c;
    }
    // Without a lower bound, a function that calls nothing inert would pass the loop.
    EXPECT_GT(inert, 30000); // Hangul syllables and ideographs are inert
}

class NormalFormPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NormalFormPathsTest, PlainPathAgreesWithIcuPath) {
    // Checks the choice of path as well as the result: a plain path that declines too often fails
    // here even though normalize still returns the right text.
    EXPECT_EQ(normalFormsAgree(GetParam().input), GetParam().plainPathAnswers);
}

// The plain path accepts tabs and line breaks but declines other controls such as \x01 and \x7F.
// Beyond ASCII it declines letters that case folding can change (U+212A folds to k), the no-break
// space, combining marks and broken UTF-8. For the overlong case, E0 83 97 would decode to 3 * 64
// + 23 = 0xD7, the value of ×, whose valid form is C3 97; decoding without a check on length would
// accept both.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalFormPathsTest,
    ::testing::Values(
        PathCase{"Spotlight 검색 then Cmd+Shift+4 화면 캡쳐 now!", true},
        PathCase{"Open Project 작업 with Ctrl+Alt+T 창 정리 now", true}, PathCase{"", true},
        PathCase{"alt", true}, PathCase{"ALT", true}, PathCase{"salt", true}, PathCase{"alto", true},
        PathCase{"1alt2", true}, PathCase{"_alt_", true}, PathCase{"alt키", true}, PathCase{"키alt", true},
        PathCase{"⌘alt⌘", true}, PathCase{"opt+x", true}, PathCase{"option", true}, PathCase{"Options", true},
        PathCase{"optional", true}, PathCase{"optalt", true}, PathCase{"alt alt", true},
        PathCase{"xopt", true}, PathCase{"OpT-aLt", true}, PathCase{"⌘++", true}, PathCase{"⌘+++", true},
        PathCase{"+⌘", true}, PathCase{"⌘+", true}, PathCase{"+", true}, PathCase{"⇧+⌘+4", true},
        PathCase{"⌘ + a", true}, PathCase{"⌘+ ", true}, PathCase{"⌘\t+\n", true}, PathCase{"a \t+ b", true},
        PathCase{"⌘+⌥+", true}, PathCase{"cmd+", true}, PathCase{"cmd++x", true}, PathCase{"alt+", true},
        PathCase{"캡쳐+", true}, PathCase{"⌘+캡쳐", true}, PathCase{"opt+ +", true},
        PathCase{"shifted", true}, PathCase{"controller", true}, PathCase{"MyCommandKey", true},
        PathCase{"cmdcommand", true}, PathCase{"CoMmAnD", true}, PathCase{"ctrlcontrol", true},
        PathCase{"화면 캡쳐", true}, PathCase{"캡쳐캡쳐", true}, PathCase{"캡", true},
        PathCase{"a·b × ÷ «alt»", true}, PathCase{"¿opt?", true}, PathCase{"a\vb\fc\rd", true},
        PathCase{"⌃⌥⇧⌘ → ←", true},
        // Beyond ASCII and inert code points the ICU path runs.
        PathCase{"Café", false}, PathCase{"ſalt", false}, PathCase{"İ", false}, PathCase{"\u212A", false},
        PathCase{"ΟΔΟΣ", false}, PathCase{"a\u00A0b", false}, PathCase{"e\u0301", false},
        PathCase{"⌘\u0301+a", false}, PathCase{"a\x80", false}, PathCase{"\xED\xA0\x80", false},
        PathCase{"a\x01b", false}, PathCase{"\x7F", false}, PathCase{"👨\u200D👩", false}, PathCase{"ª", false},
        PathCase{"µ", false}, PathCase{"\u1100\u1161", false},
        // Overlong forms of inert code points (×, ¡) are ill-formed, not those code points.
        PathCase{"a\xE0\x83\x97 b", false}, PathCase{"\xE0\x82\xA1", false}, PathCase{"\xC3\x97", true}));

class ModifierWordPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ModifierWordPathsTest, PlainPathAgreesWithIcuPath) {
    EXPECT_EQ(modifierWordsAgree(GetParam().input), GetParam().plainPathAnswers);
}

// A modifier word touching a character beyond ASCII is declined only where a plus follows:
// "한cmd+K" goes to the ICU path, while "한cmd K" and "·cmd" are answered. A space between them, as
// in "한 cmd+K", also keeps the text on the plain path, and so does Hangul after the plus.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierWordPathsTest,
    ::testing::Values(
        PathCase{"Cmd+Shift+4", true}, PathCase{"cmd + c", true}, PathCase{"Ctrl + Alt + Del", true},
        PathCase{"Cmd C", true}, PathCase{"Cmd+Shift", true}, PathCase{"xcmd+C", true},
        PathCase{"_cmd+K", true}, PathCase{"1cmd+K", true}, PathCase{"(cmd+K)", true},
        PathCase{"cmd_+K", true}, PathCase{"CMD+Shift+ctrl+ALT+a", true}, PathCase{"Cmdx+K", true},
        PathCase{"Controls+K", true}, PathCase{"Shift+$1", true}, PathCase{"Cmd+ K", true},
        PathCase{"Command\t\n+K", true}, PathCase{"Command\v+K", true}, PathCase{"Cmd++", true},
        PathCase{"option +x", true}, PathCase{"opt+alt+x", true}, PathCase{"optio+x", true},
        PathCase{"command+cmd+", true}, PathCase{"cmd+shift+3 → 한글", true}, PathCase{"한 cmd+K", true},
        PathCase{"한cmd K", true}, PathCase{"·cmd", true}, PathCase{"ctrl+alt+키", true},
        PathCase{"\"Say, cmd\"+x", true},
        // A modifier word right after a code point beyond ASCII, or any other text: the ICU path.
        PathCase{"→cmd+K", false}, PathCase{"한cmd+K", false}, PathCase{"⌘cmd+C", false},
        PathCase{"ſhift+K", false}, PathCase{"Cmd\u00A0+K", false}, PathCase{"e\u0301cmd+K", false},
        PathCase{"cmd+\x01", false}, PathCase{"cmd+\xFF", false}, PathCase{"cmd+\xE0\x83\x97", false}));

// Every sequence of up to three pieces that meet at the edges the rules look at.
TEST(KeyNotationPathsTest, PathsAgreeOnEveryShortCombinationOfTrickyPieces) {
    // The 20 pieces give 20 + 400 + 8000 = 8420 texts, each checked for both functions. 캡 and 쳐
    // are listed separately as well as joined, so that 캡쳐 also arises across a boundary between
    // pieces.
    const std::vector<std::string> pieces = {"alt",     "Opt", "cmd",  "SHIFT", "option", "control", "ctrl",
                                             "Command", "+",   " ",    "\t",    "⌘",      "⇧",       "x",
                                             "_",       "1",   "캡쳐", "캡",    "쳐",     "·"};
    // Starting from the empty string makes the first round produce the single pieces.
    std::vector<std::string> texts = {""};
    std::size_t answered = 0;
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const std::string& piece : pieces) {
                longer.push_back(text + piece);
            }
        }
        for (const std::string& text : longer) {
            answered += normalFormsAgree(text) ? 1 : 0;
            answered += modifierWordsAgree(text) ? 1 : 0;
        }
        // The next round extends only the texts of this length, so no text is built from the
        // shorter ones twice.
        texts = std::move(longer);
    }
    // At this point texts holds the 8000 strings of three pieces, while answered can reach 2 *
    // 8420 = 16840. The bound fails if the plain path starts declining widely, which the agreement
    // checks alone wouldn't notice.
    EXPECT_GT(answered, texts.size()); // the plain path took most of them
}

} // namespace
} // namespace marlume
