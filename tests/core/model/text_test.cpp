/*
 * Checks the text helpers against tables of inputs, and checks their shortcuts against independent
 * answers: the standard search for findBytes, ICU properties for the two code point classes, and
 * an ICU break iterator for character boundaries. The table tests stream the input into the
 * failure message, so a failing row names itself. Three tables also hold a converting function to
 * its predicate, so toNFC with isNFC, trimText with isTrimmed and cleanName with isCleanName
 * cannot drift apart. The tests share no state and can run in any order.
 */
#include "model/Text.h"

#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>
#include <string>
#include <vector>

namespace marlume {
namespace {

// The strings are compared byte for byte, so a composed é and an e followed by U+0301 count as
// different texts.
struct TextCase {
    std::string input;
    std::string expected;
};

TEST(TextTest, ToNFCComposesAndRepairs) {
    // Literals with \xFF before a b are split in two because a hex escape swallows every hex digit
    // that follows it, and b is one. Each ill-formed piece becomes one U+FFFD: E2 8C is a proper
    // start of a longer character and gives one, while ED cannot be followed by A0, so ED A0 80
    // gives three.
    const std::vector<TextCase> cases = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"Cafe\u0301", "Café"},
        {"\u1100\u1161\u11A8", "각"}, // conjoining jamo compose into a syllable
        {"\u212B", "\u00C5"},         // angstrom sign is a singleton decomposition
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},                                  // stray byte
        {"\xE2\x8C", "\uFFFD"},                 // truncated sequence
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // encoded surrogate is ill-formed
        {"⇧⌘4 → Space", "⇧⌘4 → Space"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(toNFC(input), expected) << input;
        // This must hold for the repaired rows too, since U+FFFD is itself well-formed and
        // composed.
        EXPECT_TRUE(isNFC(toNFC(input))) << input;
    }
    // isNFC says no for two separate reasons: this text is well-formed but composes to é, and the
    // next one is not valid UTF-8.
    EXPECT_FALSE(isNFC("e\u0301"));
    EXPECT_FALSE(isNFC("a\xFF"));
}

TEST(TextTest, TrimRemovesOnlyTheTrimmingClassAtBothEnds) {
    const std::vector<TextCase> cases = {
        {"", ""},
        {"   ", ""},
        {" \t\n\r\v\f a b \t", "a b"},
        {"\u00A0\u3000Work\u2028\u2029\u0085", "Work"},
        {"\u200Bx\u200B", "\u200Bx\u200B"}, // zero width space is a format character, not a space
        {"a\u00A0\u00A0b", "a\u00A0\u00A0b"},
        {" \u0301x", "\u0301x"}, // trimming works on scalars; the mark stays
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(trimText(input), expected) << input;
        // isTrimmed must be true for exactly the rows that trimText leaves alone, so the empty
        // string is trimmed and three spaces are not.
        EXPECT_EQ(isTrimmed(input), input == expected) << input;
    }
}

