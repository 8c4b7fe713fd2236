// The footer: status and count texts in both languages, the save error, and the shortened count.

#include <QLabel>
#include <QTest>

#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "support/SheetHarness.h"
#include "ui/ElidedLabel.h"
#include "ui/SheetFooter.h"
#endif

using namespace marlume;
using namespace marlume::test;

class FooterTest : public QObject {
    Q_OBJECT

private slots:
    // The state column is a key for the test body, not a footer text: it selects which store calls
    // are made before the status is read.
    void statusTellsWhereTheUserStands_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("browsing") << false << "browsing"
                                  << "Shortcuts may vary by app and keyboard settings.";
        QTest::newRow("editing clean") << false << "clean"
                                       << "All changes saved.";
        QTest::newRow("editing dirty") << false << "dirty"
                                       << "Unsaved changes · Save applies to all profiles.";
        // A staged reset counts as an unsaved change and gets the same text as hidden shortcuts
        // do.
        QTest::newRow("reset staged") << false << "reset"
                                      << "Unsaved changes · Save applies to all profiles.";
        QTest::newRow("browsing, Korean") << true << "browsing"
                                          << "앱과 키보드 설정에 따라 일부 단축키가 다를 수 있어요";
        QTest::newRow("editing clean, Korean") << true << "clean"
                                               << "마지막 저장 상태입니다";
        QTest::newRow("editing dirty, Korean")
            << true << "dirty"
            << "저장하지 않은 변경 사항이 있어요 · 모든 프로필의 변경을 함께 저장합니다";
    }
    void statusTellsWhereTheUserStands() {
        QFETCH(bool, korean);
        QFETCH(QString, state);
        const LanguageScope language(korean);
        SheetHarness harness;
        ShortcutStore& store = *harness.store;
        // Entering edit mode comes first, since the calls below stage their changes in it; "clean"
        // stops here with nothing staged.
        if (state != "browsing")
            store.beginEditing();
        if (state == "dirty")
            store.hideAllShortcuts();
        if (state == "reset")
            store.resetAll();
        settle();
        QLabel* status = child<QLabel>(harness.sheet, "footer-status");
        QTEST(status->text(), "expected");
        QVERIFY(status->isVisible());
        // These states set no tooltip, unlike a save error, which repeats its message there.
        QVERIFY(status->toolTip().isEmpty());
    }

    void countSaysShownOrFound_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no query") << false << ""
                                  << "Profile 1 · 47 shown";
        // The wording depends on whether the query is empty, not on whether it narrows the list:
        // one space leaves the 47 as they were and still says found.
        QTest::newRow("a space is a search") << false << " "
                                             << "Profile 1 · 47 found";
        QTest::newRow("matching query") << false << "zzzq"
                                        << "Profile 1 · 0 found";
        QTest::newRow("no query, Korean") << true << ""
                                          << "프로필 1 · 47개 표시";
        QTest::newRow("a space, Korean") << true << " "
                                         << "프로필 1 · 검색 결과 47개";
    }
    void countSaysShownOrFound() {
        QFETCH(bool, korean);
        QFETCH(QString, query);
        const LanguageScope language(korean);
        SheetHarness harness;
        harness.store->setQuery(query.toStdString());
        settle();
        ElidedLabel* count = child<ElidedLabel>(harness.sheet, "footer-count");
        QTEST(count->text(), "expected");
        // The tooltip holds the browsing hint in the current language, not the count, whatever the
        // query.
        QCOMPARE(count->toolTip(), korean ? QString("앱과 키보드 설정에 따라 일부 단축키가 다를 수 있어요")
                                          : QString("Shortcuts may vary by app and keyboard settings."));
    }

    void editModeCountsTheSelectionWhileListingEverything() {
        SheetHarness harness;
        // The default 47 become 48 with this shortcut and 47 again once a built-in one is hidden
        // below. The hidden one is still listed in edit mode, so the 47 shows that the selection
        // is counted.
        addUserShortcuts(*harness.store, {userShortcut({.title = "Rebase", .keys = "⌘R"})});
        harness.store->beginEditing();
        harness.store->setShortcutVisible(builtInShortcuts().front().id, false);
        settle();
        QCOMPARE(child<ElidedLabel>(harness.sheet, "footer-count")->text(), QString("Profile 1 · 47 shown"));
        // With a query the count covers the matches alone: the added shortcut is the one hit.
        harness.store->setQuery("Rebase");
        settle();
        QCOMPARE(child<ElidedLabel>(harness.sheet, "footer-count")->text(), QString("Profile 1 · 1 found"));
    }

    // The count is placed for its new text in the pass that sets it, so the footer is drawn once
    // per change rather than again when the queued layout request moves it.
    void countIsPlacedForItsTextBeforeTheFooterPaints() {
        SheetHarness harness;
        ElidedLabel* count = child<ElidedLabel>(harness.sheet, "footer-count");
        QCOMPARE(count->width(), count->sizeHint().width());
        for (const char* query : {"Copy", "zzz", ""}) {
            harness.store->setQuery(query);
            // Only the store's announcement, not the layout request it queues.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            // Holds before the layout request has run, so the width was set along with the text. A
            // label left at its former width would fail here but could pass after settle().
            QCOMPARE(count->width(), count->sizeHint().width());
            // Drains what is still queued, so the next round starts from a finished layout.
            settle();
        }
    }

    void saveErrorShowsInRedEvenWhenCompact_data() {
        QTest::addColumn<bool>("korean");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << false
                                 << QString::fromUtf8("Couldn’t save your changes. Please try again.");
        QTest::newRow("Korean") << true << "저장하지 못했어요. 다시 시도해 주세요.";
    }
    void saveErrorShowsInRedEvenWhenCompact() {
        QFETCH(bool, korean);
        QFETCH(QString, message);
        const LanguageScope language(korean);
        // At 500 wide the footer is compact and hides its status, so the label becoming visible
        // later is due to the error.
        SheetHarness harness({500, 600});
        QLabel* status = child<QLabel>(harness.sheet, "footer-status");
        // Compact: no status text at all.
        QVERIFY(!status->isVisible());

        // Writes are made to fail before save() is called, and a change is staged so that there is
        // something to write; save() then returns false and the footer shows the failure.
        harness.settings.setFailWrites(true);
        harness.store->beginEditing();
        harness.store->hideAllShortcuts();
        QVERIFY(!harness.store->save());
        settle();
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), message);
        QCOMPARE(status->toolTip(), message);
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::red));

        // The next staged change clears it.
        harness.store->showAllShortcuts();
        settle();
        QVERIFY(!status->isVisible());
    }

    void longProfileNamesAreShortenedInTheMiddle() {
        SheetHarness harness({500, 600});
        harness.store->renameActiveProfile("An extremely long profile name");
        harness.store->save();
        settle();
        ElidedLabel* count = child<ElidedLabel>(harness.sheet, "footer-count");
        // Narrows the label by hand and runs no events afterwards, so no queued layout pass can
        // widen it before shownText() is read.
        count->resize(120, count->height());
        const QString shown = count->shownText();
        // The cut falls in the middle: the start of the profile name and the closing word both
        // remain around the ellipsis.
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.endsWith("shown"));
        QVERIFY(shown.startsWith("An"));
    }
};

QTEST_MAIN(FooterTest)
#include "footer_test.moc"
