// Start-up load of large stored documents: the store reads, decodes and normalizes the document.
#include "store/ShortcutStore.h"
#include "support/ManyShortcuts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace marlume {
namespace {

// A saved document with `count` user shortcuts from the shared large list.
std::string documentWithShortcuts(int count) {
    return *encodeDocument(test::configurationWithShortcuts(count));
}

// A document whose only content is `count` empty objects in the customizations.
std::string documentWithEmptyObjects(int count) {
    std::string document = R"({"customizations":[)";
    for (int i = 0; i < count; ++i) {
        document += i == 0 ? "{}" : ",{}";
    }
    return document + "]}";
}

void loadStore(benchmark::State& state, const std::string& document) {
    MemorySettingsStore settings;
    settings.setData(configurationKey, document);
    for (auto _ : state) {
        ShortcutStore store(settings);
        benchmark::DoNotOptimize(store.saved().customizations.data());
    }
    state.counters["bytes"] = static_cast<double>(document.size());
}

void loadShortcuts(benchmark::State& state) {
    loadStore(state, documentWithShortcuts(static_cast<int>(state.range(0))));
}
BENCHMARK(loadShortcuts)->Arg(10'000)->Arg(100'000)->ArgName("shortcuts")->Unit(benchmark::kMillisecond);

void loadEmptyObjects(benchmark::State& state) {
    loadStore(state, documentWithEmptyObjects(static_cast<int>(state.range(0))));
}
BENCHMARK(loadEmptyObjects)->Arg(200'000)->ArgName("objects")->Unit(benchmark::kMillisecond);

// Decoding alone, without normalizing.
void decodeShortcuts(benchmark::State& state) {
    const std::string document = documentWithShortcuts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto decoded = decodeDocument(document);
        benchmark::DoNotOptimize(decoded->customizations.data());
    }
}
BENCHMARK(decodeShortcuts)->Arg(100'000)->ArgName("shortcuts")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marlume

BENCHMARK_MAIN();
