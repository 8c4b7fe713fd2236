// The app menu's Settings… and Privacy Policy… items, the Reset All Settings confirmation and the
// privacy notice with its optional online link.

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "support/SheetHarness.h"
#include "ui/AdaptiveDialog.h"
#include "ui/DialogOverlay.h"
#include "ui/EditBar.h"
#include "ui/PreferencesView.h"
#include "ui/PrivacyNotice.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetState.h"
#include "ui/ShortcutList.h"
#endif

using namespace marlume;
using namespace marlume::test;

// Stands in for the browser: records what QDesktopServices was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Calls are kept in the order they arrive, so comparing the whole list with one expected URL
    // also proves that the link was opened exactly once.
    QList<QUrl> opened;
public slots:
    // This has to be a slot: QDesktopServices finds the handler by its name in the meta-object and
    // passes it the QUrl. Renaming it means changing the string given to setUrlHandler as well.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Raises the state flag that shows the dialog, then looks the widget up by object name without
// letting events run, so updateState has to build the dialog before it returns. Any kind other
// than Privacy raises the reset flag; a further kind needs its own branch. The result is null when
// no widget has that name.
QWidget* openDialog(SheetHarness& harness, SheetDialog kind, const char* name) {
    harness.sheet->updateState([kind](SheetState& state) {
        if (kind == SheetDialog::Privacy)
            state.showingPrivacy = true;
        else
            state.confirmingReset = true;
    });
    return harness.sheet->findChild<QWidget*>(QString::fromLatin1(name));
}

