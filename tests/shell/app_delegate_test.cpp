#include "shell/AppDelegate.h"
#include "shell/SheetPanel.h"
#include "store/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using marlume::AppDelegate;

// The delegate on the offscreen platform: no tray host, no X display, one screen.
class AppDelegateTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        settings_ = std::make_unique<marlume::MemorySettingsStore>();
        delegate_ = std::make_unique<AppDelegate>(*settings_);
        delegate_->finishLaunching();
    }
    void cleanup() {
        delegate_.reset();
        settings_.reset();
    }

    void panelShowsOnceAfterLaunchAtTopRight() {
        // Queued, not shown inside the start-up sequence itself.
        QVERIFY(!delegate_->isPresented());
        QTRY_VERIFY(delegate_->isPresented());
        QVERIFY(delegate_->panel()->isVisible());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = delegate_->panel()->geometry();
        QCOMPARE(frame.right(), available.right() - 12);
        QCOMPARE(frame.top(), available.top() + 6);
        QVERIFY(frame.width() <= available.width() - 24);
        QVERIFY(frame.height() <= available.height() - 24);
    }

    void toggleHidesAndShows() {
        QTRY_VERIFY(delegate_->isPresented());
        delegate_->toggle();
        QVERIFY(!delegate_->isPresented());
        QVERIFY(!delegate_->panel()->isVisible());
        delegate_->toggle();
        QVERIFY(delegate_->isPresented());
        QVERIFY(delegate_->panel()->isVisible());
    }

    void escapeHidesPanel() {
        QTRY_VERIFY(delegate_->isPresented());
        QTest::keyClick(delegate_->panel(), Qt::Key_Escape);
        QVERIFY(!delegate_->isPresented());
        QVERIFY(!delegate_->panel()->isVisible());
    }

    void reopenShowsEvenWhenShown() {
        QTRY_VERIFY(delegate_->isPresented());
        delegate_->reopen();
        QVERIFY(delegate_->isPresented());
        delegate_->hidePanel();
        delegate_->reopen();
        QVERIFY(delegate_->panel()->isVisible());
    }

    void storeChangeRelaysPanelOneTurnLater() {
        QTRY_VERIFY(delegate_->isPresented());
        const QRect before = delegate_->panel()->geometry();
        delegate_->store().beginEditing();
        // The delivery waits for the next turn of the event loop.
        QCOMPARE(delegate_->panel()->geometry(), before);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect expected = marlume::panelFrame(available, {940, 780});
        QTRY_COMPARE(delegate_->panel()->geometry(), expected);
    }

    void hidingTheTrayItemFollowsPreferencesBeforeSave() {
        QTRY_VERIFY(delegate_->isPresented());
        marlume::AppPreferences preferences = delegate_->store().currentPreferences();
        preferences.showMenuBarIcon = false;
        delegate_->store().updatePreferences(preferences);
        QTRY_VERIFY(!delegate_->statusItemVisible());
        preferences.showMenuBarIcon = true;
        delegate_->store().updatePreferences(preferences);
        QTRY_VERIFY(delegate_->statusItemVisible());
    }

    void keyboardTriggerFollowsPreferencesBeforeSave() {
        QTRY_VERIFY(delegate_->isPresented());
        QVERIFY(delegate_->keyboardTriggerEnabled());
        marlume::AppPreferences preferences = delegate_->store().currentPreferences();
        preferences.shortcutEnabled = false;
        delegate_->store().updatePreferences(preferences);
        QTRY_VERIFY(!delegate_->keyboardTriggerEnabled());
        // Revert brings back the saved setting, and the trigger with it.
        delegate_->store().revertChanges();
        QTRY_VERIFY(delegate_->keyboardTriggerEnabled());
    }

private:
    std::unique_ptr<marlume::MemorySettingsStore> settings_;
    std::unique_ptr<AppDelegate> delegate_;
};

QTEST_MAIN(AppDelegateTest)
#include "app_delegate_test.moc"
