#pragma once

#include "ui/ListLayout.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace marlume {

class GroupHeading;
class ShortcutRow;

// What the canvas draws besides the groups themselves.
struct ListState {
    bool editing = false;
    double fontSize = 13;
    double rowSpacing = 4;
    bool hoverHighlight = true;
    // The active profile's visible ids, for the rows' switches.
    std::set<std::string> visible;
    // Groups whose every shortcut is visible, for the headings' buttons.
    std::set<std::string> visibleGroups;
};

// The content of the list: every heading and row placed in columns. With many rows it builds
// only the widgets in and near the visible part and reuses them while scrolling.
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

    explicit ListCanvas(QWidget* parent = nullptr);
    ~ListCanvas() override;

    void setGroups(std::vector<ListGroup> groups, ListState state);
    // Places everything for a new width; returns the full content height.
    double relayout(double width);
    // Makes sure the widgets inside visible (plus a margin) exist.
    void materialize(const QRect& visible);

    int columnCount() const { return static_cast<int>(placement_.columns.size()); }
    double contentHeight() const { return placement_.contentHeight; }
    std::size_t rowCount() const { return rowCount_; }
    bool isLazy() const { return rowCount_ > eagerRowLimit; }
    // The groups as placed in each column, by key.
    std::vector<std::vector<std::string>> columnGroups() const;
    // The row widgets that currently exist and are shown.
    std::vector<ShortcutRow*> liveRows() const;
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
    void placeHeading(const ListEntry& entry, std::unordered_map<std::string, Live<GroupHeading>>& kept);
    void placeRow(const ListEntry& entry, std::unordered_map<std::string, Live<ShortcutRow>>& kept);
    // Text shaping is the costly part of measuring; texts come back on every refresh.
    using Measure = double (RowGeometry::*)(const QString&) const;
    double cachedAdvance(QHash<QString, double>& cache, const QString& text, Measure measure) const;
    ShortcutRow* newRow();
    GroupHeading* newHeading();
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

    std::vector<ListGroup> groups_;
    ListState state_;
    std::shared_ptr<const RowGeometry> rowGeometry_;
    // One-line advances of titles and of keys, each in its own font.
    QHash<QString, double> titleAdvances_;
    QHash<QString, double> keysAdvances_;
    ListPlacement placement_;
    std::size_t rowCount_ = 0;
    double width_ = 0;
    QRect lastVisible_;

    unsigned generation_ = 1;
    std::unordered_map<std::string, Live<ShortcutRow>> rows_;
    std::unordered_map<std::string, Live<GroupHeading>> headings_;
    std::vector<ShortcutRow*> spareRows_;
    std::vector<GroupHeading*> spareHeadings_;

    std::optional<FocusItem> current_;
    QWidget* tabEntry_ = nullptr;
};

} // namespace marlume
