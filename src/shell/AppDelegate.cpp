#include "shell/AppDelegate.h"

#include "shell/KeyboardTrigger.h"
#include "shell/QuitAlert.h"
#include "shell/SheetPanel.h"
#include "shell/StatusIcon.h"
#include "ui/Localized.h"
#include "ui/ShortcutSheet.h"
#include "ui/StoreRefresh.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QWidget>

namespace marlume {

namespace {

bool isMousePress(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        return true;
    default:
        return false;
    }
}

// The widget or one of its owners (popups keep the widget that opened them as parent) is `ancestor`.
bool belongsTo(const QWidget* widget, const QWidget* ancestor) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

AppDelegate::AppDelegate(SettingsStore& settings, std::optional<PrereadDocument> preread, QObject* parent)
    : QObject(parent)
    , autostart_(AutostartEntry::forCurrentUser())
    , store_(settings, std::move(preread))
    , quitGuard_(
          store_, [this](const QuitPrompt& prompt) { return runQuitAlert(prompt, panel_.get()); },
          [this] { showPanel(); }) {
    store_.setLoginStartup(&autostart_);
    screenChangeDelivery_.setSingleShot(true);
    screenChangeDelivery_.setInterval(0);
}

AppDelegate::~AppDelegate() {
    willTerminate();
}

void AppDelegate::finishLaunching() {
    createPanel();
    followStore();
    startKeyboardTrigger();
    // The tray item is made in the turn after the panel is shown: drawing its icon and docking it
    // with the tray host take longer than anything else the panel waits for before it can map.
    QTimer::singleShot(0, this, [this] {
        showPanel();
        QTimer::singleShot(0, this, &AppDelegate::createStatusItem);
    });
    watchScreens();
    installClickMonitors();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppDelegate::commitData, Qt::DirectConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::willTerminate);
}

void AppDelegate::createStatusItem() {
    statusItem_ = std::make_unique<QSystemTrayIcon>(statusIcon());
    statusItem_->setToolTip(localizedText("Marlume", "마를룸 · Marlume"));
    QAction* quit = statusMenu_.addAction(localizedText("Quit Marlume", "마를룸 종료"));
    connect(quit, &QAction::triggered, this, &AppDelegate::requestQuit, Qt::QueuedConnection);
    statusItem_->setContextMenu(&statusMenu_);
    connect(statusItem_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    statusItemActivated();
                }
            });
    statusItem_->setVisible(store_.showsMenuBarIcon());
    labelStatusItem();
}

// The hidden panel with the main window's content.
void AppDelegate::createPanel() {
    panel_ = std::make_unique<SheetPanel>();
    panel_->setDismiss([this] { hidePanel(); });
    connect(panel_.get(), &SheetPanel::deactivated, this, &AppDelegate::hideOnOutsidePress);
    auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), panel_.get());
    connect(quitShortcut, &QShortcut::activated, this, &AppDelegate::requestQuit, Qt::QueuedConnection);
    SheetCallbacks callbacks;
    callbacks.close = [this] { hidePanel(); };
    // At once, so that the panel's new size and the list it fits are drawn in one frame.
    callbacks.measuredHeight = [this](double height) { acceptMeasuredHeight(height); };
    callbacks.editorDirtyChanged = [this](bool dirty) { quitGuard_.setEditorDirty(dirty); };
    callbacks.quit = [this] {
        QMetaObject::invokeMethod(this, &AppDelegate::requestQuit, Qt::QueuedConnection);
    };
    sheet_ = new ShortcutSheet(store_, std::move(callbacks));
    panel_->setContent(sheet_);
}

// Preferences and the panel's size follow the store, one turn after it announces a change.
void AppDelegate::followStore() {
    storeRefresh_ = std::make_unique<StoreRefresh>(store_, this, [this] { applyPreferences(); });
}

void AppDelegate::startKeyboardTrigger() {
    keyboardTrigger_ = std::make_unique<KeyboardTrigger>();
    keyboardTrigger_->setEnabled(store_.currentPreferences().shortcutEnabled);
    keyboardTrigger_->start();
    connect(keyboardTrigger_.get(), &KeyboardTrigger::fired, this, [this] {
        if (!isPresented_) {
            showPanel();
        }
    });
}

// Screen changes re-place the panel one turn later, once for a burst.
void AppDelegate::watchScreens() {
    connect(&screenChangeDelivery_, &QTimer::timeout, this, &AppDelegate::layoutPanel);
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, &screenChangeDelivery_, qOverload<>(&QTimer::start));
        connect(screen, &QScreen::availableGeometryChanged, &screenChangeDelivery_,
                qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        screenChangeDelivery_.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &screenChangeDelivery_, qOverload<>(&QTimer::start));
    connect(qApp, &QGuiApplication::primaryScreenChanged, &screenChangeDelivery_,
            qOverload<>(&QTimer::start));
}

// Presses anywhere on the display, then presses in this application's own windows.
void AppDelegate::installClickMonitors() {
    connect(keyboardTrigger_.get(), &KeyboardTrigger::rawButtonPressed, this, [this] {
        // Presses in our own windows are the application filter's to judge.
        if (QApplication::widgetAt(QCursor::pos()) == nullptr) {
            hideOnOutsidePress();
        }
    });
    qApp->installEventFilter(this);
    clickMonitorsInstalled_ = true;
}

void AppDelegate::showPanel() {
    keyboardTrigger_->stop();
    layoutPanel();
    // Placing the hidden panel laid its content out, which may have measured another height:
    // place it again, so it is mapped at its final size instead of resizing right after.
    if (!panel_->isVisible())
        layoutPanel();
    isPresented_ = true;
    sheet_->focusForShowing();
    panel_->present();
}

