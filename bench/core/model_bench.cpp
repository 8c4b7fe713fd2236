// Costs of the search path: normal form, documents, prepared queries and the match scan.

#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "model/ShortcutSearch.h"
#include "model/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace marlume;

// 40 user-perceived characters each: Latin, Hangul, modifier words and spaces.
const std::string mixedTitle = "Spotlight 검색 then Cmd+Shift+4 화면 캡쳐 now!";
const std::string mixedTitleWithOptionWord = "Open Project 작업 with Ctrl+Alt+T 창 정리 now";
// Equal length in characters is not equal length in bytes: a Hangul syllable takes three bytes in
// UTF-8, so mixedTitle with its six syllables is 52 bytes, while this one is 40.
const std::string asciiTitle = "Move the selected item to the Trash now!";

// Passing each result to DoNotOptimize keeps the compiler from dropping a call whose value is
// otherwise unused.
void normalizeText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(normalize(text));
    }
}
BENCHMARK_CAPTURE(normalizeText, mixed40, mixedTitle);
BENCHMARK_CAPTURE(normalizeText, mixed40WithOptionWord, mixedTitleWithOptionWord);
BENCHMARK_CAPTURE(normalizeText, ascii40, asciiTitle);

void makeDocumentOf(benchmark::State& state, const Shortcut& shortcut) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortcutSearch::makeDocument(shortcut));
    }
}
// The entry is picked by position, so reordering the built-ins changes what this case measures
// while its name stays the same.
BENCHMARK_CAPTURE(makeDocumentOf, builtInCaptureWindow, builtInShortcuts()[2]);
BENCHMARK_CAPTURE(makeDocumentOf, custom,
                  Shortcut{"custom.1", "프로젝트", "Open Project 작업 창 정리", "⌃⌥T", "",
                           std::string("Team")});

void prepareQueryOf(benchmark::State& state, const std::string& query) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortcutSearch::prepareQuery(query));
    }
}
// The outer spaces and capitals reach prepareQuery as written, so handling them is part of the
// figure.
BENCHMARK_CAPTURE(prepareQueryOf, modifierWords, std::string("  Cmd+Shift+3 "));
BENCHMARK_CAPTURE(prepareQueryOf, word, std::string("Screenshots"));

// The catalogue with 10,000 user shortcuts beside the built-ins.
const std::vector<ShortcutSearch::Document>& catalogueDocuments() {
    // Built on the first call and kept until the program ends. Both scans fetch the reference
    // before their timed loop, so the cost of building stays out of their figures.
    static const std::vector<ShortcutSearch::Document> documents = [] {
        std::vector<ShortcutSearch::Document> built;
        for (const Shortcut& shortcut : builtInShortcuts()) {
            built.push_back(ShortcutSearch::makeDocument(shortcut));
        }
        const char* keys[] = {"⌃⌥T", "⌘K", "⇧⌘P", "F5", "⌥⌘→"};
        for (int i = 0; i < 10000; ++i) {
            const std::string n = std::to_string(i);
            // The remainders mix the fields in a fixed pattern, so each run searches the same
            // data. For example, i = 21 gives category "Work 4", keys "⌘K" and no team, while i =
            // 30 gives "Work 13", "⌃⌥T" and "Team 2".
            Shortcut shortcut{
                "custom." + n,
                i % 3 == 0 ? "Work " + std::to_string(i % 17) : "프로젝트 " + std::to_string(i % 11),
                "Open project " + n + " 작업 창",
                keys[i % 5],
                "",
                i % 2 == 0 ? std::optional<std::string>("Team " + std::to_string(i % 7)) : std::nullopt};
            built.push_back(ShortcutSearch::makeDocument(shortcut));
        }
        return built;
    }();
    return documents;
}

// Full match test over every document.
void matchScan(benchmark::State& state, const std::string& text) {
    const auto& documents = catalogueDocuments();
    // Prepared once before the loop, so only the matching is timed.
    const auto query = ShortcutSearch::prepareQuery(text);
    std::size_t plain = 0;
    for (const auto& document : documents) {
        plain += document.normalizedIsPlain ? 1 : 0;
    }
    state.counters["plain"] = static_cast<double>(plain);
    for (auto _ : state) {
        // Starts from zero in each pass, so the counter reports the hits of one scan, not a sum
        // that grows with the iterations.
        std::size_t found = 0;
        for (const auto& document : documents) {
            found += ShortcutSearch::matches(document, query) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
        state.counters["found"] = static_cast<double>(found);
    }
}

// The floor: one plain substring test of the normalized texts, no key form, no character checks.
void substringScan(benchmark::State& state, const std::string& text) {
    const auto& documents = catalogueDocuments();
    const auto query = ShortcutSearch::prepareQuery(text);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& document : documents) {
            // An empty normalized query would be found at position 0 of every text and so count
            // every document.
            found += document.normalized.find(query.normalized) != std::string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
        state.counters["found"] = static_cast<double>(found);
    }
}

BENCHMARK_CAPTURE(matchScan, fewHits, std::string("screenshot"));
BENCHMARK_CAPTURE(substringScan, fewHits, std::string("screenshot"));
// Every fifth user shortcut, 2,000 in all, has ⌘K as its keys, while the query spells the modifier
// as a word.
BENCHMARK_CAPTURE(matchScan, keys, std::string("cmd k"));
BENCHMARK_CAPTURE(substringScan, keys, std::string("cmd k"));
BENCHMARK_CAPTURE(matchScan, hangulEveryDocument, std::string("작업"));
BENCHMARK_CAPTURE(substringScan, hangulEveryDocument, std::string("작업"));
// Before normalization, 1,111 user titles contain this text: those numbered 1, 10 to 19, 100 to
// 199 and 1000 to 1999.
BENCHMARK_CAPTURE(matchScan, asciiManyHits, std::string("project 1"));
BENCHMARK_CAPTURE(substringScan, asciiManyHits, std::string("project 1"));

// Building all documents at once, as the first search does.
void buildAllDocuments(benchmark::State& state) {
    // The input list is completed before the loop, so making the shortcuts is not timed.
    std::vector<Shortcut> shortcuts = builtInShortcuts();
    for (int i = 0; i < 10000; ++i) {
        shortcuts.push_back(Shortcut{"custom." + std::to_string(i), "Work",
                                     "Open project " + std::to_string(i) + " 작업 창", "⌃⌥T", "",
                                     std::nullopt});
    }
    for (auto _ : state) {
        std::vector<ShortcutSearch::Document> documents;
        // Reserving keeps regrowth of the vector out of the figure. The one allocation and the
        // destruction of the documents still count, because the vector lives inside the loop body.
        documents.reserve(shortcuts.size());
        for (const Shortcut& shortcut : shortcuts) {
            documents.push_back(ShortcutSearch::makeDocument(shortcut));
        }
        benchmark::DoNotOptimize(documents);
    }
}
BENCHMARK(buildAllDocuments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
