// Save of the built-ins plus 10,000 user shortcuts through the settings files.
#include "shell/FileSettingsStore.h"
#include "store/ShortcutStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace marlume {
namespace {

void addUserShortcuts(ShortcutStore& store) {
    store.updatePending([](ShortcutConfiguration& configuration) {
        for (int i = 0; i < 10'000; ++i) {
            Shortcut shortcut;
            shortcut.id = "custom.bench-" + std::to_string(i);
            shortcut.title = "레이어 " + std::to_string(i) + " 내보내기 in the current document";
            shortcut.category = "Category " + std::to_string(i % 25);
            shortcut.collection = "App " + std::to_string(i % 12);
            shortcut.keys = "⇧⌘" + std::string(1, static_cast<char>('A' + i % 26));
            configuration.profiles[0].insert(shortcut.id);
            configuration.customizations.push_back(std::move(shortcut));
        }
    });
}

// Each iteration stages one visibility change and saves: normalize, encode, write and sync. The
// CPU column is the budgeted figure; the time column adds the wait for the disk.
void saveLargeConfiguration(benchmark::State& state) {
    QTemporaryDir dir;
    FileSettingsStore settings(dir.filePath("Marlume"));
    ShortcutStore store(settings);
    addUserShortcuts(store);
    if (!store.save()) {
        state.SkipWithError("the first save failed");
        return;
    }
    bool visible = false;
    for (auto _ : state) {
        state.PauseTiming();
        store.setShortcutVisible("copy", visible);
        visible = !visible;
        state.ResumeTiming();
        if (!store.save()) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(saveLargeConfiguration)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marlume

BENCHMARK_MAIN();
