/*
 * Pins down how stored configuration text is read and written. Text that is not one well-formed
 * JSON object decodes to no value, while a readable object decodes to a configuration holding the
 * parts that could be read. Decoding leaves odd lengths and out-of-range numbers as they are, and
 * normalizedConfiguration settles those, so a test's expected value depends on whether it
 * normalizes first. The encoding tests go the other way: they write a configuration, then parse or
 * decode the bytes and compare. The two parameterized suites each run one body over a table, so a
 * new input needs only a new case.
 */
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include "store/ConfigurationDocument.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

using nlohmann::json;
using test::userShortcut;

TEST(DecodeDocumentTest, UnreadableOnlyWhenNotAJsonObject) {
    // The string, the number and null are valid JSON, so refusing them shows that the root has to
    // be an object. The one starting with "profiles" is refused because the text ends before the
    // value.
    for (const std::string bytes : {"", "not json", "[1,2]", "\"text\"", "42", "{\"profiles\":", "null"}) {
        EXPECT_FALSE(decodeDocument(bytes).has_value()) << bytes;
    }
    EXPECT_TRUE(decodeDocument("{}").has_value());
    // White space around the root and members with unknown names are no reason to refuse a
    // document.
    EXPECT_TRUE(decodeDocument(" {\"unknown\": [1, {\"x\": null}]} ").has_value());
}

// The two functions are compared with each other, not with a fixed answer. DocumentReadingTest
// below holds both of them to a stated result.
TEST(IsReadableDocumentTest, AgreesWithDecoding) {
    const std::vector<std::string> samples = {
        "",
        "{}",
        " \r\n\t{\"a\":1}",
        "\xEF\xBB\xBF{}",
        "[{}]",
        "{\"a\":}",
        "{} {}",
        "{\"t\":\"\xFF\"}",
        "\xFF{}",
        std::string(50000, '[') + "{}",
        "{\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
        "nul\0l",
        "\"{}\"",
    };
    for (const std::string& bytes : samples) {
        // The failure message is cut to 40 bytes because one sample is more than 50,000 characters
        // long.
        EXPECT_EQ(isReadableDocument(bytes), decodeDocument(bytes).has_value()) << bytes.substr(0, 40);
    }
}

// A readable document keeps every part that can be read; normalization then repairs the rest.
struct LenientCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    std::string document;
    // The sets in profile order after normalization, which brings each of these documents to four
    // profiles.
    std::vector<std::set<std::string>> profiles;
    // No value means that the document gave no list of names, which differs from a list of empty
    // names.
    std::optional<std::vector<std::string>> profileNames;
    // Only the number is compared, as these cases are about which records are skipped and not
    // about their contents.
    std::size_t customizationCount;
};

class LenientDecodeTest : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientDecodeTest, NormalizesToTheReadableParts) {
    const auto& c = GetParam();
    const auto decoded = decodeDocument(c.document);
    // Has to stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(decoded.has_value());
    const ShortcutConfiguration configuration = normalizedConfiguration(*decoded);
    EXPECT_EQ(configuration.profiles, c.profiles);
    EXPECT_EQ(configuration.profileNames, c.profileNames);
    EXPECT_EQ(configuration.customizations.size(), c.customizationCount);
}

// An empty profile in the expected lists below.
const std::set<std::string> none;

