/*
 * Exports generated rows to bulk text, parses that text and expects the same rows back, in both
 * interface languages. The rows mix names from pools, drawn with fixed seeds so that a failure can
 * be repeated with the same build. The first test sorts both sides and so ignores order; the
 * second compares the exported texts themselves.
 */
#include "bulk/BulkText.h"
#include "support/LanguageScope.h"

#include "model/Catalog.h"
#include "model/Shortcut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace marlume {
namespace {

using test::LanguageScope;

// Names chosen to stress the format: display names as user names, quotes, commas, hashes, both
// scripts, inner tabs, combining marks (in NFC, as stored) and emoji.
const std::vector<std::string> collectionPool = {std::string(customCollection),
                                                 "Built-in",
                                                 "Custom",
                                                 "\"Q",
                                                 "Photo\"shop",
                                                 "사진",
                                                 "Zeta",
                                                 "alpha",
                                                 "#hash",
                                                 "a, b",
                                                 "VS Code",
                                                 "기본 앱",
                                                 "Team\tA",
                                                 "\"quoted\"",
                                                 "x\u0301t\u00e9",
                                                 "🎨 Art"};
const std::vector<std::string> categoryPool = {
    "Tools",        "Text Editing", "#tag",     "\"quoted\"", "a,b",       std::string(defaultCategory),
    "My Shortcuts", "도구",         "Built-in", "Custom",     "x \"y\" z", "##",
    "탐색, 이동"};
const std::vector<std::string> titlePool = {
    "Move tool",         "\"Go\" home", "Copy, Merge", "Built-in", "Custom", "복사",
    "# not a header",    "## nor this", "tab\tinside", "\"",       "\"\"",   ",",
    "Say \"hi\", twice", "🎨",           "q\u0301b",    "cmd c",    "shift"};
const std::vector<std::string> keysPool = {"⌘C",     "v",       "⌘,", "a,b", "\"", "⇧⌘\"",      "cmd c",
                                           "⌃⌥ Del", "F1 → ⌘K", "⌘+", "+",   "#",  "\"\"x\"\"", "가"};

// The distribution includes both its ends, hence size() - 1, which would wrap for an empty pool.
template <typename Random>
const std::string& pick(const std::vector<std::string>& pool, Random& random) {
    return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
}

// Draws until it has count distinct rows, so the pools must be able to give that many or the loop
// never ends. Repeats are dropped because the parser would leave them out and count them as
// duplicates, which the round trip expects to be zero.
std::vector<BulkImportRow> generatedRows(unsigned seed, std::size_t count) {
    std::mt19937 random(seed);
    std::vector<BulkImportRow> rows;
    std::unordered_set<BulkImportRow, BulkImportRowHash> seen;
    while (rows.size() < count) {
        BulkImportRow row;
        // About one row in five goes to the built-in group. Its category must come from the
        // built-in list, as the parser refuses others there.
        if (random() % 5 == 0) {
            row.collection = builtInCollection;
            row.category = pick(builtInCategories(), random);
        } else {
            row.collection = pick(collectionPool, random);
            row.category = pick(categoryPool, random);
        }
        // About half the titles get a number from 0 to 49, which widens the choice of distinct
        // rows.
        row.title = pick(titlePool, random) + (random() % 2 ? std::to_string(random() % 50) : "");
        row.keys = pick(keysPool, random);
        if (seen.insert(row).second) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Comparing all four fields leaves no ties between different rows, so equal sets of rows sort into
// equal vectors.
std::vector<BulkImportRow> sorted(std::vector<BulkImportRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const BulkImportRow& a, const BulkImportRow& b) {
        return std::tie(a.collection, a.category, a.title, a.keys) <
               std::tie(b.collection, b.category, b.title, b.keys);
    });
    return rows;
}

// The parameter is the interface language, true for Korean.
class RoundTripTest : public ::testing::TestWithParam<bool> {};

TEST_P(RoundTripTest, ParsingAnExportGivesTheSameRows) {
    const LanguageScope language(GetParam());
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // The count grows with the seed, from 8 rows to 421.
        const std::vector<BulkImportRow> rows = generatedRows(seed, 1 + seed * 7);
        // Defaults that differ from every generated name show that nothing falls back to them.
        const BulkImportPreview preview = parseBulkText(exportBulkText(rows), "Elsewhere", "Nowhere");
        // The streamed text is evaluated only on failure, when there is a first error to read.
        ASSERT_TRUE(preview.errors.empty())
            << "seed " << seed << ": line " << preview.errors[0].line << ": " << preview.errors[0].message;
        EXPECT_EQ(preview.duplicateCount, 0);
        EXPECT_EQ(sorted(preview.rows), sorted(rows)) << "seed " << seed;
    }
}

// Comparing texts also catches changes in order or quoting, which the sorted comparison above lets
// through.
TEST_P(RoundTripTest, ExportOfParsedRowsIsStable) {
    const LanguageScope language(GetParam());
    const std::string text = exportBulkText(generatedRows(99, 200));
    EXPECT_EQ(exportBulkText(parseBulkText(text, "", "").rows), text);
}

INSTANTIATE_TEST_SUITE_P(Bulk, RoundTripTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Korean" : "English"; });

} // namespace
} // namespace marlume
