#include "ui/ListCanvas.h"

#include "model/Catalog.h"
#include "model/Language.h"
#include "store/CatalogueIndex.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/GroupHeading.h"
#include "ui/Localized.h"
#include "ui/PlainTextButton.h"
#include "ui/ShortcutRow.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace marlume {

namespace {
// Spare widgets built per idle turn: a keystroke arriving meanwhile waits for one batch at most.
constexpr std::size_t spareBatch = 16;
} // namespace

ListCanvas::ListCanvas(QWidget* parent)
    : QWidget(parent)
    , spareBuilder_(new QTimer(this)) {
    setObjectName(QStringLiteral("shortcut-list-content"));
    setAttribute(Qt::WA_NoSystemBackground);
    installAccessibleInterfaces();
    spareBuilder_->setSingleShot(true);
    connect(spareBuilder_, &QTimer::timeout, this, &ListCanvas::buildSpares);
}

ListCanvas::~ListCanvas() = default;

void ListCanvas::setGroups(std::shared_ptr<const CatalogueIndex> catalogue, std::vector<ListGroup> groups,
                           ListState state) {
    const bool geometryChanged = !rowGeometry_ || rowGeometry_->fontSize() != state.fontSize ||
                                 rowGeometry_->editing() != state.editing;
    if (geometryChanged)
        rowGeometry_ = std::make_shared<RowGeometry>(state.fontSize, state.editing);
    groups_ = std::move(groups);
    state_ = std::move(state);
    // Texts and widths hold for one catalogue, font and language; a keystroke changes none of them.
    if (geometryChanged || catalogue != catalogue_ || korean_ != isKorean()) {
        catalogue_ = std::move(catalogue);
        korean_ = isKorean();
        estimateItems();
    }
    rowCount_ = 0;
    for (const ListGroup& group : groups_)
        rowCount_ += group.rows.size();
    // Every row of a short list is built: measure them all now, so it is placed once.
    if (!isLazy()) {
        for (const ListGroup& group : groups_) {
            for (const std::uint32_t item : group.rows)
                measureItem(item);
        }
    }
    ++generation_;
}

void ListCanvas::estimateItems() {
    const std::size_t count = catalogue_ ? catalogue_->items.size() : 0;
    advances_.assign(count, {});
    texts_.assign(count, {});
    shapedOrder_.clear();
    for (std::size_t item = 0; item < count; ++item) {
        const Shortcut& shortcut = catalogue_->items[item];
        advances_[item] = rowGeometry_->estimatedAdvances(displayTitleView(shortcut), shortcut.keys);
    }
}

void ListCanvas::measureItem(std::uint32_t item) {
    ItemTexts& texts = texts_[item];
    if (texts.measured)
        return;
    const Shortcut& shortcut = catalogue_->items[item];
    texts.title = qtText(displayTitleView(shortcut));
    texts.keys = qtText(shortcut.keys);
    shapeItem(item);
    texts.measured = true;
    advances_[item] = {texts.shapedTitle.advance, texts.shapedKeys.advance};
}

void ListCanvas::shapeItem(std::uint32_t item) {
    ItemTexts& texts = texts_[item];
    texts.shapedTitle = shapeLine(texts.title, rowGeometry_->titleFont());
    texts.shapedKeys = shapeLine(texts.keys, rowGeometry_->keysFont());
    texts.shaped = true;
    shapedOrder_.push_back(item);
    if (shapedOrder_.size() > shapedItemLimit) {
        // Rows showing the dropped texts keep their own reference until they show another.
        ItemTexts& oldest = texts_[shapedOrder_.front()];
        oldest.shapedTitle.layout.reset();
        oldest.shapedKeys.layout.reset();
        oldest.shaped = false;
        shapedOrder_.pop_front();
    }
}

const std::string& ListCanvas::rowId(const ListEntry& entry) const {
    return catalogue_->items[groups_[entry.group].rows[static_cast<std::size_t>(entry.row)]].id;
}

double ListCanvas::relayout(double width) {
    width_ = width;
    ListMetrics metrics;
    metrics.width = width;
    metrics.editing = state_.editing;
    metrics.rowSpacing = state_.rowSpacing;
    metrics.headingHeight = GroupHeading::headingHeight(state_.fontSize, state_.editing);
    metrics.rowGeometry = rowGeometry_.get();
    metrics.advances = &advances_;
    placement_ = placeListEntries(groups_, metrics);
    resize(static_cast<int>(width), static_cast<int>(std::ceil(placement_.contentHeight)));
    ++generation_;
    return placement_.contentHeight;
}

