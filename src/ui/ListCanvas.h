#pragma once

#include "ui/ListLayout.h"

#include <QHash>
#include <QWidget>

#include <memory>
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

signals:
    void visibilityToggled(const std::string& id, bool visible);
    void groupVisibilityRequested(const std::string& key, bool visible);

private:
    // Widgets in use, with the generation of the content they were last filled from.
    template <typename Widget>
    struct Live {
        Widget* widget = nullptr;
        unsigned generation = 0;
    };
    void placeHeading(const ListEntry& entry, std::unordered_map<std::string, Live<GroupHeading>>& kept);
    void placeRow(const ListEntry& entry, std::unordered_map<std::string, Live<ShortcutRow>>& kept);
    // Text shaping is the costly part of measuring; texts come back on every refresh.
    double cachedAdvance(const QString& text);
    ShortcutRow* newRow();
    GroupHeading* newHeading();

    std::vector<ListGroup> groups_;
    ListState state_;
    std::shared_ptr<const RowGeometry> rowGeometry_;
    QHash<QString, double> advances_;
    ListPlacement placement_;
    std::size_t rowCount_ = 0;
    double width_ = 0;
    QRect lastVisible_;

    unsigned generation_ = 1;
    std::unordered_map<std::string, Live<ShortcutRow>> rows_;
    std::unordered_map<std::string, Live<GroupHeading>> headings_;
    std::vector<ShortcutRow*> spareRows_;
    std::vector<GroupHeading*> spareHeadings_;
};

} // namespace marlume
