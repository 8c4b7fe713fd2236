#pragma once

#include "shell/AutostartEntry.h"
#include "shell/PanelSizing.h"
#include "shell/QuitGuard.h"
#include "shell/TrayClickFilter.h"
#include "store/ShortcutStore.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class QScreen;
class QSessionManager;
class QSystemTrayIcon;

namespace marlume {

class KeyboardTrigger;
class SheetPanel;
class ShortcutSheet;
class StoreRefresh;

// The application's hub: owns the store, the tray item, the floating panel with its content, the
// keyboard trigger and the rules that show, place and hide the panel, and answers quit requests.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // `settings` must outlive the delegate; the store loads from them or from the document preread
    // from them.
    explicit AppDelegate(SettingsStore& settings, std::optional<PrereadDocument> preread = std::nullopt,
                         QObject* parent = nullptr);
    ~AppDelegate() override;

    // The start-up sequence: panel, subscriptions, trigger, one queued showing of the panel with
    // the tray item made in the turn after it, screen changes and the outside-click monitors.
    void finishLaunching();

    void showPanel();
    void hidePanel();
    // The tray item's action.
    void toggle();
    // A second launch asked this instance to come forward.
    void reopen() { showPanel(); }
    // The one quit path; asks first when work would be lost.
    void requestQuit();

    bool isPresented() const { return isPresented_; }
    bool statusItemVisible() const;
    // Whether the keyboard gesture may open the panel (the preference, not whether it polls now).
    bool keyboardTriggerEnabled() const;
    ShortcutStore& store() { return store_; }
    SheetPanel* panel() const { return panel_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start-up steps, in order.
    void createStatusItem();
    void createPanel();
    void followStore();
    void startKeyboardTrigger();
    void watchScreens();
    void installClickMonitors();

    void layoutPanel();
    void relayoutPanel();
    void placePanel(QScreen* screen);
    QScreen* targetScreen() const;
    void applyPreferences();
    void acceptMeasuredHeight(double height);
    void hideOnOutsidePress();
    bool isStatusItemShown() const;
    bool isMouseOverStatusItem() const;
    void statusItemActivated();
    void labelStatusItem();
    void regainFocusAfterPrompt();
    void commitData(QSessionManager& manager);
    void willTerminate();

    // Before the store, which stages and applies Start at login through it.
    AutostartEntry autostart_;
    ShortcutStore store_;
    QMenu statusMenu_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    std::unique_ptr<SheetPanel> panel_;
    // The panel's content, owned by the panel.
    ShortcutSheet* sheet_ = nullptr;
    bool clickMonitorsInstalled_ = false;
    bool isPresented_ = false;
    std::unique_ptr<StoreRefresh> storeRefresh_;
    // Screen changes, delivered one event-loop turn later; pending ones coalesce.
    QTimer screenChangeDelivery_;
    // The screen the panel was last laid out for.
    QPointer<QScreen> layoutScreen_;
    QuitGuard quitGuard_;
    std::unique_ptr<KeyboardTrigger> keyboardTrigger_;
    PanelSizing panelSizing_;
    TrayClickFilter trayClicks_;
};

} // namespace marlume
