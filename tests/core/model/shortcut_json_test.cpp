/*
 * Checks the JSON form of shortcuts and preferences in both directions. Values are encoded with
 * toJson, compared or inspected, and decoded again to show that nothing is lost. Tables of JSON
 * text then show what decoding accepts: a shortcut needs its three main members, while preferences
 * fall back member by member. Both decoders return an optional, which is empty when the value as a
 * whole cannot be used.
 */
#include "model/Shortcut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlume {
namespace {

using nlohmann::json;

TEST(ShortcutJsonTest, EncodesAllMembersAndCollectionOnlyWhenPresent) {
    Shortcut shortcut{"custom.1", "Work", "Open", "⌘O", "", std::nullopt};
    json encoded = toJson(shortcut);
    EXPECT_EQ(encoded,
              json::parse(R"({"id":"custom.1","category":"Work","title":"Open","keys":"⌘O","aliases":""})"));
    EXPECT_EQ(shortcutFromJson(encoded), shortcut);

    // An empty string is not the same as no collection: the first encoding has no such key, this
    // one must have it, or decoding would turn "" into nullopt.
    shortcut.collection = "";
    encoded = toJson(shortcut);
    ASSERT_TRUE(encoded.contains("collection"));
    EXPECT_EQ(shortcutFromJson(encoded), shortcut); // an empty collection survives as present
}

struct DecodeCase {
    const char* name;
    const char* text;
    std::optional<Shortcut> expected;
};

TEST(ShortcutJsonTest, DecodesLeniently) {
    const std::vector<DecodeCase> cases = {
        {"complete", R"({"id":"a","category":"C","title":"T","keys":"K","aliases":"x","collection":"G"})",
         Shortcut{"a", "C", "T", "K", "x", "G"}},
        {"no category", R"({"id":"a","title":"T","keys":"K"})",
         Shortcut{"a", "내 단축키", "T", "K", "", std::nullopt}},
        {"null members",
         R"({"id":"a","title":"T","keys":"K","category":null,"aliases":null,"collection":null})",
         Shortcut{"a", "내 단축키", "T", "K", "", std::nullopt}},
        {"wrong types", R"({"id":"a","title":"T","keys":"K","category":7,"aliases":[],"collection":false})",
         Shortcut{"a", "내 단축키", "T", "K", "", std::nullopt}},
        {"unknown member", R"({"id":"a","title":"T","keys":"K","extra":{"deep":[1,2]}})",
         Shortcut{"a", "내 단축키", "T", "K", "", std::nullopt}},
        {"decomposed text", R"({"id":"a","title":"Cafe\u0301","keys":"K","category":"e\u0301"})",
         Shortcut{"a", "é", "Café", "K", "", std::nullopt}},
        {"empty strings kept", R"({"id":"","title":"","keys":""})",
         Shortcut{"", "내 단축키", "", "", "", std::nullopt}},
        {"no id", R"({"title":"T","keys":"K"})", std::nullopt},
        {"no title", R"({"id":"a","keys":"K"})", std::nullopt},
        {"null keys", R"({"id":"a","title":"T","keys":null})", std::nullopt},
        {"numeric id", R"({"id":1,"title":"T","keys":"K"})", std::nullopt},
        {"array", R"([{"id":"a","title":"T","keys":"K"}])", std::nullopt},
        {"string", R"("a")", std::nullopt},
        {"null", "null", std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(shortcutFromJson(json::parse(c.text)), c.expected) << c.name;
    }
}

TEST(ShortcutJsonTest, DecodingRepairsIllFormedText) {
    json value = json::object();
    value["id"] = "a";
    // The value is built by hand because json::parse rejects a byte such as \xFF, whereas
    // assigning a string stores it unchecked.
    value["title"] = std::string("bad\xFF");
    value["keys"] = "K";
    const auto decoded = shortcutFromJson(value);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->title, "bad\uFFFD");
    // By default dump() throws on ill-formed UTF-8, so a title kept as it was would make the
    // shortcut impossible to write out.
    EXPECT_NO_THROW((void)toJson(*decoded).dump());
}

TEST(PreferencesJsonTest, RoundTripsAndWritesIconOnlyWhenPresent) {
    AppPreferences preferences;
    preferences.fontSize = 15.5;
    preferences.columnWidthDelta = -20;
    preferences.hoverHighlight = false;
    json encoded = toJson(preferences);
    // The icon member starts out absent, and absence has to survive the round trip: writing a
    // default here would turn "not chosen" into a choice.
    EXPECT_FALSE(encoded.contains("showMenuBarIcon"));
    EXPECT_EQ(preferencesFromJson(encoded), preferences);
    preferences.showMenuBarIcon = false;
    encoded = toJson(preferences);
    EXPECT_EQ(encoded["showMenuBarIcon"], false);
    EXPECT_EQ(preferencesFromJson(encoded), preferences);
}

TEST(PreferencesJsonTest, DecodesEachMemberOnItsOwn) {
    struct Case {
        const char* text;
        AppPreferences expected;
    };
    // Builds an expected value from the defaults, so a row names only the members that should
    // differ. The parameter is auto because each lambda passed in has its own type.
    auto with = [](auto change) {
        AppPreferences preferences;
        change(preferences);
        return preferences;
    };
    // A member of the wrong type keeps its default without affecting the others. Numbers and
    // strings do not pass for booleans: "hoverHighlight":0 leaves it true, and "showMenuBarIcon":1
    // leaves it absent.
    const std::vector<Case> cases = {
        {"{}", AppPreferences{}},
        {R"({"fontSize":"big"})", AppPreferences{}},
        {R"({"fontSize":40})", with([](AppPreferences& p) { p.fontSize = 40; })}, // decoding does not clamp
        {R"({"opacity":0.1,"rowSpacing":-3})", with([](AppPreferences& p) {
             p.opacity = 0.1;
             p.rowSpacing = -3;
         })},
        {R"({"hoverHighlight":0,"shortcutEnabled":"false"})", AppPreferences{}},
        {R"({"hoverHighlight":false,"shortcutEnabled":false})", with([](AppPreferences& p) {
             p.hoverHighlight = false;
             p.shortcutEnabled = false;
         })},
        {R"({"showMenuBarIcon":true})", with([](AppPreferences& p) { p.showMenuBarIcon = true; })},
        {R"({"showMenuBarIcon":null})", AppPreferences{}},
        {R"({"showMenuBarIcon":1})", AppPreferences{}},
        {R"({"columnWidthDelta":null,"fontSize":true})", AppPreferences{}},
        {R"({"columnWidthDelta":-75,"unknown":1})",
         with([](AppPreferences& p) { p.columnWidthDelta = -75; })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preferencesFromJson(json::parse(c.text)), c.expected) << c.text;
    }
    // Only an object can be decoded. An empty one gives the defaults, but an array, a number or
    // null gives no preferences at all.
    EXPECT_EQ(preferencesFromJson(json::parse("[]")), std::nullopt);
    EXPECT_EQ(preferencesFromJson(json::parse("13")), std::nullopt);
    EXPECT_EQ(preferencesFromJson(json()), std::nullopt);
}

} // namespace
} // namespace marlume
