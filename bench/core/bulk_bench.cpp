// Bulk text parsing at the format's limits and applying a large bulk edit to the store.
#include "bulk/BulkText.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace marlume;

// A typical export: 20 app groups of 5 categories, names with quotes and commas, keys typed with
// modifier words so that every line goes through the replacement.
std::string typicalText(std::size_t lines) {
    std::string text;
    std::size_t written = 0;
    for (int group = 0; written < lines; ++group) {
        text += "# App \"" + std::to_string(group) + "\"\n";
        ++written;
        for (int category = 0; category < 5 && written < lines; ++category) {
            text += "## Category " + std::to_string(category) + "\n";
            ++written;
            for (int row = 0; row < 18 && written < lines; ++row, ++written) {
                text += "\"Action, number " + std::to_string(row) + " of " + std::to_string(group) +
                        "\", cmd+shift+" + std::to_string(row % 10) + "\n";
            }
        }
    }
    text.pop_back();
    return text;
}

// Exactly 1,000,000 bytes in 2,000 long lines of Korean names and keys.
std::string largeText() {
    constexpr std::size_t lines = 2000;
    constexpr std::size_t content = 1'000'000 - (lines - 1);
    std::string text;
    text.reserve(1'000'000);
    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t length = content / lines + (line < content % lines ? 1 : 0);
        std::string current = "이름 " + std::to_string(line) + ", ctrl+alt+";
        while (current.size() + 3 <= length) {
            current += "키";
        }
        current.append(length - current.size(), 'k');
        text += current;
        if (line + 1 < lines) {
            text += '\n';
        }
    }
    return text;
}

void parseRepeatedly(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseBulkText(text, "", ""));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Every shortcut line spells its modifiers as words, the most expensive kind of key text.
void BM_ParseBulkText_2000Lines_ModifierWords(benchmark::State& state) {
    parseRepeatedly(state, typicalText(2000));
}
BENCHMARK(BM_ParseBulkText_2000Lines_ModifierWords)->Unit(benchmark::kMillisecond);

// What the editor opens with: the export, keys already in symbols, every field quoted.
void BM_ParseBulkText_2000Lines_Exported(benchmark::State& state) {
    const std::string exported = exportBulkText(parseBulkText(typicalText(2000), "", "").rows);
    std::string text = exported;
    // Fill up to exactly 2,000 lines with more rows of the same form.
    for (std::size_t lines = std::count(text.begin(), text.end(), '\n') + 1, i = 0; lines < 2000;
         ++lines, ++i) {
        text += "\n\"Extra " + std::to_string(i) + "\", \"⌘⇧" + std::to_string(i % 10) + "\"";
    }
    parseRepeatedly(state, text);
}
BENCHMARK(BM_ParseBulkText_2000Lines_Exported)->Unit(benchmark::kMillisecond);

void BM_ParseBulkText_1MB(benchmark::State& state) {
    const std::string text = largeText();
    if (text.size() != 1'000'000 || !parseBulkText(text, "", "").errors.empty()) {
        state.SkipWithError("the large text is not a clean 1,000,000-byte text");
        return;
    }
    parseRepeatedly(state, text);
}
BENCHMARK(BM_ParseBulkText_1MB)->Unit(benchmark::kMillisecond);

// Two previews of the same 2,000 shortcuts; the second changes the keys of every other line, so
// applying them in turn exercises both exact and loose matching.
std::vector<BulkImportPreview> alternatingPreviews() {
    std::vector<BulkImportPreview> previews(2);
    for (int i = 0; i < 2000; ++i) {
        const std::string collection = "App " + std::to_string(i % 40);
        const std::string category = "Category " + std::to_string(i % 7);
        const std::string title = "Action " + std::to_string(i);
        previews[0].rows.push_back({collection, category, title, "⌘" + std::to_string(i % 10)});
        previews[1].rows.push_back(
            {collection, category, title, (i % 2 ? "⌥" : "⌘") + std::to_string(i % 10)});
    }
    return previews;
}

void BM_ApplyBulkImport_2000Over2000(benchmark::State& state) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    const auto previews = alternatingPreviews();
    store.applyBulkImport(previews[0]);
    std::size_t next = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.applyBulkImport(previews[next]));
        next = 1 - next;
    }
}
BENCHMARK(BM_ApplyBulkImport_2000Over2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
