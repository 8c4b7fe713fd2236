/*
 * Checks how a stored configuration is loaded at start-up and how a saved one is written back,
 * using an in-memory settings store whose raw keys can be filled and inspected. The loading tests
 * seed configurationKey, the legacy keys or activeProfileKey, call loadConfiguration with or
 * without a document read ahead, and compare the result with normalizedConfiguration. The writing
 * tests call writeSavedDocument and then look at recoveryKey, where the first unreadable document
 * is kept when configurationKey is replaced. Write counts and raw bytes show where loading must
 * leave the store as it was.
 */
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include "store/ConfigurationDocument.h"
#include "store/ConfigurationPersistence.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

using nlohmann::json;
using test::userShortcut;

TEST(LoadConfigurationTest, FreshInstallWritesTheDefaultDocument) {
    MemorySettingsStore settings;
    const LoadedConfiguration loaded = loadConfiguration(settings);
    EXPECT_EQ(loaded.saved, normalizedConfiguration(defaultConfiguration()));
    EXPECT_EQ(loaded.activeProfile, 0);

    // The stored JSON is examined as well as the returned value, because the first write is a side
    // effect of loading.
    const json document = test::storedDocument(settings);
    // Four profiles are stored even on a fresh install: the first holds the built-in ids, the
    // second starts empty. ASSERT is used because the next lines index into this array.
    ASSERT_EQ(document["profiles"].size(), 4u);
    EXPECT_EQ(document["profiles"][0].get<std::set<std::string>>(), test::builtInIds());
    EXPECT_EQ(document["profiles"][1], json::array());
    EXPECT_EQ(document["customizations"], json::array());
    EXPECT_EQ(document["collectionNames"], json::array());
    // Unset optional parts are left out of the JSON altogether, unlike the two lists above, which
    // are written even when empty.
    EXPECT_FALSE(document.contains("profileNames"));
    EXPECT_FALSE(document.contains("preferences"));
}

TEST(LoadConfigurationTest, MigratesTheOlderLayoutAndKeepsIt) {
    MemorySettingsStore settings;
    // "gone.away" matches no known shortcut, so three ids go in and two come out in the first
    // profile.
    settings.setStringList(legacyVisibleIdsKey, {"copy", "paste", "gone.away"});
    // The second entry has no keys and is dropped. The first names no app group and ends up in the
    // default one, which is why collectionNames holds "커스텀".
    const std::string legacyShortcuts =
        R"([{"id":"custom.A","title":"Open","keys":"⌘O","category":"Files"},{"id":"custom.B","title":"No keys"}])";
    settings.setData(legacyCustomizationsKey, legacyShortcuts);

    const LoadedConfiguration loaded = loadConfiguration(settings);
    EXPECT_EQ(loaded.saved.profiles[0], (std::set<std::string>{"copy", "paste"}));
    ASSERT_EQ(loaded.saved.customizations.size(), 1u);
    EXPECT_EQ(loaded.saved.customizations[0].id, "custom.A");
    EXPECT_EQ(loaded.saved.collectionNames, std::vector<std::string>{"커스텀"});

    // The migrated configuration is also written under the new key, and decoding it gives exactly
    // what the caller received.
    EXPECT_EQ(decodeDocument(settings.data(configurationKey).value()).value(), loaded.saved);
    // All three old ids remain: the unknown one is dropped only from the migrated copy, not from
    // the older layout.
    EXPECT_EQ(settings.stringList(legacyVisibleIdsKey)->size(), 3u);
    EXPECT_EQ(settings.data(legacyCustomizationsKey), legacyShortcuts);
}

TEST(LoadConfigurationTest, UnreadableOlderCustomizationsGiveNone) {
    MemorySettingsStore settings;
    // Only the customizations are broken here. They are given up on their own, and with no older
    // id list stored the first profile still gets the built-in ids.
    settings.setData(legacyCustomizationsKey, "{broken");
    const LoadedConfiguration loaded = loadConfiguration(settings);
    EXPECT_TRUE(loaded.saved.customizations.empty());
    EXPECT_EQ(loaded.saved.profiles[0], test::builtInIds());
}