// Gathers the texts of the labels that share one object name, in the order findChildren meets
// them. The callers compare the list in order and index into it, so the order in which the notice
// holds its labels matters.
QStringList texts(QWidget* dialog, const char* name) {
    QStringList result;
    for (QLabel* label : dialog->findChildren<QLabel*>(QString::fromLatin1(name)))
        result << label->text();
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests drive a whole sheet through SheetHarness, or build the privacy
// notice alone where just its link matters. A settle() stands before a check that needs the sheet
// to have caught up with the store.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void appMenuOffersSettingsPrivacyAndQuitInOrder_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("English") << false << QStringList{"Settings…", "Privacy Policy…", "Quit Marlume"};
        QTest::newRow("Korean") << true << QStringList{"시스템 설정…", "개인정보처리방침…", "마를룸 종료"};
    }
    void appMenuOffersSettingsPrivacyAndQuitInOrder() {
        QFETCH(bool, korean);
        // Declared before the harness, so the language is in force when the sheet builds its texts
        // and still is while the sheet is destroyed.
        const LanguageScope language(korean);
        SheetHarness harness;
        QStringList items;
        // The whole menu is collected, not just the expected items. An extra action, or a
        // separator with its empty text, would make the list longer and fail the comparison.
        for (QAction* action : child<QToolButton>(harness.sheet, "app-menu")->menu()->actions())
            items << action->text();
        QTEST(items, "items");
    }

    void settingsItemOpensEditModeOnTheSettingsScreen() {
        SheetHarness harness;
        harness.store->setQuery("copy");
        settle();
        child<QToolButton>(harness.sheet, "app-menu")
            ->menu()
            ->findChild<QAction*>("open-settings")
            ->trigger();
        settle();
        QVERIFY(harness.store->editing());
        QCOMPARE(harness.store->query(), std::string());
        QVERIFY(harness.sheet->state().showingSettings);
        QVERIFY(child<PreferencesView>(harness.sheet, "preferences-view")->isVisible());
        QVERIFY(harness.sheet->findChild<QWidget*>("settings-content")->isVisible());
        QVERIFY(!child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        // Showing the settings must not itself stage anything: Done is disabled while changes are
        // unsaved, and the click below would then do nothing.
        QVERIFY(!harness.store->hasUnsavedChanges());

        // Done (nothing unsaved) goes back to browsing, and the next visit starts on the list.
        QTest::mouseClick(child<QPushButton>(harness.sheet, "done-editing"), Qt::LeftButton);
        settle();
        QVERIFY(!harness.store->editing());
        QVERIFY(!harness.sheet->state().showingSettings);
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        // Edit mode is entered through the store here, not through the menu item, so a settings
        // flag left over from the first visit would show the settings again.
        harness.store->beginEditing();
        settle();
        QVERIFY(child<ShortcutList>(harness.sheet, "shortcut-list")->isVisible());
        QVERIFY(!child<PreferencesView>(harness.sheet, "preferences-view")->isVisible());
    }

    void privacyItemOpensTheNotice() {
        SheetHarness harness;
        child<QToolButton>(harness.sheet, "app-menu")->menu()->findChild<QAction*>("open-privacy")->trigger();
        QVERIFY(harness.sheet->state().showingPrivacy);
        QVERIFY(harness.sheet->findChild<QWidget*>("privacy-notice"));
        QVERIFY(!harness.store->editing());
    }

    void resetConfirmationTexts_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reset");
        QTest::newRow("English") << false << "Reset all settings?"
                                 << "Click Save to confirm the reset. Until then, Revert Changes restores "
                                    "your saved settings."
                                 << "Reset All";
        QTest::newRow("Korean") << true << "모든 설정을 초기화할까요?"
                                << "‘저장’을 눌러야 확정됩니다. 저장 전에는 ‘변경 취소’로 복구할 수 있습니다."
                                << "모두 초기화";
    }
    void resetConfirmationTexts() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        QWidget* dialog = openDialog(harness, SheetDialog::ResetConfirmation, "reset-confirmation");
        QVERIFY(dialog);
        QTEST(dialog->findChild<QLabel*>("dialog-title")->text(), "title");
        QTEST(dialog->findChild<QLabel*>("reset-note")->text(), "note");
        QTEST(dialog->findChild<QPushButton*>("reset-confirm")->text(), "reset");
        // 430 is the dialog's full width, which it gets while the space offered is at least 462
        // wide: the size rule keeps 32 back, and a narrower sheet would squeeze the dialog.
        QCOMPARE(child<DialogOverlay>(harness.sheet, "dialog-overlay")
                     ->dialog(SheetDialog::ResetConfirmation)
                     ->width(),
                 430);
    }

    // Reset All stages the defaults and leaves edit mode on with the unsaved notice; Cancel and
    // Escape change nothing. Return does not answer Reset All.
    void resetConfirmationEndsOnEveryPath_data() {
        // The path is the object name of the button to click, except for "escape", which the test
        // turns into a key press.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reset");
        QTest::newRow("Reset All") << "reset-confirm" << true;
        QTest::newRow("Cancel") << "reset-cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void resetConfirmationEndsOnEveryPath() {
        QFETCH(QString, path);
        QFETCH(bool, reset);
        SheetHarness harness;
        // The renamed profile is saved so that the saved settings differ from the defaults. With
        // an untouched store, a reset and a cancelled reset would leave equal configurations, and
        // the comparisons below could not tell them apart.
        harness.store->renameActiveProfile("Writing");
        harness.store->save();
        harness.store->setQuery("copy");
        settle();
        // A copy, taken after the save and before the dialog opens, to compare with once the
        // dialog has closed. pending() must still hold a value here, so edit mode has to outlast
        // the save.
        const ShortcutConfiguration before = *harness.store->pending();
        QWidget* dialog = openDialog(harness, SheetDialog::ResetConfirmation, "reset-confirmation");
        QVERIFY(dialog);
        // Return is sent to Cancel, and the confirmation must stay open: the key presses neither
        // button.
        QTest::keyClick(dialog->findChild<QPushButton*>("reset-cancel"), Qt::Key_Return);
        QVERIFY(harness.sheet->state().confirmingReset);
        if (path == "escape")
            QTest::keyClick(dialog->findChild<QPushButton*>("reset-confirm"), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(path), Qt::LeftButton);
        settle();
        QVERIFY(!harness.sheet->state().confirmingReset);
        QVERIFY(!child<DialogOverlay>(harness.sheet, "dialog-overlay")->anyOpen());
        // The Escape that ends the dialog must not travel on to the sheet, where it would close
        // the panel.
        QCOMPARE(harness.closes, 0);
        QCOMPARE(harness.store->resetPending(), reset);
        QVERIFY(harness.store->editing());
        if (reset) {
            QCOMPARE(*harness.store->pending(), defaultConfiguration());
            QCOMPARE(harness.store->query(), std::string());
            // Staged defaults count as unsaved, so Done is blocked until Save or Revert Changes.
            QVERIFY(!child<QPushButton>(harness.sheet, "done-editing")->isEnabled());
            QCOMPARE(child<QLabel>(harness.sheet, "footer-status")->text(),
                     QString("Unsaved changes · Save applies to all profiles."));
        } else {
            QCOMPARE(*harness.store->pending(), before);
            QCOMPARE(harness.store->query(), std::string("copy"));
            QVERIFY(!harness.store->hasUnsavedChanges());
        }
    }

    void privacyLinkOnlyForHttpsWithAHost_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("linked");
        QTest::newRow("none") << "" << false;
        QTest::newRow("https with host") << "https://example.com/privacy" << true;
        QTest::newRow("https with port and query") << "https://example.com:8443/p?lang=ko" << true;
        QTest::newRow("http") << "http://example.com/privacy" << false;
        // QUrl turns the scheme to lower case when parsing, so refusing this row takes a rule that
        // looks at the address as written.
        QTest::newRow("scheme in capitals") << "HTTPS://example.com/privacy" << false;
        // This parses with an empty host: the third slash already starts the path.
        QTest::newRow("no host") << "https:///privacy" << false;
        QTest::newRow("scheme only") << "https:" << false;
        QTest::newRow("not a URL") << "https://exa mple.com" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    void privacyLinkOnlyForHttpsWithAHost() {
        QFETCH(QString, address);
        QFETCH(bool, linked);
        QCOMPARE(privacyPolicyLink(address).has_value(), linked);
        DialogCallbacks callbacks{[] {}, [](bool) {}};
        std::unique_ptr<AdaptiveDialog> notice(makePrivacyNotice(address, callbacks));
        QPushButton* link = notice->findChild<QPushButton*>("privacy-link");
        // Without an acceptable address the button is left out of the notice altogether, not just
        // hidden or disabled.
        QCOMPARE(link != nullptr, linked);
        if (link != nullptr)
            QCOMPARE(link->text(), QString("View Privacy Policy Online"));
    }

    void privacyLinkOpensTheBrowserAndKeepsTheNoticeOpen() {
        UrlRecorder browser;
        // From here on Qt hands https addresses to the recorder, in the whole process, so the
        // click below starts no browser.
        QDesktopServices::setUrlHandler("https", &browser, "open");
        int dismissals = 0;
        DialogCallbacks callbacks{[&dismissals] { ++dismissals; }, [](bool) {}};
        std::unique_ptr<AdaptiveDialog> notice(makePrivacyNotice("https://example.com/privacy", callbacks));
        QTest::mouseClick(notice->findChild<QPushButton*>("privacy-link"), Qt::LeftButton);
        // Removed before the checks, because a failed QCOMPARE returns from the function at once
        // and would skip a removal placed after it.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://example.com/privacy")});
        QCOMPARE(dismissals, 0);
    }

    void privacyNoticeTexts_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("close");
        QTest::newRow("English") << false << "Privacy Policy"
                                 << QStringList{"Data sharing", "Data stored on this computer",
                                                "Keyboard input", "Clicks outside the window",
                                                "Deleting and resetting data"}
                                 << "Close";
        QTest::newRow("Korean") << true << "개인정보처리방침"
                                << QStringList{"외부 전송", "이 컴퓨터에 저장하는 정보", "키보드 입력",
                                               "창 밖 클릭", "삭제와 초기화"}
                                << "닫기";
    }
    void privacyNoticeTexts() {
        QFETCH(bool, korean);
        const LanguageScope language(korean);
        SheetHarness harness;
        QWidget* notice = openDialog(harness, SheetDialog::Privacy, "privacy-notice");
        QVERIFY(notice);
        QCOMPARE(child<DialogOverlay>(harness.sheet, "dialog-overlay")->dialog(SheetDialog::Privacy)->width(),
                 540);
        QTEST(notice->findChild<QLabel*>("dialog-title")->text(), "title");
        QTEST(texts(notice, "privacy-heading"), "headings");
        QTEST(notice->findChild<QPushButton*>("privacy-close")->text(), "close");
        const QStringList bodies = texts(notice, "privacy-body");
        // There is one body for each of the five headings, in the same order. A wrong count ends
        // the test here, so the indexes up to 4 below stay in range.
        QCOMPARE(bodies.size(), 5);
        // The keyboard section's two paragraphs, and the typographic quotation marks.
        QCOMPARE(bodies[2].count("\n\n"), 1);
        if (korean) {
            QVERIFY(bodies[2].contains("‘키보드로 입력’"));
            QVERIFY(bodies[4].contains("‘모든 설정 초기화’ 후 ‘저장’"));
        } else {
            QVERIFY(bodies[1].contains("the app’s settings on your computer."));
        }
        for (QLabel* label : notice->findChildren<QLabel*>())
            QVERIFY2(label->textInteractionFlags() & Qt::TextSelectableByMouse, qPrintable(label->text()));
    }

    void privacyNoticeClosesWithCloseOrEscape_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Close") << false;
        QTest::newRow("Escape") << true;
    }
    void privacyNoticeClosesWithCloseOrEscape() {
        QFETCH(bool, escape);
        SheetHarness harness;
        QWidget* notice = openDialog(harness, SheetDialog::Privacy, "privacy-notice");
        QPushButton* close = notice->findChild<QPushButton*>("privacy-close");
        if (escape)
            QTest::keyClick(close, Qt::Key_Escape);
        else
            QTest::mouseClick(close, Qt::LeftButton);
        settle();
        QVERIFY(!harness.sheet->state().showingPrivacy);
        QVERIFY(!child<DialogOverlay>(harness.sheet, "dialog-overlay")->anyOpen());
        QCOMPARE(harness.closes, 0);
    }

    // From the settings screen the notice opens over it and closing it returns there.
    void privacyFromSettingsReturnsToSettings() {
        SheetHarness harness;
        child<QToolButton>(harness.sheet, "app-menu")
            ->menu()
            ->findChild<QAction*>("open-settings")
            ->trigger();
        settle();
        // This is the settings screen's own button, looked up inside the PreferencesView; the app
        // menu plays no part in opening the notice here.
        QTest::mouseClick(child<PreferencesView>(harness.sheet, "preferences-view")
                              ->findChild<QPushButton*>("privacy-policy"),
                          Qt::LeftButton);
        QWidget* notice = harness.sheet->findChild<QWidget*>("privacy-notice");
        QVERIFY(notice);
        // One Escape closes one layer: the notice goes, while the settings screen and edit mode
        // beneath it stay.
        QTest::keyClick(notice->findChild<QPushButton*>("privacy-close"), Qt::Key_Escape);
        settle();
        QVERIFY(!harness.sheet->state().showingPrivacy);
        QVERIFY(child<PreferencesView>(harness.sheet, "preferences-view")->isVisible());
        QVERIFY(harness.store->editing());
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
