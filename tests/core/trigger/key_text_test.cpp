/*
 * Checks the text shown for a shortcut key, and the rule that decides which typed characters may
 * appear in it. Each table row carries the inputs and the expected result, and one parameterised
 * test body runs the rows of its table. The first table drives keyText with a key code, modifier
 * bits and two character strings; the second drives keyCharacter alone. The last two tests read
 * the key-name lookup directly, whose names turn up as results in the first table.
 */
#include "support/ModifierFlags.h"

#include "trigger/KeyText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace marlume {
namespace {

using Text = std::optional<std::string>;
using test::C;
using test::K;
using test::O;
using test::S;

struct KeyTextCase {
    // Used as the suffix of the test's name, so it must be unique within the table and free of
    // spaces and hyphens.
    std::string name;
    std::uint16_t keyCode;
    std::uint64_t modifiers;
    Text ignoringModifiers;
    Text commandCharacters;
    Text expected;
};

// GoogleTest finds this overload through the namespace of KeyTextCase and prints the name on
// failure instead of the raw bytes of the struct.
void PrintTo(const KeyTextCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyTextCases : public testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTextCases, Recorded) {
    const KeyTextCase& c = GetParam();
    EXPECT_EQ(keyText(c.keyCode, c.modifiers, c.ignoringModifiers, c.commandCharacters), c.expected);
}

// The rows pin an order of choice. Code 27 is named "-", yet "ß" is expected, so a usable
// character wins over the key's name. With "ㅁ" refused, "a" from the second string gives "⌘A";
// with both refused, code 0 gives the same A. Under S the first string has to be a letter: "!" is
// passed over for "1", while "A" is kept. Code 10 has no name, so refused characters there end in
// std::nullopt.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTextCases,
    testing::Values(KeyTextCase{"CommandShift4", 21, S | K, "$", "4", "⇧⌘4"},
                    KeyTextCase{"ControlOptionSpace", 49, C | O, " ", " ", "⌃⌥Space"},
                    KeyTextCase{"CommandLeftArrow", 123, K, "\xEF\x9C\x82", "\xEF\x9C\x82", "⌘←"},
                    KeyTextCase{"OptionDeadKey", 14, O, "", "e", "⌥E"},
                    KeyTextCase{"CommandHangulIgnoringModifiers", 0, K, "ㅁ", "a", "⌘A"},
                    KeyTextCase{"CommandHangulEverywhereFallsBackToKeyCode", 0, K, "ㅁ", "ㅁ", "⌘A"},
                    KeyTextCase{"Shift1UsesCommandCharacters", 18, S, "!", "1", "⇧1"},
                    KeyTextCase{"Shift1WithoutCommandCharactersUsesKeyCode", 18, S, "!", std::nullopt, "⇧1"},
                    KeyTextCase{"ShiftLetterFromIgnoringModifiers", 0, S, "A", std::nullopt, "⇧A"},
                    KeyTextCase{"F5Alone", 96, 0, "\xEF\x9C\x88", std::nullopt, "F5"},
                    KeyTextCase{"ShiftEscape", 53, S, "\x1B", "\x1B", "⇧Esc"},
                    KeyTextCase{"ShiftSpace", 49, S, " ", " ", "⇧Space"},
                    KeyTextCase{"ReturnIgnoresItsCharacter", 36, 0, "\r", "\r", "↩"},
                    KeyTextCase{"PlainLetter", 0, 0, "a", "a", "A"},
                    KeyTextCase{"AllFourInFixedOrder", 1, S | K | O | C, "S", "s", "⌃⌥⇧⌘S"},
                    KeyTextCase{"OtherFlagBitsIgnored", 0, K | 0x10000 | 0x800000, "a", "a", "⌘A"},
                    KeyTextCase{"GermanSharpS", 27, 0, "ß", "ß", "ß"},
                    KeyTextCase{"GermanUmlautFromCommand", 41, K, "ö", "ö", "⌘Ö"},
                    KeyTextCase{"EAcute", 19, 0, "é", "é", "É"},
                    KeyTextCase{"DecomposedEAcuteComposes", 19, 0, "e\xCC\x81", "e\xCC\x81", "É"},
                    KeyTextCase{"CyrillicFallsBackToKeyCode", 1, K, "ы", "ы", "⌘S"},
                    KeyTextCase{"UnnamedCodeWithUnusableCharacters", 10, 0, "ㅁ", std::nullopt, std::nullopt},
                    KeyTextCase{"UnnamedCodeWithSymbol", 10, 0, "§", "§", "§"},
                    KeyTextCase{"UnnamedCodeWithoutCharacters", 200, K, std::nullopt, std::nullopt,
                                std::nullopt},
                    KeyTextCase{"ShiftWithSymbolFromUnnamedCode", 10, S, "±", std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct CharacterCase {
    std::string name;
    Text input;
    // When true, a character that is not a letter is refused: "7" is returned with false but gives
    // std::nullopt with true.
    bool letterRequired;
    Text expected;
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyCharacterCases : public testing::TestWithParam<CharacterCase> {};

TEST_P(KeyCharacterCases, Named) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(keyCharacter(c.input, c.letterRequired), c.expected);
}

// Length is judged after composing: "a" plus a combining mark becomes the single "Ä", and "q" plus
// the same mark still counts as one character, whereas "ab" is refused. Letters come back in upper
// case, but "ß" stays, since its usual upper case "SS" is two letters. Hangul is refused even
// where a letter is required.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyCharacterCases,
    testing::Values(
        CharacterCase{"Absent", std::nullopt, false, std::nullopt},
        CharacterCase{"Empty", "", false, std::nullopt},
        CharacterCase{"TwoCharacters", "ab", false, std::nullopt},
        CharacterCase{"LowerLetter", "q", false, "Q"}, CharacterCase{"Digit", "7", false, "7"},
        CharacterCase{"DigitWhenLetterRequired", "7", true, std::nullopt},
        CharacterCase{"PunctuationWhenLetterRequired", "!", true, std::nullopt},
        CharacterCase{"Punctuation", ";", false, ";"}, CharacterCase{"Space", " ", false, std::nullopt},
        CharacterCase{"Tab", "\t", false, std::nullopt}, CharacterCase{"Delete", "\x7F", false, std::nullopt},
        CharacterCase{"SharpSStays", "ß", true, "ß"}, CharacterCase{"LatinExtendedA", "ł", true, "Ł"},
        CharacterCase{"LatinExtendedAdditional", "ạ", false, "Ạ"},
        CharacterCase{"CurrencySymbol", "€", false, "€"}, CharacterCase{"MathSymbol", "±", false, "±"},
        CharacterCase{"GeneralPunctuation", "—", false, "—"},
        CharacterCase{"Hangul", "ㅁ", false, std::nullopt},
        CharacterCase{"HangulSyllable", "한", true, std::nullopt},
        CharacterCase{"Greek", "α", false, std::nullopt}, CharacterCase{"Kana", "あ", false, std::nullopt},
        CharacterCase{"ComposedToOneCharacter", "a\xCC\x88", false, "Ä"},
        CharacterCase{"LetterWithMarkThatDoesNotCompose", "q\xCC\x88", false, "Q\xCC\x88"},
        CharacterCase{"PrivateUseFunctionKeyCharacter", "\xEF\x9C\x82", false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(KeyTables, SizesAndSpecialNamesAreNamed) {
    // Exact sizes, so adding or removing a key means changing these numbers too.
    EXPECT_EQ(keyNames().size(), 84u);
    EXPECT_EQ(specialKeyCodes().size(), 37u);
    for (std::uint16_t code : specialKeyCodes()) {
        EXPECT_TRUE(keyNames().contains(code)) << code;
    }
}

TEST(KeyTables, SelectedNames) {
    const std::pair<std::uint16_t, const char*> expected[] = {
        {0, "A"},         {9, "V"},      {11, "B"},     {17, "T"},    {18, "1"},     {22, "6"},
        {23, "5"},        {24, "="},     {27, "-"},     {29, "0"},    {30, "]"},     {33, "["},
        {36, "↩"},        {39, "'"},     {41, ";"},     {42, "\\"},   {43, ","},     {44, "/"},
        {47, "."},        {48, "Tab"},   {49, "Space"}, {50, "`"},    {51, "⌫"},     {53, "Esc"},
        {64, "F17"},      {71, "Clear"}, {76, "Enter"}, {79, "F18"},  {80, "F19"},   {90, "F20"},
        {96, "F5"},       {99, "F3"},    {101, "F9"},   {103, "F11"}, {105, "F13"},  {106, "F16"},
        {107, "F14"},     {109, "F10"},  {111, "F12"},  {113, "F15"}, {114, "Help"}, {115, "Home"},
        {116, "Page Up"}, {117, "⌦"},    {118, "F4"},   {119, "End"}, {120, "F2"},   {121, "Page Down"},
        {122, "F1"},      {123, "←"},    {124, "→"},    {125, "↓"},   {126, "↑"}};
    for (const auto& [code, name] : expected) {
        // Asserting ends the test here, before at() is asked for a code the table does not hold.
        ASSERT_TRUE(keyNames().contains(code)) << code;
        EXPECT_EQ(keyNames().at(code), name) << code;
    }
    // Gaps are pinned as well: the rows above that use code 10 and expect std::nullopt depend on
    // its having no name.
    for (std::uint16_t missing :
         {10, 52, 54, 63, 65, 70, 72, 75, 77, 78, 81, 89, 91, 95, 102, 104, 108, 110, 112, 127, 500}) {
        EXPECT_FALSE(keyNames().contains(missing)) << missing;
    }
}

} // namespace
} // namespace marlume
