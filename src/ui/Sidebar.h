#pragma once

#include "ui/SidebarGroup.h"

#include <QMenu>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace marlume {

class CatalogueIndex;
class ShortcutStore;
class SidebarEntry;
class SidebarGroup;
struct SheetState;

// Changes the sheet's view state and then shows what it says (ShortcutSheet::updateState).
using SheetStateUpdate = std::function<void(const std::function<void(SheetState&)>&)>;

// The left column of edit mode: the profile's name, the category filters grouped by app group
// (Built-in first), the actions on the whole profile and the way to the settings screen. It reads
// the store and the sheet's view state, and changes them through the store's operations and
// updateState.
class Sidebar : public QScrollArea {
    Q_OBJECT
public:
    // Above this many filter entries in all, entries are built only as they scroll into view.
    static constexpr std::size_t eagerEntryLimit = 100;

    static int sidebarWidth(bool korean);

    Sidebar(ShortcutStore& store, const SheetState& state, SheetStateUpdate updateState,
            QWidget* parent = nullptr);

    // Re-reads the store and the view state: the profile name, the groups and their folding,
    // which entry is selected.
    void refresh();

    const std::vector<SidebarGroup*>& collectionGroups() const { return collections_; }
    SidebarGroup* collectionGroup(const std::string& name) const;
    bool isLazy() const { return lazy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct CollectionOutline {
        std::string name;
        QString title;
        std::vector<SidebarFilter> filters;
        bool operator==(const CollectionOutline& other) const = default;
    };

    void refreshCollections();
    void rebuildCollections(std::vector<CollectionOutline> outlines);
    void materializeVisible();
    void scheduleMaterialize();
    void chooseFilter(const std::optional<std::string>& value);
    void showCollectionMenu(const std::string& name, const QPoint& globalPosition);
    void showCategoryMenu(const std::string& key, const QPoint& globalPosition);
    void popUp(QMenu* menu, const QPoint& globalPosition);
    SidebarEntry* addActionEntry(const QString& text, const char* objectName, std::function<void()> action);

    ShortcutStore& store_;
    const SheetState& state_;
    SheetStateUpdate updateState_;
    QWidget* content_;
    QVBoxLayout* layout_;
    QLineEdit* profileName_;
    SidebarGroup* builtIn_;
    QVBoxLayout* collectionsLayout_;
    std::vector<SidebarGroup*> collections_;
    std::vector<CollectionOutline> outlines_;
    std::shared_ptr<const CatalogueIndex> catalogue_;
    SidebarEntry* selectAll_ = nullptr;
    SidebarEntry* deselectAll_ = nullptr;
    SidebarEntry* bulk_ = nullptr;
    SidebarEntry* settings_ = nullptr;
    QPointer<QMenu> menu_;
    bool lazy_ = false;
    bool materializeQueued_ = false;
};

} // namespace marlume