TEST(LoadConfigurationTest, UnreadableDocumentStaysUntouched) {
    // Three ways to be unreadable: text that is not JSON, valid JSON whose top level is an array
    // instead of an object, and bytes that are not valid UTF-8.
    for (const std::string& bytes :
         {std::string("not json"), std::string("[]"), std::string("\xFF\xFE{", 3)}) {
        MemorySettingsStore settings;
        settings.setData(configurationKey, bytes);
        // An older id list that differs from the defaults shows where the result comes from:
        // {"copy"} can only be the fallback to the older layout.
        settings.setStringList(legacyVisibleIdsKey, {"copy"});
        // Counted after the seeding, so any difference later is a write made by loading.
        const int writesBefore = settings.writeCount();

        // Both passes share one store. A write in the first pass would change what the second one
        // meets, so the checks at the end of the loop body cover each pass.
        for (const bool preread : {false, true}) {
            const LoadedConfiguration loaded =
                preread ? loadConfiguration(settings, prereadDocument(bytes)) : loadConfiguration(settings);
            EXPECT_EQ(loaded.saved.profiles[0], std::set<std::string>{"copy"});
            // An empty readableDocument tells the caller that the stored bytes could not be
            // decoded, although a usable configuration was returned.
            EXPECT_TRUE(loaded.readableDocument.empty());
            EXPECT_EQ(settings.data(configurationKey), bytes);
            EXPECT_EQ(settings.writeCount(), writesBefore);
        }
    }
}

TEST(LoadConfigurationTest, ReadableDocumentIsNormalized) {
    MemorySettingsStore settings;
    // One small document needs several repairs: the unknown id "gone" is dropped, "  Work  " is
    // trimmed to "Work", and the single profile and single name are padded to four entries each.
    settings.setData(configurationKey, R"({"profiles":[["copy","gone"]],"profileNames":["  Work  "]})");
    // "paste" must not show up in the result: once the document can be read, the older layout is
    // ignored.
    settings.setStringList(legacyVisibleIdsKey, {"paste"});
    const LoadedConfiguration loaded = loadConfiguration(settings);
    EXPECT_EQ(loaded.saved.profiles, (std::vector<std::set<std::string>>{{"copy"}, {}, {}, {}}));
    EXPECT_EQ(loaded.saved.profileNames, (std::vector<std::string>{"Work", "", "", ""}));
}

// A document this program saved loads as it stands; one that another writer left not quite
// canonical (each a small edit of a saved one, among them texts in every field that are not
// composed) loads as if normalized.
TEST(LoadConfigurationTest, SavedDocumentLoadsAsSavedAndEditedOnesNormalized) {
    // The optional parts are filled in too, so that each edit below finds its text in the encoded
    // document.
    ShortcutConfiguration configuration = defaultConfiguration();
    configuration.customizations = {
        userShortcut({.title = "Alpha", .category = "Work", .collection = "Team", .id = "custom.a"}),
        userShortcut({.title = "Beta", .category = "내 단축키", .id = "custom.b"})};
    configuration.profiles[1] = {"copy", "custom.a"};
    configuration.profileNames = std::vector<std::string>{"Work", "", "", ""};
    configuration.preferences = AppPreferences{};
    // Normalized before encoding, since the first case stands for a document that is already
    // canonical and must come back unchanged.
    const ShortcutConfiguration saved = normalizedConfiguration(configuration);
    const std::string document = *encodeDocument(saved);
    // Replaces the first occurrence only. The pattern has to match the encoder's key order and
    // spacing exactly; if it is absent the expectation fails and the text comes back unedited, so
    // the case would merely repeat "as saved".
    const auto edited = [&document](std::string_view from, std::string_view to) {
        std::string text = document;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"as saved", document},
        {"title with spaces", edited(R"("Alpha")", R"(" Alpha ")")},
        {"decomposed title", edited(R"("Beta")", "\"Cafe\u0301\"")},
        {"decomposed title as an escape", edited(R"("Beta")", R"("Cafe\u0301")")},
        {"decomposed id", edited(R"("custom.b")", "\"custom.e\u0301\"")},
        {"decomposed keys", edited(R"("keys":"⌘K")", "\"keys\":\"⌘K\u0301\"")},
        {"decomposed aliases", edited(R"("aliases":"")", "\"aliases\":\"e\u0301\"")},
        {"decomposed category", edited(R"("category":"Work")", "\"category\":\"Wo\u0308rk\"")},
        {"decomposed app group", edited(R"("collection":"Team")", "\"collection\":\"Te\u0301am\"")},
        {"decomposed app group name",
         edited(R"("collectionNames":["Team")", "\"collectionNames\":[\"Te\u0301am\"")},
        {"decomposed id in a profile",
         edited(R"("copy","custom.a"])", "\"copy\",\"custom.a\",\"custom.e\u0301\"]")},
        {"decomposed profile name", edited(R"("Work","")", "\"Wo\u0308rk\",\"\"")},
        {"ill-formed title", edited(R"("Alpha")", "\"Al\xFFpha\"")},
        {"repeated id", edited(R"("custom.b")", R"("custom.a")")},
        {"stale app group list", edited(R"("collectionNames":[)", R"("collectionNames":["Zed",)")},
        {"unknown id in a profile", edited(R"("copy","custom.a"])", R"("copy","custom.a","ghost"])")},
        {"profile name with spaces", edited(R"("Work","")", R"(" Work ","")")},
        {"opacity out of range", edited(R"("opacity":0.65)", R"("opacity":0.01)")},
    };
    for (const auto& [name, bytes] : cases) {
        MemorySettingsStore settings;
        settings.setData(configurationKey, bytes);
        const LoadedConfiguration loaded = loadConfiguration(settings);
        // Every case must still decode, the ill-formed title included, since the result is
        // dereferenced unchecked. The edits make a document less than canonical, not unreadable.
        const ShortcutConfiguration decoded = *decodeDocument(bytes);
        EXPECT_EQ(loaded.saved, normalizedConfiguration(decoded)) << name;
        // These are the bytes exactly as stored, even where normalizing made the loaded
        // configuration differ from them.
        EXPECT_EQ(loaded.readableDocument, bytes) << name;
        // Read ahead on start-up's second thread, it loads the same.
        const LoadedConfiguration preread = loadConfiguration(settings, prereadDocument(bytes));
        EXPECT_EQ(preread.saved, loaded.saved) << name;
        EXPECT_EQ(preread.readableDocument, bytes) << name;
        // Loading skips the NFC checks of decoded texts: decoding must have composed every one.
        EXPECT_EQ(isNormalizedConfiguration(decoded, TextForm::ComposedNFC),
                  isNormalizedConfiguration(decoded))
            << name;
    }
    // The loop compares with what decoding gives. This closes the round trip by comparing with the
    // configuration that was encoded in the first place.
    MemorySettingsStore settings;
    settings.setData(configurationKey, document);
    EXPECT_EQ(loadConfiguration(settings).saved, saved);
}

