#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace marlume {

class SidebarEntry;
class SidebarGroupLabel;

// One filter entry of the sidebar: the category filter it sets (a group key, or none for "All")
// and its label.
struct SidebarFilter {
    std::optional<std::string> value;
    QString label;

    bool operator==(const SidebarFilter& other) const { return value == other.value && label == other.label; }
};

// A collapsible group of the sidebar: its label, then its filter entries, or a note when it has
// none. Entries are built on request (materialize) in order, so a long sidebar builds only what
// scrolls into view; once built they stay.
class SidebarGroup : public QWidget {
    Q_OBJECT
public:
    // Space between two entries of a group.
    static constexpr int entrySpacing = 2;

    // entryMenus: whether each entry offers a context menu (entryMenuRequested).
    SidebarGroup(const QString& title, std::vector<SidebarFilter> filters, bool entryMenus,
                 QWidget* parent = nullptr);

    SidebarGroupLabel* label() const { return label_; }
    const std::vector<SidebarFilter>& filters() const { return filters_; }
    void setExpanded(bool expanded);
    bool isExpanded() const;
    // Marks the entry for `value` selected; with `active` false, none.
    void setSelection(bool active, const std::optional<std::string>& value);

    // Builds the entries whose top lies above `bottom`, in this group's coordinates.
    void materialize(int bottom);
    void materializeAll();
    std::size_t builtCount() const { return entries_.size(); }
    // The entry at that position, or nullptr while it is not built.
    SidebarEntry* entry(std::size_t index) const;
    // The last widget of the group that keyboard focus can reach, for the sidebar's tab order.
    QWidget* lastFocusable() const;

signals:
    void toggleRequested();
    void filterChosen(const std::optional<std::string>& value);
    void entryMenuRequested(const std::string& key, const QPoint& globalPosition);

private:
    std::vector<SidebarFilter> filters_;
    bool entryMenus_;
    SidebarGroupLabel* label_;
    QWidget* column_;
    QLabel* emptyNote_ = nullptr;
    std::vector<SidebarEntry*> entries_;
    bool selectionActive_ = false;
    std::optional<std::string> selectedValue_;
};

} // namespace marlume
