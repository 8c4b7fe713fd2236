// The list by keyboard alone: one Tab stop, arrow keys between rows and columns, the focused row
// drawn with a ring, Space on a row in edit mode, headings' buttons in edit mode, lazy lists.

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#ifndef Q_MOC_RUN
#include "model/Catalog.h"
#include "support/SheetHarness.h"
#include "ui/GroupHeading.h"
#include "ui/ListCanvas.h"
#include "ui/PlainTextButton.h"
#include "ui/SearchField.h"
#include "ui/SheetHeader.h"
#include "ui/ShortcutList.h"
#include "ui/ShortcutRow.h"
#include "ui/VisibilitySwitch.h"
#endif

#include <QLineEdit>
#include <QToolButton>

using namespace marlume;
using namespace marlume::test;

namespace {

// Searches the live rows, so in a lazy list a shortcut whose row has no widget at the moment gives
// null although it exists. The tests that call this use short lists.
ShortcutRow* rowTitled(ShortcutList* list, const QString& title) {
    for (ShortcutRow* row : child<ListCanvas>(list, "shortcut-list-content")->liveRows()) {
        if (row->content().title == title)
            return row;
    }
    return nullptr;
}

// Empty when the focus is nowhere or on something other than a row, so comparing it with a title
// fails the test instead of dereferencing null.
QString focusedRowTitle() {
    const auto* row = qobject_cast<const ShortcutRow*>(QApplication::focusWidget());
    return row ? row->content().title : QString();
}

// Groups "G1", "G2", … of the given sizes, rows titled "<group>.<row>", nothing else shown.
void showGroups(ShortcutStore& store, const std::vector<std::size_t>& sizes) {
    std::vector<Shortcut> shortcuts;
    for (std::size_t group = 0; group < sizes.size(); ++group) {
        for (std::size_t row = 0; row < sizes[group]; ++row) {
            // Numbers start at 1: sizes {5, 5} give "1.1" to "1.5" in G1 and "2.1" to "2.5" in G2,
            // so a title tells both group and row.
            const std::string name = std::to_string(group + 1) + "." + std::to_string(row + 1);
            shortcuts.push_back(userShortcut({.title = name,
                                              .keys = "⌘" + std::to_string(row),
                                              .category = "G" + std::to_string(group + 1)}));
        }
    }
    // Hiding comes first; done after the adding, it would hide the new shortcuts too.
    store.hideAllShortcuts();
    addUserShortcuts(store, shortcuts);
}

} // namespace

class ListKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabEntersTheListOnceAndLeavesIt() {
        SheetHarness harness;
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        // The scroll area itself takes no focus; otherwise it would be a Tab stop besides the row.
        QCOMPARE(list->focusPolicy(), Qt::NoFocus);
        child<QToolButton>(harness.sheet, "close-window")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The first row of the first column, not whichever row widget was made first.
        const QString first = QString::fromStdString(englishTitle(builtInShortcuts().front().id).value());
        QCOMPARE(focusedRowTitle(), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // One more Tab leaves the whole canvas, not just the row, as the other rows are reached by
        // arrow keys. Backtab must then come back to the same row.
        QVERIFY(!child<ListCanvas>(list, "shortcut-list-content")->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusedRowTitle(), first);
    }

