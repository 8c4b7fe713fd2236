// The shortcut sheet with the 47 built-ins and 10,000 visible user shortcuts in 200 categories, on
// the offscreen platform: building and showing it, re-filtering as a query is typed, scrolling,
// and a visibility toggle in edit mode.
#include "UserShortcuts.h"
#include "model/Shortcut.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"
#include "ui/ListCanvas.h"
#include "ui/SheetCallbacks.h"
#include "ui/ShortcutList.h"
#include "ui/ShortcutSheet.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace marlume;

constexpr int userShortcuts = 10000;

void settle() {
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
}

// A store whose active profile shows the built-ins and `count` user shortcuts.
struct LargeCatalogue {
    MemorySettingsStore settings;
    std::unique_ptr<ShortcutStore> store = std::make_unique<ShortcutStore>(settings);

    explicit LargeCatalogue(int count) {
        bench::stageUserShortcuts(*store, count, 200);
        store->save();
        store->leaveEditing();
    }
};

std::unique_ptr<ShortcutSheet> shownSheet(ShortcutStore& store) {
    auto sheet = std::make_unique<ShortcutSheet>(store, SheetCallbacks{});
    sheet->resize(940, 780);
    sheet->show();
    settle();
    return sheet;
}

void buildAndShowSheet(benchmark::State& state) {
    LargeCatalogue catalogue(static_cast<int>(state.range(0)));
    std::size_t built = 0;
    for (auto _ : state) {
        auto sheet = shownSheet(*catalogue.store);
        sheet->repaint();
        built = sheet->list()->canvas()->liveRows().size();
        state.PauseTiming();
        sheet.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["rowsBuilt"] = static_cast<double>(built);
}
BENCHMARK(buildAndShowSheet)->Arg(userShortcuts)->Unit(benchmark::kMillisecond);

// One keystroke: the store's query changes, the sheet refreshes on the next turn and repaints.
void typeQuery(benchmark::State& state, const std::string& before, const std::string& after) {
    LargeCatalogue catalogue(userShortcuts);
    auto sheet = shownSheet(*catalogue.store);
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.store->setQuery(before);
        settle();
        state.ResumeTiming();
        catalogue.store->setQuery(after);
        settle();
        sheet->repaint();
    }
    state.counters["rowsListed"] = static_cast<double>(sheet->list()->canvas()->rowCount());
}
// Narrowing to a single match, narrowing to a tenth of the rows, and clearing back to all rows.
BENCHMARK_CAPTURE(typeQuery, toOneMatch, "User shortcut number 999", "User shortcut number 9999")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typeQuery, toATenth, "User shortcut number ", "User shortcut number 1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typeQuery, clearToAll, "x", "")->Unit(benchmark::kMillisecond);

void scrollOneView(benchmark::State& state) {
    LargeCatalogue catalogue(userShortcuts);
    auto sheet = shownSheet(*catalogue.store);
    QScrollBar* bar = sheet->list()->verticalScrollBar();
    const int step = sheet->list()->viewport()->height();
    for (auto _ : state) {
        bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
        sheet->repaint();
    }
}
BENCHMARK(scrollOneView)->Unit(benchmark::kMillisecond);

void toggleVisibilityInEditMode(benchmark::State& state) {
    LargeCatalogue catalogue(userShortcuts);
    auto sheet = shownSheet(*catalogue.store);
    catalogue.store->beginEditing();
    settle();
    const std::string id = catalogue.store->saved().customizations.front().id;
    bool visible = false;
    for (auto _ : state) {
        catalogue.store->setShortcutVisible(id, visible);
        visible = !visible;
        settle();
        sheet->repaint();
    }
}
BENCHMARK(toggleVisibilityInEditMode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
