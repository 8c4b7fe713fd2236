/*
 * Parses the editor's text on a worker thread once typing has paused, and publishes a result only
 * if no restart has come since. Each restart raises a version number and restarts the timer;
 * pauseEnded then launches a parse or, if one is still running, sets a flag that finished acts on.
 * Versions and results are handled only on the task's own thread, so they need no lock.
 */
#include "ui/BulkPreviewTask.h"

#include "ui/BulkTextEditor.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace marlume {

BulkPreviewTask::BulkPreviewTask(std::function<QString()> readText,
                                 std::function<BulkParseDefaults()> readDefaults, BulkParse parse,
                                 QObject* parent)
    : QObject(parent)
    , readText_(std::move(readText))
    , readDefaults_(std::move(readDefaults))
    , parse_(std::move(parse)) {
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &BulkPreviewTask::pauseEnded);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &BulkPreviewTask::finished);
}

BulkPreviewTask::~BulkPreviewTask() {
    // A parse still queued never starts; one already running finishes on its own copies and its
    // result goes nowhere.
    watcher_.disconnect(this);
    watcher_.future().cancel();
}

void BulkPreviewTask::restart() {
    ++textVersion_;
    // The new pause will do the launching, so a start still waiting for the running parse is
    // withdrawn.
    startWhenIdle_ = false;
    pause_.start();
}

bool BulkPreviewTask::isCurrent() const {
    return result_ != nullptr && resultVersion_ == textVersion_;
}

void BulkPreviewTask::pauseEnded() {
    if (watcher_.isRunning()) {
        startWhenIdle_ = true;
        return;
    }
    launch();
}

void BulkPreviewTask::launch() {
    runningVersion_ = textVersion_;
    // Text and defaults are read before the worker starts and captured by value, so the worker
    // touches neither the editor nor the store.
    watcher_.setFuture(QtConcurrent::run([parse = parse_, raw = readText_(), defaults = readDefaults_()] {
        BulkParseResult result;
        result.text = bulkTextFromEditor(raw);
        result.preview = parse(result.text, defaults.collection, defaults.category);
        return result;
    }));
}

void BulkPreviewTask::finished() {
    QFuture<BulkParseResult> future = watcher_.future();
    // A parse of older text is dropped, and the count guards takeResult, which needs a result to
    // move out.
    if (runningVersion_ == textVersion_ && future.resultCount() > 0) {
        result_ = std::make_shared<const BulkParseResult>(future.takeResult());
        resultVersion_ = runningVersion_;
        emit resultReady();
    }
    if (std::exchange(startWhenIdle_, false))
        launch();
}

} // namespace marlume