TEST(TextTest, CleanNameReplacesEachControlOrFormatCharacterWithOneSpace) {
    // The rows fix the order of work: replace first, then trim. Two tabs become two spaces and
    // then nothing, while the two tabs inside "a\t\tb" stay two spaces because inner runs are not
    // collapsed. The zero width joiner is a format character, so a joined emoji falls apart into
    // two.
    const std::vector<TextCase> cases = {
        {"a\tb", "a b"},
        {"a\t\tb", "a  b"},
        {"\t\t", ""},
        {"\x01\x02\x7F", ""},
        {"  Team\nA ", "Team A"},
        {"a\x07"
         "b",
         "a b"},
        {"a\u200Db", "a b"},
        {"👨\u200D👩", "👨 👩"},
        {"\u00ADsoft", "soft"},
        {"\u00A0Work\u00A0", "Work"},
        {"한\u200B글", "한 글"},
        {"Café", "Café"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(cleanName(input), expected) << input;
        // Only rows that cleanName returns unchanged, such as "Café", may count as clean.
        EXPECT_EQ(isCleanName(input), input == expected) << input;
    }
}

struct CountCase {
    std::string text;
    std::size_t count;
};

TEST(TextTest, CharacterCountCountsGraphemeClusters) {
    // Regional indicators pair up from the left, so four of them make two flags. CR LF is one
    // character, which gives three for "a\r\nb". A mark joins the character before it even when
    // that is a symbol, and a stray byte counts as a character of its own.
    const std::vector<CountCase> cases = {
        {"", 0},
        {"abc", 3},
        {"e\u0301", 1},
        {"가나다", 3},
        {"\u1100\u1161\u11A8", 1},
        {"👨\u200D👩\u200D👧", 1},
        {"👍🏽", 1},
        {"🇰🇷🇺🇸", 2},
        {"\r\n", 1},
        {"a\r\nb", 3},
        {"⌘⇧\u0301", 2},
        {"a\xFF"
         "b",
         3},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(characterCount(text), count) << text;
    }
}

TEST(TextTest, FirstCharactersCutsOnClusterBoundaries) {
    struct Case {
        std::string text;
        // An upper limit: asking for 5 characters of "abc" returns all three, and 0 returns an
        // empty string.
        std::size_t count;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc", 5, "abc"},
        {"abc", 0, ""},
        {"abcdef", 2, "ab"},
        {"👨\u200D👩\u200D👧abc", 1, "👨\u200D👩\u200D👧"},
        {"e\u0301x", 1, "e\u0301"},
        {"가나다", 2, "가나"},
        {std::string(30, 'x'), 24, std::string(24, 'x')},
    };
    for (const auto& [text, count, expected] : cases) {
        EXPECT_EQ(firstCharacters(text, count), expected) << text << " " << count;
    }
}

struct ContainsCase {
    std::string haystack;
    std::string needle;
    bool expected;
};

TEST(TextTest, ContainsTextRespectsUserPerceivedCharacters) {
    const std::vector<ContainsCase> cases = {
        {"abc", "", true},
        {"", "a", false},
        {"xabcx", "abc", true},
        {"café", "caf", true},
        {"café", "cafe", false},
        {"q\u0301", "q", false},         // no precomposed form: the mark still belongs to q
        {"👨\u200D👩\u200D👧", "👨", false}, // part of a ZWJ sequence
        {"👨\u200D👩\u200D👧 family", "family", true},
        {"🇰🇷🇺🇸", "🇷🇺", false}, // would straddle two flags
        {"🇰🇷🇺🇸", "🇺🇸", true},
        {"한국어", "국", true},
        {"a\r\nb", "\r", false},
        {"e\u0301e", "e", true}, // the second e is whole
    };
    for (const auto& [haystack, needle, expected] : cases) {
        EXPECT_EQ(containsText(haystack, needle), expected) << haystack << " / " << needle;
    }
}

// The memchr search must answer exactly what the standard search answers, from every start.
TEST(TextTest, FindBytesAgreesWithTheStandardSearch) {
    const std::vector<std::string> haystacks = {"", "a", "aaab", "abcabd", "xx⌘⌘k⌘k", "한국어한국"};
    // Needles such as "aab" in "aaab" fail at the first candidate and succeed one byte later,
    // which catches a search that skips too far. The last needle is longer than every haystack.
    const std::vector<std::string> needles = {"",   "a",   "ab",   "abd",        "aab",
                                              "⌘k", "k⌘k", "국어", "한국어한국x"};
    for (const std::string& haystack : haystacks) {
        for (const std::string& needle : needles) {
            // Runs one step past the end on purpose: at size() an empty needle is still found, at
            // size() + 1 even that must give npos.
            for (std::size_t from = 0; from <= haystack.size() + 1; ++from) {
                EXPECT_EQ(findBytes(haystack, needle, from), std::string_view(haystack).find(needle, from))
                    << haystack << " / " << needle << " from " << from;
            }
        }
    }
}

// The fast paths trust these two classifications; every code point must bear them out.
TEST(TextTest, PlainAndCaselessCodePointsHoldTheirPropertiesEverywhere) {
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const auto codePoint = static_cast<char32_t>(c);
        // Tested in one direction only: a plain code point must have these properties, but one
        // that has them may be left out of the class and just take the slow path.
        if (detail::isPlainCodePoint(codePoint)) {
            const auto breakClass = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
            // LV and LVT are the precomposed Hangul syllables. They join only with a following
            // vowel or trailing jamo, whose break classes are not allowed here, so two plain code
            // points in a row have a boundary between them.
            ASSERT_TRUE(breakClass == U_GCB_OTHER || breakClass == U_GCB_LV || breakClass == U_GCB_LVT)
                << std::hex << c;
            // Combining class 0 together with a quick check of yes means that a string of plain
            // code points is already in NFC and needs no normalizing.
            ASSERT_EQ(u_getCombiningClass(c), 0) << std::hex << c;
            ASSERT_EQ(u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK), UNORM_YES) << std::hex << c;
        }
        if (detail::isCaselessCodePoint(codePoint)) {
            ASSERT_FALSE(u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED)) << std::hex << c;
        }
    }
}

