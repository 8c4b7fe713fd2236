#pragma once

#include "ui/BulkPreviewTask.h"
#include "ui/SheetDialog.h"
#include "ui/StoreRefresh.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace marlume {

class AdaptiveDialog;
class BulkPreviewIssues;
class BulkPreviewRows;
class BulkTextEditor;
class ShortcutStore;

// The text Insert Example puts into an empty editor, in the interface language.
std::string bulkExampleText(bool korean);

// What the bulk editor asks of the sheet beyond closing and reporting unsaved edits.
struct BulkEditorActions {
    // Leaves the bulk editor for the single-shortcut editor with a new shortcut.
    std::function<void()> singleEntry;
    // The sheet's copy of the text: set after each parse to the text it read, and emptied by a
    // successful save.
    std::function<void(const std::string&)> textChanged;
};

// Edits all the user's own shortcuts as one text, with a live preview of what Save would apply:
// the rows, the errors by line and the number of duplicate lines skipped. The preview is parsed
// off the main thread a moment after typing stops (BulkPreviewTask); Save is possible only while
// it belongs to the text on screen and has no errors. Save applies the rows as the complete list
// of the user's shortcuts and writes the configuration; Cancel and Escape close without changes.
class BulkImportView : public QWidget {
    Q_OBJECT
public:
    static constexpr double dialogWidth = 680;
    // Below this much available width the preview goes under the editor instead of beside it.
    static constexpr double sideBySideWidth = 620;

    BulkImportView(ShortcutStore& store, const std::string& text, BulkEditorActions actions,
                   DialogCallbacks callbacks, BulkParse parse = parseBulkText, QWidget* parent = nullptr);
    ~BulkImportView() override;

    // The width the dialog may use (the sheet's), which decides the arrangement.
    void setAvailableWidth(double width);
    bool isSideBySide() const { return sideBySide_; }

    BulkTextEditor* editor() const { return editor_; }
    const BulkPreviewTask& previewTask() const { return *task_; }

private:
    void textEdited();
    // The header and Save, which follow whether the preview belongs to the text on screen.
    void showStatus();
    // A new preview of the current text.
    void showPreview();
    void refreshFromStore();
    void save();

    ShortcutStore& store_;
    BulkEditorActions actions_;
    DialogCallbacks callbacks_;
    BulkTextEditor* editor_;
    BulkPreviewTask* task_;
    QString originalText_;
    bool dirty_ = false;
    bool sideBySide_ = true;
    // Why the last Save applied nothing although the preview showed no errors, until the next edit.
    QString rejection_;
    StoreRefresh storeRefresh_;

    QBoxLayout* workArea_;
    QWidget* previewColumn_;
    QPushButton* insertExample_;
    QLabel* previewHeader_;
    BulkPreviewRows* rows_;
    QLabel* duplicates_;
    BulkPreviewIssues* issues_;
    QLabel* saveError_;
    QPushButton* save_;
};

// The bulk editor in its dialog frame, arranging itself by the space the dialog is given.
AdaptiveDialog* makeBulkImportView(ShortcutStore& store, const std::string& text, BulkEditorActions actions,
                                   DialogCallbacks callbacks, BulkParse parse = parseBulkText);

} // namespace marlume
