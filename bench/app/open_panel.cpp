// Opening the panel (layout, size estimate, placement and a full paint of the content) with the
// 47 built-ins and 10,000 visible user shortcuts in 40 categories, on the offscreen platform.
#include "UserShortcuts.h"
#include "shell/AppDelegate.h"
#include "shell/SheetPanel.h"
#include "store/SettingsStore.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void openPanel(benchmark::State& state) {
    marlume::MemorySettingsStore settings;
    marlume::AppDelegate delegate(settings);
    delegate.finishLaunching();
    QApplication::processEvents();
    marlume::bench::stageUserShortcuts(delegate.store(), static_cast<int>(state.range(0)), 40);
    if (!delegate.store().save()) {
        state.SkipWithError("save failed");
        return;
    }
    delegate.store().leaveEditing();
    QApplication::processEvents();
    delegate.hidePanel();

    for (auto _ : state) {
        delegate.showPanel();
        delegate.panel()->repaint();
        state.PauseTiming();
        delegate.hidePanel();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["visible"] =
        static_cast<double>(delegate.store().currentConfiguration().profiles[0].size());
}

} // namespace

BENCHMARK(openPanel)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