// The boundary test takes a shortcut for pairs of simple characters; it must agree with the full
// segmentation rules for every pair of sampled code points.
TEST(TextTest, CharacterBoundaryAgreesWithTheBreakIterator) {
    std::vector<UChar32> samples;
    // Starts at 1 and steps by 59 to spread samples over the lower range; the list below adds the
    // characters that the segmentation rules treat specially.
    for (UChar32 c = 0x01; c < 0x3400; c += 59) {
        samples.push_back(c);
    }
    for (UChar32 c :
         {0x0D,   0x0A,   0x0301,  0x200D,  0x1100,  0x1161, 0x11A8, 0xAC00, 0xAC01, 0x0600, 0x0903,
          0x094D, 0x0915, 0x1F468, 0x1F1F0, 0x1F3FD, 0xFE0F, 0x2318, 0x21E7, 0x2303, 0x2325, 0x2B}) {
        samples.push_back(c);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> reference(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    for (UChar32 first : samples) {
        // Surrogates have no valid UTF-8 form. None of the present samples is one; the guard
        // matters when samples are added.
        if (first >= 0xD800 && first <= 0xDFFF) {
            continue;
        }
        for (UChar32 second : samples) {
            if (second >= 0xD800 && second <= 0xDFFF) {
                continue;
            }
            std::string text;
            // Room for two characters of the greatest UTF-8 length. The append macro moves length
            // forward itself and does not check the capacity.
            char buffer[2 * U8_MAX_LENGTH];
            int32_t length = 0;
            U8_APPEND_UNSAFE(buffer, length, first);
            const auto split = static_cast<std::size_t>(length);
            U8_APPEND_UNSAFE(buffer, length, second);
            text.assign(buffer, static_cast<std::size_t>(length));
            // The UText reads the bytes of text in place, so text must outlive its use. Its
            // positions are UTF-8 byte offsets, which is why split can be passed to isBoundary
            // unchanged.
            UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
            reference->setText(utext, status);
            const bool expected = reference->isBoundary(static_cast<int32_t>(split));
            // Closed before the assertion, because a failing ASSERT returns from the test at once.
            utext_close(utext);
            ASSERT_EQ(isCharacterBoundary(text, split), expected) << std::hex << first << " " << second;
        }
    }
}

TEST(TextTest, TextOrderComparesScalarValuesAfterComposition) {
    // Uppercase sorts before lowercase, as B is 0x42 and a is 0x61; there is no case folding or
    // language order here.
    EXPECT_TRUE(textLess("B", "a"));
    EXPECT_TRUE(textLess("Zebra", "가"));
    EXPECT_TRUE(textLess("f", "é"));
    EXPECT_TRUE(textLess("", "a"));
    EXPECT_FALSE(textLess("a", "a"));
    EXPECT_EQ(compareText("e\u0301", "é"), std::strong_ordering::equal);
    // Decomposed é would sort before f by its first scalar; composed it sorts after.
    EXPECT_TRUE(textLess("f", "e\u0301"));

    std::vector<std::string> names = {"커스텀", "apple", "Work", "Zed", "e\u0301clair", "기본"};
    sortText(names);
    // The expected list holds the composed éclair, so sortText stores the composed form and does
    // not just order by it.
    EXPECT_EQ(names, (std::vector<std::string>{"Work", "Zed", "apple", "éclair", "기본", "커스텀"}));
}

TEST(TextTest, LowerCaseUsesFullMappingIndependentOfLocale) {
    // İ becomes two scalars, i and U+0307, so a lowered string can be longer than its input. The
    // last sigma of a word takes its final form, so the mapping depends on the neighbours and
    // cannot be done one character at a time.
    const std::vector<TextCase> cases = {
        {"ABC def", "abc def"}, {"ÄÖÜ", "äöü"}, {"İ", "i\u0307"},
        {"ΟΔΟΣ", "οδος"},       {"Ⅻ", "ⅻ"},     {"한글 ⌘", "한글 ⌘"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(toLowerText(input), expected) << input;
    }
}

} // namespace
} // namespace marlume