bool ListCanvas::materialize(const QRect& visible) {
    lastVisible_ = visible;
    // Eager lists build everything; lazy ones what is in view plus half a view either side, so
    // short scrolls find their rows ready.
    QRectF area(rect());
    if (isLazy()) {
        const double margin = visible.height() / 2.0;
        area = QRectF(visible).adjusted(0, -margin, 0, margin);
    }
    std::vector<const ListEntry*> wanted;
    for (const auto& column : placement_.columns) {
        auto entry = std::partition_point(column.begin(), column.end(),
                                          [&](const ListEntry& e) { return e.rect.bottom() < area.top(); });
        for (; entry != column.end() && entry->rect.top() <= area.bottom(); ++entry)
            wanted.push_back(&*entry);
    }

    // Widgets whose item stays keep it; the others are left over for the items new to the area.
    Placing<ShortcutRow> rows;
    Placing<GroupHeading> headings;
    for (const ListEntry* entry : wanted) {
        const std::string& key = entry->isHeading() ? groups_[entry->group].key : rowId(*entry);
        if (entry->isHeading()) {
            if (auto found = headings_.find(key); found != headings_.end())
                headings.kept.insert(headings_.extract(found));
        } else if (auto found = rows_.find(key); found != rows_.end()) {
            rows.kept.insert(rows_.extract(found));
        }
    }
    // The focused widget is not handed on: it would show another item under the focus. Hiding it
    // would send the focus on along the Tab order, and the scroll area would scroll back to
    // wherever it lands; the canvas holds it until the list has its entry.
    const QWidget* focused = QApplication::focusWidget();
    const bool focusWasInside = focused != nullptr && isAncestorOf(focused);
    const auto holdsFocus = [&](const QWidget* widget) {
        return focusWasInside && (widget == focused || widget->isAncestorOf(focused));
    };
    QWidget* focusLeaving = nullptr;
    for (auto& [id, live] : rows_) {
        if (holdsFocus(live.widget))
            focusLeaving = live.widget;
        else
            rows.leftOver.push_back(live.widget);
    }
    for (auto& [key, live] : headings_) {
        if (holdsFocus(live.widget))
            focusLeaving = live.widget;
        else
            headings.leftOver.push_back(live.widget);
    }
    if (focusLeaving != nullptr) {
        setFocus(Qt::OtherFocusReason);
        focusLeaving->hide();
        if (auto* row = qobject_cast<ShortcutRow*>(focusLeaving))
            spareRows_.push_back(row);
        else
            spareHeadings_.push_back(static_cast<GroupHeading*>(focusLeaving));
    }

    bool placed = true;
    for (const ListEntry* entry : wanted) {
        if (entry->isHeading())
            placeHeading(*entry, headings);
        else
            placed = placeRow(*entry, rows) && placed;
    }
    // New content or places: the view repaints as one area, in one pass, rather than row by row.
    if (paintedGeneration_ != generation_) {
        update(visible);
        paintedGeneration_ = generation_;
    }
    releaseLeftOver(rows, spareRows_);
    releaseLeftOver(headings, spareHeadings_);
    rows_ = std::move(rows.kept);
    headings_ = std::move(headings.kept);
    updateTabEntry(focusWasInside);
    // A query that shows more rows or headings than the list has built would otherwise build and
    // show each one as it types, and showing a widget asks the display server where the pointer is.
    if (isLazy() && isVisible() && !spareBuilder_->isActive() && lacksSpares(sparesWanted()))
        spareBuilder_->start(0);
    return !placed;
}

ListCanvas::SpareCounts ListCanvas::sparesWanted() const {
    // The area built is the view and half a view either side; rows are at least one line high, and
    // every group has a row under its heading.
    const double area = 2.0 * lastVisible_.height();
    const double row = rowGeometry_->rowHeight(width_, {}) + state_.rowSpacing;
    const double heading = GroupHeading::headingHeight(state_.fontSize, state_.editing) + row;
    const auto fitting = [&](double pitch) {
        return (static_cast<std::size_t>(std::ceil(area / pitch)) + 1) * placement_.columns.size();
    };
    return {fitting(row), fitting(heading)};
}

