// The bulk editor open over the sheet on the offscreen platform, with a long text: the main
// thread's work for one keystroke up to the repainted editor, and for a finished preview up to the
// repainted list.
// Arguments: the number of lines and the bytes per line (2,000 lines of ~40 bytes, and 2,000 lines
// of ~500 bytes, about 1 MB).
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"
#include "ui/BulkImportView.h"
#include "ui/BulkTextEditor.h"
#include "ui/SheetCallbacks.h"
#include "ui/SheetState.h"
#include "ui/ShortcutSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace marlume;

// `lines` shortcut lines in groups of 20 per category, each about `width` bytes long.
std::string bulkText(int lines, int width) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 100 == 0)
            text += "# Application " + std::to_string(i / 100) + "\n";
        if (i % 20 == 0)
            text += "## Category " + std::to_string(i / 20) + "\n";
        std::string title = "Action number " + std::to_string(i) + " ";
        title.resize(std::max<std::size_t>(title.size(), static_cast<std::size_t>(width) - 16), 'x');
        text += title + ", cmd+shift+" + std::to_string(i % 10) + "\n";
    }
    text.pop_back();
    return text;
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The bulk editor open over the sheet, as the sidebar opens it, with `text` in it.
struct OpenEditor {
    MemorySettingsStore settings;
    std::unique_ptr<ShortcutStore> store = std::make_unique<ShortcutStore>(settings);
    std::unique_ptr<ShortcutSheet> sheet;
    BulkImportView* view = nullptr;
    QPlainTextEdit* edit = nullptr;
    PaintCounter counter;

    explicit OpenEditor(const std::string& text) {
        sheet = std::make_unique<ShortcutSheet>(*store, SheetCallbacks{});
        sheet->resize(940, 780);
        sheet->show();
        store->beginEditing();
        sheet->updateState([&text](SheetState& state) {
            state.bulkText = text;
            state.showingBulk = true;
        });
        view = sheet->findChild<BulkImportView*>();
        edit = view->editor()->textEdit();
        edit->viewport()->installEventFilter(&counter);
        edit->setFocus();
        waitForPreview();
    }

    void waitForPreview() {
        while (!view->previewTask().isCurrent())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QApplication::processEvents();
    }

    void press(Qt::Key key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &down);
        QApplication::sendEvent(edit, &up);
        // The editor asked for a repaint; it happens when the event loop turns.
        QApplication::processEvents();
    }
};

// CPU time of the calling thread: what the main thread itself spends, however many other
// processes share the machine.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Alternately types a character at the start of the text and deletes it again. Timed by the main
// thread's CPU time; slowestWallMs is the longest keystroke by the clock on the wall.
void keystrokeToRepaint(benchmark::State& state) {
    OpenEditor editor(bulkText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    editor.edit->moveCursor(QTextCursor::Start);
    bool typed = false;
    double slowestWall = 0;
    const int paintsBefore = editor.counter.paints;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        const double before = threadSeconds();
        if (typed)
            editor.press(Qt::Key_Backspace, QString());
        else
            editor.press(Qt::Key_X, QStringLiteral("x"));
        state.SetIterationTime(threadSeconds() - before);
        slowestWall = std::max(slowestWall, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        typed = !typed;
    }
    state.counters["slowestWallMs"] = slowestWall;
    state.counters["paintsPerKeystroke"] =
        static_cast<double>(editor.counter.paints - paintsBefore) / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(editor.view->editor()->rawText().size());
}
BENCHMARK(keystrokeToRepaint)
    ->Args({2000, 40})
    ->Args({2000, 500})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One keystroke, then the pause: the main thread's CPU time from the end of the pause to the
// repainted preview (reading the text, taking the finished parse, refilling the lists, painting).
// The parse itself runs on a worker and is not counted.
void previewToRepaint(benchmark::State& state) {
    OpenEditor editor(bulkText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    editor.edit->moveCursor(QTextCursor::End);
    bool typed = false;
    for (auto _ : state) {
        editor.press(typed ? Qt::Key_Backspace : Qt::Key_X, typed ? QString() : QStringLiteral("x"));
        typed = !typed;
        // Sleeping between turns leaves the main thread idle while the timer runs and the worker
        // parses; only the turns themselves are counted.
        double busy = 0;
        do {
            QThread::msleep(1);
            const double before = threadSeconds();
            QApplication::processEvents();
            busy += threadSeconds() - before;
        } while (!editor.view->previewTask().isCurrent());
        state.SetIterationTime(busy);
    }
}
BENCHMARK(previewToRepaint)
    ->Args({2000, 40})
    ->Args({2000, 500})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
