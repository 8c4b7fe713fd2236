/*
 * Shows one parse result as two lists, its rows and its errors, without copying it. Each list has
 * a ResultModel, whose flag picks the half to serve, and a delegate that measures and paints the
 * entries. A new result passes from the list's setResult to a model reset, after which the view
 * asks again for count, sizes and texts; captions and error lines are built only when asked for.
 */
#include "ui/BulkPreviewLists.h"

#include "model/Catalog.h"
#include "model/Shortcut.h"
#include "ui/DialogParts.h"
#include "ui/Fonts.h"
#include "ui/Localized.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace marlume {

namespace {

constexpr int captionPoints = 10;
constexpr int rowMargin = 4;
constexpr int captionGap = 3;
constexpr int rowGap = 8;
constexpr int titleKeysGap = 8;
constexpr int issueGap = 4;
constexpr int issueBatch = 100;

// Starts at Qt::UserRole so that these roles do not collide with Qt's own.
enum Role { CaptionRole = Qt::UserRole, KeysRole };

// The rows or the errors of one parse result, read straight from the shared result.
class ResultModel : public QAbstractListModel {
public:
    ResultModel(bool issues, QObject* parent)
        : QAbstractListModel(parent)
        , issues_(issues) {}

    // Replaces the whole result between the reset calls, so the view drops its old indexes before
    // the row count changes. A null result empties the list.
    void setResult(std::shared_ptr<const BulkParseResult> result) {
        beginResetModel();
        result_ = std::move(result);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // In a flat list only the root has children; a valid parent is an entry and has none.
        if (parent.isValid() || !result_)
            return 0;
        const BulkImportPreview& preview = result_->preview;
        return static_cast<int>(issues_ ? preview.errors.size() : preview.rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Guards the vector access below; rowCount is also 0 without a result, so result_ is not
        // null past this point.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const auto position = static_cast<std::size_t>(index.row());
        if (issues_) {
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
                return bulkIssueText(result_->preview.errors[position]);
            return {};
        }
        const BulkImportRow& row = result_->preview.rows[position];
        switch (role) {
        case Qt::DisplayRole:
            return qtText(row.title);
        case CaptionRole:
            return bulkRowCaption(row);
        case KeysRole:
            return qtText(row.keys);
        case Qt::AccessibleTextRole:
            // Joins what is painted in separate places into one phrase, for example "Photoshop ›
            // Tools, Move tool, v".
            return bulkRowCaption(row) + QStringLiteral(", ") + qtText(row.title) + QStringLiteral(", ") +
                   qtText(row.keys);
        case Qt::ToolTipRole:
            return qtText(row.title) + QStringLiteral(" — ") + qtText(row.keys);
        default:
            return {};
        }
    }

private:
    bool issues_;
    std::shared_ptr<const BulkParseResult> result_;
};

// A caption in small secondary text over the title, with the keys at the trailing edge; every
// entry has the same height, and text that does not fit is shortened.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Ignores the index, which is what allows uniform item sizes. With a caption height of 12 and
    // a text height of 15 the entry is 4 + 12 + 3 + 15 + 4 + 8 = 46 high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const int height = rowMargin + QFontMetrics(captionFont()).height() + captionGap +
                           option.fontMetrics.height() + rowMargin + rowGap;
        return {option.rect.width(), height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QWidget* view = option.widget;
        // Removes the margins and gap that sizeHint added, so the two must change together: of 46,
        // 4 go at the top and 12 at the bottom, leaving 30 for caption, gap and title line.
        const QRect area = option.rect.adjusted(0, rowMargin, 0, -(rowMargin + rowGap));
        painter->save();

        const QFont caption = captionFont();
        const QFontMetrics captionMetrics(caption);
        painter->setFont(caption);
        painter->setPen(view != nullptr ? secondaryTextColor(*view)
                                        : option.palette.color(QPalette::WindowText));
        const QRect captionRect(area.left(), area.top(), area.width(), captionMetrics.height());
        painter->drawText(
            captionRect, Qt::AlignLeft | Qt::AlignVCenter,
            captionMetrics.elidedText(index.data(CaptionRole).toString(), Qt::ElideRight, area.width()));

        const QFontMetrics metrics = option.fontMetrics;
        const QString title = index.data(Qt::DisplayRole).toString();
        const QString keys = index.data(KeysRole).toString();
        const int width = area.width();
        // Keys keep their full width unless that would leave the title less than half the row.
        const int titleNeeds = metrics.horizontalAdvance(title);
        // With a width of 200 and a title of 120, the keys may take max(100, 72) = 100: keys of 90
        // fit whole, keys of 150 are cut to 100. A title of 40 raises the limit to 152, so the 150
        // then fit.
        const int keysWidth =
            std::min(metrics.horizontalAdvance(keys), std::max(width / 2, width - titleNeeds - titleKeysGap));
        // The title gets what is left and is shortened to it; the lower bound of 0 covers a row
        // too narrow for even the gap.
        const int titleWidth = std::max(0, width - keysWidth - titleKeysGap);
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to get just past
        // it; right() below needs the same.
        const QRect line(area.left(), captionRect.bottom() + 1 + captionGap, width, metrics.height());
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::WindowText));
        painter->drawText(QRect(line.left(), line.top(), titleWidth, line.height()),
                          Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(title, Qt::ElideRight, titleWidth));
        // Shortened on the left, so the end of the combination, usually the key itself, stays
        // readable.
        painter->drawText(QRect(line.right() + 1 - keysWidth, line.top(), keysWidth, line.height()),
                          Qt::AlignRight | Qt::AlignTop, metrics.elidedText(keys, Qt::ElideLeft, keysWidth));
        painter->restore();
    }