bool ListCanvas::lacksSpares(const SpareCounts& wanted) const {
    return rows_.size() + spareRows_.size() < wanted.rows ||
           headings_.size() + spareHeadings_.size() < wanted.headings;
}

void ListCanvas::buildSpares() {
    const SpareCounts wanted = sparesWanted();
    for (std::size_t built = 0; built < spareBatch; ++built) {
        QWidget* spare = nullptr;
        if (rows_.size() + spareRows_.size() < wanted.rows) {
            spareRows_.push_back(makeRow());
            spare = spareRows_.back();
        } else if (headings_.size() + spareHeadings_.size() < wanted.headings) {
            spareHeadings_.push_back(makeHeading());
            spare = spareHeadings_.back();
        } else {
            return;
        }
        park(spare);
        spare->show();
    }
    if (lacksSpares(wanted))
        spareBuilder_->start(0);
}

template <typename Widget>
void ListCanvas::releaseLeftOver(Placing<Widget>& placing, std::vector<Widget*>& spares) {
    for (Widget* widget : placing.leftOver) {
        park(widget);
        spares.push_back(widget);
    }
    placing.leftOver.clear();
}

void ListCanvas::park(QWidget* widget) {
    // Spare widgets stay shown, just above the canvas where nothing paints them: showing a child
    // again makes Qt ask the display server where the pointer is, a round trip per row on every
    // keystroke that lengthens the list. Out there no pointer is over them and no Tab reaches them.
    widget->move(0, -widget->height());
    widget->setAttribute(Qt::WA_UnderMouse, false);
    if (auto* heading = qobject_cast<GroupHeading*>(widget))
        heading->visibilityButton()->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
}

void ListCanvas::placeHeading(const ListEntry& entry, Placing<GroupHeading>& placing) {
    const ListGroup& group = groups_[entry.group];
    auto [at, added] = placing.kept.try_emplace(group.key);
    Live<GroupHeading>& live = at->second;
    if (added)
        live.widget = placing.reuseOr([this] { return newHeading(); });
    if (live.generation != generation_) {
        live.widget->setContent(group.key, group.heading, state_.fontSize, state_.editing,
                                state_.visibleGroups.contains(group.key));
        live.widget->setGeometry(entry.rect.toRect());
        live.widget->show();
        live.generation = generation_;
    }
}

bool ListCanvas::placeRow(const ListEntry& entry, Placing<ShortcutRow>& placing) {
    const std::uint32_t item = groups_[entry.group].rows[static_cast<std::size_t>(entry.row)];
    bool placed = true;
    if (!texts_[item].measured) {
        measureItem(item);
        placed = rowGeometry_->rowHeight(entry.rect.width(), advances_[item]) == entry.rect.height();
    }
    const std::string& id = catalogue_->items[item].id;
    auto [at, added] = placing.kept.try_emplace(id);
    Live<ShortcutRow>& live = at->second;
    if (added)
        live.widget = placing.reuseOr([this] { return newRow(); });
    if (live.generation != generation_) {
        if (!texts_[item].shaped)
            shapeItem(item);
        RowContent content;
        content.id = id;
        content.title = texts_[item].title;
        content.keys = texts_[item].keys;
        content.advances = advances_[item];
        content.shapedTitle = texts_[item].shapedTitle;
        content.shapedKeys = texts_[item].shapedKeys;
        content.editing = state_.editing;
        content.selected = item < state_.visible.size() && state_.visible[item] != 0;
        content.hoverHighlight = state_.hoverHighlight;
        live.widget->setGeometry(entry.rect.toRect());
        live.widget->setContent(content, rowGeometry_);
        live.widget->show();
        live.generation = generation_;
    }
    return placed;
}

ShortcutRow* ListCanvas::newRow() {
    if (!spareRows_.empty()) {
        ShortcutRow* row = spareRows_.back();
        spareRows_.pop_back();
        return row;
    }
    return makeRow();
}

ShortcutRow* ListCanvas::makeRow() {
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
    return makeHeading();
}

GroupHeading* ListCanvas::makeHeading() {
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

std::vector<QWidget*> ListCanvas::itemWidgets() const {
    std::vector<QWidget*> result;
    for (const auto& [id, live] : rows_)
        result.push_back(live.widget);
    for (const auto& [key, live] : headings_)
        result.push_back(live.widget);
    // Reading order: down each column, then on to the next.
    std::sort(result.begin(), result.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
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
    return {false, rowId(entry)};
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