TEST(LoadConfigurationTest, PrereadDocumentIsTakenWithoutReadingTheStoredOne) {
    ShortcutConfiguration configuration = defaultConfiguration();
    // The document read ahead has a customization and the stored one has none, so the result
    // reveals which of the two was used.
    configuration.customizations = {userShortcut({.title = "Read ahead", .id = "custom.a"})};
    const ShortcutConfiguration ahead = normalizedConfiguration(configuration);
    const std::string aheadBytes = *encodeDocument(ahead);
    MemorySettingsStore settings;
    settings.setData(configurationKey, *encodeDocument(normalizedConfiguration(defaultConfiguration())));
    // The active profile is kept under a key of its own, outside the document, and is still read
    // from the settings when the document is passed in.
    settings.setInteger(activeProfileKey, 2);
    const int writesBefore = settings.writeCount();

    const LoadedConfiguration loaded = loadConfiguration(settings, prereadDocument(aheadBytes));
    EXPECT_EQ(loaded.saved, ahead);
    EXPECT_EQ(loaded.readableDocument, aheadBytes);
    EXPECT_EQ(loaded.activeProfile, 2);
    // The document read ahead is not written back either, although it differs from the stored one.
    EXPECT_EQ(settings.writeCount(), writesBefore);
}

TEST(LoadConfigurationTest, StartsOnAStoredProfileOnlyWhenInRange) {
    // With four profiles the valid positions are 0 to 3. So 3 is kept, while 4, 9 and -1 fall back
    // to 0.
    const std::vector<std::pair<long long, int>> cases = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {9, 0}, {-1, 0}};
    for (const auto& [stored, expected] : cases) {
        MemorySettingsStore settings;
        settings.setInteger(activeProfileKey, stored);
        EXPECT_EQ(loadConfiguration(settings).activeProfile, expected) << stored;
        EXPECT_EQ(settings.integer(activeProfileKey), stored) << "the first value is not written back";
    }
}

TEST(LoadConfigurationTest, FailedFirstWriteIsNotFatal) {
    MemorySettingsStore settings;
    settings.setFailWrites(true);
    const LoadedConfiguration loaded = loadConfiguration(settings);
    EXPECT_EQ(loaded.saved, normalizedConfiguration(defaultConfiguration()));
    // The default document never reached the store, yet loading returned it, so start-up can go on
    // without working storage.
    EXPECT_FALSE(settings.contains(configurationKey));
}

