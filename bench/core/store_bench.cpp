// Filtering and first search over the built-ins plus 10,000 user shortcuts.
#include "model/Catalog.h"
#include "model/KeyNotation.h"
#include "store/CatalogueIndex.h"
#include "store/FilteredIndex.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace marlume {
namespace {

// Times a catalogue made of the default configuration plus 10,000 generated shortcuts. The
// benchmarks read one shared configuration and take visibility from its profile 0. An index is
// made from the configuration, the search documents come from the index's items, and the filter
// combines index, visibility flags and query. Separate benchmarks time those steps alone, so the
// cost of a first search can be traced to its parts.
ShortcutConfiguration largeConfiguration() {
    static const char* const words[] = {"Open",   "Close",  "Export", "Render",
                                        "Toggle", "Insert", "Merge",  "Split"};
    static const char* const keys[] = {"⌘", "⇧⌘", "⌥⌘", "⌃⌥"};
    ShortcutConfiguration configuration = defaultConfiguration();
    // For i = 27 this gives "Render layer 27 in the current document" in "Category 2" of "App 3",
    // with the keys ⌃⌥B. Key combinations repeat every 52 shortcuts.
    for (int i = 0; i < 10'000; ++i) {
        Shortcut shortcut;
        shortcut.id = "custom.bench-" + std::to_string(i);
        shortcut.title =
            std::string(words[i % 8]) + " layer " + std::to_string(i) + " in the current document";
        shortcut.category = "Category " + std::to_string(i % 25);
        shortcut.collection = "App " + std::to_string(i % 12);
        shortcut.keys = std::string(keys[i % 4]) + static_cast<char>('A' + i % 26);
        // Must come before the move below, which leaves the id unspecified.
        configuration.profiles[0].insert(shortcut.id);
        configuration.customizations.push_back(std::move(shortcut));
    }
    return normalizedConfiguration(configuration);
}

const ShortcutConfiguration& configuration() {
    static const ShortcutConfiguration value = largeConfiguration();
    return value;
}

// Ignoring case, this occurs in 14 generated titles: number 123, then 1203, 1211 and so on up to
// 1299.
constexpr const char* typedQuery = "render layer 12";

// The filter over cached documents, as on each keystroke.
void filterTypedQuery(benchmark::State& state) {
    const auto index = std::make_shared<const CatalogueIndex>(configuration());
    // Called only to have the documents built now; otherwise the first timed pass would pay for
    // them.
    index->searchDocuments();
    const std::vector<std::uint8_t> visible = visibilityFlags(*index, configuration().profiles[0]);
    const bool editing = state.range(0) != 0;
    for (auto _ : state) {
        // The result dies at the end of each pass, so freeing it is timed too, unlike in
        // firstSearch.
        FilteredIndex filtered = buildFilteredIndex(index, visible, editing, typedQuery);
        benchmark::DoNotOptimize(filtered);
    }
}
BENCHMARK(filterTypedQuery)->Arg(0)->Arg(1)->ArgName("editing")->Unit(benchmark::kMicrosecond);

// The floor: one substring test per document over the same normalized texts.
void plainSubstringScan(benchmark::State& state) {
    const CatalogueIndex index(configuration());
    const auto& documents = index.searchDocuments();
    const std::string needle = normalize(typedQuery);
    for (auto _ : state) {
        // Counts a document once however often the needle occurs in it, and ignores visibility.
        std::size_t found = 0;
        for (const auto& document : documents) {
            found += document.normalized.find(needle) != std::string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(plainSubstringScan)->Unit(benchmark::kMicrosecond);

// The first search over a catalogue index that the list already uses: it builds every document.
void firstSearch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a fresh index, because one that has been searched already holds its
        // documents.
        auto index = std::make_shared<const CatalogueIndex>(configuration());
        // The list made the visibility flags when it first showed, before any search.
        const std::vector<std::uint8_t> visible = visibilityFlags(*index, configuration().profiles[0]);
        state.ResumeTiming();
        // Held by pointer so that it can be destroyed below, while the clock is stopped.
        auto filtered =
            std::make_unique<FilteredIndex>(buildFilteredIndex(index, visible, false, typedQuery));
        benchmark::DoNotOptimize(filtered.get());
        state.PauseTiming();
        filtered.reset();
        index.reset();
        // The next pass begins by pausing, which needs a running clock.
        state.ResumeTiming();
    }
}
BENCHMARK(firstSearch)->Unit(benchmark::kMillisecond);

// Made once per catalogue and visible set, outside the keystroke path.
void makeVisibilityFlags(benchmark::State& state) {
    const CatalogueIndex index(configuration());
    for (auto _ : state) {
        benchmark::DoNotOptimize(visibilityFlags(index, configuration().profiles[0]));
    }
}
BENCHMARK(makeVisibilityFlags)->Unit(benchmark::kMicrosecond);

// The two parts of the first search on their own.
void buildCatalogueIndex(benchmark::State& state) {
    for (auto _ : state) {
        const CatalogueIndex index(configuration());
        benchmark::DoNotOptimize(index.items.data());
    }
}
BENCHMARK(buildCatalogueIndex)->Unit(benchmark::kMillisecond);

void buildSearchDocuments(benchmark::State& state) {
    const CatalogueIndex index(configuration());
    for (auto _ : state) {
        std::vector<ShortcutSearch::Document> documents;
        // Keeps regrowth of the vector out of the figure.
        documents.reserve(index.items.size());
        for (const Shortcut& item : index.items) {
            // Made directly from the items, since the index would build its own documents only
            // once.
            documents.push_back(ShortcutSearch::makeDocument(item));
        }
        benchmark::DoNotOptimize(documents.data());
    }
}
BENCHMARK(buildSearchDocuments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marlume

BENCHMARK_MAIN();
