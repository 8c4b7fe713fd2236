#pragma once

// Helpers shared by the view tests: a sheet over an in-memory settings store, and ways to fill
// the store with the user's own shortcuts.

#include "support/LanguageScope.h"
#include "support/UserShortcut.h"
#include "support/WidgetLookup.h"

#include "model/Shortcut.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"
#include "ui/ShortcutSheet.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace marlume::test {

// Lets the sheet's queued refresh run.
inline void settle() {
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Saves shortcuts as the user's own, visible in the active profile, and returns to browsing.
inline void addUserShortcuts(ShortcutStore& store, const std::vector<Shortcut>& shortcuts) {
    const auto profile = static_cast<std::size_t>(store.activeProfile());
    store.updatePending([&](ShortcutConfiguration& configuration) {
        for (const Shortcut& shortcut : shortcuts) {
            configuration.customizations.push_back(shortcut);
            configuration.profiles[profile].insert(shortcut.id);
        }
    });
    store.save();
    store.leaveEditing();
}

// count user shortcuts spread over groups of groupSize in the custom app group.
inline std::vector<Shortcut> manyShortcuts(std::size_t count, std::size_t groupSize = 50) {
    std::vector<Shortcut> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.push_back(userShortcut({.title = "Action number " + std::to_string(i),
                                       .keys = "⌃⌥⇧" + std::to_string(i % 10),
                                       .category = "Group " + std::to_string(1000 + i / groupSize)}));
    }
    return result;
}

// A sheet shown at a given size over a fresh in-memory configuration, counting its callbacks.
struct SheetHarness {
    MemorySettingsStore settings;
    std::unique_ptr<ShortcutStore> store = std::make_unique<ShortcutStore>(settings);
    int closes = 0;
    int quits = 0;
    std::vector<double> heights;
    std::vector<bool> dirtyReports;
    std::unique_ptr<ShortcutSheet> sheet;

    explicit SheetHarness(QSize size = {940, 780}) {
        SheetCallbacks callbacks;
        callbacks.close = [this] { ++closes; };
        callbacks.quit = [this] { ++quits; };
        callbacks.measuredHeight = [this](double height) { heights.push_back(height); };
        callbacks.editorDirtyChanged = [this](bool dirty) { dirtyReports.push_back(dirty); };
        sheet = std::make_unique<ShortcutSheet>(*store, callbacks);
        sheet->resize(size);
        sheet->show();
        // Window shortcuts (Ctrl+S, Ctrl+F) need the active window.
        sheet->activateWindow();
        if (!QTest::qWaitForWindowActive(sheet.get()))
            qWarning("sheet window did not become active");
        settle();
    }
};

} // namespace marlume::test