private:
    static QFont captionFont() { return systemFont(captionPoints); }
};

// One error in red, wrapped to the list's width, with a small gap below.
class IssueDelegate : public QStyledItemDelegate {
public:
    explicit IssueDelegate(QListView* view)
        : QStyledItemDelegate(view)
        , view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Measures against the viewport, which excludes a visible scroll bar; the lower bound of 1
        // avoids an empty width before the list is laid out.
        const int width = std::max(1, view_->viewport()->width());
        // The height of 1 << 20 is just a bound no message should reach, so the width alone
        // decides how the text wraps.
        const QRect bounds = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                                             index.data(Qt::DisplayRole).toString());
        return {width, bounds.height() + issueGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setFont(option.font);
        painter->setPen(destructiveColor(*view_));
        // Leaves out the gap that sizeHint added and wraps by the same flag, so the painted lines
        // fit the measured height.
        painter->drawText(option.rect.adjusted(0, 0, 0, -issueGap),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    QListView* view_;
};

// What both lists share: no frame, no background of their own, nothing to select.
void setUpList(QListView& list) {
    list.setFrameShape(QFrame::NoFrame);
    list.setSelectionMode(QAbstractItemView::NoSelection);
    // Keeps the lists out of the tab order, so Tab moves between the editor and the buttons only.
    list.setFocusPolicy(Qt::NoFocus);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The list, its viewport and the Base colour all have to give up their background for the
    // dialog to show through.
    list.viewport()->setAutoFillBackground(false);
    list.setAutoFillBackground(false);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    list.setPalette(palette);
}

ResultModel* resultModel(const QListView& list) {
    // Valid because both constructors install a ResultModel; giving either list another model
    // would break this cast.
    return static_cast<ResultModel*>(list.model());
}

} // namespace

QString bulkRowCaption(const BulkImportRow& row) {
    const std::string category =
        row.collection == builtInCollection ? displayCategory(row.category) : row.category;
    return qtText(displayCollection(row.collection)) + QStringLiteral(" › ") + qtText(category);
}

QString bulkIssueText(const BulkImportIssue& issue) {
    const QString message = qtText(issue.message);
    if (isKorean())
        return QString::number(issue.line) + QStringLiteral("번째 줄: ") + message;
    return QStringLiteral("Line ") + QString::number(issue.line) + QStringLiteral(": ") + message;
}

BulkPreviewRows::BulkPreviewRows(QWidget* parent)
    : QListView(parent) {
    setUpList(*this);
    // Lets the view measure one entry for all, which holds as long as RowDelegate gives every
    // entry the same height.
    setUniformItemSizes(true);
    setModel(new ResultModel(false, this));
    // A view does not take ownership of its delegate, so the list is passed as the parent that
    // deletes it.
    setItemDelegate(new RowDelegate(this));
}

void BulkPreviewRows::setResult(std::shared_ptr<const BulkParseResult> result) {
    resultModel(*this)->setResult(std::move(result));
}

int BulkPreviewRows::rowCount() const {
    return resultModel(*this)->rowCount();
}

BulkPreviewIssues::BulkPreviewIssues(QWidget* parent)
    : QListView(parent) {
    setUpList(*this);
    // Error heights depend on the width through wrapping, so the list must be laid out again when
    // it is resized.
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
    // Each error is measured separately, so a long list is laid out 100 at a time with events
    // handled in between: 250 errors take three steps.
    setBatchSize(issueBatch);
    setModel(new ResultModel(true, this));
    setItemDelegate(new IssueDelegate(this));
}

void BulkPreviewIssues::setResult(std::shared_ptr<const BulkParseResult> result) {
    resultModel(*this)->setResult(std::move(result));
}

} // namespace marlume
