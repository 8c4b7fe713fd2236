// Prepares the configuration the launch and keystroke figures run with: adds COUNT user shortcuts
// (the benchmarks' own list), all visible, to the per-user settings the application reads (under
// $XDG_CONFIG_HOME, best a fresh one) and saves them. With LINES-FILE it also writes one line per
// shortcut, title and keys, for a line filter to search the same texts.
// Usage: bench_seed_configuration COUNT [LINES-FILE]
#include "UserShortcuts.h"
#include "shell/FileSettingsStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_seed_configuration COUNT [LINES-FILE]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    marlume::FileSettingsStore settings;
    marlume::ShortcutStore store(settings);
    marlume::bench::stageUserShortcuts(store, count, 200);
    if (!store.save()) {
        std::fprintf(stderr, "bench_seed_configuration: %s\n",
                     store.saveError().value_or("the configuration was not saved").c_str());
        return 1;
    }
    if (argc > 2) {
        std::ofstream lines(argv[2]);
        for (const marlume::Shortcut& shortcut : store.saved().customizations)
            lines << shortcut.title << "  " << shortcut.keys << '\n';
    }
    return 0;
}
