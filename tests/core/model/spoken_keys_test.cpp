#include "model/SpokenKeys.h"

#include "support/LanguageScope.h"

#include "model/Language.h"

#include <gtest/gtest.h>

#include <string>

namespace marlume {
namespace {

struct SpokenCase {
    const char* keys;
    const char* english;
    const char* korean;
};

class SpokenKeysTest : public ::testing::TestWithParam<SpokenCase> {
protected:
    test::LanguageScope english{false};
};

TEST_P(SpokenKeysTest, ReadsSymbolsAsWordsInTheInterfaceLanguage) {
    const SpokenCase& c = GetParam();
    setInterfaceLanguage(false);
    EXPECT_EQ(spokenKeys(c.keys), c.english) << c.keys;
    setInterfaceLanguage(true);
    EXPECT_EQ(spokenKeys(c.keys), c.korean) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpokenKeysTest,
    ::testing::Values(SpokenCase{"⌘C", "Command C", "커맨드 C"},
                      SpokenCase{"⌃⌥⇧⌘K", "Control Option Shift Command K", "컨트롤 옵션 시프트 커맨드 K"},
                      // Key names stay whole, next to symbols and spaces alike.
                      SpokenCase{"⌘Tab", "Command Tab", "커맨드 Tab"},
                      SpokenCase{"⌥⌘Esc", "Option Command Esc", "옵션 커맨드 Esc"},
                      SpokenCase{"⌃⌘Page Up", "Control Command Page Up", "컨트롤 커맨드 Page Up"},
                      SpokenCase{"F12", "F12", "F12"},
                      // Punctuation keys are named, since screen readers often skip them.
                      SpokenCase{"⌘,", "Command Comma", "커맨드 쉼표"},
                      SpokenCase{"⇧⌘.", "Shift Command Period", "시프트 커맨드 마침표"},
                      SpokenCase{"⌥⌫", "Option Delete", "옵션 삭제"},
                      // An arrow is a key after a modifier, a step between spaced parts.
                      SpokenCase{"⌘→", "Command Right Arrow", "커맨드 오른쪽 화살표"},
                      SpokenCase{"⇧⌘4 → Space", "Shift Command 4 then Space", "시프트 커맨드 4 다음 Space"},
                      SpokenCase{"→", "Right Arrow", "오른쪽 화살표"},
                      // Characters without a name read as written; blank input reads as nothing.
                      SpokenCase{"⌘é", "Command é", "커맨드 é"}, SpokenCase{"  ", "", ""},
                      SpokenCase{"", "", ""}));

} // namespace
} // namespace marlume
