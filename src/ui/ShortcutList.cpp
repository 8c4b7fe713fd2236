#include "ui/ShortcutList.h"

#include "store/CatalogueIndex.h"
#include "store/FilteredIndex.h"
#include "store/ShortcutStore.h"
#include "ui/EmptyListState.h"
#include "ui/GroupHeading.h"
#include "ui/ListCanvas.h"
#include "ui/Localized.h"
#include "ui/PaintPass.h"
#include "ui/ScrollBarGrooveCache.h"

#include <QEvent>
#include <QScrollBar>

#include <cmath>

namespace marlume {

namespace {
// Space kept above or below an item that the keyboard brought into view: the list's own inset, so
// the first item shows the top of the list.
constexpr int revealMargin = 20;
} // namespace

ShortcutList::ShortcutList(ShortcutStore& store, QWidget* parent)
    : QScrollArea(parent)
    , store_(store)
    , content_(new QWidget)
    , canvas_(new ListCanvas(content_))
    , empty_(new EmptyListState(content_)) {
    setObjectName(QStringLiteral("shortcut-list"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* barStyle = new ScrollBarGrooveCache;
    barStyle->setParent(this);
    verticalScrollBar()->setStyle(barStyle);
    // The rows take the keyboard focus; the scroll area itself would be a stop with nothing to show.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    setWidget(content_);
    widget()->setAutoFillBackground(false);
    empty_->hide();

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ShortcutList::materializeVisible);
    connect(canvas_, &ListCanvas::editRequested, this, &ShortcutList::editRequested);
    connect(canvas_, &ListCanvas::visibilityToggled, this,
            [this](const std::string& id, bool visible) { store_.setShortcutVisible(id, visible); });
    connect(canvas_, &ListCanvas::groupVisibilityRequested, this,
            [this](const std::string& key, bool visible) { store_.setGroupVisible(key, visible); });
    connect(canvas_, &ListCanvas::revealRequested, this, &ShortcutList::reveal);
    connect(empty_, &EmptyListState::searchAllRequested, this, &ShortcutList::searchAllShortcuts);
}

void ShortcutList::refresh() {
    const bool editing = store_.editing();
    const std::vector<std::size_t> shown = store_.displayedGroupIndices();
    showingEmpty_ = shown.empty();
    empty_->setVisible(showingEmpty_);
    canvas_->setVisible(!showingEmpty_);
    if (showingEmpty_) {
        empty_->setState(!store_.query().empty(), editing);
        // Let every row go, so none is left over from the last list.
        canvas_->setGroups(nullptr, {}, {});
        canvas_->relayout(0);
        canvas_->materialize({});
        relayout();
        return;
    }

    const AppPreferences preferences = store_.currentPreferences();
    ListState state;
    state.editing = editing;
    state.fontSize = preferences.fontSize;
    state.rowSpacing = preferences.rowSpacing;
    state.hoverHighlight = preferences.hoverHighlight;
    // Only edit mode shows the switches.
    if (editing)
        state.visible = store_.visibleFlags();

    // Rows name their shortcuts by catalogue position; texts are made only for the rows built.
    const FilteredIndex& filtered = store_.filtered();
    std::vector<ListGroup> groups;
    groups.reserve(shown.size());
    for (const std::size_t index : shown) {
        ListGroup group;
        group.key = filtered.groups[index];
        group.heading = groupHeadingText(group.key);
        const std::span<const std::uint32_t> rows = filtered.rowsOf(index);
        group.rows.assign(rows.begin(), rows.end());
        if (editing && store_.isGroupVisible(group.key))
            state.visibleGroups.insert(group.key);
        groups.push_back(std::move(group));
    }
    canvas_->setGroups(filtered.catalogue, std::move(groups), std::move(state));
    relayout();
}

bool ShortcutList::viewportEvent(QEvent* event) {
    // A new height only shows more or fewer rows; a new width places them anew.
    if (event->type() == QEvent::Resize) {
        if (viewport()->width() != laidOutWidth_)
            relayout();
        else
            materializeVisible();
    }
    return QScrollArea::viewportEvent(event);
}

void ShortcutList::relayout() {
    const int width = viewport()->width();
    laidOutWidth_ = width;
    double height = 0;
    if (showingEmpty_) {
        height = empty_->hasHeightForWidth() ? empty_->heightForWidth(width) : empty_->sizeHint().height();
        empty_->setGeometry(0, 0, width, static_cast<int>(height));
    } else {
        height = canvas_->relayout(width);
    }
    content_->resize(width, static_cast<int>(std::ceil(height)));
    materializeVisible();
    if (height != contentHeight_) {
        contentHeight_ = height;
        emit contentHeightChanged(height);
    }
}

void ShortcutList::materializeVisible() {
    if (showingEmpty_)
        return;
    const QRect visible(0, verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    // Rows built now are measured exactly; one that needs another height moves the rows below.
    if (canvas_->materialize(visible))
        relayout();
    else
        paintShownWidgetsInThisPass();
}

void ShortcutList::reveal(const QRect& rect) {
    QScrollBar* bar = verticalScrollBar();
    const int top = rect.top() - revealMargin;
    const int bottom = rect.bottom() + revealMargin;
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
}

void ShortcutList::searchAllShortcuts() {
    // Entering edit mode empties the query; put it back so the same search runs over everything.
    const std::string query = store_.query();
    store_.beginEditing();
    store_.setQuery(query);
}

} // namespace marlume
