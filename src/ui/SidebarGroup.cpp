/*
 * Lays out a label above a column of entries that are created in order, on demand. The column
 * reserves the full height from the start, so building entries later moves nothing and a scroll
 * range stays right. Entry i stands for filter i, and the built entries are a prefix of the
 * filters. Clicks only emit signals: the owner decides and answers through setExpanded and
 * setSelection, whose last selection is remembered for entries not yet built.
 */
#include "ui/SidebarGroup.h"

#include "ui/Fonts.h"
#include "ui/Localized.h"
#include "ui/SidebarButton.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace marlume {

namespace {

constexpr int labelSpacing = 4;
constexpr int noteInset = 10;

// The entries' area: as tall as every entry would be, with each entry placed at its slot as it
// is built. Keeps the entries as wide as itself.
class EntryColumn : public QWidget {
public:
    EntryColumn(std::size_t count, QWidget* parent)
        : QWidget(parent)
        , count_(static_cast<int>(count)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    static int pitch() { return SidebarEntry::entryHeight() + SidebarGroup::entrySpacing; }

    QSize sizeHint() const override {
        // The last entry has no space after it: five entries 35 high with a spacing of 2 need 5 *
        // 37 - 2 = 183.
        return {0, count_ == 0 ? 0 : count_ * pitch() - SidebarGroup::entrySpacing};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // No layout manages the entries, so their width has to follow the column by hand; the
            // height stays as built.
            for (QObject* child : children()) {
                if (auto* entry = qobject_cast<SidebarEntry*>(child))
                    entry->resize(width(), entry->height());
            }
        }
        return QWidget::event(event);
    }

private:
    int count_;
};

} // namespace

// The filter count is read from the member, since the parameter has already been moved from. This
// relies on filters_ being declared before column_.
SidebarGroup::SidebarGroup(const QString& title, std::vector<SidebarFilter> filters, bool entryMenus,
                           QWidget* parent)
    : QWidget(parent)
    , filters_(std::move(filters))
    , entryMenus_(entryMenus)
    , label_(new SidebarGroupLabel(title, this))
    , column_(new EntryColumn(filters_.size(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(labelSpacing);
    layout->addWidget(label_);
    layout->addWidget(column_);
    if (filters_.empty()) {
        column_->hide();
        emptyNote_ = new QLabel(localizedText("No categories", "분류 없음"), this);
        emptyNote_->setObjectName(QStringLiteral("sidebar-no-categories"));
        emptyNote_->setFont(systemFont(11));
        emptyNote_->setContentsMargins(noteInset, 0, noteInset, 0);
        QPalette palette = emptyNote_->palette();
        palette.setColor(QPalette::WindowText, secondaryTextColor(*emptyNote_));
        emptyNote_->setPalette(palette);
        layout->addWidget(emptyNote_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label_->setExpanded(true);
    connect(label_, &SidebarGroupLabel::clicked, this, &SidebarGroup::toggleRequested);
}

void SidebarGroup::setExpanded(bool expanded) {
    label_->setExpanded(expanded);
    // An empty group keeps its column hidden even when open, leaving the note alone below the
    // label.
    column_->setVisible(expanded && !filters_.empty());
    if (emptyNote_ != nullptr)
        emptyNote_->setVisible(expanded);
}

bool SidebarGroup::isExpanded() const {
    return label_->isExpanded();
}

void SidebarGroup::setSelection(bool active, const std::optional<std::string>& value) {
    selectionActive_ = active;
    selectedValue_ = value;
    // The "All" entry has no value and matches an empty `value`, so `active` is what tells "All is
    // selected" from "nothing is selected".
    for (std::size_t index = 0; index < entries_.size(); ++index)
        entries_[index]->setSelected(active && filters_[index].value == value);
}

void SidebarGroup::materialize(int bottom) {
    const int columnBottom = bottom - column_->y();
    // With a pitch of 37 and columnBottom at 100, the tops 0, 37 and 74 qualify and 111 does not,
    // so three entries exist afterwards. Calling again with the same or a smaller bottom builds
    // nothing.
    while (entries_.size() < filters_.size() &&
           static_cast<int>(entries_.size()) * EntryColumn::pitch() < columnBottom) {
        const std::size_t index = entries_.size();
        const SidebarFilter& filter = filters_[index];
        auto* entry = new SidebarEntry(filter.label, true, column_);
        entry->setGeometry(0, static_cast<int>(index) * EntryColumn::pitch(), column_->width(),
                           SidebarEntry::entryHeight());
        entry->setSelected(selectionActive_ && filter.value == selectedValue_);
        // Built late, it still follows its neighbour for Tab.
        QWidget::setTabOrder(lastFocusable(), entry);
        connect(entry, &SidebarEntry::clicked, this,
                [this, value = filter.value] { emit filterChosen(value); });
        if (entryMenus_ && filter.value) {
            entry->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(entry, &SidebarEntry::customContextMenuRequested, this,
                    [this, entry, key = *filter.value](const QPoint& position) {
                        emit entryMenuRequested(key, entry->mapToGlobal(position));
                    });
        }
        // Added only after the tab order is set: lastFocusable would otherwise return this entry
        // instead of the one before it.
        entries_.push_back(entry);
        // A child created after its parent was shown stays hidden until shown itself.
        entry->show();
    }
}

void SidebarGroup::materializeAll() {
    // The last top lies one pitch above this bottom, so every entry passes the test in
    // materialize.
    materialize(column_->y() + static_cast<int>(filters_.size()) * EntryColumn::pitch());
}

SidebarEntry* SidebarGroup::entry(std::size_t index) const {
    return index < entries_.size() ? entries_[index] : nullptr;
}

QWidget* SidebarGroup::lastFocusable() const {
    return entries_.empty() ? static_cast<QWidget*>(label_) : entries_.back();
}

} // namespace marlume
