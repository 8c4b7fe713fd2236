// Save of the built-ins plus 10,000 user shortcuts through the settings files.
#include "shell/FileSettingsStore.h"
#include "store/ShortcutStore.h"
#include "support/ManyShortcuts.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace marlume {
namespace {

void addUserShortcuts(ShortcutStore& store) {
    store.updatePending(
        [](ShortcutConfiguration& configuration) { test::addManyUserShortcuts(configuration, 10'000); });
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
