// Start-up load of large stored documents: the store reads, decodes and normalizes the document.
#include "store/ShortcutStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace marlume {
namespace {

// A saved document with `count` user shortcuts, every one visible in profile 1.
std::string documentWithShortcuts(int count) {
    ShortcutConfiguration configuration = defaultConfiguration();
    for (int i = 0; i < count; ++i) {
        Shortcut shortcut;
        shortcut.id = "custom.bench-" + std::to_string(i);
        shortcut.title = "레이어 " + std::to_string(i) + " 내보내기 in the current document";
        shortcut.category = "Category " + std::to_string(i % 25);
        shortcut.collection = "App " + std::to_string(i % 12);
        shortcut.keys = "⇧⌘" + std::string(1, static_cast<char>('A' + i % 26));
        configuration.profiles[0].insert(shortcut.id);
        configuration.customizations.push_back(std::move(shortcut));
    }
    return *encodeDocument(normalizedConfiguration(configuration));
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