// A missing or non-array "profiles" gives the default, with the built-in ids in the first profile,
// while an empty array counts as a value and gives four empty profiles. With five entries, 7 and
// "nope" fall out of the first set, the entry 5 becomes an empty set so that "paste" stays third,
// and the fifth entry is dropped. Among the bad shortcuts, B lacks keys and 7 is no object, so two
// records remain and custom.B also leaves the profile. C is kept although its category has the
// wrong type.
INSTANTIATE_TEST_SUITE_P(
    Documents, LenientDecodeTest,
    ::testing::Values(
        LenientCase{
            "MissingProfilesAreTheDefault", "{}", {test::builtInIds(), none, none, none}, std::nullopt, 0},
        LenientCase{
            "EmptyProfilesStayEmpty", R"({"profiles":[]})", {none, none, none, none}, std::nullopt, 0},
        LenientCase{"ProfilesNotAnArrayAreTheDefault",
                    R"({"profiles":"copy"})",
                    {test::builtInIds(), none, none, none},
                    std::nullopt,
                    0},
        LenientCase{"BadProfileEntryIsEmptyAndExtraEntriesDrop",
                    R"({"profiles":[["copy",7,"nope"],5,["paste"],[],["cut"]]})",
                    {{"copy"}, none, {"paste"}, none},
                    std::nullopt,
                    0},
        LenientCase{"NamesKeepTheirPositions",
                    R"({"profiles":[],"profileNames":["Work",3]})",
                    {none, none, none, none},
                    std::vector<std::string>{"Work", "", "", ""},
                    0},
        LenientCase{"BadShortcutsAreSkipped",
                    R"({"profiles":[["custom.A","custom.B"]],"customizations":[)"
                    R"({"id":"custom.A","title":"A","keys":"⌘A"},{"id":"custom.B","title":"B"},7,)"
                    R"({"id":"custom.C","title":"C","keys":"⌘C","category":5}]})",
                    {{"custom.A"}, none, none, none},
                    std::nullopt,
                    2},
        LenientCase{"CustomizationsNotAnArrayAreEmpty",
                    R"({"profiles":[["copy"]],"customizations":{"id":"custom.A"}})",
                    {{"copy"}, none, none, none},
                    std::nullopt,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeDocumentTest, ReadsNamesAndPreferencesLeniently) {
    // A wrong entry in collectionNames is removed and the gap closes, giving two names. In
    // profileNames, where the position says which profile is meant, it turns into an empty string
    // instead.
    const auto withText = decodeDocument(R"({"preferences":"large","collectionNames":["Work",1,"Home"]})");
    ASSERT_TRUE(withText);
    EXPECT_FALSE(withText->preferences.has_value());
    EXPECT_EQ(withText->collectionNames, (std::vector<std::string>{"Work", "Home"}));

    const auto withObject = decodeDocument(R"({"preferences":{"fontSize":40,"opacity":"x"}})");
    ASSERT_TRUE(withObject && withObject->preferences);
    EXPECT_EQ(withObject->preferences->fontSize, 40);
    // A value of the wrong type leaves the member at its default, here 0.65, and does not discard
    // the other preferences.
    EXPECT_EQ(withObject->preferences->opacity, 0.65);
    // Decoding keeps 40 as written. The limit of 20 is applied only by normalization.
    EXPECT_EQ(normalizedConfiguration(*withObject).preferences->fontSize, 20);
}

// A value nested 100,000 levels deep must neither exhaust the stack nor take the members around it
// along.
TEST(DecodeDocumentTest, DeepNestingIsDroppedWithoutLosingTheRest) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep value stands between two known members, so the reader has to skip exactly to its
    // end to find "profileNames".
    const std::string document =
        R"({"profiles":[["copy"]],"unknown":)" + deep + R"(,"profileNames":["Work"]})";
    const auto decoded = decodeDocument(document);
    ASSERT_TRUE(decoded);
    // One profile and not four, because the decoded value has not been normalized.
    EXPECT_EQ(decoded->profiles, (std::vector<std::set<std::string>>{{"copy"}}));
    EXPECT_EQ(decoded->profileNames, std::vector<std::string>{"Work"});

    // Deeply nested garbage as a whole is simply not a document.
    EXPECT_FALSE(decodeDocument(std::string(100000, '[')));
    EXPECT_FALSE(decodeShortcutList(std::string(100000, '{')));
}

TEST(DecodeDocumentTest, DeepNestingInsideARecordLeavesOutOnlyThatMember) {
    std::string deep = "1";
    // Wraps the number 1 in 40 objects, each the member "a" of the next. That is far less than in
    // the test above, yet already too deep for a member of a record.
    for (int level = 0; level < 40; ++level) {
        deep = R"({"a":)" + deep + "}";
    }
    const std::string deepArray = std::string(40, '[') + std::string(40, ']');
    // A holds the deep value under the unknown name "x" and so loses nothing, B holds one under a
    // known name, and C shows that reading goes on properly after both.
    const auto decoded = decodeDocument(R"({"customizations":[{"id":"custom.A","title":"T","keys":"K","x":)" +
                                        deep + R"(},{"id":"custom.B","title":"T","keys":"K","keys":)" +
                                        deepArray + R"(},{"id":"custom.C","title":"T","keys":"K"}]})");
    ASSERT_TRUE(decoded);
    // B's second "keys" is left out with the value before it, so B has no keys and is skipped.
    ASSERT_EQ(decoded->customizations.size(), 2u);
    EXPECT_EQ(decoded->customizations[0].id, "custom.A");
    EXPECT_EQ(decoded->customizations[1].id, "custom.C");
}

// Documents whose members repeat, hold the wrong types, are missing, unknown, nested or damaged:
// each reads as the named parts say, the last of a repeated name counting.
struct DocumentCase {
    const char* name;
    std::string document;
    // The result of decoding alone, without normalization. No value means that the text as a whole
    // cannot be read.
    std::optional<ShortcutConfiguration> expected;
};

// What a document with "profiles":[] decodes to: no profiles at all, as filling up to four is left
// to normalization. The cases write that empty array because leaving it out would bring in the
// default profiles.
ShortcutConfiguration emptyProfiles(std::vector<Shortcut> customizations = {}) {
    ShortcutConfiguration configuration;
    configuration.profiles = {};
    configuration.customizations = std::move(customizations);
    return configuration;
}

// Starts from emptyProfiles so that a case states only what differs. The change has to take its
// argument by reference, or it would alter a copy and have no effect.
template <typename Change>
ShortcutConfiguration configurationWith(Change change) {
    ShortcutConfiguration configuration = emptyProfiles();
    change(configuration);
    return configuration;
}

// Starts from the default preferences, so a member that the change does not set is expected to
// have its default value.
template <typename Change>
AppPreferences preferencesWith(Change change) {
    AppPreferences preferences;
    change(preferences);
    return preferences;
}

// What a record with only the id "custom.A", the title "T" and the keys "K" decodes to. The second
// field is the category given to records without one, followed after title and keys by empty
// aliases and no collection.
const Shortcut recordA{"custom.A", "내 단축키", "T", "K", "", std::nullopt};

class DocumentReadingTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentReadingTest, ReadsTheExpectedConfiguration) {
    const auto& c = GetParam();
    // Compares two optionals, so a case that expects no value passes only if decoding fails.
    EXPECT_EQ(decodeDocument(c.document), c.expected);
    EXPECT_EQ(isReadableDocument(c.document), c.expected.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentReadingTest,
    ::testing::Values(
        DocumentCase{"RepeatedMemberOfTheWrongTypeReplacesTheArray",
                     R"({"profiles":[],"customizations":[{"id":"custom.A","title":"T","keys":"K"}],)"
                     R"("customizations":7})",
                     emptyProfiles()},
        DocumentCase{"RepeatedMemberTakesTheLaterArray",
                     R"({"profiles":[],"collectionNames":["Old"],"profileNames":["x"],)"
                     R"("collectionNames":["New"],"profileNames":null})",
                     configurationWith([](auto& c) { c.collectionNames = std::vector<std::string>{"New"}; })},
        DocumentCase{"RepeatedProfilesOfTheWrongTypeAreTheDefault",
                     R"({"profiles":[["copy"]],"profiles":{}})", defaultConfiguration()},
        DocumentCase{"RepeatedRecordMembers",
                     R"({"profiles":[],"customizations":[)"
                     R"({"id":"custom.A","title":"Old","keys":"K","title":"T"},)"
                     R"({"id":"custom.B","title":"T","keys":"K","id":5},)"
                     R"({"id":"custom.C","title":"T","keys":"K","category":"C","category":[]}]})",
                     emptyProfiles({recordA, Shortcut{"custom.C", "내 단축키", "T", "K", "", std::nullopt}})},
        DocumentCase{
            "UnknownMembersHoldingKnownNamesAreNotRead",
            R"({"profiles":[],"unknown":{"customizations":[{"id":"custom.X","title":"T","keys":"K"}],)"
            R"("profiles":[["copy"]]},"customizations":[{"id":"custom.A","title":"T","keys":"K",)"
            R"("extra":{"id":"custom.Y","title":{"keys":1}}}]})",
            emptyProfiles({recordA})},
        DocumentCase{"NamesDifferingByEscapesOrHiddenCharacters",
                     R"({"profiles":[],"customizations":[{"\u0069d":"custom.A","title":"T","keys":"K",)"
                     R"("title\u0000":"X","Keys":"Y"}],"Profiles":[["copy"]]})",
                     emptyProfiles({recordA})},
        DocumentCase{"MissingRecordMembersTakeTheirDefaults",
                     R"({"profiles":[],"customizations":[{"keys":"K","title":"T","id":"custom.A",)"
                     R"("collection":null,"aliases":false}]})",
                     emptyProfiles({recordA})},
        DocumentCase{"NestedRecordsAreNotRecords",
                     R"({"profiles":[],"customizations":[[{"id":"custom.X","title":"T","keys":"K"}],)"
                     R"(null,"custom.Y",{"id":"custom.A","title":"T","keys":"K"}]})",
                     emptyProfiles({recordA})},
        DocumentCase{"NestedEntriesKeepTheirPositions",
                     R"({"profiles":[[[["copy"]],"paste",{"x":"cut"}],{"0":"copy"},["cut"]],)"
                     R"("profileNames":[["A"],{"B":1},"C"]})",
                     configurationWith([](auto& c) {
                         // Only strings directly inside an entry count. The first entry gives
                         // "paste" but not the nested "copy" or the "cut" inside an object. The
                         // second is an object, so it becomes an empty set and "cut" stays in the
                         // third.
                         c.profiles = {{"paste"}, {}, {"cut"}};
                         // The array and the object each become an empty name, which keeps "C"
                         // with the third profile.
                         c.profileNames = std::vector<std::string>{"", "", "C"};
                     })},
        DocumentCase{"PreferencesOfTheWrongTypes",
                     R"({"profiles":[],"preferences":{"fontSize":"15","opacity":true,"hoverHighlight":0,)"
                     R"("shortcutEnabled":null,"showMenuBarIcon":"yes","rowSpacing":[1]}})",
                     configurationWith([](auto& c) { c.preferences = AppPreferences{}; })},
        DocumentCase{"RepeatedPreferencesForgetTheEarlierValue",
                     R"({"profiles":[],"preferences":{"fontSize":15,"fontSize":"x","showMenuBarIcon":false,)"
                     R"("showMenuBarIcon":1,"hoverHighlight":false,"hoverHighlight":{},"rowSpacing":2,)"
                     R"("rowSpacing":3}})",
                     configurationWith([](auto& c) {
                         // Only rowSpacing ends with a usable value. The font size 15 and the two
                         // false flags are followed by values of the wrong type, so they return to
                         // their defaults instead of lingering. The 1 given for showMenuBarIcon
                         // does not count as a boolean.
                         c.preferences = preferencesWith([](auto& p) { p.rowSpacing = 3; });
                     })},
        DocumentCase{"PreferencesReplacedByAnotherType",
                     R"({"profiles":[],"preferences":{"fontSize":15},"preferences":[{"fontSize":16}]})",
                     emptyProfiles()},
        DocumentCase{"NumbersOfEveryKind",
                     R"({"profiles":[],"preferences":{"fontSize":15,"opacity":5e-1,)"
                     R"("rowSpacing":18446744073709551615,"columnWidthDelta":-9223372036854775808}})",
                     configurationWith([](auto& c) {
                         c.preferences = preferencesWith([](auto& p) {
                             p.fontSize = 15;
                             p.opacity = 0.5;
                             // This is 2^64 - 1, the largest unsigned 64-bit integer. A double
                             // cannot hold it exactly, so it is rounded to 2^64 both here and when
                             // read.
                             p.rowSpacing = 18446744073709551615.0;
                             // This is -2^63, the smallest signed 64-bit integer, which a double
                             // holds exactly.
                             p.columnWidthDelta = -9223372036854775808.0;
                         });
                     })},
        DocumentCase{
            "IllFormedUtf8InANameIsRepairedBeforeMatching",
            "{\"prof\xFFiles\":[[\"copy\"]],\"profiles\":[],\"customizations\":[{\"id\":\"custom.A\","
            "\"title\":\"T\",\"keys\":\"K\",\"k\xC3"
            "eys\":\"X\"}]}",
            emptyProfiles({recordA})},
        DocumentCase{"ByteOrderMarkAndSpace", "\xEF\xBB\xBF \n{\"profiles\" : [ ] }\n", emptyProfiles()},
        DocumentCase{"TruncatedInsideARecord",
                     R"({"profiles":[],"customizations":[{"id":"custom.A","title":"T","keys":"K"})",
                     std::nullopt},
        DocumentCase{"TruncatedAfterIllFormedUtf8", "{\"profiles\":[],\"profileNames\":[\"W\xFF",
                     std::nullopt},
        DocumentCase{"TrailingContent", R"({"profiles":[]} [])", std::nullopt},
        DocumentCase{"RootOfAnotherKind", R"([{"profiles":[]}])", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeDocumentTest, HugeNumbers) {
    // Integers past 64 bits are read as doubles, and normalizing brings them into range.
    const auto decoded =
        decodeDocument(R"({"preferences":{"rowSpacing":123456789012345678901234567890,"fontSize":-1e300}})");
    ASSERT_TRUE(decoded && decoded->preferences);
    EXPECT_DOUBLE_EQ(decoded->preferences->rowSpacing, 1.2345678901234568e29);
    // Each value goes to the nearer end of its range, the huge spacing to the maximum and the
    // negative font size to the minimum. The other preferences keep their defaults.
    EXPECT_EQ(normalizedConfiguration(*decoded).preferences, preferencesWith([](auto& p) {
                  p.rowSpacing = maxRowSpacing;
                  p.fontSize = minFontSize;
              }));
    // A number beyond every double is a syntax error of the whole text, as the JSON reader has it.
    EXPECT_FALSE(decodeDocument(R"({"preferences":{"fontSize":1e400}})"));
    // The number is checked even under an unknown name, so a member that is otherwise ignored can
    // still make the document unreadable.
    EXPECT_FALSE(decodeDocument(R"({"unknown":-1e400,"profiles":[]})"));
}

TEST(DecodeDocumentTest, IllFormedUtf8DoesNotMakeTheDocumentUnreadable) {
    // The byte FF cannot occur in UTF-8, and C3 begins a two-byte character that the closing quote
    // cuts short. That quote must still end the string, or the rest of the record would be
    // swallowed.
    const std::string document =
        "{\"profiles\":[[\"copy\"]],\"profileNames\":[\"W\xFFrk\"],\"customizations\":["
        "{\"id\":\"custom.A\",\"title\":\"Op\xC3\",\"keys\":\"⌘O\"}]}";
    const auto decoded = decodeDocument(document);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->profiles[0], std::set<std::string>{"copy"});
    // The bad byte is replaced by U+FFFD and the letters on both sides of it stay.
    EXPECT_EQ(decoded->profileNames, std::vector<std::string>{"W\uFFFDrk"});
    ASSERT_EQ(decoded->customizations.size(), 1u);
    EXPECT_EQ(decoded->customizations[0].title, "Op\uFFFD");
    // And the repaired configuration can be written again.
    EXPECT_TRUE(encodeDocument(normalizedConfiguration(*decoded)).has_value());
}

TEST(DecodeDocumentTest, BringsTextIntoNfc) {
    // "é" written as e + combining acute accent.
    const auto decoded =
        decodeDocument("{\"profiles\":[[\"cafe\xCC\x81\"]],\"profileNames\":[\"Cafe\xCC\x81\"],"
                       "\"collectionNames\":[\"Cafe\xCC\x81\"]}");
    ASSERT_TRUE(decoded);
    // The letter e followed by CC 81, which is U+0301, is joined into the single character U+00E9.
    // Otherwise two spellings that look alike would compare as different ids or names. This id
    // belongs to no shortcut and is still present because dropping such ids is left to
    // normalization.
    EXPECT_EQ(*decoded->profiles[0].begin(), "caf\u00E9");
    EXPECT_EQ(decoded->profileNames->front(), "Caf\u00E9");
    EXPECT_EQ(decoded->collectionNames->front(), "Caf\u00E9");
}

TEST(DecodeDocumentTest, HugeArraysAreRead) {
    json profile = json::array();
    for (int i = 0; i < 20000; ++i) {
        // Gives 10,000 times "copy" and 10,000 numbers. The numbers are skipped and the repeated
        // ids fall together in the set, so a single id remains.
        profile.push_back(i % 2 == 0 ? json("copy") : json(i));
    }
    // The braces make an object from the name and value, and json::array makes the long profile
    // the only entry of the outer array.
    const auto decoded = decodeDocument(json{{"profiles", json::array({profile})}}.dump());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->profiles[0], std::set<std::string>{"copy"});
}

TEST(EncodeDocumentTest, WritesCompactlyOnlyThePresentMembers) {
    const auto bytes = encodeDocument(normalizedConfiguration(defaultConfiguration()));
    ASSERT_TRUE(bytes);
    // No string of the default configuration holds white space, so none may appear at all.
    EXPECT_EQ(bytes->find_first_of(" \n\t"), std::string::npos);
    const json document = json::parse(*bytes);
    EXPECT_EQ(document["profiles"].size(), 4u);
    // Both lists are written even when they are empty, unlike the two optional members checked
    // next.
    EXPECT_EQ(document["customizations"], json::array());
    EXPECT_EQ(document["collectionNames"], json::array());
    // Members without a value are left out entirely and not written as null.
    EXPECT_FALSE(document.contains("profileNames"));
    EXPECT_FALSE(document.contains("preferences"));
}

TEST(EncodeDocumentTest, RoundTripsAFullConfiguration) {
    ShortcutConfiguration configuration;
    configuration.profiles = {{"copy", "custom.A"}, {}, {"paste"}, {"custom.A"}};
    configuration.customizations = {
        userShortcut({.title = "열기", .category = "Tools", .collection = "Work", .id = "custom.A"}),
        userShortcut({.title = "Copy it", .category = "복사·붙여넣기", .id = "copy"})};
    // The empty names between and after the others have to come back in the same positions.
    configuration.profileNames = std::vector<std::string>{"Work", "", "집", ""};
    AppPreferences preferences;
    preferences.fontSize = 15;
    preferences.opacity = 0.5;
    preferences.showMenuBarIcon = false;
    configuration.preferences = preferences;
    // Normalized before writing only. The decoded value is compared as it is, so the bytes
    // themselves must carry every part.
    configuration = normalizedConfiguration(configuration);

    const auto bytes = encodeDocument(configuration);
    ASSERT_TRUE(bytes);
    const auto decoded = decodeDocument(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, configuration);
}

// Documents written before keep their exact bytes: the writer produces what the JSON library's
// compact dump makes of the same document, escapes, key order and numbers included.
TEST(EncodeDocumentTest, WritesWhatTheLibraryDumpWrites) {
    ShortcutConfiguration configuration;
    configuration.profiles = {{"copy", "custom.A"}, {}, {"paste"}, {"custom.A", "custom.B"}};
    configuration.customizations = {
        userShortcut({.title = "Say \"hi\" \\ back/slash",
                      .category = "Tools",
                      .collection = "Work",
                      .id = "custom.A"}),
        userShortcut({.title = "열기 \x7F\u2028", .category = "내 단축키", .id = "custom.B"}),
        userShortcut({.title = "Copy it", .category = "복사·붙여넣기", .id = "copy"}),
    };
    configuration.customizations[1].aliases = "tab\tnew\nline\r\b\f\x01\x1F";
    configuration.profileNames = std::vector<std::string>{"Work", "", "집", "👨👩"};
    AppPreferences preferences;
    preferences.fontSize = 15.5;
    preferences.opacity = 0.65;
    preferences.showMenuBarIcon = false;
    configuration.preferences = preferences;
    configuration.collectionNames = customCollectionNames(configuration.customizations);

    const auto bytes = encodeDocument(configuration);
    ASSERT_TRUE(bytes);
    // Parsing and dumping again gives the library's form of the same content. Its objects keep
    // their keys sorted, so the texts are equal only if the writer put out the keys in that order,
    // without spaces and with the same escapes and number format. This checks form rather than
    // content, and the comparison with toJson below covers the content of each shortcut.
    EXPECT_EQ(*bytes, json::parse(*bytes).dump());
    for (const Shortcut& shortcut : configuration.customizations) {
        std::string one;
        ASSERT_TRUE(appendJson(one, shortcut));
        EXPECT_EQ(one, toJson(shortcut).dump());
    }
    // Without the two optional members, the commas between the remaining ones still have to be
    // right.
    configuration.profileNames.reset();
    configuration.preferences.reset();
    const auto fewer = encodeDocument(configuration);
    ASSERT_TRUE(fewer);
    EXPECT_EQ(*fewer, json::parse(*fewer).dump());
}

TEST(EncodeDocumentTest, FailsOnTextThatIsNotUtf8) {
    // In order: a byte that UTF-8 never uses, a two-byte character cut short, an encoded surrogate
    // (U+D800), a slash encoded in two bytes instead of one, and a code point just past the last
    // one, U+10FFFF.
    for (const std::string bad : {"\xFF", "caf\xC3", "\xED\xA0\x80", "\xC0\xAF", "ok\xF4\x90\x80\x80"}) {
        // The bad text is tried in a profile name and in a shortcut's title separately, so that
        // each must make writing fail by itself. Reading repairs such text, but writing refuses
        // the whole document.
        ShortcutConfiguration inName = defaultConfiguration();
        inName.profileNames = std::vector<std::string>{bad};
        EXPECT_FALSE(encodeDocument(inName).has_value()) << bad;
        ShortcutConfiguration inShortcut = defaultConfiguration();
        inShortcut.customizations = {
            userShortcut({.title = "T" + bad, .category = "Tools", .id = "custom.A"})};
        EXPECT_FALSE(encodeDocument(inShortcut).has_value()) << bad;
    }
}

TEST(DecodeShortcutListTest, ReadsAnArrayLeniently) {
    const auto list =
        decodeShortcutList(R"([{"id":"custom.A","title":"A","keys":"⌘A"},{"id":"custom.B"},null])");
    ASSERT_TRUE(list);
    // Only the first record has an id, a title and keys. The second has just an id, and null is
    // not a record.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().category, "내 단축키");
    // Here the root must be an array, so even a single record in an object is refused.
    EXPECT_FALSE(decodeShortcutList(R"({"id":"custom.A"})"));
    EXPECT_FALSE(decodeShortcutList("nonsense"));
    // The closing bracket is missing. The complete record before the end is not returned, because
    // damaged text gives no list at all.
    EXPECT_FALSE(decodeShortcutList(R"([{"id":"custom.A","title":"T","keys":"K"})"));

    // Records nested in the list are not records; a repeated member counts with its last value.
    EXPECT_EQ(decodeShortcutList(R"([[{"id":"custom.X","title":"T","keys":"K"}],"custom.Y",)"
                                 R"({"id":"custom.A","title":"X","keys":"K","title":"T"},)"
                                 R"({"id":"custom.B","title":"T","keys":"K","keys":{}}])"),
              std::vector<Shortcut>{recordA});
}

} // namespace
} // namespace marlume
