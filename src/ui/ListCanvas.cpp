#include "ui/ListCanvas.h"

#include "ui/GroupHeading.h"
#include "ui/ShortcutRow.h"

#include <algorithm>

namespace marlume {

namespace {
constexpr qsizetype maxCachedAdvances = 100000;
}

ListCanvas::ListCanvas(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shortcut-list-content"));
    setAttribute(Qt::WA_NoSystemBackground);
}

ListCanvas::~ListCanvas() = default;

void ListCanvas::setGroups(std::vector<ListGroup> groups, ListState state) {
    const bool fontChanged = !rowGeometry_ || rowGeometry_->fontSize() != state.fontSize;
    // Texts edited away would otherwise stay measured for the whole run.
    if (fontChanged || advances_.size() > maxCachedAdvances)
        advances_.clear();
    if (fontChanged || rowGeometry_->editing() != state.editing)
        rowGeometry_ = std::make_shared<RowGeometry>(state.fontSize, state.editing);
    groups_ = std::move(groups);
    state_ = std::move(state);
    rowCount_ = 0;
    for (ListGroup& group : groups_) {
        rowCount_ += group.rows.size();
        for (ListGroup::Row& row : group.rows)
            row.advances = {cachedAdvance(row.title), cachedAdvance(row.keys)};
    }
    ++generation_;
}

double ListCanvas::relayout(double width) {
    width_ = width;
    ListMetrics metrics;
    metrics.width = width;
    metrics.editing = state_.editing;
    metrics.rowSpacing = state_.rowSpacing;
    metrics.headingHeight = GroupHeading::headingHeight(state_.fontSize, state_.editing);
    metrics.rowGeometry = rowGeometry_.get();
    placement_ = placeListEntries(groups_, metrics);
    resize(static_cast<int>(width), static_cast<int>(std::ceil(placement_.contentHeight)));
    ++generation_;
    return placement_.contentHeight;
}

void ListCanvas::materialize(const QRect& visible) {
    // Eager lists build everything; lazy ones what is in view plus half a view either side, so
    // short scrolls find their rows ready.
    QRectF area(rect());
    if (isLazy()) {
        const double margin = visible.height() / 2.0;
        area = QRectF(visible).adjusted(0, -margin, 0, margin);
    }
    std::unordered_map<std::string, Live<ShortcutRow>> keptRows;
    std::unordered_map<std::string, Live<GroupHeading>> keptHeadings;
    for (const auto& column : placement_.columns) {
        auto entry = std::partition_point(column.begin(), column.end(),
                                          [&](const ListEntry& e) { return e.rect.bottom() < area.top(); });
        for (; entry != column.end() && entry->rect.top() <= area.bottom(); ++entry) {
            if (entry->isHeading())
                placeHeading(*entry, keptHeadings);
            else
                placeRow(*entry, keptRows);
        }
    }
    for (auto& [id, live] : rows_) {
        live.widget->hide();
        spareRows_.push_back(live.widget);
    }
    for (auto& [key, live] : headings_) {
        live.widget->hide();
        spareHeadings_.push_back(live.widget);
    }
    rows_ = std::move(keptRows);
    headings_ = std::move(keptHeadings);
}

void ListCanvas::placeHeading(const ListEntry& entry,
                              std::unordered_map<std::string, Live<GroupHeading>>& kept) {
    const ListGroup& group = groups_[entry.group];
    Live<GroupHeading> live;
    if (auto found = headings_.find(group.key); found != headings_.end()) {
        live = found->second;
        headings_.erase(found);
    } else {
        live.widget = newHeading();
    }
    if (live.generation != generation_) {
        live.widget->setContent(group.key, group.heading, state_.fontSize, state_.editing,
                                state_.visibleGroups.contains(group.key));
        live.widget->setGeometry(entry.rect.toRect());
        live.widget->show();
        live.generation = generation_;
    }
    kept.emplace(group.key, live);
}

void ListCanvas::placeRow(const ListEntry& entry, std::unordered_map<std::string, Live<ShortcutRow>>& kept) {
    const ListGroup::Row& row = groups_[entry.group].rows[static_cast<std::size_t>(entry.row)];
    Live<ShortcutRow> live;
    if (auto found = rows_.find(row.id); found != rows_.end()) {
        live = found->second;
        rows_.erase(found);
    } else {
        live.widget = newRow();
    }
    if (live.generation != generation_) {
        RowContent content;
        content.id = row.id;
        content.title = row.title;
        content.keys = row.keys;
        content.editing = state_.editing;
        content.selected = state_.visible.contains(row.id);
        content.hoverHighlight = state_.hoverHighlight;
        live.widget->setGeometry(entry.rect.toRect());
        live.widget->setContent(content, rowGeometry_);
        live.widget->show();
        live.generation = generation_;
    }
    kept.emplace(row.id, live);
}

double ListCanvas::cachedAdvance(const QString& text) {
    auto found = advances_.constFind(text);
    if (found != advances_.constEnd())
        return *found;
    const double advance = rowGeometry_->advance(text);
    advances_.insert(text, advance);
    return advance;
}

ShortcutRow* ListCanvas::newRow() {
    if (!spareRows_.empty()) {
        ShortcutRow* row = spareRows_.back();
        spareRows_.pop_back();
        return row;
    }
    auto* row = new ShortcutRow(this);
    connect(row, &ShortcutRow::visibilityToggled, this, &ListCanvas::visibilityToggled);
    return row;
}

GroupHeading* ListCanvas::newHeading() {
    if (!spareHeadings_.empty()) {
        GroupHeading* heading = spareHeadings_.back();
        spareHeadings_.pop_back();
        return heading;
    }
    auto* heading = new GroupHeading(this);
    connect(heading, &GroupHeading::groupVisibilityRequested, this, &ListCanvas::groupVisibilityRequested);
    return heading;
}

std::vector<std::vector<std::string>> ListCanvas::columnGroups() const {
    std::vector<std::vector<std::string>> result;
    for (const auto& column : placement_.columns) {
        std::vector<std::string> keys;
        for (const ListEntry& entry : column) {
            if (entry.isHeading())
                keys.push_back(groups_[entry.group].key);
        }
        result.push_back(std::move(keys));
    }
    return result;
}

std::vector<ShortcutRow*> ListCanvas::liveRows() const {
    std::vector<ShortcutRow*> result;
    for (const auto& [id, live] : rows_)
        result.push_back(live.widget);
    return result;
}

} // namespace marlume
