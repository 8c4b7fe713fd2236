#include "ui/ListCanvas.h"

#include "ui/AccessibleInterfaces.h"
#include "ui/GroupHeading.h"
#include "ui/PlainTextButton.h"
#include "ui/ShortcutRow.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace marlume {

namespace {
constexpr qsizetype maxCachedAdvances = 100000;
}

ListCanvas::ListCanvas(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shortcut-list-content"));
    setAttribute(Qt::WA_NoSystemBackground);
    installAccessibleInterfaces();
}

ListCanvas::~ListCanvas() = default;

void ListCanvas::setGroups(std::vector<ListGroup> groups, ListState state) {
    const bool fontChanged = !rowGeometry_ || rowGeometry_->fontSize() != state.fontSize;
    // Texts edited away would otherwise stay measured for the whole run.
    if (fontChanged || titleAdvances_.size() + keysAdvances_.size() > maxCachedAdvances) {
        titleAdvances_.clear();
        keysAdvances_.clear();
    }
    if (fontChanged || rowGeometry_->editing() != state.editing)
        rowGeometry_ = std::make_shared<RowGeometry>(state.fontSize, state.editing);
    groups_ = std::move(groups);
    state_ = std::move(state);
    rowCount_ = 0;
    for (ListGroup& group : groups_) {
        rowCount_ += group.rows.size();
        for (ListGroup::Row& row : group.rows)
            row.advances = {cachedAdvance(titleAdvances_, row.title, &RowGeometry::titleAdvance),
                            cachedAdvance(keysAdvances_, row.keys, &RowGeometry::keysAdvance)};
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
    const QWidget* focused = QApplication::focusWidget();
    const bool focusWasInside = focused != nullptr && isAncestorOf(focused);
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
    // Hiding the focused widget would send the focus on along the Tab order, and the scroll area
    // would scroll back to wherever it lands; the canvas holds it until the list has its entry.
    if (focusWasInside) {
        const auto leaving = [focused](const QWidget* widget) {
            return widget == focused || widget->isAncestorOf(focused);
        };
        const bool focusLeaves = std::any_of(rows_.begin(), rows_.end(),
                                             [&](const auto& row) { return leaving(row.second.widget); }) ||
                                 std::any_of(headings_.begin(), headings_.end(), [&](const auto& heading) {
                                     return leaving(heading.second.widget);
                                 });
        if (focusLeaves)
            setFocus(Qt::OtherFocusReason);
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
    updateTabEntry(focusWasInside);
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

double ListCanvas::cachedAdvance(QHash<QString, double>& cache, const QString& text, Measure measure) const {
    auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return *found;
    const double advance = (*rowGeometry_.*measure)(text);
    cache.insert(text, advance);
    return advance;
}

ShortcutRow* ListCanvas::newRow() {
    if (!spareRows_.empty()) {
        ShortcutRow* row = spareRows_.back();
        spareRows_.pop_back();
        return row;
    }
    auto* row = new ShortcutRow(this);
    row->setFocusPolicy(Qt::NoFocus);
    row->installEventFilter(this);
    connect(row, &ShortcutRow::editRequested, this, &ListCanvas::editRequested);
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
    heading->visibilityButton()->setFocusPolicy(Qt::NoFocus);
    heading->visibilityButton()->installEventFilter(this);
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

bool ListCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (std::optional<FocusItem> item = itemOfWidget(watched)) {
            current_ = std::move(item);
            updateTabEntry(false);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            return false;
        }
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const std::optional<FocusItem> item = itemOfWidget(watched);
        const std::optional<Position> from = item ? positionOf(*item) : std::nullopt;
        if (!from)
            return false;
        if (const std::optional<Position> to = neighbour(*from, key->key()))
            focusPosition(*to);
        // At the first or last item the key does nothing, rather than scrolling the list away.
        return true;
    }
    return false;
}

bool ListCanvas::isFocusable(const ListEntry& entry) const {
    return !entry.isHeading() || state_.editing;
}

ListCanvas::FocusItem ListCanvas::itemAt(const ListEntry& entry) const {
    const ListGroup& group = groups_[entry.group];
    if (entry.isHeading())
        return {true, group.key};
    return {false, group.rows[static_cast<std::size_t>(entry.row)].id};
}

std::optional<ListCanvas::Position> ListCanvas::positionOf(const FocusItem& item) const {
    for (std::size_t column = 0; column < placement_.columns.size(); ++column) {
        const auto& entries = placement_.columns[column];
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (entries[index].isHeading() == item.heading && itemAt(entries[index]) == item)
                return Position{column, index};
        }
    }
    return std::nullopt;
}

std::optional<ListCanvas::Position> ListCanvas::neighbour(Position from, int key) const {
    const auto& columns = placement_.columns;
    // Reading order: down each column, then on to the top of the next.
    std::vector<Position> order;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t index = 0; index < columns[column].size(); ++index) {
            if (isFocusable(columns[column][index]))
                order.push_back({column, index});
        }
    }
    const auto at = std::find_if(order.begin(), order.end(), [&](const Position& p) {
        return p.column == from.column && p.index == from.index;
    });
    if (order.empty() || at == order.end())
        return std::nullopt;
    switch (key) {
    case Qt::Key_Home:
        return order.front();
    case Qt::Key_End:
        return order.back();
    case Qt::Key_Down:
        return std::next(at) == order.end() ? std::nullopt : std::optional(*std::next(at));
    case Qt::Key_Up:
        return at == order.begin() ? std::nullopt : std::optional(*std::prev(at));
    default:
        break;
    }
    // Left and right: the item of the nearest column with any that lies closest in height.
    const double y = columns[from.column][from.index].rect.center().y();
    const int step = key == Qt::Key_Right ? 1 : -1;
    for (auto column = static_cast<std::ptrdiff_t>(from.column) + step;
         column >= 0 && column < static_cast<std::ptrdiff_t>(columns.size()); column += step) {
        std::optional<Position> best;
        double bestDistance = 0;
        for (const Position& p : order) {
            if (p.column != static_cast<std::size_t>(column))
                continue;
            const double distance = std::abs(columns[p.column][p.index].rect.center().y() - y);
            if (!best || distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

std::optional<ListCanvas::FocusItem> ListCanvas::itemOfWidget(const QObject* widget) const {
    if (const auto* row = qobject_cast<const ShortcutRow*>(widget))
        return FocusItem{false, row->content().id};
    if (const auto* heading = qobject_cast<const GroupHeading*>(widget ? widget->parent() : nullptr))
        return FocusItem{true, heading->key()};
    return std::nullopt;
}

QWidget* ListCanvas::widgetFor(const FocusItem& item) const {
    if (item.heading) {
        const auto found = headings_.find(item.key);
        return found == headings_.end() ? nullptr : found->second.widget->visibilityButton();
    }
    const auto found = rows_.find(item.key);
    return found == rows_.end() ? nullptr : found->second.widget;
}

void ListCanvas::focusPosition(Position position) {
    const auto& column = placement_.columns[position.column];
    const ListEntry& entry = column[position.index];
    current_ = itemAt(entry);
    // A group's first row comes into view with its heading. Scrolling brings a lazy list's widgets
    // for the entry into being.
    QRectF shown = entry.rect;
    if (position.index > 0 && column[position.index - 1].isHeading())
        shown = shown.united(column[position.index - 1].rect);
    emit revealRequested(shown.toAlignedRect());
    if (QWidget* widget = widgetFor(*current_); widget != nullptr && !widget->isHidden())
        widget->setFocus(Qt::OtherFocusReason);
}

void ListCanvas::placeInTabOrder(QWidget* entry) {
    // Widgets join the Tab order as they are made, and rows are made as they come into view, long
    // after the controls below the list: the entry goes right after the last Tab stop before it.
    for (QWidget* previous = previousInFocusChain(); previous != this && previous != window();
         previous = previous->previousInFocusChain()) {
        if ((previous->focusPolicy() & Qt::TabFocus) != 0 && !isAncestorOf(previous)) {
            QWidget::setTabOrder(previous, entry);
            return;
        }
    }
}

void ListCanvas::updateTabEntry(bool focusWasInside) {
    QWidget* entry = nullptr;
    if (current_) {
        QWidget* widget = widgetFor(*current_);
        if (widget != nullptr && !widget->isHidden())
            entry = widget;
    }
    for (std::size_t column = 0; entry == nullptr && column < placement_.columns.size(); ++column) {
        for (const ListEntry& candidate : placement_.columns[column]) {
            if (!isFocusable(candidate))
                continue;
            QWidget* widget = widgetFor(itemAt(candidate));
            if (widget != nullptr && !widget->isHidden()) {
                entry = widget;
                break;
            }
        }
    }
    for (const auto& [id, live] : rows_)
        live.widget->setFocusPolicy(live.widget == entry ? Qt::TabFocus : Qt::NoFocus);
    for (const auto& [key, live] : headings_) {
        QWidget* button = live.widget->visibilityButton();
        button->setFocusPolicy(button == entry ? Qt::TabFocus : Qt::NoFocus);
    }
    if (entry != nullptr && entry != tabEntry_)
        placeInTabOrder(entry);
    tabEntry_ = entry;
    // The focused item scrolled away or was filtered out (the canvas holds the focus meanwhile):
    // the focus stays in the list.
    const QWidget* focused = QApplication::focusWidget();
    if (focusWasInside && entry != nullptr &&
        (focused == nullptr || focused == this || !isAncestorOf(focused)))
        entry->setFocus(Qt::OtherFocusReason);
}

} // namespace marlume
