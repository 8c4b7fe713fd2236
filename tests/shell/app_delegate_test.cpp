#include "shell/AppDelegate.h"
#include "shell/SheetPanel.h"
#include "store/CatalogueIndex.h"
#include "store/SettingsStore.h"
#include "store/ShortcutStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using marlume::AppDelegate;

namespace {

// Keeps the size a widget had when it was shown and every size it takes afterwards.
class SizeRecorder : public QObject {
public:
    explicit SizeRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show || (event->type() == QEvent::Resize && widget->isVisible()))
            sizes.push_back(widget->size());
        return false;
    }
};

} // namespace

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

    // The panel is mapped at the size its content measures, not at an estimate it leaves a
    // moment later. Few rows, so that neither size is cut to the screen.
    void panelIsMappedAtItsFinalSize_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("three rows") << 3;
        QTest::newRow("nine rows") << 9;
    }
    void panelIsMappedAtItsFinalSize() {
        QFETCH(int, rows);
        delegate_.reset();
        settings_ = std::make_unique<marlume::MemorySettingsStore>();
        {
            marlume::ShortcutStore store(*settings_);
            store.beginEditing();
            store.hideAllShortcuts();
            const auto catalogue = store.catalogue();
            for (int row = 0; row < rows; ++row)
                store.setShortcutVisible(catalogue->items.at(static_cast<std::size_t>(row)).id, true);
            QVERIFY(store.save());
        }
        delegate_ = std::make_unique<AppDelegate>(*settings_);
        delegate_->finishLaunching();
        const SizeRecorder recorder(delegate_->panel());
        QTRY_VERIFY(delegate_->isPresented());
        // Every queued layout and measurement runs.
        QTest::qWait(200);
        QVERIFY(!recorder.sizes.empty());
        const QSize mapped = recorder.sizes.front();
        QCOMPARE(delegate_->panel()->size(), mapped);
        QVERIFY(mapped.height() < QGuiApplication::primaryScreen()->availableGeometry().height() - 24);
        for (const QSize& size : recorder.sizes)
            QCOMPARE(size, mapped);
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

    // The tray item is made after the panel is first shown: a preference changed before that is
    // the one it is made with, and it follows later changes.
    void trayItemMadeAfterThePanelFollowsEarlierPreferences() {
        marlume::AppPreferences preferences = delegate_->store().currentPreferences();
        preferences.showMenuBarIcon = false;
        delegate_->store().updatePreferences(preferences);
        QTRY_VERIFY(delegate_->isPresented());
        QTest::qWait(50);
        QVERIFY(!delegate_->statusItemVisible());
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