void AppDelegate::hidePanel() {
    isPresented_ = false;
    panel_->hide();
    keyboardTrigger_->start();
}

void AppDelegate::toggle() {
    if (isPresented_) {
        hidePanel();
    } else {
        showPanel();
    }
}

void AppDelegate::requestQuit() {
    if (quitGuard_.mayQuit()) {
        QCoreApplication::quit();
        return;
    }
    regainFocusAfterPrompt();
}

void AppDelegate::regainFocusAfterPrompt() {
    // A window manager keeps the focus it gave the closed prompt: take the keyboard back.
    if (isPresented_) {
        panel_->present();
    }
}

void AppDelegate::layoutPanel() {
    layoutScreen_ = targetScreen();
    placePanel(layoutScreen_);
}

void AppDelegate::relayoutPanel() {
    // While the panel is shown, store changes and measured heights come with every keystroke that
    // changes the list, and the panel stays on the screen its last layout chose: finding the tray
    // item's screen again would ask the display server where the item is, twice per keystroke.
    // Opening the panel, screen changes and showing or hiding the tray item choose it afresh.
    if (isPresented_ && layoutScreen_ != nullptr) {
        placePanel(layoutScreen_);
    } else {
        layoutPanel();
    }
}

void AppDelegate::placePanel(QScreen* screen) {
    if (screen == nullptr) {
        return;
    }
    const PanelSize size = panelSizing_.sizeFor(preferredPanelSize(store_), store_.editing());
    const QRect frame = panelFrame(screen->availableGeometry(), size);
    if (panel_->geometry() != frame) {
        panel_->place(frame);
    }
}

QScreen* AppDelegate::targetScreen() const {
    QScreen* screen = nullptr;
    if (isStatusItemShown()) {
        screen = QGuiApplication::screenAt(statusItem_->geometry().center());
    } else if (!isPresented_) {
        screen = QGuiApplication::screenAt(QCursor::pos());
    } else {
        screen = panel_->screen();
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr && !QGuiApplication::screens().isEmpty()) {
        screen = QGuiApplication::screens().constFirst();
    }
    return screen;
}

void AppDelegate::applyPreferences() {
    const bool showStatus = store_.showsMenuBarIcon();
    // Before the tray item is made there is nothing to follow: it is made as the store says.
    const bool statusChanged = statusItem_ != nullptr && statusItem_->isVisible() != showStatus;
    if (statusChanged) {
        statusItem_->setVisible(showStatus);
    }
    keyboardTrigger_->setEnabled(store_.currentPreferences().shortcutEnabled);
    if (statusChanged) {
        layoutPanel();
    } else {
        relayoutPanel();
    }
}

void AppDelegate::acceptMeasuredHeight(double height) {
    if (panelSizing_.acceptMeasuredHeight(height) && isPresented_) {
        relayoutPanel();
    }
}

void AppDelegate::hideOnOutsidePress() {
    if (isPresented_ && !quitGuard_.promptActive() && !isMouseOverStatusItem()) {
        // Where the tray item's place is unknown, this press may be the start of a click on it.
        if (statusItemVisible() && !isStatusItemShown()) {
            const QPoint at = QCursor::pos();
            if (trayClicks_.pressIsOnItem(at)) {
                return;
            }
            trayClicks_.pressHidPanel(at, TrayClickFilter::Clock::now());
        }
        hidePanel();
    }
}

void AppDelegate::statusItemActivated() {
    if (trayClicks_.activationEndsHidingPress(QCursor::pos(), TrayClickFilter::Clock::now())) {
        return;
    }
    toggle();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Qt creates the tray item's widget once a tray host takes the item, possibly later.
    if (event->type() == QEvent::Show && watched->inherits("QSystemTrayIconSys")) {
        labelStatusItem();
    }
    if (isMousePress(event) && watched->isWidgetType() && isPresented_ && !quitGuard_.promptActive()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (!belongsTo(widget, panel_.get()) && !isMouseOverStatusItem()) {
            hidePanel();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool AppDelegate::statusItemVisible() const {
    return statusItem_ != nullptr && statusItem_->isVisible();
}

bool AppDelegate::keyboardTriggerEnabled() const {
    return keyboardTrigger_ != nullptr && keyboardTrigger_->isEnabled();
}

// A tray item only has a place on screen once a tray host has embedded it; before that (or on a
// desktop without a tray) it counts as hidden for placing the panel and for the click rules.
bool AppDelegate::isStatusItemShown() const {
    return statusItem_ != nullptr && statusItem_->isVisible() && !statusItem_->geometry().isEmpty();
}

bool AppDelegate::isMouseOverStatusItem() const {
    return isStatusItemShown() && statusItem_->geometry().contains(QCursor::pos());
}

// QSystemTrayIcon has no accessible name of its own; the tray host embeds a widget of Qt's that
// carries it.
void AppDelegate::labelStatusItem() {
    const QString name = localizedText("Marlume menu", "마를룸 메뉴");
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys")) {
            widget->setAccessibleName(name);
        }
    }
}

void AppDelegate::commitData(QSessionManager& manager) {
    // Without permission to interact, staged changes stay unsaved and the saved ones untouched.
    if (manager.allowsInteraction()) {
        const bool mayQuit = quitGuard_.mayQuit();
        manager.release();
        if (!mayQuit) {
            manager.cancel();
            regainFocusAfterPrompt();
        }
    }
}

void AppDelegate::willTerminate() {
    if (keyboardTrigger_) {
        keyboardTrigger_->stop();
        disconnect(keyboardTrigger_.get(), &KeyboardTrigger::rawButtonPressed, this, nullptr);
    }
    if (clickMonitorsInstalled_) {
        qApp->removeEventFilter(this);
        clickMonitorsInstalled_ = false;
    }
}

} // namespace marlume
