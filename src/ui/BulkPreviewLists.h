#pragma once

#include "ui/BulkPreviewTask.h"

#include <QListView>
#include <QString>

#include <memory>

namespace marlume {

// "<app group> › <category>" as the interface names them: the built-in app group and its
// categories in the interface language, every other name as stored.
QString bulkRowCaption(const BulkImportRow& row);
// "Line 3: …" / "3번째 줄: …".
QString bulkIssueText(const BulkImportIssue& issue);

// The rows a bulk save would apply, each as a caption over its title and keys. Only the rows in
// view are drawn, so a preview of thousands of rows costs no more than a screenful.
class BulkPreviewRows : public QListView {
public:
    explicit BulkPreviewRows(QWidget* parent = nullptr);
    void setResult(std::shared_ptr<const BulkParseResult> result);
    int rowCount() const;
};

// The parse errors, one per entry in red, wrapped to the width; laid out in batches and drawn
// only where in view.
class BulkPreviewIssues : public QListView {
public:
    explicit BulkPreviewIssues(QWidget* parent = nullptr);
    void setResult(std::shared_ptr<const BulkParseResult> result);
};

} // namespace marlume
