#pragma once

#include "ui/SheetCallbacks.h"
#include "ui/SheetMeasurements.h"
#include "ui/StoreRefresh.h"

#include "ui/SheetDialog.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QBoxLayout;

namespace marlume {

class AdaptiveDialog;
struct BulkEditorActions;
class DialogOverlay;
class Glass;
class PreferencesView;
class SheetFooter;
class SheetHeader;
class ShortcutList;
class ShortcutStore;
class Sidebar;
struct AppMenuActions;
struct SheetState;

// The panel's root view: header, shortcut list and footer over a translucent backing, with the
// dialogs of the main window laid over it. It follows the store, redrawing once per event-loop
// turn however many changes the store announced, and reports the height its content needs.
//
// Its view state (which dialog is open and with what, how the sidebar is folded) is one
// SheetState value; every change goes through updateState, which then opens and closes the
// dialogs to match. A dialog closing by any path clears its part of the state.
class ShortcutSheet : public QWidget {
    Q_OBJECT
public:
    ShortcutSheet(ShortcutStore& store, SheetCallbacks callbacks, QWidget* parent = nullptr);
    ~ShortcutSheet() override;

    // Moves keyboard focus into the search field.
    void focusSearch();
    // Where the keyboard starts when the panel is shown: the open dialog on top, else the sheet
    // itself (not the search field, and never a button that Space would press).
    void focusForShowing();
    // Narrow layout: the header stacks its rows and the footer drops its status text.
    bool isCompact() const;
    bool isDialogOpen() const;

    const SheetState& state() const { return *state_; }
    // Changes the view state, then shows what it now says.
    void updateState(const std::function<void(SheetState&)>& change);
    // Opens the shortcut editor on a new shortcut of the user's own (in place of the bulk editor,
    // whose "Add One" calls this), in the filtered category or the default one.
    void startNewShortcut();
    // Opens the shortcut editor on the shortcut with that id; nothing for an unknown id.
    void editShortcut(const std::string& id);
    SheetMeasurements measurements() const { return measurements_; }

    ShortcutList* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void applyCompact();
    void applyEditing();
    // The edit-mode sidebar, made when first asked for.
    Sidebar* sidebar();
    void placeSidebarInTabOrder();
    void queryTyped(const QString& text);
    void reportMeasurements();
    void dialogsChanged(bool open);
    void applyState();
    // Shows the list or, in edit mode when asked for, the settings screen in its place.
    void showBody();
    AppMenuActions appMenuActions();
    void syncDialogs();
    AdaptiveDialog* createDialog(SheetDialog kind);
    DialogCallbacks dialogCallbacks(SheetDialog kind);
    BulkEditorActions bulkEditorActions();

    ShortcutStore& store_;
    SheetCallbacks callbacks_;
    std::unique_ptr<SheetState> state_;
    Glass* glass_;
    QWidget* body_;
    SheetHeader* header_;
    Sidebar* sidebar_ = nullptr;
    QWidget* sidebarDivider_;
    // Sidebar, divider and the list or the settings screen, side by side.
    QBoxLayout* bodyRow_ = nullptr;
    ShortcutList* list_;
    SheetFooter* footer_;
    PreferencesView* preferences_ = nullptr;
    DialogOverlay* overlay_;
    StoreRefresh storeRefresh_;
    bool lastEditing_ = false;
    SheetMeasurements measurements_;
    std::optional<double> reportedHeight_;
};

} // namespace marlume