TEST(LoadConfigurationTest, AnyStoredBytesLoad) {
    // Whatever sits under the keys, start-up finishes with a normalized configuration.
    const std::vector<std::string> samples = {
        std::string("\0\0\0", 3),
        "{\"profiles\":[[" + std::string(5000, '[') + "]]}",
        R"({"profiles":[[1e999]],"preferences":{"fontSize":1e999,"rowSpacing":-1e999}})",
        R"({"customizations":[{"id":"","title":"x","keys":"y"},{"id":"custom.A","title":" ","keys":"⌘A"}]})",
        R"({"profileNames":[[],{},null,true,"a","b","c","d","e"]})",
        "{\"collectionNames\":[\"\xED\xA0\x80\"]}",
    };
    // The same bytes go under both the current and the older customizations key, so a fallback
    // from one layout to the other meets hostile input as well.
    for (const std::string& bytes : samples) {
        MemorySettingsStore settings;
        settings.setData(configurationKey, bytes);
        settings.setData(legacyCustomizationsKey, bytes);
        const LoadedConfiguration loaded = loadConfiguration(settings);
        // Normalizing a second time must change nothing, which is how the test recognizes a
        // normalized result.
        EXPECT_EQ(loaded.saved, normalizedConfiguration(loaded.saved));
        // What was loaded must also be fit for saving. Ill-formed text such as the surrogate bytes
        // in the last sample would otherwise surface only at the next save.
        EXPECT_TRUE(encodeDocument(loaded.saved).has_value());
    }
}

class WriteSavedDocumentTest : public ::testing::Test {
protected:
    MemorySettingsStore settings;
    // A document that decodes, used as the new content in these tests. GoogleTest builds a new
    // fixture object for each test, so the settings start empty every time.
    const std::string next = *encodeDocument(normalizedConfiguration(defaultConfiguration()));
};

TEST_F(WriteSavedDocumentTest, PreservesTheFirstUnreadableDocumentOnce) {
    settings.setData(configurationKey, "garbage one");
    // The old bytes have to be copied to the recovery key before they are overwritten; afterwards
    // nothing else would hold them.
    ASSERT_TRUE(writeSavedDocument(settings, next));
    EXPECT_EQ(settings.data(recoveryKey), "garbage one");
    EXPECT_EQ(settings.data(configurationKey), next);

    // A second save with a readable document does not touch the copy.
    ASSERT_TRUE(writeSavedDocument(settings, next));
    EXPECT_EQ(settings.data(recoveryKey), "garbage one");

    // Nor does a later unreadable document replace it.
    settings.setData(configurationKey, "garbage two");
    ASSERT_TRUE(writeSavedDocument(settings, next));
    EXPECT_EQ(settings.data(recoveryKey), "garbage one");
    EXPECT_EQ(settings.data(configurationKey), next);
}

TEST_F(WriteSavedDocumentTest, ReadableOrMissingDocumentsNeedNoCopy) {
    // This write finds no document and the next one finds "{}", which counts as readable, so
    // neither has anything to preserve.
    ASSERT_TRUE(writeSavedDocument(settings, next));
    settings.setData(configurationKey, "{}");
    ASSERT_TRUE(writeSavedDocument(settings, next));
    EXPECT_FALSE(settings.data(recoveryKey).has_value());
}

TEST_F(WriteSavedDocumentTest, FailedWriteReportsFailure) {
    // A readable document needs no recovery copy, so the failure reported here is that of the main
    // write.
    settings.setData(configurationKey, "{}");
    settings.setFailWrites(true);
    EXPECT_FALSE(writeSavedDocument(settings, next));
    EXPECT_EQ(settings.data(configurationKey), "{}");
}

// A store whose recovery key cannot be written, but everything else can.
class RecoveryRefusingSettings final : public SettingsStore {
public:
    // Public, so that the test can seed and inspect the stored values directly, past the refusal
    // below.
    MemorySettingsStore inner;
    std::optional<std::string> data(const std::string& key) override { return inner.data(key); }
    // The comparison short-circuits: a write to the recovery key returns false without reaching
    // the inner store, and other keys report the inner store's own result.
    bool setData(const std::string& key, std::string_view bytes) override {
        return key != recoveryKey && inner.setData(key, bytes);
    }
    std::optional<std::vector<std::string>> stringList(const std::string& key) override {
        return inner.stringList(key);
    }
    long long integer(const std::string& key) override { return inner.integer(key); }
    bool setInteger(const std::string& key, long long value) override { return inner.setInteger(key, value); }
    bool contains(const std::string& key) const override { return inner.contains(key); }
};

TEST(WriteSavedDocumentRecoveryTest, UnreadableDocumentIsNotOverwrittenWhenItCannotBePreserved) {
    RecoveryRefusingSettings settings;
    settings.inner.setData(configurationKey, "garbage");
    // Saving gives up the new content instead of the unreadable old one: when the copy cannot be
    // made it returns false and leaves configurationKey alone.
    EXPECT_FALSE(writeSavedDocument(settings, "{}"));
    EXPECT_EQ(settings.inner.data(configurationKey), "garbage");
}

} // namespace
} // namespace marlume