    void arrowKeysFollowTheColumns_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Two groups of five: G1 in the first column, G2 in the second.
        QTest::newRow("down within a group") << "1.1" << int(Qt::Key_Down) << "1.2";
        QTest::newRow("up within a group") << "1.3" << int(Qt::Key_Up) << "1.2";
        // Up and Down run through the columns as one sequence, so the end of G1 leads to the top
        // of G2.
        QTest::newRow("down from a column's end to the next column") << "1.5" << int(Qt::Key_Down) << "2.1";
        QTest::newRow("up from a column's top to the previous column") << "2.1" << int(Qt::Key_Up) << "1.5";
        // Sideways the row at the same height is chosen; with groups of equal size that is the one
        // with the same number.
        QTest::newRow("right to the row level with it") << "1.4" << int(Qt::Key_Right) << "2.4";
        QTest::newRow("left to the row level with it") << "2.2" << int(Qt::Key_Left) << "1.2";
        QTest::newRow("home") << "2.3" << int(Qt::Key_Home) << "1.1";
        QTest::newRow("end") << "1.2" << int(Qt::Key_End) << "2.5";
        QTest::newRow("up at the first row stays") << "1.1" << int(Qt::Key_Up) << "1.1";
        QTest::newRow("right in the last column stays") << "2.3" << int(Qt::Key_Right) << "2.3";
    }
    void arrowKeysFollowTheColumns() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        SheetHarness harness;
        showGroups(*harness.store, {5, 5});
        settle();
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        // The table relies on this split. Ten shortcuts in two groups make two columns, since nine
        // are enough for a second one.
        QCOMPARE(child<ListCanvas>(list, "shortcut-list-content")->columnCount(), 2);
        ShortcutRow* start = rowTitled(list, from);
        QVERIFY(start != nullptr);
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(focusedRowTitle(), to);
        // The row the focus rests on is the one Tab comes back to.
        QCOMPARE(child<ListCanvas>(list, "shortcut-list-content")->tabEntry(), QApplication::focusWidget());
    }

    void focusedRowDrawsARing() {
        SheetHarness harness;
        ShortcutRow* row = child<ListCanvas>(harness.sheet, "shortcut-list-content")->liveRows().front();
        const QColor ring = row->palette().color(QPalette::Highlight);
        // Renders the row afresh and samples the middle of its top edge. The hue has to lie within
        // 10 of the highlight colour, and a saturation above 60 rules out a near-grey pixel, whose
        // hue means little.
        const auto edgeHasRing = [&] {
            const QImage image = row->grab().toImage();
            const QColor edge = image.pixelColor(image.width() / 2, 0);
            return edge.alpha() > 0 && qAbs(edge.hue() - ring.hue()) < 10 && edge.saturation() > 60;
        };
        // Checked without focus first, so the later hit is due to the focus and not to the row's
        // ordinary background.
        QVERIFY(!edgeHasRing());
        row->setFocus(Qt::TabFocusReason);
        QVERIFY(row->hasFocus());
        QVERIFY(edgeHasRing());
    }

    void spaceTurnsTheFocusedRowsSwitchInEditModeOnly() {
        SheetHarness harness;
        const std::string id = builtInShortcuts().front().id;
        const QString title = QString::fromStdString(englishTitle(id).value());
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        rowTitled(list, title)->setFocus(Qt::OtherFocusReason);
        // While browsing, Space must neither switch the row off nor start editing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        QVERIFY(!harness.store->editing());
        QVERIFY(harness.store->currentConfiguration().profiles[0].contains(id));

        harness.store->beginEditing();
        settle();
        // Looked up again after the mode change rather than relying on a row found before it.
        ShortcutRow* row = rowTitled(list, title);
        // The switch takes no focus of its own, so the row stays the one stop and has to handle
        // Space for it.
        QCOMPARE(child<VisibilitySwitch>(row, "shortcut-visibility")->focusPolicy(), Qt::NoFocus);
        row->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(row, Qt::Key_Space);
        settle();
        QVERIFY(!harness.store->currentConfiguration().profiles[0].contains(id));
        QVERIFY(harness.store->configurationIsDirty());
        // The refreshed row keeps the focus, so Space again turns it back.
        QCOMPARE(focusedRowTitle(), title);
        // Sent to whatever holds the focus now, not to the earlier row pointer, so it works even
        // if the refresh replaced the widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        QVERIFY(harness.store->currentConfiguration().profiles[0].contains(id));
    }

    void headingButtonsAreItemsInEditMode() {
        SheetHarness harness;
        showGroups(*harness.store, {5, 5});
        harness.store->beginEditing();
        settle();
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        rowTitled(list, "2.1")->setFocus(Qt::OtherFocusReason);
        // In edit mode the heading's button is a stop on the way: Up from 2.1 lands on it instead
        // of going on to 1.5.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        auto* button = qobject_cast<PlainTextButton*>(QApplication::focusWidget());
        QVERIFY(button != nullptr);
        auto* heading = qobject_cast<GroupHeading*>(button->parentWidget());
        QCOMPARE(heading->text(), QString("G2"));
        QCOMPARE(button->accessibleName(), QString("Hide All G2"));
        QTest::keyClick(button, Qt::Key_Space);
        settle();
        QVERIFY(!harness.store->isGroupVisible(heading->key()));
        // Outside edit mode headings hold no focus: Up from a group's first row goes past them.
        harness.store->revertChanges();
        settle();
        rowTitled(list, "2.1")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(focusedRowTitle(), QString("1.5"));
    }

    void focusStaysInTheListWhenItsRowGoes() {
        SheetHarness harness;
        showGroups(*harness.store, {3, 3});
        settle();
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        rowTitled(list, "1.2")->setFocus(Qt::OtherFocusReason);
        // Matches 2.1 to 2.3 but not 1.2, which has no dot after its 2, so the focused row goes
        // away.
        harness.store->setQuery("2.");
        settle();
        QVERIFY(child<ListCanvas>(list, "shortcut-list-content")->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(focusedRowTitle().startsWith("2."));
    }

    void endReachesTheLastRowOfALazyList() {
        SheetHarness harness;
        addUserShortcuts(*harness.store, manyShortcuts(3000));
        settle();
        ShortcutList* list = child<ShortcutList>(harness.sheet, "shortcut-list");
        QVERIFY(child<ListCanvas>(list, "shortcut-list-content")->isLazy());
        // Starts from tabEntry(), as a lazy list need not have a widget for a row looked up by
        // title.
        child<ListCanvas>(list, "shortcut-list-content")->tabEntry()->setFocus(Qt::TabFocusReason);
        // The last row may have no widget yet when End is pressed; it has to be made, scrolled to
        // and focused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        settle();
        auto* row = qobject_cast<ShortcutRow*>(QApplication::focusWidget());
        QVERIFY(row != nullptr);
        // Brought into view: the scroll bar moved and the row lies inside the viewport.
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // Mapped to the viewport, since the row's own position is relative to its parent and does
        // not tell what is scrolled into view. contains() asks for the whole row, not just a strip
        // of it.
        const QRect inViewport(row->mapTo(list->viewport(), QPoint(0, 0)), row->size());
        QVERIFY(list->viewport()->rect().contains(inViewport));
        QTest::keyClick(row, Qt::Key_Home);
        settle();
        // Exactly 0, so what lies above the first row is in view as well.
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QVERIFY(qobject_cast<ShortcutRow*>(QApplication::focusWidget()) != nullptr);
    }
};

QTEST_MAIN(ListKeyboardTest)
#include "list_keyboard_test.moc"
