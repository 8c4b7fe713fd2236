#pragma once

#include "ui/ListLayout.h"
#include "ui/WrappedText.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace marlume {

class CatalogueIndex;
class GroupHeading;
class ShortcutRow;

// What the canvas draws besides the groups themselves.
struct ListState {
    bool editing = false;
    double fontSize = 13;
    double rowSpacing = 4;
    bool hoverHighlight = true;
    // Per catalogue position, whether the active profile shows it, for the rows' switches (edit
    // mode only).
    std::vector<std::uint8_t> visible;
    // Groups whose every shortcut is visible, for the headings' buttons.
    std::set<std::string> visibleGroups;
};

// The content of the list: every heading and row placed in columns. With many rows it builds
// only the widgets in and near the visible part and reuses them while scrolling and filtering.
// Rows are placed by estimated text widths until they are built; then their texts are converted
// and measured, and the list is placed again if a row turned out taller or shorter.
//
// Keyboard: the list is one Tab stop. The rows, and in edit mode the headings' buttons, are its
// items in reading order (each column from top to bottom, then the next column); the arrow keys,
// Home and End move the focus between them, scrolling the item into view. Only the item the
// focus last rested on (or, when that one is out of view, the first item in view) takes Tab.
class ListCanvas : public QWidget {
    Q_OBJECT
public:
    // Above this many rows in all, widgets are built only as they come into view.
    static constexpr std::size_t eagerRowLimit = 100;
    // Shaped texts are kept for this many catalogue positions at most, the longest shaped ago
    // dropped first: enough for the rows that come and go while typing, without holding a layout
    // for every row of a long list scrolled through once.
    static constexpr std::size_t shapedItemLimit = 1000;

    explicit ListCanvas(QWidget* parent = nullptr);
    ~ListCanvas() override;

    // The groups' rows are positions in catalogue, which the canvas keeps while it shows them.
    void setGroups(std::shared_ptr<const CatalogueIndex> catalogue, std::vector<ListGroup> groups,
                   ListState state);
    // Places everything for a new width; returns the full content height.
    double relayout(double width);
    // Makes sure the widgets inside visible (plus a margin) exist, and repaints visible as one
    // area when any changed. Returns true when a row built now needs another height than it was
    // placed with: the caller lays the list out again.
    bool materialize(const QRect& visible);

    int columnCount() const { return static_cast<int>(placement_.columns.size()); }
    double contentHeight() const { return placement_.contentHeight; }
    std::size_t rowCount() const { return rowCount_; }
    bool isLazy() const { return rowCount_ > eagerRowLimit; }
    // The groups as placed in each column, by key.
    std::vector<std::vector<std::string>> columnGroups() const;
    // The row widgets showing a shortcut now.
    std::vector<ShortcutRow*> liveRows() const;
    // The row and heading widgets showing an item now, in reading order; spare widgets are kept
    // out of sight and are not among them.
    std::vector<QWidget*> itemWidgets() const;
    // How many catalogue positions hold shaped texts now.
    std::size_t shapedItemCount() const { return shapedOrder_.size(); }
    // The widget that Tab enters the list at; none while the list has no item in view.
    QWidget* tabEntry() const { return tabEntry_; }

signals:
    void editRequested(const std::string& id);
    void visibilityToggled(const std::string& id, bool visible);
    void groupVisibilityRequested(const std::string& key, bool visible);
    // The part of the canvas that should be scrolled into view.
    void revealRequested(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An item that can hold the keyboard focus: a row by its id or a heading's button by its key.
    struct FocusItem {
        bool heading = false;
        std::string key;
        bool operator==(const FocusItem&) const = default;
    };
    struct Position {
        std::size_t column = 0;
        std::size_t index = 0;
    };
    // Widgets in use, with the generation of the content they were last filled from.
    template <typename Widget>
    struct Live {
        Widget* widget = nullptr;
        unsigned generation = 0;
    };
    // Widgets of one kind by key: those in use, and those left over from the last placement that
    // are still shown and can take new content without being hidden and shown again.
    template <typename Widget>
    struct Placing {
        std::unordered_map<std::string, Live<Widget>> kept;
        std::vector<Widget*> leftOver;

        // A left-over widget to reuse, else a new one from make.
        template <typename Make>
        Widget* reuseOr(Make make) {
            if (leftOver.empty())
                return make();
            Widget* widget = leftOver.back();
            leftOver.pop_back();
            return widget;
        }
    };
    // A shortcut's texts as its row shows them, once the row has been built.
    struct ItemTexts {
        QString title;
        QString keys;
        // Shaped when measured; rows that come back as the query changes are not shaped again.
        ShapedLine shapedTitle;
        ShapedLine shapedKeys;
        bool measured = false;
        bool shaped = false;
    };
    void placeHeading(const ListEntry& entry, Placing<GroupHeading>& placing);
    // Returns false when the row was built now and measures another height than its place.
    bool placeRow(const ListEntry& entry, Placing<ShortcutRow>& placing);
    template <typename Widget>
    void releaseLeftOver(Placing<Widget>& placing, std::vector<Widget*>& spares);
    static void park(QWidget* widget);
    void estimateItems();
    void measureItem(std::uint32_t item);
    void shapeItem(std::uint32_t item);
    const std::string& rowId(const ListEntry& entry) const;
    ShortcutRow* newRow();
    GroupHeading* newHeading();
    ShortcutRow* makeRow();
    GroupHeading* makeHeading();
    // Builds spare widgets, a batch per idle turn, until there are enough to fill the area a lazy
    // list builds in any arrangement of rows and headings.
    void buildSpares();
    struct SpareCounts {
        std::size_t rows = 0;
        std::size_t headings = 0;
    };
    // How many rows and how many headings that area can hold at most.
    SpareCounts sparesWanted() const;
    // Whether the widgets in use and the spares fall short of wanted.
    bool lacksSpares(const SpareCounts& wanted) const;
    bool isFocusable(const ListEntry& entry) const;
    FocusItem itemAt(const ListEntry& entry) const;
    std::optional<Position> positionOf(const FocusItem& item) const;
    std::optional<Position> neighbour(Position from, int key) const;
    std::optional<FocusItem> itemOfWidget(const QObject* widget) const;
    QWidget* widgetFor(const FocusItem& item) const;
    void focusPosition(Position position);
    // Gives Tab to one item only; brings the focus back when the item holding it went away.
    void updateTabEntry(bool focusWasInside);
    void placeInTabOrder(QWidget* entry);

    std::shared_ptr<const CatalogueIndex> catalogue_;
    std::vector<ListGroup> groups_;
    ListState state_;
    std::shared_ptr<const RowGeometry> rowGeometry_;
    // The interface language the item texts were made in.
    bool korean_ = false;
    // By catalogue position: the widths rows are placed with (estimated until the row is built),
    // and the texts of built rows.
    std::vector<RowTextAdvances> advances_;
    std::vector<ItemTexts> texts_;
    // The positions holding shaped texts, in the order they were shaped.
    std::deque<std::uint32_t> shapedOrder_;
    ListPlacement placement_;
    std::size_t rowCount_ = 0;
    double width_ = 0;
    QRect lastVisible_;

    unsigned generation_ = 1;
    unsigned paintedGeneration_ = 0;
    std::unordered_map<std::string, Live<ShortcutRow>> rows_;
    std::unordered_map<std::string, Live<GroupHeading>> headings_;
    std::vector<ShortcutRow*> spareRows_;
    std::vector<GroupHeading*> spareHeadings_;
    QTimer* spareBuilder_;

    std::optional<FocusItem> current_;
    QWidget* tabEntry_ = nullptr;
};

} // namespace marlume
