#pragma once

#include "bulk/BulkText.h"
#include "store/BulkParseDefaults.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace marlume {

// The parse behind the preview: parseBulkText, or a stand-in in tests.
using BulkParse = std::function<BulkImportPreview(std::string_view text, std::string_view defaultCollection,
                                                  std::string_view defaultCategory)>;

// One finished parse: the preview and the exact text it was computed from.
struct BulkParseResult {
    std::string text;
    BulkImportPreview preview;
};

// Keeps the bulk editor's preview following its text without ever parsing on the main thread.
// Each change of the text drops the task under way and starts a new one, which waits for a pause
// in typing, reads the text and the parse defaults, and parses on a worker thread. A result
// arriving for a text that has changed since is thrown away, so the preview shown as current
// always belongs to the text on screen. One parse runs at a time: a pause that ends while an
// older parse is still busy starts the next one as soon as that finishes.
class BulkPreviewTask : public QObject {
    Q_OBJECT
public:
    static constexpr int pauseMilliseconds = 150;

    // readText returns the editor's raw text (see bulkTextFromEditor); both readers run on the
    // main thread, once per parse.
    BulkPreviewTask(std::function<QString()> readText, std::function<BulkParseDefaults()> readDefaults,
                    BulkParse parse, QObject* parent = nullptr);
    ~BulkPreviewTask() override;

    // The text has changed.
    void restart();
    // The last result belongs to the text as it is now.
    bool isCurrent() const;
    // The last result taken, or null before the first parse finished.
    std::shared_ptr<const BulkParseResult> result() const { return result_; }

signals:
    // A parse of the current text has finished; result() holds it.
    void resultReady();

private:
    void pauseEnded();
    void launch();
    void finished();

    std::function<QString()> readText_;
    std::function<BulkParseDefaults()> readDefaults_;
    BulkParse parse_;
    QTimer pause_;
    QFutureWatcher<BulkParseResult> watcher_;
    // Counts changes of the text; a parse carries the count it was started at.
    std::uint64_t textVersion_ = 0;
    std::uint64_t runningVersion_ = 0;
    std::uint64_t resultVersion_ = 0;
    bool startWhenIdle_ = false;
    std::shared_ptr<const BulkParseResult> result_;
};

} // namespace marlume
